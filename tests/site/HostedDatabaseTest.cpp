// A hosting-service run's store database: made from the fixture store's XML files through the data
// archive's stylesheet, read back with the sqlite3 shell as the hosted store reads it.
#include "SiteFixture.h"

#include "catalogue/ProductManager.h"
#include "support/FixtureStore.h"

#include <wx/ffile.h>
#include <wx/utils.h>

namespace {

class HostedDatabaseTest : public SiteTest
{
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        FixtureStore::Build(dir.File("pictures"));
        Refresh(WebManager::HostedStore);
        // The folders have to be set before the Save calls, which write their XML files into them.
        Paths();
        ASSERT_EQ(web->SaveShopFile(), 0);
        ASSERT_EQ(web->SaveProducts(-1, -1), 0);
        ASSERT_EQ(web->SaveCategories(), 0);
        ASSERT_EQ(web->SavePages(), 0);
    }
    wxString Database() const { return web->GetPaths().siteData + "/store/shop.dat"; }
    // The step between the XML files and the database. It is deleted after a successful build and
    // kept after a failed one.
    wxString Export() const { return web->GetPaths().dataHosted + "/data.inc"; }
    // The sqlite3 shell's output for the SQL without its last line feed; "<failed>" when it fails.
    wxString Shell(const wxString &sql) const
    {
        // These strings own the bytes that argv points to, so they have to live until wxExecute()
        // returns.
        const std::string path(Database().utf8_str());
        const std::string output((".output " + dir.File("shell.txt")).utf8_str());
        const std::string query(sql.utf8_str());
        // The arguments go to the program directly, without a command shell, so the quotes and
        // dollar signs in the SQL need no escaping. -cmd runs ".output" before the query and sends
        // the rows to a file; -bail stops at the first error. The list has to end with a null
        // pointer.
        const char *const argv[] = {"sqlite3", "-bail", "-cmd", output.c_str(), path.c_str(), query.c_str(), nullptr};
        if (wxExecute(argv, wxEXEC_SYNC) != 0)
            return "<failed>";
        wxString text = wxString::FromUTF8(TempDir::Read(dir.File("shell.txt")));
        // Just one line feed goes, the one the shell adds after the last row. Line feeds that
        // belong to a value stay, and a query without rows gives an empty text.
        if (text.EndsWith("\n"))
            text.RemoveLast();
        return text;
    }
};

TEST_F(HostedDatabaseTest, TheStoreIsFoundThroughTheSearchTable)
{
    ASSERT_EQ(web->GenerateNimbrelDataFile(), 0) << web->GetLastError();
    EXPECT_TRUE(wxFileName::FileExists(Database()));
    EXPECT_FALSE(wxFileName::Exists(Export()));
    EXPECT_EQ(Shell("SELECT productid FROM searchproducts WHERE searchproducts MATCH 'saucer'"), "10");
    // Display positions follow the products file; starred products are those marked so.
    EXPECT_EQ(Shell("SELECT productid, catprod, starred FROM products ORDER BY catprod"), "10|1|1\n11|2|1\n12|3|0");
    // The search table holds the name as plain text with a bare "&", while the shop's name in
    // config below is kept as "&amp;". The price is the largest 32-bit signed number and must come
    // through unchanged.
    EXPECT_EQ(Shell("SELECT name, price FROM searchproducts WHERE productid = '10'"), "tea cup & saucer|2147483647");
    // The objects carry every field of their elements; elements that repeat are held by position.
    EXPECT_EQ(Shell("SELECT json_extract(object, '$.extraoptions.option.\"00000002\".items.item.\"00000002\".label'), "
                    "json_extract(object, '$.information.sku') FROM products WHERE productid = '10'"),
              "Blue &lt;b&gt;|CUP-1\t");
    // Group 0 has group 1 as its first child and group 1 names 0 as its parent, so both directions
    // are checked. Groups without children give NULL, hence the empty last column.
    EXPECT_EQ(Shell("SELECT id, parentid, json_extract(object, '$.childrenid.id.\"00000001\"') FROM groups ORDER BY id"),
              "0|-1|1\n1|0|\n2|-1|");
    EXPECT_EQ(Shell("SELECT id, type, pagehref FROM pages WHERE id = '1'"), "1|shophome|index.php");
    EXPECT_EQ(Shell("SELECT * FROM extrashipping"), "0|0|-1|5|Standard &lt;post&gt;\n1|1|0|1250|Express\n"
                                                   "2|1|2|2147483647|Gift wrap");
    EXPECT_EQ(Shell("SELECT * FROM creditcards"), "0|cards/amex.png\n1|cards/visa.png");
    // The sort makes the rows come in a fixed order. Switches are typed "bool", whereas plain
    // texts have an empty type.
    EXPECT_EQ(Shell("SELECT id, shortval, type FROM config WHERE id IN ('name', 'paypal:enable', 'showprice', "
                    "'paypal:paypaluser') ORDER BY id"),
              "name|Fixture Shop &amp; Co|\npaypal:enable|1|bool\npaypal:paypaluser|seller@example.com|\n"
              "showprice|1|bool");
    // The log-in's password only as the hash that PHP's password_verify() reads.
    EXPECT_EQ(Shell("SELECT substr(json_extract(longval, '$.admin.password'), 1, 7) FROM config WHERE id = 'users'"),
              "$2y$10$");
    // Searches the raw bytes of the file, which also covers tables and leftover pages that no
    // query here reads.
    EXPECT_EQ(TempDir::Read(Database()).find("secretpw"), std::string::npos);
    EXPECT_EQ(Shell("SELECT type FROM config WHERE id IN ('TaxLocations', 'ShippingRates')"), "json\njson");
    // Credentials stay in the settings: none reaches a table the store shows.
    EXPECT_EQ(Shell("SELECT count(*) FROM products, groups, pages WHERE products.object || groups.object || "
                    "pages.content LIKE '%secretpw%' OR products.object || groups.object LIKE '%seller@%'"),
              "0");
}

