<?xml version="1.0" encoding="UTF-8"?>
<!-- Reads a page template (docs/ThemeTemplates.md) and writes its generator: a stylesheet that
     loads the store's XML files by name and writes one page from the named template "wl-page",
     whose parameters default to the stylesheet's own, so that a driver can write every page of a
     type in one run. -->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:gen="urn:wareloom:generator"
                xmlns:wl="urn:wareloom:template"
                xmlns:h="http://www.w3.org/1999/xhtml"
                exclude-result-prefixes="wl h">

  <xsl:import href="xsltGenerator.xslt"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- What the generator writes unless its own run says otherwise. -->
  <xsl:param name="preview_msg" select="''"/>
  <xsl:param name="checkout_step1" select="0"/>
  <xsl:param name="checkout_step2" select="0"/>
  <xsl:param name="checkout_step3" select="0"/>

  <xsl:template match="/">
    <xsl:if test="not(h:html)">
      <xsl:message terminate="yes">A page template is an XHTML document: its root is html in the XHTML namespace.</xsl:message>
    </xsl:if>
    <gen:stylesheet version="1.0">
      <!-- Pages are XHTML that HTML readers take as HTML5. -->
      <gen:output method="xml" encoding="UTF-8" omit-xml-declaration="yes" indent="no"
                  doctype-system="about:legacy-compat"/>

      <gen:param name="groupID" select="-1"/>
      <gen:param name="productID" select="-1"/>
      <gen:param name="pageID" select="-1"/>
      <gen:param name="preview_msg"><xsl:value-of select="$preview_msg"/></gen:param>
      <gen:param name="checkout_step1" select="{number($checkout_step1)}"/>
      <gen:param name="checkout_step2" select="{number($checkout_step2)}"/>
      <gen:param name="checkout_step3" select="{number($checkout_step3)}"/>

      <!-- Every page looks its product and every category its sub-categories up: by key, once
           per document, rather than comparing each product or category per look-up. -->
      <gen:key name="wl-product" match="/root/product" use="internal/id"/>
      <gen:key name="wl-group-products" match="/root/product" use="internal/groupid"/>
      <gen:key name="wl-subgroups" match="/root/group" use="parentid"/>

      <gen:variable name="wl-shop" select="document('shop.xml')/root/shop"/>
      <gen:variable name="wl-groups" select="document('groups.xml')/root"/>
      <gen:variable name="wl-pages" select="document('pages.xml')/root/pages"/>
      <gen:variable name="wl-catalog" select="string($wl-shop/iscatalog) = '1'"/>

      <gen:template match="/">
        <gen:call-template name="wl-page"/>
      </gen:template>

      <gen:template name="wl-page">
        <gen:param name="groupID" select="$groupID"/>
        <gen:param name="productID" select="$productID"/>
        <gen:param name="pageID" select="$pageID"/>
        <gen:variable name="wl-group" select="$wl-groups/group[id = $groupID]"/>
        <gen:variable name="wl-product" select="key('wl-product', $productID)"/>
        <gen:variable name="wl-page" select="$wl-pages/page[id = $pageID]"/>
        <xsl:apply-templates select="h:html"/>
      </gen:template>

      <!-- The parts that the data places call. -->
      <gen:template name="wl-page-title">
        <gen:param name="groupID" select="$groupID"/>
        <gen:param name="productID" select="$productID"/>
        <gen:param name="pageID" select="$pageID"/>
        <gen:choose>
          <gen:when test="$productID != -1">
            <gen:value-of select="key('wl-product', $productID)/information/title" disable-output-escaping="yes"/>
          </gen:when>
          <gen:when test="$groupID != -1">
            <gen:value-of select="$wl-groups/group[id = $groupID]/name" disable-output-escaping="yes"/>
          </gen:when>
          <gen:when test="$wl-pages/page[id = $pageID]">
            <gen:value-of select="$wl-pages/page[id = $pageID]/headertext" disable-output-escaping="yes"/>
          </gen:when>
          <gen:otherwise>
            <gen:value-of select="$wl-shop/name" disable-output-escaping="yes"/>
          </gen:otherwise>
        </gen:choose>
      </gen:template>

      <!-- The head's description and keywords: the product's, else the category's, else the page's.
           Without a typed description the page's title describes it. The texts arrive escaped for
           HTML, quotes too, so they are written into the attribute as they are. -->
      <gen:template name="wl-meta">
        <gen:param name="groupID" select="$groupID"/>
        <gen:param name="productID" select="$productID"/>
        <gen:param name="pageID" select="$pageID"/>
        <gen:variable name="product" select="key('wl-product', $productID)/information"/>
        <gen:variable name="group" select="$wl-groups/group[id = $groupID][not($product)]"/>
        <gen:variable name="page" select="$wl-pages/page[id = $pageID][not($product) and not($group)]"/>
        <gen:variable name="from" select="$product | $group | $page"/>
        <gen:text disable-output-escaping="yes">&lt;meta name="description" content="</gen:text>
        <gen:choose>
          <gen:when test="normalize-space($from/metadescription) != ''">
            <gen:value-of select="normalize-space($from/metadescription)" disable-output-escaping="yes"/>
          </gen:when>
          <gen:when test="$from">
            <gen:value-of select="normalize-space($product/title | $group/name | $page/headertext)" disable-output-escaping="yes"/>
          </gen:when>
          <gen:otherwise><gen:value-of select="normalize-space($wl-shop/name)" disable-output-escaping="yes"/></gen:otherwise>
        </gen:choose>
        <gen:text disable-output-escaping="yes">"/&gt;</gen:text>
        <gen:if test="normalize-space($from/metakeywords) != ''">
          <gen:text disable-output-escaping="yes">&lt;meta name="keywords" content="</gen:text>
          <gen:value-of select="normalize-space($from/metakeywords)" disable-output-escaping="yes"/>
          <gen:text disable-output-escaping="yes">"/&gt;</gen:text>
        </gen:if>
      </gen:template>

      <gen:template name="wl-page-menu">
        <ul class="wl-page-menu" xmlns="http://www.w3.org/1999/xhtml">
          <gen:for-each select="$wl-pages/page[not($wl-catalog) or type != 'cart']">
            <li><a href="{{pagehref}}"><gen:value-of select="name" disable-output-escaping="yes"/><gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment></a></li>
          </gen:for-each>
          <gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment>
        </ul>
      </gen:template>

      <gen:template name="wl-category-tree">
        <gen:call-template name="wl-group-links">
          <gen:with-param name="groups" select="$wl-groups/group[parentid = -1]"/>
          <gen:with-param name="deep" select="true()"/>
        </gen:call-template>
      </gen:template>

      <gen:template name="wl-group-links">
        <gen:param name="groups"/>
        <gen:param name="deep" select="false()"/>
        <gen:if test="$groups">
          <ul class="wl-categories" xmlns="http://www.w3.org/1999/xhtml">
            <gen:for-each select="$groups">
              <gen:variable name="id" select="id"/>
              <li>
                <a href="group{{id}}.html"><gen:value-of select="name" disable-output-escaping="yes"/><gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment></a>
                <gen:if test="$deep">
                  <gen:call-template name="wl-group-links">
                    <gen:with-param name="groups" select="key('wl-subgroups', $id)"/>
                    <gen:with-param name="deep" select="true()"/>
                  </gen:call-template>
                </gen:if>
              </li>
            </gen:for-each>
          </ul>
        </gen:if>
      </gen:template>

      <gen:template name="wl-price">
        <gen:param name="amount"/>
        <span class="wl-price" data-amount="{{$amount}}" xmlns="http://www.w3.org/1999/xhtml"><gen:value-of select="$wl-shop/currencysymbol" disable-output-escaping="yes"/><gen:value-of select="format-number(number($amount) div 100, '0.00')"/></span>
      </gen:template>

      <gen:template name="wl-product-list">
        <gen:param name="products"/>
        <gen:param name="width"/>
        <gen:param name="height"/>
        <ul class="wl-products" xmlns="http://www.w3.org/1999/xhtml">
          <gen:for-each select="$products">
            <li>
              <a href="product{{internal/id}}.html">
                <gen:if test="images/main/small"><img src="{{images/main/small}}" alt="" width="{{$width}}" height="{{$height}}"/></gen:if>
                <span class="wl-title"><gen:value-of select="information/title" disable-output-escaping="yes"/><gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment></span>
              </a>
              <gen:call-template name="wl-price"><gen:with-param name="amount" select="pricing/yourprice"/></gen:call-template>
            </li>
          </gen:for-each>
          <gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment>
        </ul>
      </gen:template>

      <gen:template match="option" mode="wl-option">
        <label class="wl-option" xmlns="http://www.w3.org/1999/xhtml">
          <gen:value-of select="label" disable-output-escaping="yes"/>
          <select name="option{{position()}}">
            <gen:for-each select="items/item">
              <option value="{{id}}" data-price="{{price}}"><gen:value-of select="label" disable-output-escaping="yes"/><gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment></option>
            </gen:for-each>
          </select>
        </label>
      </gen:template>

      <!-- The first picture is shown large, from its full-size file; each link is named by the
           product's title and the picture's place. -->
      <gen:template name="wl-product-images">
        <gen:param name="productID" select="$productID"/>
        <gen:param name="main-width"/>
        <gen:param name="main-height"/>
        <gen:param name="width"/>
        <gen:param name="height"/>
        <gen:variable name="title" select="key('wl-product', $productID)/information/title"/>
        <div class="wl-gallery" xmlns="http://www.w3.org/1999/xhtml">
          <gen:for-each select="key('wl-product', $productID)/images/*[full]">
            <a class="wl-picture" href="{{full}}">
              <gen:choose>
                <gen:when test="position() = 1"><img class="wl-main-picture" src="{{full}}" alt="" width="{{$main-width}}" height="{{$main-height}}"/></gen:when>
                <gen:otherwise><img src="{{small}}" alt="" width="{{$width}}" height="{{$height}}"/></gen:otherwise>
              </gen:choose>
              <span class="wl-hidden"><gen:value-of select="$title" disable-output-escaping="yes"/><gen:text>, picture </gen:text><gen:value-of select="position()"/></span>
            </a>
          </gen:for-each>
          <gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment>
        </div>
      </gen:template>

      <gen:template name="wl-product-weight">
        <gen:param name="productID" select="$productID"/>
        <gen:variable name="info" select="key('wl-product', $productID)/information"/>
        <gen:if test="string($info/showweight) = '1'">
          <p class="wl-weight" xmlns="http://www.w3.org/1999/xhtml">Weight: <gen:value-of select="$info/weight"/><gen:text><xsl:text> </xsl:text></gen:text><gen:value-of select="$info/weightunits" disable-output-escaping="yes"/></p>
        </gen:if>
      </gen:template>

      <!-- A static store knows only the count it was published with. -->
      <gen:template name="wl-product-stock">
        <gen:param name="productID" select="$productID"/>
        <gen:variable name="info" select="key('wl-product', $productID)/information"/>
        <gen:if test="string($info/showstock) = '1' and number($info/stocksunit) &gt;= 0">
          <p class="wl-stock" xmlns="http://www.w3.org/1999/xhtml">In stock: <gen:value-of select="number($info/stocksunit)"/></p>
        </gen:if>
      </gen:template>

      <gen:template name="wl-add-to-cart">
        <gen:if test="not($wl-catalog) and string($wl-shop/showaddcart) = '1'">
          <form class="wl-add-to-cart" action="cart.html" xmlns="http://www.w3.org/1999/xhtml">
            <label class="wl-quantity">Quantity <input type="number" name="quantity" value="1" min="1"/></label>
            <button type="submit" data-message="{{$preview_msg}}">Add to cart</button>
          </form>
        </gen:if>
      </gen:template>

      <gen:template name="wl-cart">
        <div class="wl-cart" xmlns="http://www.w3.org/1999/xhtml">
          <p><gen:value-of select="$preview_msg"/><gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment></p>
        </div>
      </gen:template>
    </gen:stylesheet>
  </xsl:template>
</xsl:stylesheet>
