/*
 * Turns the JSON export of a store into a fresh SQLite file: settings, products with a full-text
 * search table, groups, pages, extra shipping and credit cards. Build parses and checks the
 * export, opens the file and calls WriteTables inside one transaction; the writers run one after
 * another and the first failure stops the rest. Each writer does its work inside Writing, which
 * turns a DataError or an SQLite exception into m_error and false. A failed build removes the
 * file, so what remains after Build is either a complete database or none, once writing has begun.
 */
#include "site/storedb/StoreDataFileBuilder.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "site/storedb/SearchText.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A value of the export that is not what the store reads.
struct DataError
{
    // Shown to the caller unchanged, as m_error. Throw it only from work run by Writing: Build
    // itself catches SQLite exceptions alone, so elsewhere it would escape.
    std::string message;
};

// Only presence is checked, so a null member passes. "creditcards" is not in the list and may be
// absent, which leaves its table empty.
const char *const kRequired[] = {"config", "pages", "extrashippings", "groups", "products", "starredproducts",
                                 "categoryproducts"};
// Settings that the store reads as whole JSON documents.
const char *const kWholeConfig[] = {"ShippingRates", "TaxLocations", "users"};
// Longer texts go to the settings' long column.
constexpr size_t kShortTextBytes = 128;

std::string Quoted(const std::string &where)
{
    return "\"" + where + "\"";
}

// Lets the writers walk objects and arrays alike: an object's member gives its name, an array's
// element its index, so an error can point to "products/3".
std::string MemberName(const Json::ValueConstIterator &it)
{
    return it.key().isString() ? it.name() : std::to_string(it.index());
}

// The text member of an entry; anything else is an error naming it.
std::string Text(const Json::Value &entry, const char *member, const std::string &where)
{
    // The kind is tested first because Json::Value::find may not be called on a text, number or
    // array.
    if (!entry.isObject())
        throw DataError{"The data for " + Quoted(where) + " is not an object."};
    const Json::Value *value = entry.find(member, member + std::strlen(member));
    if (!value || !value->isString())
        throw DataError{"The data for " + Quoted(where + "/" + member) + " is missing or not a text."};
    return value->asString();
}

// The number at the start of a text, as C's atoi reads it, but held to the range of int instead
// of wrapping: a price of 3000000000 must not become negative.
int LeadingInt(const std::string &text)
{
    // "12.50" gives 12, and a text without a leading number gives 0. strtoll stops at its own
    // limits for still longer numbers, so those end at INT_MAX or INT_MIN too.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Compact JSON on a single line. The writer is shared by all calls and builds its output inside
// itself, so two threads must not be in here at once.
std::string JsonText(const Json::Value &value)
{
    static Json::FastWriter writer;
    return writer.write(value);
}

bool IsWholeConfig(const std::string &name)
{
    for (const char *whole : kWholeConfig) {
        if (name == whole)
            return true;
    }
    return false;
}

// Fills the config table through one prepared statement, reused for every row. The value goes to
// shortval or longval, the other stays empty because neither column may be NULL, and the type says
// how to read the row.
class ConfigRows
{
public:
    explicit ConfigRows(CppSQLite3DB &db)
        : m_insert(db.compileStatement("INSERT INTO config (id, shortval, longval, type) VALUES ( ?, ?, ?, ? );"))
    {
    }

    // "true" and "false" are flags, short texts go to shortval and long ones to longval.
    void AddText(const std::string &id, const std::string &text)
    {
        // Only these exact spellings are flags; "True" is stored as a text. Length is measured in
        // bytes: 128 still fit shortval, 129 go to longval.
        if (text == "true" || text == "false")
            Add(id, text == "true" ? "1" : "0", "", "bool");
        else if (text.size() <= kShortTextBytes)
            Add(id, text, "", "");
        else
            Add(id, "", text, "longval");
    }
    void AddJson(const std::string &id, const Json::Value &value) { Add(id, "", JsonText(value), "json"); }

    // A text or a document (null or an object); other kinds are errors.
    void AddValue(const std::string &id, const Json::Value &value)
    {
        if (value.isString())
            AddText(id, value.asString());
        else if (value.isNull() || value.isObject())
            AddJson(id, value);
        else
            throw DataError{"The data for " + Quoted("config/" + id) + " is neither a text nor an object."};
    }

private:
    // All four parameters are bound anew for each row, so nothing is left over from the row
    // before. The id is the primary key, so a repeated one fails the build.
    void Add(const std::string &id, const std::string &shortValue, const std::string &longValue, const char *type)
    {
        m_insert.bindText(1, id.c_str());
        m_insert.bindText(2, shortValue.c_str());
        m_insert.bindText(3, longValue.c_str());
        m_insert.bindText(4, type);
        m_insert.execDML();
    }

    CppSQLite3Statement m_insert;
};

} // namespace

