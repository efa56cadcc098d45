<?xml version="1.0" encoding="UTF-8"?>
<!-- The hosted store's JSON export, read into its database "shop.dat": made from products.xml and
     the shop.xml, groups.xml and pages.xml beside it (this file lies in a folder beside them). Every field is a text; settings flags are
     "true" or "false"; collections are objects whose member names are zero-padded positions, so
     that their byte order is the order of the XML files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="proversion" select="1"/>

  <xsl:variable name="shop" select="document('../shop.xml')/root/shop"/>
  <xsl:variable name="groups" select="document('../groups.xml')/root/group"/>
  <xsl:variable name="pages" select="document('../pages.xml')/root/pages/page"/>
  <!-- Elements that may repeat: kept as objects of positions even when there is one. -->
  <xsl:variable name="repeated" select="' option item thumb '"/>
  <!-- Texts that a hosting-service run writes script-escaped into the XML files. -->
  <xsl:variable name="scripted" select="' longdescription content headercontent footer copyright paypalpassword paypalcredentials identity googlekey authorizekey secret2CO passwordworldpay '"/>
  <!-- Settings that are on when present with "1". -->
  <xsl:variable name="flags" select="concat(' navigate_stayonpage showcategoriesname showhomeonlyproducts',
      ' showhomecategorydetails showhomesubcategory showhomeproducts showcategorycategorydetails',
      ' showcategorysubcategory showcategoryproducts homepagenone home_usepage home_uselink staticpageshome',
      ' iscatalog cataloghtml showaddcart showprice transaction_log track_stock stock_on_cart is_pro',
      ' forceshipping enable giropay authorizetest test2CO testworldpay ')"/>
  <xsl:variable name="indent" select="'                                        '"/>
  <!-- Page fields that the store's table has columns for. -->
  <xsl:variable name="pagecolumns" select="' id name type pagehref metadescription metakeywords content headertext '"/>

  <xsl:template match="/">
    <xsl:text>{"config":</xsl:text>
    <xsl:call-template name="config"/>
    <xsl:text>,&#10;"products":{</xsl:text>
    <xsl:for-each select="/root/product">
      <xsl:if test="position() &gt; 1">,&#10;</xsl:if>
      <xsl:call-template name="position"/>
      <xsl:call-template name="product"/>
    </xsl:for-each>
    <xsl:text>},&#10;"categoryproducts":{</xsl:text>
    <xsl:for-each select="/root/product">
      <xsl:if test="position() &gt; 1">,</xsl:if>
      <xsl:call-template name="position"/>
      <xsl:call-template name="productid"/>
    </xsl:for-each>
    <xsl:text>},&#10;"starredproducts":{</xsl:text>
    <xsl:for-each select="/root/product[information/isstarred = '1']">
      <xsl:if test="position() &gt; 1">,</xsl:if>
      <xsl:call-template name="position"/>
      <xsl:call-template name="productid"/>
    </xsl:for-each>
    <xsl:text>},&#10;"groups":{</xsl:text>
    <xsl:for-each select="$groups">
      <xsl:if test="position() &gt; 1">,&#10;</xsl:if>
      <xsl:call-template name="position"/>
      <xsl:text>{"groupid":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="id"/></xsl:call-template>
      <xsl:text>,"parentId":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="parentid"/></xsl:call-template>
      <xsl:call-template name="members"><xsl:with-param name="nodes" select="*"/></xsl:call-template>
      <xsl:text>}</xsl:text>
    </xsl:for-each>
    <xsl:text>},&#10;"pages":{</xsl:text>
    <xsl:for-each select="$pages">
      <xsl:if test="position() &gt; 1">,&#10;</xsl:if>
      <xsl:call-template name="position"/>
      <xsl:text>{"id":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="id"/></xsl:call-template>
      <xsl:text>,"name":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="name"/></xsl:call-template>
      <xsl:text>,"type":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="type"/></xsl:call-template>
      <xsl:text>,"pagehref":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="pagehref"/></xsl:call-template>
      <xsl:text>,"metadescription":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="metadescription"/></xsl:call-template>
      <xsl:text>,"metakeywords":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="metakeywords"/></xsl:call-template>
      <xsl:text>,"content":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="content"/></xsl:call-template>
      <xsl:text>,"headertext":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="headertext"/></xsl:call-template>
      <xsl:call-template name="members">
        <xsl:with-param name="nodes" select="*[not(contains($pagecolumns, concat(' ', local-name(), ' ')))]"/>
      </xsl:call-template>
      <xsl:text>}</xsl:text>
    </xsl:for-each>
    <xsl:text>},&#10;"extrashippings":{</xsl:text>
    <xsl:for-each select="$shop/extrashippings/extrashipping">
      <xsl:if test="position() &gt; 1">,</xsl:if>
      <xsl:call-template name="position"/>
      <xsl:text>{"id":"</xsl:text>
      <xsl:value-of select="position() - 1"/>
      <xsl:text>","show":"</xsl:text>
      <!-- The default method says "0" unless it is forced on the buyer, when it says nothing. -->
      <xsl:value-of select="not(show) or show = '1'"/>
      <xsl:text>","type":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="type"/></xsl:call-template>
      <xsl:text>,"amount":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="amount"/></xsl:call-template>
      <xsl:text>,"description":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="description"/></xsl:call-template>
      <xsl:text>}</xsl:text>
    </xsl:for-each>
    <xsl:text>},&#10;"creditcards":{</xsl:text>
    <xsl:for-each select="$shop/creditcards/card">
      <xsl:if test="position() &gt; 1">,</xsl:if>
      <xsl:call-template name="position"/>
      <xsl:text>{"path":</xsl:text>
      <xsl:call-template name="text"/>
      <xsl:text>}</xsl:text>
    </xsl:for-each>
    <xsl:text>}}&#10;</xsl:text>
  </xsl:template>

  <!-- The settings: every element of shop.xml except the collections above, blocks of settings as
       objects; the tax locations, the weight-shipping rates and the store's users whole. -->
  <xsl:template name="config">
    <xsl:text>{</xsl:text>
    <xsl:text>"TaxLocations":{</xsl:text>
    <xsl:for-each select="$shop/locations/location">
      <xsl:if test="position() &gt; 1">,</xsl:if>
      <xsl:call-template name="string"><xsl:with-param name="text" select="string(@name)"/></xsl:call-template>
      <!-- Members are kept by name: the position keeps the owner's order of the locations. -->
      <xsl:text>:{"position":"</xsl:text>
      <xsl:value-of select="position()"/>
      <xsl:text>","taxes":{</xsl:text>
      <xsl:for-each select="category">
        <xsl:if test="position() &gt; 1">,</xsl:if>
        <xsl:call-template name="string"><xsl:with-param name="text" select="string(@name)"/></xsl:call-template>
        <xsl:text>:</xsl:text>
        <xsl:call-template name="decimal"/>
      </xsl:for-each>
      <xsl:text>},"shipping":</xsl:text>
      <xsl:for-each select="shipping"><xsl:call-template name="decimal"/></xsl:for-each>
      <xsl:if test="not(shipping)">{"value":"0","digits":"0"}</xsl:if>
      <xsl:text>}</xsl:text>
    </xsl:for-each>
    <xsl:text>},&#10;"ShippingRates":{</xsl:text>
    <xsl:for-each select="$shop/locations/location[weightmethod]">
      <xsl:if test="position() &gt; 1">,</xsl:if>
      <xsl:call-template name="string"><xsl:with-param name="text" select="string(@name)"/></xsl:call-template>
      <xsl:text>:{</xsl:text>
      <xsl:for-each select="weightmethod">
        <xsl:if test="position() &gt; 1">,</xsl:if>
        <xsl:call-template name="string"><xsl:with-param name="text" select="string(@name)"/></xsl:call-template>
        <xsl:text>:{</xsl:text>
        <xsl:for-each select="price">
          <xsl:if test="position() &gt; 1">,</xsl:if>
          <xsl:call-template name="position"/>
          <xsl:text>{"range":</xsl:text>
          <xsl:call-template name="string"><xsl:with-param name="text" select="string(@range)"/></xsl:call-template>
          <xsl:text>,"rangedigits":</xsl:text>
          <xsl:call-template name="string"><xsl:with-param name="text" select="string(@rangedigits)"/></xsl:call-template>
          <xsl:text>,"value":</xsl:text>
          <xsl:call-template name="field"><xsl:with-param name="node" select="value"/></xsl:call-template>
          <xsl:text>,"digits":</xsl:text>
          <xsl:call-template name="field"><xsl:with-param name="node" select="digits"/></xsl:call-template>
          <xsl:text>}</xsl:text>
        </xsl:for-each>
        <xsl:text>}</xsl:text>
      </xsl:for-each>
      <xsl:text>}</xsl:text>
    </xsl:for-each>
    <xsl:text>},&#10;"users":{</xsl:text>
    <xsl:if test="string($shop/serverloginuser) != ''">
      <xsl:call-template name="string"><xsl:with-param name="text" select="string($shop/serverloginuser)"/></xsl:call-template>
      <xsl:text>:{"password":</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="node" select="$shop/serverloginpassword"/></xsl:call-template>
      <xsl:text>}</xsl:text>
    </xsl:if>
    <xsl:text>}</xsl:text>
    <xsl:for-each select="$shop/*[not(self::locations or self::extrashippings or self::creditcards
                                      or self::serverloginuser or self::serverloginpassword)]">
      <xsl:text>,&#10;</xsl:text>
      <xsl:call-template name="setting"/>
    </xsl:for-each>
    <xsl:for-each select="$shop/extrashippings/forceshipping">
      <xsl:text>,&#10;</xsl:text>
      <xsl:call-template name="setting"/>
    </xsl:for-each>
    <xsl:text>}</xsl:text>
  </xsl:template>

  <!-- One setting: a flag, a text, or a block whose members are settings. -->
  <xsl:template name="setting">
    <xsl:text>"</xsl:text>
    <xsl:value-of select="local-name()"/>
    <xsl:text>":</xsl:text>
    <xsl:choose>
      <xsl:when test="*">
        <xsl:text>{</xsl:text>
        <xsl:for-each select="*">
          <xsl:if test="position() &gt; 1">,</xsl:if>
          <xsl:call-template name="setting"/>
        </xsl:for-each>
        <xsl:text>}</xsl:text>
      </xsl:when>
      <xsl:when test="contains($flags, concat(' ', local-name(), ' '))">
        <xsl:text>"</xsl:text>
        <xsl:value-of select="normalize-space(.) = '1'"/>
        <xsl:text>"</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A product: the fields the store's tables read, then its sections whole. -->
  <xsl:template name="product">
    <xsl:text>{"productid":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="internal/id"/></xsl:call-template>
    <xsl:text>,"groupid":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="internal/groupid"/></xsl:call-template>
    <xsl:text>,"isstarred":</xsl:text>
    <xsl:call-template name="field">
      <xsl:with-param name="node" select="information/isstarred"/>
      <xsl:with-param name="absent" select="'0'"/>
    </xsl:call-template>
    <xsl:text>,"name":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="information/title"/></xsl:call-template>
    <xsl:text>,"shortdescription":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="information/shortdescription"/></xsl:call-template>
    <xsl:text>,"longdescription":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="information/longdescription"/></xsl:call-template>
    <xsl:text>,"metakeywords":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="information/metakeywords"/></xsl:call-template>
    <xsl:text>,"yourprice":</xsl:text>
    <xsl:call-template name="field">
      <xsl:with-param name="node" select="pricing/yourprice"/>
      <xsl:with-param name="absent" select="'0'"/>
    </xsl:call-template>
    <xsl:call-template name="members"><xsl:with-param name="nodes" select="*"/></xsl:call-template>
    <xsl:text>}</xsl:text>
  </xsl:template>

  <xsl:template name="productid">
    <xsl:text>{"productid":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="internal/id"/></xsl:call-template>
    <xsl:text>}</xsl:text>
  </xsl:template>

  <!-- The nodes as members (after a comma when `comma` is true, else between members): an element
     under its own name, or elements that may repeat (written one after the other) as one member
     of their name holding them by position. -->
  <xsl:template name="members">
    <xsl:param name="nodes"/>
    <xsl:param name="comma" select="true()"/>
    <xsl:for-each select="$nodes[not(contains($repeated, concat(' ', local-name(), ' ')) or local-name(..) = 'childrenid')
                                 or local-name(preceding-sibling::*[1]) != local-name()]">
      <xsl:variable name="name" select="local-name()"/>
      <xsl:if test="$comma or position() &gt; 1">,</xsl:if>
      <xsl:text>"</xsl:text>
      <xsl:value-of select="$name"/>
      <xsl:text>":</xsl:text>
      <xsl:choose>
        <xsl:when test="contains($repeated, concat(' ', $name, ' ')) or local-name(..) = 'childrenid'">
          <xsl:text>{</xsl:text>
          <xsl:for-each select="../*[local-name() = $name]">
            <xsl:if test="position() &gt; 1">,</xsl:if>
            <xsl:call-template name="position"/>
            <xsl:call-template name="value"/>
          </xsl:for-each>
          <xsl:text>}</xsl:text>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="value"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- An element: its text, or an object of its elements. -->
  <xsl:template name="value">
    <xsl:choose>
      <xsl:when test="*">
        <xsl:text>{</xsl:text>
        <xsl:call-template name="members">
          <xsl:with-param name="nodes" select="*"/>
          <xsl:with-param name="comma" select="false()"/>
        </xsl:call-template>
        <xsl:text>}</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The member name of the current node of a collection: its position, zero-padded. -->
  <xsl:template name="position">
    <xsl:text>"</xsl:text>
    <xsl:value-of select="format-number(position(), '00000000')"/>
    <xsl:text>":</xsl:text>
  </xsl:template>

  <xsl:template name="decimal">
    <xsl:text>{"value":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="value"/></xsl:call-template>
    <xsl:text>,"digits":</xsl:text>
    <xsl:call-template name="field"><xsl:with-param name="node" select="digits"/></xsl:call-template>
    <xsl:text>}</xsl:text>
  </xsl:template>

  <!-- The text of an element as a JSON string; `absent` when there is no such element. -->
  <xsl:template name="field">
    <xsl:param name="node"/>
    <xsl:param name="absent" select="''"/>
    <xsl:choose>
      <xsl:when test="$node">
        <xsl:for-each select="$node[1]"><xsl:call-template name="text"/></xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="string"><xsl:with-param name="text" select="$absent"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text of the current element as a JSON string. The XML files are indented: an element
     holding a CDATA section reads a line feed and the indentation of the section before it and a
     line feed and its own indentation after it; those are not part of the text. -->
  <xsl:template name="text">
    <xsl:variable name="text" select="string(.)"/>
    <xsl:variable name="depth" select="count(ancestor-or-self::*)"/>
    <xsl:variable name="before" select="concat('&#10;', substring($indent, 1, $depth))"/>
    <xsl:variable name="after" select="concat('&#10;', substring($indent, 1, $depth - 1))"/>
    <xsl:variable name="length" select="string-length($text) - string-length($before) - string-length($after)"/>
    <!-- Selected, not built: a text built as a tree fragment costs xsltproc time that grows with
         every text made before it. -->
    <xsl:variable name="trim" select="$length &gt;= 0 and starts-with($text, $before)
                                      and substring($text, string-length($before) + $length + 1) = $after"/>
    <xsl:variable name="value" select="substring($text, 1 + $trim * string-length($before),
                                                 $trim * $length + not($trim) * string-length($text))"/>
    <xsl:choose>
      <!-- The run wrote these already escaped for a JSON string (backslash, quote, line feed), so
           they go in as they are and read back as typed. Tab and carriage return, which that
           escaping leaves, and a line feed that a carriage return became on reading, are blanks. -->
      <xsl:when test="contains($scripted, concat(' ', local-name(), ' '))">
        <xsl:text>"</xsl:text>
        <xsl:value-of select="translate($value, '&#9;&#10;&#13;', '   ')"/>
        <xsl:text>"</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="string"><xsl:with-param name="text" select="$value"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A JSON string. XML text holds no control characters but tab, line feed and carriage return. -->
  <xsl:template name="string">
    <xsl:param name="text"/>
    <xsl:text>"</xsl:text>
    <xsl:choose>
      <xsl:when test="translate($text, '\&quot;&#9;&#10;&#13;', '') = $text">
        <xsl:value-of select="$text"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="escape"><xsl:with-param name="text" select="$text"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:text>"</xsl:text>
  </xsl:template>

  <xsl:template name="escape">
    <xsl:param name="text"/>
    <xsl:variable name="rest" select="translate($text, '\&quot;&#9;&#10;&#13;', '&#xE000;&#xE000;&#xE000;&#xE000;&#xE000;')"/>
    <xsl:choose>
      <xsl:when test="contains($rest, '&#xE000;')">
        <xsl:variable name="before" select="string-length(substring-before($rest, '&#xE000;'))"/>
        <xsl:value-of select="substring($text, 1, $before)"/>
        <xsl:variable name="c" select="substring($text, $before + 1, 1)"/>
        <xsl:choose>
          <xsl:when test="$c = '&#9;'">\t</xsl:when>
          <xsl:when test="$c = '&#10;'">\n</xsl:when>
          <xsl:when test="$c = '&#13;'">\r</xsl:when>
          <xsl:when test="$c = '\' or $c = '&quot;'">\<xsl:value-of select="$c"/></xsl:when>
          <!-- The marker's own character, when the text holds it. -->
          <xsl:otherwise><xsl:value-of select="$c"/></xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="escape">
          <xsl:with-param name="text" select="substring($text, $before + 2)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
