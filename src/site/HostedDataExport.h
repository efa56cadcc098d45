#pragma once
// The hosted store's JSON export, which "store/shop.dat" is built from: made from products.xml and
// the shop.xml, groups.xml and pages.xml beside it, one record at a time. Every field is a text;
// settings flags are "true" or "false"; collections are objects whose member names are zero-padded
// positions, so that their byte order is the order of the XML files.
// The XML files are indented: an element holding a CDATA section reads a line feed and the
// indentation of the section before it and a line feed and its own indentation after it; those
// are not part of the text. Texts that a hosting-service run wrote escaped for a JSON string go in
// as they are, their tabs and line breaks as blanks.
#include "foundation/XmlItemReader.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class HostedDataExport
{
public:
    // The export of the XML files of the folder; false with the reason.
    static bool Make(const wxString &xmlFolder, std::string &json, wxString &error);

private:
    // The kinds of the names (XmlItemReader::MarkNames).
    enum : unsigned char {
        kRepeated = 1,   // kept as an object of positions even when there is one
        kScripted = 2,   // written escaped for a JSON string by the run
        kFlag = 4,       // a setting that is on when it holds "1"
        kPageColumn = 8, // a page field that the store's table has a column for
        kLists = 16,     // its elements are held by position, each name of them
        kNoSetting = 32, // a part of shop.xml written apart from the settings
    };

    explicit HostedDataExport(std::string &json);

    bool MakeAll(const wxString &xmlFolder);
    void Config();
    // Writes the product; its id's text as written.
    std::string Product(const XmlItem &product);
    void Collections();
    // The elements of the names below each element of from, in document order.
    std::vector<const XmlItem *> Along(const std::vector<const XmlItem *> &from, const std::vector<int> &names) const;

    // Settings: a flag, a text, or a block whose members are settings.
    void Setting(const XmlItem &element, int depth);
    // The children that pass as members (after a comma when comma is true, else between members):
    // an element under its own name, or elements that may repeat as one member of their name
    // holding them by position.
    void Members(const XmlItem &parent, int depth, bool comma, const std::function<bool(const XmlItem &)> &passes);
    // An element: its text, or an object of its elements.
    void Value(const XmlItem &element, int depth);
    // The text of the first element along the path below the parent; absent when there is none.
    void Field(const XmlItem &parent, int depth, const std::vector<int> &path, const char *absent = "");
    void Decimal(const XmlItem &element, int depth);
    void Position(int position);
    // The text of an element as a JSON string.
    void Text(const XmlItem &element, int depth);
    void String(std::string_view text);
    std::string Attribute(const XmlItem &element, int name) const;

    std::string &m_out;
    XmlItemReader m_reader;
    std::vector<XmlItem> m_shops;
    std::vector<const XmlItem *> m_shopList;
    // Numbers of the names the export looks for.
    struct Names
    {
        int id, groupid, parentid, internal, information, isstarred, title, shortdescription, longdescription,
            metakeywords, pricing, yourprice, name, type, pagehref, metadescription, content, headertext, locations,
            location, category, shipping, weightmethod, price, range, rangedigits, value, digits, serverloginuser,
            serverloginpassword, extrashippings, extrashipping, forceshipping, show, amount, description, creditcards,
            card;
    } n;
};