StoreDataFileBuilder::StoreDataFileBuilder(std::string json, std::string databasePath)
    : m_json(std::move(json)), m_path(std::move(databasePath))
{
}

// Defined where CppSQLite3DB is a complete type, which deleting the database object requires.
StoreDataFileBuilder::~StoreDataFileBuilder() = default;

bool StoreDataFileBuilder::Build()
{
    // A second Build must not report the error of the first.
    m_error.clear();
    Json::Value root;
    Json::Reader reader;
    if (!reader.parse(m_json, root, false)) {
        m_error = reader.getFormattedErrorMessages();
        return false;
    }
    for (const char *member : kRequired) {
        // isMember needs an object, so the kind of the root is tested before it; an export that is
        // an array is reported as lacking the first member.
        if (!root.isObject() || !root.isMember(member)) {
            m_error = std::string("The data for ") + Quoted(member) + " is missing.";
            return false;
        }
    }

    // The tables are created without IF NOT EXISTS, so an older file has to go first. This happens
    // only after the checks above: an export that fails them leaves the previous file in place.
    std::remove(m_path.c_str());
    m_db = std::make_unique<CppSQLite3DB>();
    bool built = false;
    try {
        m_db->open(m_path.c_str());
        // One transaction without a journal: the file is thrown away whole when anything fails.
        m_db->execDML("PRAGMA synchronous = OFF");
        m_db->execDML("PRAGMA journal_mode = OFF");
        m_db->execDML("BEGIN TRANSACTION");
        // A writer that fails returns false with m_error already set, so the commit is skipped and
        // that message is kept.
        built = WriteTables(root);
        if (built)
            m_db->execDML("COMMIT TRANSACTION");
    } catch (const CppSQLite3Exception &e) {
        m_error = std::string("The database file could not be written: ") + e.errorMessage();
        built = false;
    }
    // Closed after success and failure alike, and before the removal, because Windows does not
    // delete a database file that is still open. The prepared statements are locals of the writers
    // and are gone by now.
    IgnoringSQLiteErrors([this] { m_db->close(); });
    if (!built)
        std::remove(m_path.c_str());
    return built;
}

bool StoreDataFileBuilder::WriteTables(const Json::Value &root)
{
    // The && chain stops at the first failure, so m_error describes that one. The root is const,
    // so looking up an absent "creditcards" gives a null value and adds nothing to the document.
    return WriteConfig(root["config"]) && WriteProducts(root["products"], root["categoryproducts"]) &&
           WriteGroups(root["groups"]) && WritePages(root["pages"]) && WriteExtraShipping(root["extrashippings"]) &&
           WriteCreditCards(root["creditcards"]);
}

// Runs the work and reports its exceptions as false plus m_error. The table's name is added only
// to SQLite errors; a DataError already names the entry. Other exceptions pass through.
template <class Work>
bool StoreDataFileBuilder::Writing(const char *table, Work &&work)
{
    try {
        work();
        return true;
    } catch (const CppSQLite3Exception &e) {
        m_error = std::string("The table ") + Quoted(table) + " could not be written: " + e.errorMessage();
    } catch (const DataError &e) {
        m_error = e.message;
    }
    return false;
}

