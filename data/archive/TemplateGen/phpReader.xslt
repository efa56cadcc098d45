<?xml version="1.0" encoding="UTF-8"?>
<!-- Reads a page template (docs/ThemeTemplates.md) and writes the server store's PHP template of
     the page: the markup as it stands, each data place a call of the store's library. The store's
     scripts include the result with the page's ids in $wl_ids. -->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:h="http://www.w3.org/1999/xhtml"
                exclude-result-prefixes="h">

  <xsl:import href="phpGenerator.xslt"/>
  <xsl:output method="xml" encoding="UTF-8" omit-xml-declaration="yes" indent="no"/>

  <!-- The page's id (a number, or the hosted store's expression for its static pages) and the
       checkout step that the cart's templates show. -->
  <xsl:param name="pageID" select="''"/>
  <xsl:param name="checkout_step1" select="0"/>
  <xsl:param name="checkout_step2" select="0"/>
  <xsl:param name="checkout_step3" select="0"/>
  <xsl:param name="paymentdiv" select="0"/>

  <xsl:template match="/">
    <xsl:if test="not(h:html)">
      <xsl:message terminate="yes">A page template is an XHTML document: its root is html in the XHTML namespace.</xsl:message>
    </xsl:if>
    <!-- Only the store's scripts show a template: requested directly it answers an empty page. -->
    <xsl:processing-instruction name="php">defined('WL_STORE') or exit; </xsl:processing-instruction>
    <xsl:if test="string($pageID) != ''">
      <xsl:processing-instruction name="php">$wl_ids['pageID'] = <xsl:value-of select="$pageID"/>; </xsl:processing-instruction>
    </xsl:if>
    <xsl:variable name="step">
      <xsl:choose>
        <xsl:when test="number($checkout_step3) = 1">3</xsl:when>
        <xsl:when test="number($checkout_step2) = 1">2</xsl:when>
        <xsl:when test="number($paymentdiv) = 1">4</xsl:when>
        <xsl:otherwise>1</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:processing-instruction name="php">$wl_ids['step'] = <xsl:value-of select="$step"/>; </xsl:processing-instruction>
    <xsl:text disable-output-escaping="yes">&lt;!DOCTYPE html&gt;&#10;</xsl:text>
    <xsl:apply-templates select="h:html"/>
  </xsl:template>
</xsl:stylesheet>
