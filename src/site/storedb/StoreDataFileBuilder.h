#pragma once
// Turns the JSON export of a store into the SQLite database "shop.dat" that the hosted store reads:
// the settings, the products with a full-text search table, categories, pages, extra shipping
// methods and card logos. One builder serves one build.
#include <memory>
#include <string>

class CppSQLite3DB;
namespace Json {
class Value;
}

class StoreDataFileBuilder
{
public:
    // Both texts are UTF-8 bytes.
    StoreDataFileBuilder(std::string json, std::string databasePath);
    ~StoreDataFileBuilder();
    StoreDataFileBuilder(const StoreDataFileBuilder &) = delete;
    StoreDataFileBuilder &operator=(const StoreDataFileBuilder &) = delete;

    // Replaces the database file with one built from the JSON text. False with GetError set when
    // the JSON is malformed, lacks a member or holds a value of the wrong kind, or the database
    // cannot be written; the file is then left untouched (bad JSON) or removed.
    bool Build();
    const std::string &GetError() const { return m_error; }

private:
    // One table each, created and filled; false with the error text set.
    bool WriteConfig(const Json::Value &config);
    bool WriteProducts(const Json::Value &products, const Json::Value &categoryProducts);
    bool WriteGroups(const Json::Value &groups);
    bool WritePages(const Json::Value &pages);
    bool WriteExtraShipping(const Json::Value &shippings);
    bool WriteCreditCards(const Json::Value &cards);

    bool WriteTables(const Json::Value &root);
    // Runs one writer's work, turning its failures into the error text.
    template <class Work>
    bool Writing(const char *table, Work &&work);

    std::string m_json;
    std::string m_path;
    std::string m_error;
    std::unique_ptr<CppSQLite3DB> m_db;
};