bool StoreDataFileBuilder::WriteConfig(const Json::Value &config)
{
    return Writing("config", [&] {
        m_db->execDML("CREATE TABLE config (id VARCHAR(128) NOT NULL,shortval VARCHAR(128) NOT NULL,longval BLOB NOT "
                      "NULL,type VARCHAR(16) NOT NULL, PRIMARY KEY (id));");
        // Created after the table, because SQLite checks the table and its columns when it
        // compiles the statement.
        ConfigRows rows(*m_db);
        for (auto it = config.begin(); it != config.end(); ++it) {
            const std::string name = MemberName(it);
            const Json::Value &value = *it;
            // One row for a plain text or a whole document, such as "users". Otherwise the block
            // is split: {"shop": {"name": "X"}} gives the row "shop:name", and an object inside a
            // block is stored as JSON. A null block gives no rows.
            if (value.isString() || IsWholeConfig(name)) {
                rows.AddValue(name, value);
                continue;
            }
            if (!value.isNull() && !value.isObject())
                throw DataError{"The data for " + Quoted("config/" + name) + " is neither a text nor an object."};
            // A block of settings: one row per member, named "block:member".
            for (auto member = value.begin(); member != value.end(); ++member)
                rows.AddValue(name + ":" + MemberName(member), *member);
        }
    });
}

bool StoreDataFileBuilder::WriteProducts(const Json::Value &products, const Json::Value &categoryProducts)
{
    return Writing("products", [&] {
        m_db->execDML("CREATE TABLE products (productid VARCHAR(32) NOT NULL,groupid VARCHAR(32) NOT NULL,starred "
                      "TINYINT NOT NULL,catprod VARCHAR(32) NOT NULL,object BLOB NOT NULL, PRIMARY KEY (productid));");
        // The store front lists a category's products and the starred ones on every page it shows:
        // without these it reads the whole table each time.
        m_db->execDML("CREATE INDEX products_groupid ON products (groupid);");
        m_db->execDML("CREATE INDEX products_starred ON products (starred);");
        m_db->execDML("CREATE VIRTUAL TABLE searchproducts USING FTS3(productid ,groupid, name, price, shortdescr, "
                      "longdescr, metakwords);");
        // The position is written as 0 here, so there are four parameters for five columns and the
        // object is number 4.
        CppSQLite3Statement insert = m_db->compileStatement(
            "INSERT INTO products (productid, groupid, starred, catprod, object) VALUES ( ?, ?, ?, 0, ? );");
        CppSQLite3Statement search = m_db->compileStatement(
            "INSERT INTO searchproducts (productid, groupid, name, price, shortdescr, longdescr, metakwords) VALUES "
            "( ?, ?, ?, ?, ?, ?, ?);");
        for (auto it = products.begin(); it != products.end(); ++it) {
            const std::string where = "products/" + MemberName(it);
            // A missing member throws and ends the whole build instead of skipping the product; so
            // does a product id that occurs twice, through the primary key.
            const std::string id = Text(*it, "productid", where);
            const std::string group = Text(*it, "groupid", where);
            insert.bindText(1, id.c_str());
            insert.bindText(2, group.c_str());
            insert.bindInt(3, Text(*it, "isstarred", where) == "1" ? 1 : 0);
            // The product is stored as exported, with markup and capitals; only the search table
            // receives the reduced words.
            insert.bindText(4, JsonText(*it).c_str());
            insert.execDML();

            search.bindText(1, id.c_str());
            search.bindText(2, group.c_str());
            search.bindText(3, SearchWords(Text(*it, "name", where)).c_str());
            search.bindInt(4, LeadingInt(Text(*it, "yourprice", where)));
            search.bindText(5, SearchWords(Text(*it, "shortdescription", where)).c_str());
            search.bindText(6, SearchWords(Text(*it, "longdescription", where)).c_str());
            search.bindText(7, SearchWords(Text(*it, "metakeywords", where)).c_str());
            search.execDML();
        }
        // Display positions from 1; a product listed twice keeps its last one, one never listed 0.
        CppSQLite3Statement position = m_db->compileStatement("UPDATE products SET catprod=? WHERE productid =?;");
        int counter = 1;
        // Runs after the inserts, as it only updates rows. An id that matches no product changes
        // nothing but still uses up a number: a, x, b with x unknown gives a 1 and b 3.
        for (auto it = categoryProducts.begin(); it != categoryProducts.end(); ++it, ++counter) {
            position.bindInt(1, counter);
            position.bindText(2, Text(*it, "productid", "categoryproducts/" + MemberName(it)).c_str());
            position.execDML();
        }
    });
}

