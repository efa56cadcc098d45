// Page templates read into generators by the data archive's reader, and pages written by them,
// under the program's processor and xsltproc alike.
#include "ThemesFixture.h"

#include "foundation/CXSLTTransform.h"
#include "foundation/DataArchive.h"
#include "foundation/ZipExtractor.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace {
// Leaves the html element open: a template built on it adds its own head and body and the closing
// "</html>". It also binds the wl prefix, without which the templates would not parse.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:wl=\"urn:wareloom:template\">";

// Both private values end in "SECRET", so one search covers them. The footer is markup and has to
// reach the page unescaped.
const char *const kShop = "<root><shop><name><![CDATA[Fixture Shop &amp; Co]]></name>"
                          "<currencysymbol><![CDATA[\xe2\x82\xac]]></currencysymbol><showaddcart>1</showaddcart>"
                          "<keypass>KEYPASS-SECRET</keypass><serverloginpassword>LOGIN-SECRET</serverloginpassword>"
                          "<footer><![CDATA[<b>It's \"ours\"</b>]]></footer></shop></root>";
// Outside CDATA the second name is escaped twice. Parsed it reads "Mugs &amp; &lt;Jugs&gt;", which
// is what the page must show in its link to group1.html.
const char *const kGroups = "<root><group><name>Cups</name><id>0</id><parentid>-1</parentid></group>"
                            "<group><name>Mugs &amp;amp; &amp;lt;Jugs&amp;gt;</name><id>1</id><parentid>0</parentid></group></root>";
const char *const kPages = "<root><pages><page><type>shophome</type><id>1</id><name>Shop Home</name>"
                           "<headertext>Shop Home</headertext><pagehref>index.html</pagehref></page></pages></root>";
// The title mixes escaped markup with Greek letters, to catch both a wrong level of escaping and a
// wrong encoding. The option's price of 250 is expected unchanged in data-price, while the
// product's 1999 becomes 19.99.
const char *const kProducts =
    "<root><product><information><title><![CDATA[Tea cup &amp; saucer &lt;b&gt; \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1]]>"
    "</title><longdescription><![CDATA[<p>Fine</p>]]></longdescription><isstarred>1</isstarred>"
    "<showincategory>1</showincategory></information><pricing><yourprice>1999</yourprice></pricing>"
    "<extraoptions><option><label>Size</label><items><item><label>Small</label><price>0</price><id>0</id></item>"
    "<item><label>Large</label><price>250</price><id>1</id></item></items></option></extraoptions>"
    "<internal><id>7</id><groupid>0</groupid></internal>"
    "<images><main><full>vtdata/images/a.jpg</full><small>vtdata/images/s.jpg</small></main></images></product></root>";

// The braces in the link's title are a trap: XSLT evaluates braces in the attributes of a
// stylesheet's literal elements. The reader has to carry them into the generator so that they come
// out as plain text and no file is read.
const std::string kDetail =
    kHead + "<head><title><wl:page-title/> - <wl:shop-name/></title>"
            "<link rel=\"stylesheet\" href=\"css/style.css\" title=\"{document('/etc/passwd')}\"/></head>"
            "<body><wl:page-menu/><wl:category-tree/><h1><wl:product-title/></h1><wl:product-price/>"
            "<wl:if flag=\"product-has-options\"><wl:product-options/></wl:if><wl:product-images/>"
            "<wl:product-description/><wl:add-to-cart/><div id=\"msg\"><wl:preview-message/></div>"
            "<div class=\"footer\"><wl:footer/></div></body></html>";


// The page in canonical form (xmllint --c14n): attribute order, empty comments and the document
// type are the processors' own choices.
std::string Canonical(const wxString &page)
{
    wxArrayString lines, errors;
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_EQ(wxExecute("xmllint --c14n \"" + page + "\"", lines, errors, wxEXEC_SYNC | wxEXEC_NODISABLE), 0)
        << "xmllint is needed";
    return wxJoin(lines, '\n').utf8_string();
}

// A page is made in two transforms. The reader turns a template into a generator, which is itself
// a stylesheet, and the generator turns products.xml into the page.
class PageTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xslt.Init()) << xslt.GetLastError();
        ASSERT_TRUE(DecompressArchiveFolder(GetDataArchivePath(), "TemplateGen", dir.Path(), true));
        // Only products.xml is ever passed to a transform. The page still shows the shop's name
        // and the categories, so the generator finds the other files by itself, and they must lie
        // in this folder under these names.
        dir.Write("shop.xml", kShop);
        dir.Write("groups.xml", kGroups);
        dir.Write("pages.xml", kPages);
        products = dir.Write("products.xml", kProducts);
        reader = dir.File("TemplateGen/xsltReader.xslt");
    }

    TempDir dir;
    CXSLTTransform xslt;
    wxString products;
    wxString reader;
};

struct RefusedCase
{
    const char *what;
    std::string body;
    const char *named; // what the error names
};

// Each row breaks one rule and is otherwise well formed, so that the refusal comes from the reader
// and not from the XML parser. That is why the XSLT element binds its own prefix, which kHead does
// not.
const RefusedCase kRefused[] = {
    {"unknown element", "<body><wl:basket/></body>", "wl:basket"},
    {"XSLT element", "<body><xsl:copy-of xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" select=\"/\"/></body>",
     "xsl:copy-of"},
    {"unknown flag", "<body><wl:if flag=\"tuesday\"/></body>", "tuesday"},
    {"picture size", "<body><wl:product-images main=\"320x{1}\"/></body>", "320x{1}"},
};

