<?xml version="1.0" encoding="UTF-8"?>
<!-- Writes the root script of one home or static page of "pages.xml" (the page of pageID): it
     shows the page's template, which has the page's file name. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="pageID" select="-1"/>

  <xsl:template match="/">
    <xsl:variable name="page" select="/root/pages/page[id = $pageID]"/>
    <xsl:if test="not($page)">
      <xsl:message terminate="yes">pages.xml has no page <xsl:value-of select="$pageID"/>.</xsl:message>
    </xsl:if>
    <!-- File names arrive escaped for HTML: no quote or backslash is left in them. -->
    <xsl:text>&lt;?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
wl_render('</xsl:text>
    <xsl:value-of select='translate($page/filename, "&apos;\", "")'/>
    <xsl:text>', array('pageID' =&gt; </xsl:text>
    <xsl:value-of select="number($pageID)"/>
    <xsl:text>));
</xsl:text>
  </xsl:template>
</xsl:stylesheet>