bool StoreDataFileBuilder::WriteGroups(const Json::Value &groups)
{
    return Writing("groups", [&] {
        m_db->execDML("CREATE TABLE groups (id VARCHAR(32) NOT NULL, parentid VARCHAR(32) NOT NULL, type VARCHAR(32) "
                      "NOT NULL, object BLOB NOT NULL, PRIMARY KEY (id));");
        // The type is the fixed text 'json', so the object is parameter 3 although it is the
        // fourth column.
        CppSQLite3Statement insert =
            m_db->compileStatement("INSERT INTO groups (id, parentid, type, object) VALUES ( ?, ?, 'json', ? );");
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            const std::string where = "groups/" + MemberName(it);
            insert.bindText(1, Text(*it, "groupid", where).c_str());
            insert.bindText(2, Text(*it, "parentId", where).c_str());
            insert.bindText(3, JsonText(*it).c_str());
            insert.execDML();
        }
    });
}

bool StoreDataFileBuilder::WritePages(const Json::Value &pages)
{
    // Serves both as the names read from the export and as the order of the parameters, so it must
    // match the column list of the INSERT below.
    static const char *const kColumns[] = {"id",           "name",    "type",      "pagehref", "metadescription",
                                           "metakeywords", "content", "headertext"};
    return Writing("pages", [&] {
        m_db->execDML("CREATE TABLE pages (id VARCHAR(32) NOT NULL,name VARCHAR(128) NOT NULL,type VARCHAR(64) NOT "
                      "NULL,pagehref VARCHAR(255) NOT NULL,metadescription BLOB NOT NULL,metakeywords BLOB NOT "
                      "NULL,content BLOB NOT NULL,headertext VARCHAR(255) NOT NULL, PRIMARY KEY (id));");
        CppSQLite3Statement insert = m_db->compileStatement(
            "INSERT INTO pages (id, name, type, pagehref, metadescription, metakeywords, content, headertext) VALUES "
            "( ?, ?, ?, ?, ?, ?, ?, ? );");
        for (auto it = pages.begin(); it != pages.end(); ++it) {
            const std::string where = "pages/" + MemberName(it);
            int param = 1;
            for (const char *column : kColumns)
                insert.bindText(param++, Text(*it, column, where).c_str());
            insert.execDML();
        }
    });
}

bool StoreDataFileBuilder::WriteExtraShipping(const Json::Value &shippings)
{
    return Writing("extrashipping", [&] {
        m_db->execDML("CREATE TABLE extrashipping (id INT NOT NULL,show TINYINT NOT NULL,type INT NOT NULL,amount INT "
                      "NOT NULL,description VARCHAR(128) NOT NULL, PRIMARY KEY (id));");
        CppSQLite3Statement insert = m_db->compileStatement(
            "INSERT INTO extrashipping (id, show, type, amount, description) VALUES ( ?, ?, ?, ?, ?);");
        for (auto it = shippings.begin(); it != shippings.end(); ++it) {
            const std::string where = "extrashippings/" + MemberName(it);
            // The number read here is the primary key: "7" and "7a" both give 7, and the second
            // would fail the build.
            insert.bindInt(1, LeadingInt(Text(*it, "id", where)));
            // The flag is the text "true" here, unlike a product's "isstarred", which is "1".
            insert.bindInt(2, Text(*it, "show", where) == "true" ? 1 : 0);
            insert.bindInt(3, LeadingInt(Text(*it, "type", where)));
            insert.bindInt(4, LeadingInt(Text(*it, "amount", where)));
            insert.bindText(5, Text(*it, "description", where).c_str());
            insert.execDML();
        }
    });
}

bool StoreDataFileBuilder::WriteCreditCards(const Json::Value &cards)
{
    return Writing("creditcards", [&] {
        m_db->execDML("CREATE TABLE creditcards (id INT NOT NULL,path VARCHAR(255) NOT NULL, PRIMARY KEY (id));");
        CppSQLite3Statement insert = m_db->compileStatement("INSERT INTO creditcards (id, path) VALUES ( ?, ? );");
        // The id is the card's place in the list, from 0, whereas product positions start at 1.
        int counter = 0;
        for (auto it = cards.begin(); it != cards.end(); ++it, ++counter) {
            insert.bindInt(1, counter);
            insert.bindText(2, Text(*it, "path", "creditcards/" + MemberName(it)).c_str());
            insert.execDML();
        }
    });
}
