/*
 * Drives an expat parser over a document held in memory and builds a tree only for the elements at
 * the wanted path. The parser's callbacks pass through plain functions to one ItemReading, which
 * tracks depth, matches the path and grows the current item. When the item's end tag arrives the
 * visitor gets it, and the next item replaces it. Names become numbers that stay with the reader
 * from one document to the next, so marks and paths prepared beforehand remain valid.
 */
#include "foundation/XmlItemReader.h"

#include "foundation/KryptoXmlDoc.h"
#include "foundation/RegularFile.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <cstdint>
#include <cstring>
#include <expat.h>

namespace {

// A name without its prefix, as XPath's local-name() gives it.
std::string_view LocalName(const XML_Char *name)
{
    // "g:price" gives "price"; a name without a colon is returned whole.
    const char *colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

bool IsNamespaceDeclaration(const XML_Char *name)
{
    // The parser is created without namespace processing, so declarations arrive as ordinary
    // attributes.
    return !std::strcmp(name, "xmlns") || !std::strncmp(name, "xmlns:", 6);
}

struct ItemReading
{
    ItemReading(XML_Parser p, XmlItemReader &r, const std::vector<std::string> &items, const XmlItemReader::Visit &v)
        : parser(p), reader(r), path(items), visit(v)
    {
    }

    XML_Parser parser;
    XmlItemReader &reader;
    const std::vector<std::string> &path;
    const XmlItemReader::Visit &visit;
    int depth = 0;
    // How many of the open elements, from the document element down, follow the path.
    int matched = 0;
    XmlItem item;
    // The open elements of the item, each with a number of its own.
    std::vector<XmlItem *> open;
    std::vector<uint64_t> serials;
    uint64_t serial = 0;
    // Per level inside the item and per name, the parent's number and the index of its last child
    // of that name so far.
    std::vector<std::vector<std::pair<uint64_t, int>>> lastOfName;
    wxString failure;

    // Keeps the first reason, as expat may still make a few callbacks after being stopped.
    void Fail(const wxString &why)
    {
        if (failure.empty())
            failure = why;
        XML_StopParser(parser, XML_FALSE);
    }

    // Links a new child to its parent's earlier child of the same name.
    void Link(XmlItem &parent, int index)
    {
        XmlItem &child = parent.children[size_t(index)];
        // The child is not yet in open, so open.size() - 1 is its parent's level.
        if (lastOfName.size() < open.size())
            lastOfName.resize(open.size());
        std::vector<std::pair<uint64_t, int>> &last = lastOfName[open.size() - 1];
        if (last.size() <= size_t(child.name))
            last.resize(size_t(child.name) + 1, {UINT64_MAX, -1});
        std::pair<uint64_t, int> &entry = last[size_t(child.name)];
        // An entry left by an earlier parent at this level has another serial and is ignored, so
        // the table is never cleared. For children a, b, a, the third finds index 0: child 0 gets
        // nextSameName 2, and child 2 gets firstSameName 0.
        if (entry.first == serials.back()) {
            XmlItem &before = parent.children[size_t(entry.second)];
            before.nextSameName = index;
            child.firstSameName = before.firstSameName;
        } else {
            child.firstSameName = index;
        }
        entry = {serials.back(), index};
    }

    void Start(const XML_Char *name, const XML_Char **attributes)
    {
        if (++depth > KryptoXmlDoc::kMaxDepth)
            return Fail(wxString::Format(_("its elements nest deeper than %d levels"), KryptoXmlDoc::kMaxDepth));
        XmlItem *element = nullptr;
        if (!open.empty()) {
            XmlItem &parent = *open.back();
            // Growing this vector may move the parent's earlier children, but those are closed;
            // open points only to the parent and its ancestors, which stay where they are.
            parent.children.emplace_back();
            element = &parent.children.back();
            // Records how much of the parent's text came before the child, which AppendStringValue
            // needs to restore the order.
            element->at = parent.text.size();
            element->name = reader.NameNumber(LocalName(name));
            Link(parent, int(parent.children.size()) - 1);
        } else if (matched == depth - 1 && size_t(depth) <= path.size() && LocalName(name) == path[size_t(depth) - 1]) {
            // For root/product, root sets matched to 1 and a product directly below sets it to 2.
            // A product inside root/other is at depth 3 while matched is still 1, so it is passed
            // over.
            matched = depth;
            if (size_t(depth) == path.size()) {
                item = XmlItem();
                item.name = reader.NameNumber(LocalName(name));
                element = &item;
            }
        }
        if (!element)
            return;
        for (const XML_Char **a = attributes; *a; a += 2)
            if (!IsNamespaceDeclaration(a[0]))
                element->attributes.emplace_back(reader.NameNumber(LocalName(a[0])), a[1]);
        open.push_back(element);
        // Serials start at 1 and are not reset between items, so no two elements of a reading
        // share one.
        serials.push_back(++serial);
    }

    void End()
    {
        if (!open.empty()) {
            open.pop_back();
            serials.pop_back();
            // The visitor must copy what it wants to keep, because the next item overwrites this
            // one. depth is lowered only afterwards, so it still counts the item itself.
            if (open.empty() && !visit(item, depth))
                Fail(_("its reader stopped"));
        }
        if (matched == depth)
            --matched;
        --depth;
    }
};

void XMLCALL ItemStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    static_cast<ItemReading *>(data)->Start(name, attributes);
}

void XMLCALL ItemEnd(void *data, const XML_Char *)
{
    static_cast<ItemReading *>(data)->End();
}

void XMLCALL ItemText(void *data, const XML_Char *s, int length)
{
    auto &r = *static_cast<ItemReading *>(data);
    // Expat may deliver one text in several runs, hence the append; text outside items is dropped.
    if (!r.open.empty())
        r.open.back()->text.append(s, size_t(length));
}

// Stopping here means that no entities declared by the document are ever expanded.
void XMLCALL RefuseDocumentType(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    static_cast<ItemReading *>(data)->Fail(_("it has a document type declaration"));
}

} // namespace

