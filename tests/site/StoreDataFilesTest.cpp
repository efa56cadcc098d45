// The store's data files, written one record at a time, are byte for byte what the stylesheets that
// made them before (kept as the benchmarks' references) make of the same XML files under xsltproc:
// the own server's "data.php" and the hosted store's JSON export.
#include "SiteFixture.h"

#include "site/HostedDataExport.h"
#include "site/PhpDataFile.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"
#include "support/ServerProcess.h"
#include "support/SourceTree.h"

namespace {

// A null products pointer selects the fixture store. A case that sets products must set shop,
// groups and pages too, since the test joins each of them to a std::string and a null pointer
// there is undefined behaviour; an empty string is fine. The mode has an effect on the fixture
// store alone.
struct DataCase
{
    const char *name;
    // What each file holds inside its document element; no products: the fixture store as a run
    // of the mode writes it.
    WebManager::GenerationMode mode;
    const char *shop;
    const char *groups;
    const char *pages;
    const char *products;
};

// SiteTest supplies the temporary folder and the generator, the parameter interface the row of
// kCases.
class StoreDataFilesTest : public SiteTest, public ::testing::WithParamInterface<DataCase>
{
protected:
    // What xsltproc makes of the XML files with the reference stylesheet.
    std::string Reference(const wxString &xml, const char *stylesheet) const
    {
        // The stylesheet reads the other files from the folder above its own.
        const wxString sheet = xml + "/DataGen/" + stylesheet;
        // The full flag also lets the second call in a test pass when the folder is already there.
        wxFileName::Mkdir(xml + "/DataGen", 0700, wxPATH_MKDIR_FULL);
        // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(wxCopyFile(SourcePath(wxString("bench/") + stylesheet), sheet));
        // The output is named after the stylesheet, so the two calls of one test do not overwrite
        // each other's result. xsltproc takes the value after --param as an XPath expression,
        // which makes proversion the number 1 and not a text.
        const wxString out = dir.File(wxString(stylesheet) + ".out");
        ServerProcess::Run({"/usr/bin/xsltproc", "--param", "proversion", "1", "-o", out.utf8_string(),
                            sheet.utf8_string(), (xml + "/products.xml").utf8_string()},
                           dir.File("xsltproc.log").utf8_string());
        return TempDir::Read(out);
    }
};

// Both kinds of case end in the same four XML files in one folder. The two writers and the two
// stylesheets then read that same folder, so a difference can only come from how they turn it into
// output.
TEST_P(StoreDataFilesTest, WriteWhatTheReferenceStylesheetsWrite)
{
    const DataCase &c = GetParam();
    wxString xml = dir.File("xml");
    if (!c.products) {
        FixtureStore::Build(dir.File("pictures"));
        Refresh(c.mode);
        Paths();
        ASSERT_EQ(web->SaveShopFile(), 0);
        ASSERT_EQ(web->SaveProducts(-1, -1), 0);
        ASSERT_EQ(web->SaveCategories(), 0);
        ASSERT_EQ(web->SavePages(), 0);
        // From here on xml is the generator's own folder, so the comparison below runs on the
        // files just saved.
        xml = web->GetPaths().xml;
    } else {
        // The first pair names its type because the bare braces after it give the compiler nothing
        // to deduce one from. The body follows the root's start tag directly, so any white space
        // within the root is the case's own.
        for (const auto &[file, body] : {std::pair<const char *, const char *>{"shop.xml", c.shop},
                                         {"groups.xml", c.groups}, {"pages.xml", c.pages}, {"products.xml", c.products}})
            dir.Write(wxString("xml/") + file, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>") +
                                                    body + "</root>\n");
    }
    wxString error;
    // The error text is printed when the writer fails, and the test stops there, as there would be
    // no output worth comparing.
    ASSERT_TRUE(PhpDataFile::Write(xml, dir.File("data.php"), error)) << error;
    EXPECT_EQ(TempDir::Read(dir.File("data.php")), Reference(xml, "data_php.xslt"));
    // Each case goes through the hosted export as well, whatever its mode. This writer hands back
    // a string, so no file is read for its side of the comparison.
    std::string json;
    ASSERT_TRUE(HostedDataExport::Make(xml, json, error)) << error;
    EXPECT_EQ(json, Reference(xml, "data_json.xslt"));
}

// Given the run's products, data.php takes a product's text from the run before while its bytes
// are the same and reads it from its place otherwise; a place that holds no single product sends
// it back to the file. Either way the file is what reading products.xml gives.
TEST_F(SiteTest, DataFileTakesUnchangedProductsFromTheRunBefore)
{
    // The line break and space before each product matter: the searches below find the places by
    // them.
    const std::string products = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n <product><internal><id>11"
                                 "</id></internal><information><title>Cup</title></information></product>\n <product>"
                                 "<internal><id>12</id></internal><information><title>Mug</title></information>"
                                 "</product>\n</root>\n";
    // The other three files are bare roots, so the products are the only records in the output.
    for (const char *file : {"shop.xml", "groups.xml", "pages.xml"})
        dir.Write(wxString("xml/") + file, "<root/>");
    dir.Write("xml/products.xml", products);
    const wxString xml = dir.File("xml"), target = dir.File("data.php");
    wxString error;
    ASSERT_TRUE(PhpDataFile::Write(xml, target, error)) << error;
    // Written without a run, this is the yardstick for the later writes.
    const std::string fromFile = TempDir::Read(target);

    // The writer's places: the first begins with the end of the root's start tag.
    const size_t second = products.find("\n <product>", products.find("</product>"));
    const size_t end = products.find("\n</root>");
    // A place runs from its first byte up to, but not including, its end, and the two meet at
    // second without a gap. The declaration and its line break take 39 bytes, so the root's tag
    // begins at 39 and the first place at 44, on the tag's closing bracket. The third value is the
    // key under which the product's text is kept.
    PhpDataFile::Products run{&products, {{products.find("<root>") + 5, second, "cup"}, {second, end, "mug"}}};
    PhpDataFile::ProductTexts texts;
    // The texts are empty at this point, so this write has to make both and leaves one entry for
    // each place.
    ASSERT_TRUE(PhpDataFile::Write(xml, target, error, &run, &texts)) << error;
    EXPECT_EQ(TempDir::Read(target), fromFile);
    ASSERT_EQ(texts.size(), 2u);
    // The same keys come again, now with their texts at hand, and the output must not change.
    ASSERT_TRUE(PhpDataFile::Write(xml, target, error, &run, &texts)) << error;
    EXPECT_EQ(TempDir::Read(target), fromFile);

    // This text could not come from the XML file, so finding it in the output proves that the kept
    // text was used for the unchanged key.
    texts["cup"] = "11 => 'kept',\n";
    ASSERT_TRUE(PhpDataFile::Write(xml, target, error, &run, &texts)) << error;
    const std::string kept = TempDir::Read(target);
    // The search runs across the seam: the second product must follow the planted text directly,
    // with nothing lost or added between them.
    EXPECT_NE(kept.find("11 => 'kept',\n12 => array("), std::string::npos) << kept;

    // This one place reaches from the second product to the end of the document, so it takes in
    // the root's end tag and leaves the first product out. The planted text is still in texts, yet
    // the output must equal the yardstick again.
    run.places = {{second, products.size(), "both"}};
    ASSERT_TRUE(PhpDataFile::Write(xml, target, error, &run, &texts)) << error;
    EXPECT_EQ(TempDir::Read(target), fromFile);
}

// Ordinary bodies for the files that a case does not put to the test; product 11 belongs to group
// 3.
const char kGroups[] = "<group><id>3</id><name>Cups</name></group>";
const char kPages[] = "<pages><page><id>1</id><name>Home</name></page></pages>";
const char kProducts[] = "<product><internal><id>11</id><groupid>3</groupid></internal>"
                         "<information><title>Cup</title><isstarred>1</isstarred></information></product>";

// Backslashes are doubled for C++: two in a literal are one in the XML file. The cases aim at
// spots where two writers could part ways: quotes and backslashes, also at the very end of a text;
// white space around and inside CDATA; repeated names with another between them; two thumb beside
// three big pictures; ids that are padded, missing, not numeric, negative or zero-led; and a
// second shop or pages element. A new row needs no other change to be run.
const DataCase kCases[] = {
    {"OwnServerFixtureStore", WebManager::ServerStore, nullptr, nullptr, nullptr, nullptr},
    {"HostedFixtureStore", WebManager::HostedStore, nullptr, nullptr, nullptr, nullptr},
    {"QuotesBackslashesAndCdata", WebManager::ServerStore,
     "<shop><name><![CDATA[it's \\ \"q\" ?> <?php \\' \\\\]]></name><footer><![CDATA[a \\' b \\\\ c \\ d ' e \\]]>"
     "</footer><paypal><paypalpassword>x\\'y\\z'</paypalpassword></paypal></shop>",
     kGroups, "<pages><page><id>1</id><content><![CDATA[<p>it\\'s</p> \\]]></content></page></pages>",
     "<product><internal><id>11</id></internal><information><title><![CDATA[O'Brien's \\ mug]]></title>"
     "<longdescription><![CDATA[\\\\\\'\\x'']]></longdescription></information></product>"},
    {"TextsOnLinesOfTheirOwn", WebManager::ServerStore,
     "<shop>\n <name>\n  <![CDATA[Indented shop]]>\n </name>\n <currency> EUR </currency>\n"
     " <footer>\n\t\r\n  </footer>\n <copyright>\n</copyright>\n <lang>en\n\n</lang>\n</shop>",
     "\n <group>\n  <id>\n   3\n  </id>\n  <name><![CDATA[\n  two\n  lines  \n]]></name>\n </group>\n",
     "\n <pages>\n  <page>\n   <id>1</id>\n   <name>  Home</name>\n  </page>\n </pages>\n",
     "\n <product>\n  <internal>\n   <id>11</id>\n  </internal>\n  <information>\n   <title>\n    <![CDATA[ Cup ]]>"
     "\n   </title>\n  </information>\n </product>\n"},
    {"TextsBeyondAscii", WebManager::ServerStore, "<shop><name>Caf\xc3\xa9 \xe2\x82\xac</name><currencysymbol>\xe2\x82\xac</currencysymbol></shop>",
     "<group><id>3</id><name>\xe6\x9d\xaf \xf0\x9f\x8d\xb5</name></group>", kPages,
     "<product><internal><id>11</id></internal><information><title>\n  \xf0\x9f\x8d\xb5 Tee\xc2\xa0</title>"
     "</information></product>"},
    {"RepeatedAndListedElements", WebManager::ServerStore,
     "<shop><locations><location name=\"Texas\"><category name=\"Food\"><value>1</value></category></location>"
     "</locations><creditcards><card>visa</card><card>amex</card></creditcards><extrashippings><extrashipping>"
     "<type>1</type></extrashipping></extrashippings></shop>",
     "<group><id>3</id><childrenid><id>4</id></childrenid><b>1</b><a>x</a><b>2</b></group>"
     "<group><id>4</id><childrenid><id>5</id><id>6</id></childrenid></group>",
     "<pages><page><id>1</id></page></pages><pages><page><id>2</id></page><page><id>3</id></page></pages>",
     "<product><internal><id>11</id></internal><extraoptions><option><label>Size</label><items><item><label>S"
     "</label></item></items></option></extraoptions><pictures><thumb>a.jpg</thumb><big>b.jpg</big><thumb>c.jpg"
     "</thumb><big>d.jpg</big><big>e.jpg</big></pictures></product>"},
    {"EmptyElementsAttributesAndOddIds", WebManager::ServerStore,
     "<shop><name/><currency></currency><paypal/><logo width=\"10\" alt=\"it's a \\ &quot;logo&quot;&#10;\"/>"
     "<box kind=\"a\"><w>1</w></box></shop>",
     "<group><id> 7 </id></group><group><name>no id</name></group><group><id>x</id></group>"
     "<group><id>-2.50</id></group>",
     "", "<product><internal/><internal><id>007</id></internal></product><product><id>9</id></product>"},
    {"SettingsCollectionsAndStars", WebManager::HostedStore,
     "<shop><showprice> 1 </showprice><iscatalog>0</iscatalog><paypal><enable>1</enable><paypaluser>u\"s\\er"
     "</paypaluser></paypal><locations><location name=\"Te&quot;xas\"><category name=\"Food\"><value>62500</value>"
     "<digits>4</digits></category><weightmethod name=\"Light\"><price range=\"0\" rangedigits=\"2\"><value>5"
     "</value><digits>2</digits></price><price range=\"10\"><value>7</value></price></weightmethod></location>"
     "<location name=\"Ohio\"><shipping><value>1</value><digits>0</digits></shipping></location></locations>"
     "<extrashippings><forceshipping>1</forceshipping><extrashipping><show>1</show><type>0</type><amount>5</amount>"
     "<description>Post</description></extrashipping><extrashipping><show>0</show></extrashipping><extrashipping/>"
     "</extrashippings><creditcards><card>cards/visa.png</card><card>cards/amex.png</card></creditcards>"
     "<serverloginuser>admin</serverloginuser><serverloginpassword>pw\t\"x\"</serverloginpassword></shop>",
     "<group><id>0</id><parentid>-1</parentid><childrenid><id>1</id></childrenid></group>",
     "<pages><page><type>static</type><id>1</id><content>a\\\"b\tc</content><filename>p.php</filename></page></pages>",
     "<product><internal><id>10</id></internal><information><isstarred>0</isstarred></information><extraoptions>"
     "<option><items><item>a</item><item>b</item></items></option><note/><option><items/></option></extraoptions>"
     "</product>"},
    {"TheFirstRecordsOfSeveral", WebManager::ServerStore, "<shop><name>One</name></shop><shop><name>Two</name></shop>",
     kGroups, kPages, kProducts},
};
// The rows hold only a mode and pointers to string literals, which live as long as the program, so
// copying them into the parameters is harmless.
INSTANTIATE_TEST_SUITE_P(Stores, StoreDataFilesTest, ::testing::ValuesIn(kCases), NameFromField<&DataCase::name>());

} // namespace
