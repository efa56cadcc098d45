<?xml version="1.0" encoding="UTF-8"?>
<!-- The parts of a page template in a PHP template: markup, text and comments are copied as text
     (a "<?" of the theme stays text), each data place becomes a call of the store's library. A
     theme cannot program the store: processing instructions, XSLT elements and unknown data
     places stop the reader. Imported by phpReader.xslt. -->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:wl="urn:wareloom:template">

  <xsl:variable name="void" select="' area base br col embed hr img input link meta param source track wbr '"/>
  <xsl:variable name="places" select="' page-title shop-name currency-symbol footer copyright header-content preview-message page-menu category-tree group-name group-description subcategories product-title product-summary product-description product-price product-options product-images product-weight product-stock add-to-cart cart meta page-content '"/>
  <xsl:variable name="flags" select="' catalog not-catalog preview product-has-options product-has-images group-has-subcategories '"/>

  <xsl:template match="*">
    <xsl:element name="{local-name()}" namespace="{namespace-uri()}">
      <xsl:for-each select="@*">
        <xsl:attribute name="{local-name()}" namespace="{namespace-uri()}">
          <xsl:choose>
            <!-- The theme links the HTML store's own pages; the server store has scripts for them. -->
            <xsl:when test="local-name() = 'href' and contains(' index.html cart.html category.html ', concat(' ', ., ' '))">
              <xsl:value-of select="concat(substring-before(., '.html'), '.php')"/>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
      </xsl:for-each>
      <xsl:apply-templates/>
      <!-- Pages are read as HTML, where only void elements may close themselves. -->
      <xsl:if test="not(node()) and not(contains($void, concat(' ', local-name(), ' ')))">
        <xsl:choose>
          <xsl:when test="local-name() = 'script' or local-name() = 'style'"><xsl:text> </xsl:text></xsl:when>
          <xsl:otherwise><xsl:comment/></xsl:otherwise>
        </xsl:choose>
      </xsl:if>
    </xsl:element>
  </xsl:template>

  <xsl:template match="text()"><xsl:value-of select="."/></xsl:template>

  <xsl:template match="comment()"><xsl:comment><xsl:value-of select="."/></xsl:comment></xsl:template>

  <xsl:template match="processing-instruction()">
    <xsl:message terminate="yes">The template holds the processing instruction <xsl:value-of select="name()"/>.</xsl:message>
  </xsl:template>

  <xsl:template match="xsl:*" priority="2">
    <xsl:message terminate="yes">The template holds the XSLT element <xsl:value-of select="name()"/>.</xsl:message>
  </xsl:template>

  <!-- The data places that write one part of the store. -->
  <xsl:template match="wl:*" priority="0">
    <xsl:if test="not(contains($places, concat(' ', local-name(), ' ')))">
      <xsl:message terminate="yes">The template holds the unknown element wl:<xsl:value-of select="local-name()"/>.</xsl:message>
    </xsl:if>
    <xsl:call-template name="call"><xsl:with-param name="place" select="local-name()"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="call">
    <xsl:param name="place"/>
    <xsl:param name="sizes" select="''"/>
    <xsl:processing-instruction name="php">wl_place('<xsl:value-of select="$place"/>', $wl_ids<xsl:if test="$sizes != ''">, array(<xsl:value-of select="$sizes"/>)</xsl:if>); </xsl:processing-instruction>
  </xsl:template>

  <!-- A picture size "WxH" of a data place, else its default, as a PHP array entry. -->
  <xsl:template name="size">
    <xsl:param name="name"/>
    <xsl:param name="size"/>
    <xsl:param name="default"/>
    <xsl:variable name="s" select="concat($size, substring($default, 1 div not($size)))"/>
    <xsl:variable name="w" select="substring-before($s, 'x')"/>
    <xsl:variable name="h" select="substring-after($s, 'x')"/>
    <xsl:if test="not($w) or not($h) or translate(concat($w, $h), '0123456789', '') != '' or string-length($s) &gt; 9">
      <xsl:message terminate="yes">A picture size is written "WIDTHxHEIGHT", not "<xsl:value-of select="$size"/>".</xsl:message>
    </xsl:if>
    <xsl:value-of select="concat(&quot;'&quot;, $name, &quot;' =&gt; array(&quot;, number($w), ', ', number($h), ')')"/>
  </xsl:template>

  <xsl:template match="wl:product-list" priority="1">
    <xsl:if test="@select != 'starred' and @select != 'category'">
      <xsl:message terminate="yes">wl:product-list selects "starred" or "category", not "<xsl:value-of select="@select"/>".</xsl:message>
    </xsl:if>
    <xsl:call-template name="call">
      <xsl:with-param name="place" select="concat('product-list-', @select)"/>
      <xsl:with-param name="sizes">
        <xsl:call-template name="size"><xsl:with-param name="name" select="'picture'"/><xsl:with-param name="size" select="@picture"/><xsl:with-param name="default" select="'160x160'"/></xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="wl:product-images" priority="1">
    <xsl:call-template name="call">
      <xsl:with-param name="place" select="'product-images'"/>
      <xsl:with-param name="sizes">
        <xsl:call-template name="size"><xsl:with-param name="name" select="'main'"/><xsl:with-param name="size" select="@main"/><xsl:with-param name="default" select="'320x240'"/></xsl:call-template>
        <xsl:text>, </xsl:text>
        <xsl:call-template name="size"><xsl:with-param name="name" select="'picture'"/><xsl:with-param name="size" select="@picture"/><xsl:with-param name="default" select="'160x160'"/></xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="wl:if" priority="1">
    <xsl:if test="not(contains($flags, concat(' ', @flag, ' '))) or contains(@flag, ' ') or string(@flag) = ''">
      <xsl:message terminate="yes">wl:if has no flag "<xsl:value-of select="@flag"/>".</xsl:message>
    </xsl:if>
    <xsl:processing-instruction name="php">if (wl_flag('<xsl:value-of select="@flag"/>', $wl_ids)) { </xsl:processing-instruction>
    <xsl:apply-templates/>
    <xsl:processing-instruction name="php">} </xsl:processing-instruction>
  </xsl:template>
</xsl:stylesheet>