void XmlItem::AppendStringValue(std::string &value) const
{
    size_t from = 0;
    for (const XmlItem &child : children) {
        // For <a>x<b>y</b>z</a> the text is "xz" and b lies at 1, so "x", "y" and "z" are appended
        // in turn.
        value.append(text, from, child.at - from);
        child.AppendStringValue(value);
        from = child.at;
    }
    value.append(text, from, std::string::npos);
}

std::string XmlItem::StringValue() const
{
    if (children.empty())
        return text;
    std::string value;
    AppendStringValue(value);
    return value;
}

const XmlItem *XmlItem::First(const std::vector<int> &path, size_t step) const
{
    if (step == path.size())
        return this;
    // A child whose name fits but which lacks the rest of the path does not end the search; its
    // next siblings are tried.
    for (const XmlItem &child : children)
        if (child.name == path[step])
            if (const XmlItem *found = child.First(path, step + 1))
                return found;
    return nullptr;
}

int XmlItemReader::NameNumber(std::string_view name)
{
    const auto known = m_numbers.find(name);
    if (known != m_numbers.end())
        return known->second;
    m_names.emplace_back(name);
    const int number = int(m_names.size()) - 1;
    // The key views the stored copy, not the caller's characters, which may not last. m_names is a
    // deque because appending to it leaves existing strings in place.
    m_numbers.emplace(m_names.back(), number);
    return number;
}

void XmlItemReader::MarkNames(const std::vector<const char *> &names, unsigned char kind)
{
    for (const char *name : names) {
        // Gives unseen names a number, so names can be marked before any document is read;
        // repeated marks add their bits.
        const size_t number = size_t(NameNumber(name));
        if (m_kinds.size() <= number)
            m_kinds.resize(number + 1);
        m_kinds[number] |= kind;
    }
}

bool XmlItemReader::Read(const wxString &path, const std::vector<std::string> &items, const Visit &visit)
{
    m_error.clear();
    const wxString name = wxFileName(path).GetFullName();
    std::string bytes;
    wxString why;
    if (!ReadRegularFile(path, bytes, why, kMaxDocumentBytes)) {
        m_error = wxString::Format(_("Cannot read %s: %s"), name, why);
        return false;
    }
    return ReadText(bytes, name, items, visit);
}

// Items are visited while parsing goes on, so the visitor may already have received some when this
// returns false. An empty path matches nothing.
bool XmlItemReader::ReadText(std::string_view bytes, const wxString &name, const std::vector<std::string> &items,
                             const Visit &visit)
{
    m_error.clear();
    if (bytes.size() > kMaxDocumentBytes) {
        m_error = wxString::Format(_("Cannot read %s: it is larger than this program reads"), name);
        return false;
    }
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        m_error = wxString::Format(_("Cannot read %s: there is not enough memory to read it"), name);
        return false;
    }
    ItemReading reading(parser, *this, items, visit);
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, ItemStart, ItemEnd);
    XML_SetCharacterDataHandler(parser, ItemText);
    XML_SetStartDoctypeDeclHandler(parser, RefuseDocumentType);
    // The limit of a document's size keeps it within one call's INT_MAX bytes.
    const bool parsed = XML_Parse(parser, bytes.data(), int(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    // Checked first, because stopping the parser also makes XML_Parse report an error, whose text
    // would hide the real reason.
    if (!reading.failure.empty())
        m_error = wxString::Format(_("Cannot read %s: %s"), name, reading.failure);
    else if (!parsed)
        m_error = wxString::Format(_("Cannot read %s: it is not well-formed XML (%s, line %lu)"), name,
                                   XML_ErrorString(XML_GetErrorCode(parser)),
                                   static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
    XML_ParserFree(parser);
    return m_error.empty();
}
