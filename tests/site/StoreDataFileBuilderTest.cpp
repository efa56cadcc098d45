// The store database built from a JSON export: what each table holds, the order rules, and that a
// bad export or a database error fails with a message naming it and leaves no database behind.
#include "foundation/CppSQLite3DB.h"
#include "site/storedb/StoreDataFileBuilder.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <wx/filename.h>

#include <climits>

namespace {

// Turns a literal of the tests into a JSON value. The parser's verdict is not looked at, so the
// text has to be valid JSON.
Json::Value Parse(const std::string &text)
{
    Json::Value value;
    Json::Reader().parse(text, value, false);
    return value;
}

// An export with one of everything.
Json::Value SmallExport()
{
    // The member names "p1" and "g" differ from the ids inside them, so a row that took its id
    // from the member name would be noticed. Numbers and flags are texts throughout, because the
    // builder refuses other JSON types in these places. "starredproducts" is empty although the
    // product is starred: the column is filled from "isstarred".
    return Parse(R"({
        "config": {"name": "Shop"},
        "products": {"p1": {"productid": "1", "groupid": "0", "isstarred": "1", "name": "Cup",
                            "shortdescription": "", "longdescription": "", "metakeywords": "", "yourprice": "5"}},
        "categoryproducts": {"1": {"productid": "1"}},
        "starredproducts": {},
        "groups": {"g": {"groupid": "0", "parentId": "-1", "name": "Cups"}},
        "pages": {"0": {"id": "0", "name": "Home", "type": "home", "pagehref": "index.php", "metadescription": "d",
                        "metakeywords": "k", "content": "c", "headertext": "h"}},
        "extrashippings": {"0": {"id": "0", "show": "true", "type": "-1", "amount": "500", "description": "Post"}},
        "creditcards": {"0": {"path": "cards/visa.png"}}
    })");
}

// A test alters the small export, Build turns it into text and runs the builder on it, and Rows
// opens the finished database to read it back. Before a build that must fail, a test can put a
// file with the text "old" at the same path, which shows afterwards whether the builder got as far
// as replacing it.
class StoreDataFileBuilderTest : public ::testing::Test
{
protected:
    // Builds the export into the test's database file; the error text when it fails.
    bool Build(const Json::Value &root) { return BuildText(Json::FastWriter().write(root)); }
    bool BuildText(const std::string &json)
    {
        // The builder lives only for this call, so it is gone before Rows opens the same file. Its
        // message is copied into "error" first.
        StoreDataFileBuilder builder(json, path);
        const bool built = builder.Build();
        error = builder.GetError();
        return built;
    }
    // The rows of a query, one line each, columns joined by "|".
    std::string Rows(const char *sql)
    {
        CppSQLite3DB db;
        db.open(path.c_str());
        std::string rows;
        for (CppSQLite3Query q = db.execQuery(sql); !q.eof(); q.nextRow()) {
            for (int i = 0; i < q.numFields(); ++i)
                rows += std::string(i ? "|" : "") + q.getStringField(i);
            // A value that ends in a line feed of its own shows as two line feeds in the result,
            // as the stored JSON objects do.
            rows += "\n";
        }
        return rows;
    }
    bool Exists() const { return wxFileName::FileExists(wxString::FromUTF8(path)); }

    TempDir dir;
    // The initialiser uses "dir", so "dir" must stay declared before it.
    std::string path = std::string(dir.File("shop.dat").utf8_str());
    std::string error;
};

TEST_F(StoreDataFileBuilderTest, FillsEveryTableFromASmallExport)
{
    ASSERT_TRUE(Build(SmallExport())) << error;
    EXPECT_EQ(Rows("SELECT id, shortval, longval, type FROM config"), "name|Shop||\n");
    // The last two columns are the star and the product's place in "categoryproducts", counted
    // from 1.
    EXPECT_EQ(Rows("SELECT productid, groupid, starred, catprod FROM products"), "1|0|1|1\n");
    EXPECT_EQ(Rows("SELECT id, parentid, type FROM groups"), "0|-1|json\n");
    // FastWriter sorts the members by name and ends with a line feed; Rows adds the second one.
    EXPECT_EQ(Rows("SELECT object FROM groups"), "{\"groupid\":\"0\",\"name\":\"Cups\",\"parentId\":\"-1\"}\n\n");
    EXPECT_EQ(Rows("SELECT * FROM pages"), "0|Home|home|index.php|d|k|c|h\n");
    // The text "true" of "show" is stored as 1.
    EXPECT_EQ(Rows("SELECT * FROM extrashipping"), "0|1|-1|500|Post\n");
    EXPECT_EQ(Rows("SELECT * FROM creditcards"), "0|cards/visa.png\n");
}

