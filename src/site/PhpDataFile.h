#pragma once
// "data.php", the own-server store's data: one PHP array with the store's settings (shop.xml),
// categories (groups.xml, by id), pages (pages.xml, in menu order) and products (products.xml,
// by id), read from the XML files one record at a time and written as they come.
// Every element becomes an array of its attributes ('@name') and children, children of one name
// under one key in order of first appearance; a name that repeats, a name of the collections and
// every child of "childrenid" hold a list. A text is a single-quoted PHP literal: the texts the
// program already escaped for scripts keep their escapes, every other text gets its backslashes
// and quotes escaped; the indentation around a text that starts on a new line is no part of it.
#include "foundation/XmlItemReader.h"

#include <wx/string.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ReplacingFile;

class PhpDataFile
{
public:
    // The products as the run wrote products.xml: its bytes, and each product's place in them
    // with the digest of its bytes there.
    struct Products
    {
        struct Place
        {
            size_t start = 0;
            size_t end = 0;
            std::string digest;
        };
        const std::string *xml = nullptr;
        std::vector<Place> places;
    };
    // The products' texts in the file, by the digests of their bytes.
    using ProductTexts = std::unordered_map<std::string, std::string>;

    // Writes target from the XML files of the folder; a file whose bytes stay the same is left
    // as it is, and a failure leaves the old file, never a part of a new one. False with the
    // reason. Given the run's products, a product whose bytes are those of a product in texts
    // takes its text from there instead of being read again, and texts then holds this run's.
    static bool Write(const wxString &xmlFolder, const wxString &target, wxString &error,
                      const Products *products = nullptr, ProductTexts *texts = nullptr);

private:
    // The kinds of the names (XmlItemReader::MarkNames).
    enum : unsigned char {
        kList = 1,    // its elements are a list even when there is one
        kEscaped = 2, // its text arrives escaped for scripts already
        kLists = 4,   // its elements are lists, each name of them
        kLeftOut = 8, // the run's time, which the scripts do not read: the file's bytes stay
                      // the same while the store's data does
    };

    explicit PhpDataFile(ReplacingFile &file);

    bool WriteAll(const wxString &xmlFolder, const Products *products, ProductTexts *texts);
    // Every element at the path of the file: its id (the number of the element at idPath), its
    // value and the text after it.
    bool Items(const wxString &file, const std::vector<std::string> &path, const std::vector<std::string> &idPath,
               const char *after);
    void Item(const XmlItem &item, const std::vector<int> &id, const char *after);
    static bool HoldsProducts(const wxString &file, const Products &products);
    // The products from their places, each read only when texts lacks it.
    bool KnownProducts(const Products &products, ProductTexts &texts);
    // An element's value: an array of its attributes and children, or its text.
    void Value(const XmlItem &element);
    void Text(std::string_view text, bool keepEscapes);
    bool Flush();

    ReplacingFile &m_file;
    XmlItemReader m_reader;
    std::string m_out;
    bool m_writeFailed = false;
};