// The run escapes these texts for a JSON string; the database holds them as they were typed.
TEST_F(HostedDatabaseTest, EscapedTextsReadBackAsTyped)
{
    const wxString typed = "say \"hi\" \\n back\\";
    ChangeSettings([&](ShopSettingsRecord &s) {
        // Adds a real line feed, which has to stay distinct from the typed backslash and n before
        // it.
        s.footer = typed + "\nnext line";
        s.paypalpassword = typed;
    }, WebManager::HostedStore);
    CProductManager *products = CProductManager::GetInstance();
    ProductRecord espresso;
    ASSERT_EQ(products->GetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
    espresso.longdescription = typed;
    ASSERT_EQ(products->SetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
    // SetUp() wrote these two files with the old texts, so they are written again. Pages and
    // categories have not changed.
    ASSERT_EQ(web->SaveShopFile(), 0);
    ASSERT_EQ(web->SaveProducts(-1, -1), 0);

    ASSERT_EQ(web->GenerateNimbrelDataFile(), 0) << web->GetLastError();
    EXPECT_EQ(Shell("SELECT shortval FROM config WHERE id = 'footer'"), typed + "\nnext line");
    EXPECT_EQ(Shell("SELECT shortval FROM config WHERE id = 'paypal:paypalpassword'"), typed);
    // json_extract() undoes one level of escaping, so the text matches only if it was escaped
    // exactly once.
    EXPECT_EQ(Shell("SELECT json_extract(object, '$.information.longdescription') FROM products WHERE productid = '11'"),
              typed);
}

TEST_F(HostedDatabaseTest, ASecondRunReplacesTheDatabase)
{
    ASSERT_EQ(web->GenerateNimbrelDataFile(), 0) << web->GetLastError();
    // A table that no build makes serves as a marker; it could survive only if the next build
    // reused the old file.
    ASSERT_EQ(Shell("CREATE TABLE leftover (x)"), "");
    ASSERT_EQ(web->GenerateNimbrelDataFile(), 0) << web->GetLastError();
    EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE name = 'leftover'"), "0");
    // Three and not six: the second build did not add its rows to those of the first.
    EXPECT_EQ(Shell("SELECT count(*) FROM products"), "3");
}

TEST_F(HostedDatabaseTest, AFailedBuildKeepsTheExportAndLeavesNoDatabase)
{
    // A good build comes first, so that the failing one has an old database to remove and must not
    // leave it looking current.
    ASSERT_EQ(web->GenerateNimbrelDataFile(), 0) << web->GetLastError();
    // The same product twice in the products file.
    const wxString products = web->GetPaths().xml + "/products.xml";
    wxString xml;
    ASSERT_TRUE(wxFFile(products).ReadAll(&xml));
    // "</product>" has 10 characters, so end is the place just behind the first product, where its
    // copy goes in.
    const size_t end = xml.find("</product>") + 10;
    xml.insert(end, xml.substr(xml.find("<product>"), end - xml.find("<product>")));
    // The unnamed wxFFile closes at the end of the statement, so the text is on disk before the
    // build reads it.
    ASSERT_TRUE(wxFFile(products, "w").Write(xml));

    EXPECT_EQ(web->GenerateNimbrelDataFile(), -14999);
    // The message names the table and carries SQLite's own reason, the product id that occurs
    // twice.
    EXPECT_EQ(web->GetLastError(), "The database could not be created:\nThe table \"products\" could not be written: "
                                   "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: products.productid");
    EXPECT_TRUE(wxFileName::FileExists(Export()));
    EXPECT_FALSE(wxFileName::Exists(Database()));
}

TEST_F(HostedDatabaseTest, NothingRunsBeforeInit)
{
    // Done() returns the generator to the state before Init(), and it then refuses with the same
    // code as one never initialised.
    web->Done();
    EXPECT_EQ(web->GenerateNimbrelDataFile(), -14998);
}

} // namespace