struct MemberCase
{
    const char *member;
};

class MissingMemberTest : public StoreDataFileBuilderTest, public ::testing::WithParamInterface<MemberCase>
{
};

// A missing member is found before the old database is touched, unlike the errors of
// BadExportTest, which come after it has been removed.
TEST_P(MissingMemberTest, FailsNamingItAndLeavesTheOldFile)
{
    dir.Write("shop.dat", "old");
    Json::Value root = SmallExport();
    root.removeMember(GetParam().member);
    EXPECT_FALSE(Build(root));
    EXPECT_EQ(error, std::string("The data for \"") + GetParam().member + "\" is missing.");
    EXPECT_EQ(TempDir::Read(dir.File("shop.dat")), "old");
}

// "creditcards" is not in the list because it may be absent. "starredproducts" is, although it may
// be an empty object as in the small export.
const MemberCase kRequired[] = {{"config"}, {"pages"}, {"extrashippings"}, {"groups"},
                                {"products"}, {"starredproducts"}, {"categoryproducts"}};
INSTANTIATE_TEST_SUITE_P(Members, MissingMemberTest, ::testing::ValuesIn(kRequired),
                         NameFromField<&MemberCase::member>());

TEST_F(StoreDataFileBuilderTest, MalformedJsonFailsWithTheParsersMessagesAndLeavesTheOldFile)
{
    dir.Write("shop.dat", "old");
    // The comment is passed over, and the text breaks off after the comma on the second line,
    // which is the line the message has to name.
    EXPECT_FALSE(BuildText("{\"config\": {} // comment\n ,"));
    EXPECT_NE(error.find("Line 2"), std::string::npos) << error;
    EXPECT_EQ(TempDir::Read(dir.File("shop.dat")), "old");
}

TEST_F(StoreDataFileBuilderTest, CardLogosMayBeAbsent)
{
    Json::Value root = SmallExport();
    root.removeMember("creditcards");
    ASSERT_TRUE(Build(root)) << error;
    // The table is created even without logos; otherwise the query itself would fail.
    EXPECT_EQ(Rows("SELECT count(*) FROM creditcards"), "0\n");
}

TEST_F(StoreDataFileBuilderTest, SettingsBecomeRowsByKindAndLength)
{
    Json::Value root = SmallExport();
    // Three settings, "users", "TaxLocations" and "ShippingRates", are kept whole as JSON, even
    // when null or empty. Another object such as "paypal" is split into rows named "paypal:" and
    // the member, where a deeper object or a null becomes JSON. A plain null such as "nothing"
    // gives no row. Only the lower-case words "true" and "false" are flags, so "True" stays a
    // text.
    root["config"] = Parse(R"({
        "on": "true", "off": "false", "True": "True",
        "users": {"admin": {"password": "pw"}}, "TaxLocations": null, "ShippingRates": {},
        "paypal": {"enable": "false", "user": "seller", "more": {"a": "b"}, "none": null},
        "nothing": null})");
    // 128 characters are the most "shortval" takes; one more moves the text to "longval" and sets
    // the type.
    root["config"]["short"] = std::string(128, 's');
    root["config"]["long"] = std::string(129, 'l');
    ASSERT_TRUE(Build(root)) << error;
    // The JSON lengths include the final line feed: "{}" counts 3, "null" 5 and {"a":"b"} 10. A
    // length of 0 means an empty text, since the length of NULL would be NULL. Capitals sort
    // before small letters.
    EXPECT_EQ(Rows("SELECT id, shortval, length(longval), type FROM config ORDER BY id"),
              "ShippingRates||3|json\n"
              "TaxLocations||5|json\n"
              "True|True|0|\n"
              "long||129|longval\n"
              "off|0|0|bool\n"
              "on|1|0|bool\n"
              "paypal:enable|0|0|bool\n"
              "paypal:more||10|json\n"
              "paypal:none||5|json\n"
              "paypal:user|seller|0|\n"
              "short|" + std::string(128, 's') + "|0|\n"
              "users||28|json\n");
    EXPECT_EQ(Rows("SELECT longval FROM config WHERE id = 'users'"), "{\"admin\":{\"password\":\"pw\"}}\n\n");
}