// Joins the prepared folder and reader of PageTemplates with one row of kRefused, reached through
// GetParam.
class RefusedTemplates : public PageTemplates, public ::testing::WithParamInterface<RefusedCase>
{
};
}

TEST_F(PageTemplates, ProductPageHoldsTheStoreAsTypedAndNothingSecret)
{
    const wxString templ = dir.Write("detail.xhtml", kDetail);
    const wxString generator = dir.File("product.xslt");
    // Not both kinds of quote: xsltproc cannot hand such a string over.
    const wxString message = wxString::FromUTF8("It's <b>preview</b> & \xce\xa9");
    // The message is given here, while the generator is made, and not to the second transform, so
    // it becomes part of the generator. Its markup must come out on the page as text.
    ASSERT_EQ(xslt.Transform({}, templ, reader, generator, {{"preview_msg", message}}), 0) << xslt.GetLastError();
    const wxString page = dir.File("product7.html");
    ASSERT_EQ(xslt.Transform({{"groupID", "0"}, {"productID", "7"}}, products, generator, page), 0)
        << xslt.GetLastError();
    const std::string html = TempDir::Read(page);
    // One entry for each way that store data reaches the page: titles escaped once, the footer and
    // description as markup, the price with its currency sign, and the attribute with braces
    // untouched.
    for (const char *expected : {"<title>Tea cup &amp; saucer &lt;b&gt; \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 - Fixture "
                                 "Shop &amp; Co</title>",
                                 "\xe2\x82\xac" "19.99", "<option value=\"1\" data-price=\"250\">Large",
                                 "<img class=\"wl-main-picture\" src=\"vtdata/images/a.jpg\"", "<p>Fine</p>", "href=\"group1.html\">Mugs &amp; &lt;Jugs&gt;",
                                 "title=\"{document('/etc/passwd')}\"", "<b>It's \"ours\"</b>",
                                 "It's &lt;b&gt;preview&lt;/b&gt; &amp; \xce\xa9"})
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\nin\n" << html;
    EXPECT_EQ(html.find("SECRET"), std::string::npos);

    // xsltproc makes the same generator and page from the same files.
    const wxString other = dir.File("product-xsltproc.xslt");
    // --stringparam hands the message over as plain text; the numbers below go through --param,
    // which takes XPath expressions.
    ASSERT_TRUE(0 == RunProgram({"xsltproc", "--stringparam", "preview_msg", message, "-o", other, reader, templ}))
        << "xsltproc is needed";
    const wxString otherPage = dir.File("product7-xsltproc.html");
    ASSERT_TRUE(0 == RunProgram({"xsltproc", "--param", "groupID", "0", "--param", "productID", "7", "-o", otherPage, other, products}));
    // The two generators are not compared, only the pages they make, and those in canonical form.
    EXPECT_EQ(Canonical(otherPage), Canonical(page));
}

// The server store's templates are PHP: a theme's processing instruction stops the reader, and its
// "<?" in text or attributes stays text.
TEST_F(PageTemplates, TheServerReaderKeepsThePhpOfAThemeOut)
{
    const wxString phpReader = dir.File("TemplateGen/phpReader.xslt");
    const wxString bad = dir.Write("bad.xhtml", kHead + "<body><?php system('id'); ?></body></html>");
    // A real processing instruction has to stop the transform with an error; a reader that merely
    // dropped it would fail this test.
    EXPECT_NE(xslt.Transform({}, bad, phpReader, dir.File("bad.inc.php")), 0);
    EXPECT_NE(xslt.GetLastError().Find("processing instruction"), wxNOT_FOUND) << xslt.GetLastError();

    // Here the "<?" is escaped in the template, so the parser turns it into plain text. The reader
    // must escape it again when it writes the title, the attribute and the paragraph.
    const wxString templ = dir.Write("page.xhtml", kHead + "<head><title>&lt;?php system('id'); ?&gt;</title></head>"
                                                           "<body class=\"&lt;?= 1 ?&gt;\"><p>&lt;? 2 ?&gt;</p></body></html>");
    const wxString page = dir.File("page.inc.php");
    ASSERT_EQ(xslt.Transform({}, templ, phpReader, page), 0) << xslt.GetLastError();
    const std::string php = TempDir::Read(page);
    for (const char *code : {"<?php system", "<?= 1", "<? 2"})
        EXPECT_EQ(php.find(code), std::string::npos) << code << "\nin\n" << php;
    // The check above would also pass if the texts were lost, so this one makes sure that they are
    // still there in escaped form.
    for (const char *text : {"&lt;?php system('id'); ?&gt;", "&lt;?= 1 ?&gt;", "&lt;? 2 ?&gt;"})
        EXPECT_NE(php.find(text), std::string::npos) << text << "\nin\n" << php;
}

TEST_P(RefusedTemplates, StopTheReaderNamingWhatIsWrong)
{
    const wxString templ = dir.Write("bad.xhtml", kHead + GetParam().body + "</html>");
    EXPECT_NE(xslt.Transform({}, templ, reader, dir.File("bad.xslt")), 0);
    // Failing is not enough: the message must name the offending element, flag or size, which also
    // shows that the template was refused for the reason the row is about.
    EXPECT_NE(xslt.GetLastError().Find(GetParam().named), wxNOT_FOUND) << xslt.GetLastError();
}

// Each row of kRefused runs as a test of its own, so a new case needs only a new row.
INSTANTIATE_TEST_SUITE_P(Templates, RefusedTemplates, ::testing::ValuesIn(kRefused),
                         NameFromField<&RefusedCase::what>());
