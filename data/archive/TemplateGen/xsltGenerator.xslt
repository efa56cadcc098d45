<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns the parts of a page template into the instructions of its generator: markup is copied,
     each data place of the template namespace becomes the instructions that write it. Imported by
     xsltReader.xslt, which writes the frame of the generator around them. -->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:gen="urn:wareloom:generator"
                xmlns:wl="urn:wareloom:template"
                exclude-result-prefixes="wl">

  <xsl:namespace-alias stylesheet-prefix="gen" result-prefix="xsl"/>

  <!-- Markup: copied, with attribute values whose braces the generator would otherwise evaluate. -->
  <xsl:template match="*">
    <xsl:element name="{local-name()}" namespace="{namespace-uri()}">
      <xsl:for-each select="@*">
        <xsl:attribute name="{local-name()}" namespace="{namespace-uri()}">
          <xsl:call-template name="wl-double-braces">
            <xsl:with-param name="text" select="."/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:for-each>
      <xsl:apply-templates/>
      <!-- Pages are read as HTML too, where only void elements may close themselves: an element
           that may come out empty gets content that shows nothing. -->
      <xsl:if test="not(contains($wl-void, concat(' ', local-name(), ' ')))
                    and not(text()[normalize-space()] or *[namespace-uri() != 'urn:wareloom:template'])">
        <xsl:choose>
          <xsl:when test="local-name() = 'script' or local-name() = 'style'"><gen:text><xsl:text> </xsl:text></gen:text></xsl:when>
          <!-- Not an empty comment: processors differ in writing one. -->
          <xsl:otherwise><gen:comment><gen:text><xsl:text> </xsl:text></gen:text></gen:comment></xsl:otherwise>
        </xsl:choose>
      </xsl:if>
    </xsl:element>
  </xsl:template>

  <xsl:variable name="wl-void" select="' area base br col embed hr img input link meta param source track wbr '"/>

  <xsl:template match="text()">
    <gen:text><xsl:value-of select="."/></gen:text>
  </xsl:template>

  <xsl:template match="comment()">
    <gen:comment><xsl:value-of select="."/></gen:comment>
  </xsl:template>

  <xsl:template match="processing-instruction()"/>

  <!-- A template describes a page; it never programs its generator. -->
  <xsl:template match="xsl:*" priority="2">
    <xsl:message terminate="yes">The template holds the XSLT element <xsl:value-of select="name()"/>.</xsl:message>
  </xsl:template>

  <xsl:template match="wl:*" priority="0">
    <xsl:message terminate="yes">The template holds the unknown element wl:<xsl:value-of select="local-name()"/>.</xsl:message>
  </xsl:template>

  <!-- Hands the page's identifiers on to a part. -->
  <xsl:template name="wl-page-params">
    <gen:with-param name="groupID" select="$groupID"/>
    <gen:with-param name="productID" select="$productID"/>
    <gen:with-param name="pageID" select="$pageID"/>
  </xsl:template>

  <xsl:template name="wl-double-braces">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '{') or contains($text, '}')">
        <xsl:variable name="c" select="substring($text, 1, 1)"/>
        <xsl:value-of select="$c"/>
        <xsl:if test="$c = '{' or $c = '}'"><xsl:value-of select="$c"/></xsl:if>
        <xsl:call-template name="wl-double-braces">
          <xsl:with-param name="text" select="substring($text, 2)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Store values. Texts arrive escaped for HTML; the fields that hold HTML by design arrive as
       markup. Either way they are written as they are. -->
  <xsl:template match="wl:shop-name"><gen:value-of select="$wl-shop/name" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:currency-symbol"><gen:value-of select="$wl-shop/currencysymbol" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:copyright"><gen:value-of select="$wl-shop/copyright" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:footer"><gen:value-of select="$wl-shop/footer" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:header-content"><gen:value-of select="$wl-shop/headercontent" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:preview-message"><gen:value-of select="$preview_msg"/></xsl:template>

  <!-- The page's own title: the product's, the category's, the page's, else the store's. -->
  <xsl:template match="wl:page-title">
    <gen:call-template name="wl-page-title"><xsl:call-template name="wl-page-params"/></gen:call-template>
  </xsl:template>

  <xsl:template match="wl:meta">
    <gen:call-template name="wl-meta"><xsl:call-template name="wl-page-params"/></gen:call-template>
  </xsl:template>
  <xsl:template match="wl:page-content"><gen:value-of select="$wl-page/content" disable-output-escaping="yes"/></xsl:template>

  <!-- The width and height of a picture size "WxH" of a data place, else of its default. -->
  <xsl:template name="wl-size">
    <xsl:param name="size"/>
    <xsl:param name="default"/>
    <xsl:param name="prefix" select="''"/>
    <xsl:variable name="s" select="concat($size, substring($default, 1 div not($size)))"/>
    <xsl:variable name="w" select="substring-before($s, 'x')"/>
    <xsl:variable name="h" select="substring-after($s, 'x')"/>
    <xsl:if test="not($w) or not($h) or translate(concat($w, $h), '0123456789', '') != '' or string-length($s) &gt; 9">
      <xsl:message terminate="yes">A picture size is written "WIDTHxHEIGHT", not "<xsl:value-of select="$size"/>".</xsl:message>
    </xsl:if>
    <gen:with-param name="{$prefix}width" select="{number($w)}"/>
    <gen:with-param name="{$prefix}height" select="{number($h)}"/>
  </xsl:template>

  <xsl:template match="wl:page-menu"><gen:call-template name="wl-page-menu"/></xsl:template>
  <xsl:template match="wl:category-tree"><gen:call-template name="wl-category-tree"/></xsl:template>

  <xsl:template match="wl:product-list">
    <xsl:choose>
      <xsl:when test="@select = 'starred'">
        <gen:call-template name="wl-product-list">
          <gen:with-param name="products" select="/root/product[information/isstarred = '1']"/>
          <xsl:call-template name="wl-size"><xsl:with-param name="size" select="@picture"/><xsl:with-param name="default" select="'160x160'"/></xsl:call-template>
        </gen:call-template>
      </xsl:when>
      <xsl:when test="@select = 'category'">
        <gen:call-template name="wl-product-list">
          <gen:with-param name="products" select="key('wl-group-products', $groupID)[information/showincategory = '1']"/>
          <xsl:call-template name="wl-size"><xsl:with-param name="size" select="@picture"/><xsl:with-param name="default" select="'160x160'"/></xsl:call-template>
        </gen:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:message terminate="yes">wl:product-list selects "starred" or "category", not "<xsl:value-of select="@select"/>".</xsl:message>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="wl:group-name"><gen:value-of select="$wl-group/name" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:group-description"><gen:value-of select="$wl-group/content" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:subcategories">
    <gen:call-template name="wl-group-links">
      <gen:with-param name="groups" select="$wl-groups/group[parentid = $groupID]"/>
    </gen:call-template>
  </xsl:template>

  <xsl:template match="wl:product-title"><gen:value-of select="$wl-product/information/title" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:product-summary"><gen:value-of select="$wl-product/information/shortdescription" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:product-description"><gen:value-of select="$wl-product/information/longdescription" disable-output-escaping="yes"/></xsl:template>
  <xsl:template match="wl:product-price">
    <gen:call-template name="wl-price"><gen:with-param name="amount" select="$wl-product/pricing/yourprice"/></gen:call-template>
  </xsl:template>
  <xsl:template match="wl:product-options"><gen:apply-templates select="$wl-product/extraoptions/option" mode="wl-option"/></xsl:template>
  <xsl:template match="wl:product-images">
    <gen:call-template name="wl-product-images">
      <gen:with-param name="productID" select="$productID"/>
      <xsl:call-template name="wl-size"><xsl:with-param name="size" select="@main"/><xsl:with-param name="default" select="'320x240'"/><xsl:with-param name="prefix" select="'main-'"/></xsl:call-template>
      <xsl:call-template name="wl-size"><xsl:with-param name="size" select="@picture"/><xsl:with-param name="default" select="'160x160'"/></xsl:call-template>
    </gen:call-template>
  </xsl:template>
  <xsl:template match="wl:product-weight">
    <gen:call-template name="wl-product-weight"><gen:with-param name="productID" select="$productID"/></gen:call-template>
  </xsl:template>
  <xsl:template match="wl:product-stock">
    <gen:call-template name="wl-product-stock"><gen:with-param name="productID" select="$productID"/></gen:call-template>
  </xsl:template>
  <xsl:template match="wl:add-to-cart"><gen:call-template name="wl-add-to-cart"/></xsl:template>
  <xsl:template match="wl:cart"><gen:call-template name="wl-cart"/></xsl:template>

  <!-- Conditions: the content is written only when the flag holds. -->
  <xsl:template match="wl:if">
    <xsl:variable name="test">
      <xsl:choose>
        <xsl:when test="@flag = 'catalog'">$wl-catalog</xsl:when>
        <xsl:when test="@flag = 'not-catalog'">not($wl-catalog)</xsl:when>
        <xsl:when test="@flag = 'preview'">string($preview_msg) != ''</xsl:when>
        <xsl:when test="@flag = 'product-has-options'">count($wl-product/extraoptions/option) &gt; 0</xsl:when>
        <xsl:when test="@flag = 'product-has-images'">count($wl-product/images/*) &gt; 0</xsl:when>
        <xsl:when test="@flag = 'group-has-subcategories'">count($wl-groups/group[parentid = $groupID]) &gt; 0</xsl:when>
        <xsl:otherwise>
          <xsl:message terminate="yes">wl:if has no flag "<xsl:value-of select="@flag"/>".</xsl:message>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <gen:if test="{$test}"><xsl:apply-templates/></gen:if>
  </xsl:template>
</xsl:stylesheet>