// A product whose texts are given; the others are empty.
Json::Value Product(const std::string &id, const std::string &name = "", const std::string &price = "0",
                    const std::string &starred = "0")
{
    // The texts are set even when empty, because a missing one, such as the name, makes the build
    // fail.
    Json::Value p(Json::objectValue);
    for (const char *text : {"groupid", "shortdescription", "longdescription", "metakeywords"})
        p[text] = "";
    p["productid"] = id;
    p["name"] = name;
    p["yourprice"] = price;
    p["isstarred"] = starred;
    return p;
}

TEST_F(StoreDataFileBuilderTest, ProductsTakeTheirLastListedPositionInByteOrder)
{
    Json::Value root = SmallExport();
    root["products"] = Json::Value(Json::objectValue);
    for (const char *id : {"a", "b", "c"})
        root["products"][id] = Product(id);
    // Member names are visited in byte order: "1", "10", "2".
    root["categoryproducts"] = Parse(R"({"2": {"productid": "b"}, "10": {"productid": "a"},
                                         "1": {"productid": "b"}})");
    ASSERT_TRUE(Build(root)) << error;
    // "1" puts b at 1, "10" puts a at 2 and "2" moves b to 3, so the last mention counts. Product
    // c is not listed and gets 0.
    EXPECT_EQ(Rows("SELECT productid, catprod FROM products ORDER BY productid"), "a|2\nb|3\nc|0\n");
}

TEST_F(StoreDataFileBuilderTest, SearchTextsArePreparedAndPricesReadAsNumbers)
{
    Json::Value root = SmallExport();
    // Entities are decoded before tags are removed; the other way round, "<b>" would stay in the
    // search text. The double blank shrinks to one.
    Json::Value p = Product("7", "Blue &lt;b&gt;SHIRT&lt;/b&gt; &amp;  more", "3000000000", "true");
    // A named, a hexadecimal and a decimal entity, the last two standing for "A" and "B", which
    // are then made lower case.
    p["shortdescription"] = "<p>Caf&eacute; &#x41;&#66;</p>";
    p["longdescription"] = "  Line one\nLine <i>two</i>  ";
    p["metakeywords"] = "shirt, cotton";
    root["products"] = Json::Value(Json::objectValue);
    root["products"]["x"] = p;
    // The price is read up to the first character that is not a digit, which gives 12.
    root["products"]["y"] = Product("8", "Cheap", "12abc", "1");
    root["categoryproducts"] = Json::Value(Json::objectValue);
    ASSERT_TRUE(Build(root)) << error;
    // 3000000000 does not fit an int and is held at INT_MAX. Blanks at both ends of the long
    // description go, but the line feed inside it stays.
    EXPECT_EQ(Rows("SELECT productid, name, price, shortdescr, longdescr, metakwords FROM searchproducts "
                   "ORDER BY productid"),
              "7|blue shirt & more|" + std::to_string(INT_MAX) + "|caf\xC3\xA9 ab|line one\nline two|shirt, cotton\n"
              "8|cheap|12|||\n");
    // Naming the table in MATCH searches all its columns, so this also proves that the table is a
    // full-text one.
    EXPECT_EQ(Rows("SELECT productid FROM searchproducts WHERE searchproducts MATCH 'shirt'"), "7\n");
    // Only "1" stars a product; the whole product is kept as compact JSON with a line feed.
    EXPECT_EQ(Rows("SELECT productid, starred FROM products ORDER BY productid"), "7|0\n8|1\n");
    EXPECT_EQ(Rows("SELECT object FROM products WHERE productid = '8'"),
              Json::FastWriter().write(root["products"]["y"]) + "\n");
}

TEST_F(StoreDataFileBuilderTest, CardLogosAreNumberedInByteOrderOfTheirNames)
{
    Json::Value root = SmallExport();
    root["creditcards"] = Parse(R"({"2": {"path": "two"}, "10": {"path": "ten"}, "1": {"path": "one"}})");
    ASSERT_TRUE(Build(root)) << error;
    // The stored number is the position in that order and not the member's name: "10" comes second
    // and gets 1.
    EXPECT_EQ(Rows("SELECT * FROM creditcards"), "0|one\n1|ten\n2|two\n");
}

