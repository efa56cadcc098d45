<?xml version="1.0" encoding="UTF-8"?>
<!-- Writes "data.php", the own-server store's data: one PHP array with the store's settings
     ("shop.xml"), categories ("groups.xml", by id), pages ("pages.xml", in menu order) and
     products (the source, "products.xml", by id); the other files lie beside the source, one
     folder above this stylesheet. Every element becomes a key; elements that
     repeat become lists. The run's time ("timestamp", "datesync") is left out: the file stays
     the same while the store's data does.
     Each value is a single-quoted PHP literal. Texts the program already escaped for scripts
     (descriptions, page and category contents, header, footer, copyright, gateway secrets)
     arrive with their backslashes and quotes escaped and are written as they are; every other
     text gets its backslashes and quotes escaped here. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="proversion" select="1"/>

  <xsl:variable name="lists" select="' location weightmethod category extrashipping card option item thumb page group '"/>
  <xsl:variable name="escaped" select="' longdescription content headercontent footer copyright paypalpassword paypalcredentials identity googlekey authorizekey secret2CO passwordworldpay '"/>
  <xsl:variable name="apos">'</xsl:variable>

  <xsl:template match="/">
    <xsl:text>&lt;?php defined('WL_STORE') or exit;&#10;return array(&#10;'proversion' =&gt; '</xsl:text>
    <xsl:value-of select="number($proversion)"/>
    <xsl:text>',&#10;'shop' =&gt; </xsl:text>
    <xsl:apply-templates select="document('../shop.xml')/root/shop" mode="value"/>
    <xsl:text>,&#10;'groups' =&gt; array(&#10;</xsl:text>
    <xsl:for-each select="document('../groups.xml')/root/group">
      <xsl:value-of select="number(id)"/>
      <xsl:text> =&gt; </xsl:text>
      <xsl:apply-templates select="." mode="value"/>
      <xsl:text>,&#10;</xsl:text>
    </xsl:for-each>
    <xsl:text>),&#10;'pages' =&gt; array(&#10;</xsl:text>
    <xsl:for-each select="document('../pages.xml')/root/pages/page">
      <xsl:apply-templates select="." mode="value"/>
      <xsl:text>,&#10;</xsl:text>
    </xsl:for-each>
    <xsl:text>),&#10;'products' =&gt; array(&#10;</xsl:text>
    <xsl:for-each select="/root/product">
      <xsl:value-of select="number(internal/id)"/>
      <xsl:text> =&gt; </xsl:text>
      <xsl:apply-templates select="." mode="value"/>
      <xsl:text>,&#10;</xsl:text>
    </xsl:for-each>
    <xsl:text>),&#10;);&#10;</xsl:text>
  </xsl:template>

  <!-- An element's value: an array of its attributes and children, or its text. -->
  <xsl:template match="*" mode="value">
    <xsl:choose>
      <xsl:when test="* or @*">
        <xsl:text>array(</xsl:text>
        <xsl:for-each select="@*">
          <xsl:text>'@</xsl:text><xsl:value-of select="local-name()"/><xsl:text>' =&gt; </xsl:text>
          <xsl:call-template name="literal"><xsl:with-param name="text" select="."/></xsl:call-template>
          <xsl:text>, </xsl:text>
        </xsl:for-each>
        <xsl:for-each select="*[not(self::timestamp or self::datesync)]">
          <xsl:variable name="name" select="local-name()"/>
          <xsl:variable name="list" select="contains($lists, concat(' ', $name, ' ')) or (../self::childrenid)"/>
          <xsl:if test="not(preceding-sibling::*[local-name() = $name])">
            <xsl:text>'</xsl:text><xsl:value-of select="$name"/><xsl:text>' =&gt; </xsl:text>
            <xsl:choose>
              <xsl:when test="$list or following-sibling::*[local-name() = $name]">
                <xsl:text>array(</xsl:text>
                <xsl:for-each select="../*[local-name() = $name]">
                  <xsl:apply-templates select="." mode="value"/>
                  <xsl:text>, </xsl:text>
                </xsl:for-each>
                <xsl:text>)</xsl:text>
              </xsl:when>
              <xsl:otherwise><xsl:apply-templates select="." mode="value"/></xsl:otherwise>
            </xsl:choose>
            <xsl:text>,&#10;</xsl:text>
          </xsl:if>
        </xsl:for-each>
        <xsl:text>)</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <!-- The file's indentation around a CDATA section is no part of the text. -->
        <xsl:variable name="text">
          <xsl:choose>
            <xsl:when test="starts-with(., '&#10;')">
              <xsl:call-template name="trim-end">
                <xsl:with-param name="text" select="substring(., string-length(substring-before(., substring(normalize-space(.), 1, 1))) + 1)"/>
              </xsl:call-template>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:text>'</xsl:text>
        <xsl:choose>
          <xsl:when test="contains($escaped, concat(' ', local-name(), ' '))">
            <xsl:call-template name="keep"><xsl:with-param name="text" select="$text"/></xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="escape"><xsl:with-param name="text" select="$text"/></xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:text>'</xsl:text>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="trim-end">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="$text != '' and normalize-space(substring($text, string-length($text))) = ''">
        <xsl:call-template name="trim-end"><xsl:with-param name="text" select="substring($text, 1, string-length($text) - 1)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A single-quoted PHP literal of any text. -->
  <xsl:template name="literal">
    <xsl:param name="text"/>
    <xsl:text>'</xsl:text>
    <xsl:call-template name="escape"><xsl:with-param name="text" select="$text"/></xsl:call-template>
    <xsl:text>'</xsl:text>
  </xsl:template>

  <!-- Backslashes and quotes escaped, one run of plain text at a time. -->
  <xsl:template name="escape">
    <xsl:param name="text"/>
    <xsl:variable name="b" select="substring-before($text, '\')"/>
    <xsl:variable name="q" select="substring-before($text, $apos)"/>
    <xsl:choose>
      <xsl:when test="contains($text, '\') and (not(contains($text, $apos)) or string-length($b) &lt; string-length($q))">
        <xsl:value-of select="$b"/><xsl:text>\\</xsl:text>
        <xsl:call-template name="escape"><xsl:with-param name="text" select="substring-after($text, '\')"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="contains($text, $apos)">
        <xsl:value-of select="$q"/><xsl:text>\'</xsl:text>
        <xsl:call-template name="escape"><xsl:with-param name="text" select="substring-after($text, $apos)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A text escaped for scripts already: its escapes "\\" and "\'" stay; any other backslash or
       quote is escaped, so that whatever the field holds it cannot end the literal. -->
  <xsl:template name="keep">
    <xsl:param name="text"/>
    <xsl:variable name="b" select="substring-before($text, '\')"/>
    <xsl:variable name="q" select="substring-before($text, $apos)"/>
    <xsl:choose>
      <xsl:when test="contains($text, '\') and (not(contains($text, $apos)) or string-length($b) &lt; string-length($q))">
        <xsl:variable name="after" select="substring-after($text, '\')"/>
        <xsl:variable name="next" select="substring($after, 1, 1)"/>
        <xsl:value-of select="$b"/><xsl:text>\</xsl:text>
        <xsl:choose>
          <xsl:when test="$next = '\' or $next = $apos">
            <xsl:value-of select="$next"/>
            <xsl:call-template name="keep"><xsl:with-param name="text" select="substring($after, 2)"/></xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:text>\</xsl:text>
            <xsl:call-template name="keep"><xsl:with-param name="text" select="$after"/></xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="contains($text, $apos)">
        <xsl:value-of select="$q"/><xsl:text>\'</xsl:text>
        <xsl:call-template name="keep"><xsl:with-param name="text" select="substring-after($text, $apos)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
