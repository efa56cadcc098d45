#pragma once
// Reads the items of an XML document, the elements at one path of names below the document
// element ("root/product"), one at a time: each item is built as a small tree, handed over and
// dropped, so that a document of any number of items never needs to exist as one tree. Names
// are kept once, as numbers, and each element knows its siblings of the same name, which is how
// files made of records group repeated fields.
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The text without XML's white space (what XPath's normalize-space() takes away) at either end.
inline std::string_view TrimXmlSpace(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

struct XmlItem
{
    int name = 0; // local name, by XmlItemReader::Name
    // Attributes by local name, in document order (no namespace declarations).
    std::vector<std::pair<int, std::string>> attributes;
    // The element's own text, as UTF-8: its text and CDATA runs joined, without the children's.
    std::string text;
    std::vector<XmlItem> children;
    // Where the element lies in its parent's text; the first and next sibling of the same name
    // (indices into the parent's children, next -1 for none).
    size_t at = 0;
    int firstSameName = 0;
    int nextSameName = -1;

    // The string value: the texts of the element and of every element inside it, in order.
    std::string StringValue() const;
    void AppendStringValue(std::string &value) const;
    // The first element along the path of names below this one, in document order, or nullptr.
    const XmlItem *First(const std::vector<int> &path, size_t step = 0) const;
};

class XmlItemReader
{
public:
    // The item and its depth, the document element being 1; false stops the reading.
    using Visit = std::function<bool(const XmlItem &item, int depth)>;

    // Reads the file and visits every element at the path; false, with Error(), when the file
    // cannot be read, is not well-formed, nests deeper than the toolkit's documents may, has a
    // document type declaration, or a visit stops it.
    bool Read(const wxString &path, const std::vector<std::string> &items, const Visit &visit);
    // The same for a document in memory; name stands for it in the messages.
    bool ReadText(std::string_view bytes, const wxString &name, const std::vector<std::string> &items,
                  const Visit &visit);

    const std::string &Name(int name) const { return m_names[size_t(name)]; }
    // The number of the name (numbers are given in order of first use, from 0).
    int NameNumber(std::string_view name);
    // Gives the names a kind, bits whose meaning the reader's user chooses: the names of fields
    // that repeat, say, or that hold texts of a certain sort.
    void MarkNames(const std::vector<const char *> &names, unsigned char kind);
    // The bits of a name (0 for a name never marked).
    unsigned char Kind(int name) const { return size_t(name) < m_kinds.size() ? m_kinds[size_t(name)] : 0; }
    const wxString &Error() const { return m_error; }

private:
    std::deque<std::string> m_names;
    std::vector<unsigned char> m_kinds;
    std::unordered_map<std::string_view, int> m_numbers;
    wxString m_error;
};