struct BadExportCase
{
    const char *what;
    const char *pointer; // the member to replace, "/" between names
    const char *value;   // its new JSON value
    const char *error;
};

class BadExportTest : public StoreDataFileBuilderTest, public ::testing::WithParamInterface<BadExportCase>
{
};

TEST_P(BadExportTest, FailsNamingTheCauseAndLeavesNoFile)
{
    // This file must be gone at the end: these errors show up while the tables are being filled,
    // and a half-written database is not kept.
    dir.Write("shop.dat", "old");
    Json::Value root = SmallExport();
    Json::Value *target = &root;
    std::string pointer = GetParam().pointer;
    // Each turn steps into the object before the slash and cuts that name off. For
    // "products/p1/name" the loop ends with "target" at p1 and "name" left in "pointer". A last
    // name that does not exist yet, such as "p2", is added.
    for (size_t slash; (slash = pointer.find('/')) != std::string::npos; pointer.erase(0, slash + 1))
        target = &(*target)[pointer.substr(0, slash)];
    // An empty value in the table means that the member is taken out.
    if (std::string(GetParam().value).empty())
        target->removeMember(pointer);
    else
        (*target)[pointer] = Parse(std::string("[") + GetParam().value + "]")[0];
    EXPECT_FALSE(Build(root));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_FALSE(Exists());
}

// The two duplicates carry all their other members, so that only the repeated id can fail, and it
// is SQLite's own constraint that reports it. The remaining messages give the path from the root
// with "/" between names; a member of a settings block follows its block after ":", as its row
// would be named. A JSON true is refused where the text "true" is accepted.
const BadExportCase kBadExports[] = {
    {"duplicate product id", "products/p2", R"({"productid": "1", "groupid": "0", "isstarred": "0", "name": "",
       "shortdescription": "", "longdescription": "", "metakeywords": "", "yourprice": "5"})",
     "The table \"products\" could not be written: SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: "
     "products.productid"},
    {"duplicate page id", "pages/1", R"({"id": "0", "name": "", "type": "", "pagehref": "", "metadescription": "",
       "metakeywords": "", "content": "", "headertext": ""})",
     "The table \"pages\" could not be written: SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: pages.id"},
    {"product name missing", "products/p1/name", "", "The data for \"products/p1/name\" is missing or not a text."},
    {"product name a number", "products/p1/name", "5", "The data for \"products/p1/name\" is missing or not a text."},
    {"product not an object", "products/p1", "\"x\"", "The data for \"products/p1\" is not an object."},
    {"listed product id missing", "categoryproducts/1/productid", "",
     "The data for \"categoryproducts/1/productid\" is missing or not a text."},
    {"group parent missing", "groups/g/parentId", "", "The data for \"groups/g/parentId\" is missing or not a text."},
    {"page content missing", "pages/0/content", "", "The data for \"pages/0/content\" is missing or not a text."},
    {"shipping show a bool", "extrashippings/0/show", "true",
     "The data for \"extrashippings/0/show\" is missing or not a text."},
    {"card path missing", "creditcards/0/path", "", "The data for \"creditcards/0/path\" is missing or not a text."},
    {"setting a number", "config/count", "3", "The data for \"config/count\" is neither a text nor an object."},
    {"setting in a block an array", "config/paypal", R"({"list": []})",
     "The data for \"config/paypal:list\" is neither a text nor an object."},
};
INSTANTIATE_TEST_SUITE_P(Exports, BadExportTest, ::testing::ValuesIn(kBadExports),
                         NameFromField<&BadExportCase::what>());

TEST_F(StoreDataFileBuilderTest, AnUnwritableDatabaseFailsNamingTheError)
{
    // SQLite creates a database file but not its folder, so opening fails.
    path = std::string(dir.File("missing/shop.dat").utf8_str());
    EXPECT_FALSE(Build(SmallExport()));
    // A match at position 0 means that the message starts with this text; what SQLite adds after
    // the code is left open.
    EXPECT_EQ(error.rfind("The database file could not be written: SQLITE_CANTOPEN", 0), 0u) << error;
}

} // namespace
