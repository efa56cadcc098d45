/*
 * Builds a tree of linked nodes from an XML document in one expat pass, with the toolkit's reader
 * as the second way in. Parse feeds the bytes to callbacks that keep a stack of open elements and
 * hang each new node under its top. When Parse returns false, the nodes made so far are dropped,
 * KryptoXmlDoc reads the same bytes, and AdoptChildren copies its tree. Both ways go through
 * NewNode, which owns block storage, sibling links and shared names. Node pointers last until the
 * next load or the end of the tree.
 */
#include "foundation/XmlReadTree.h"

#include "foundation/KryptoXmlDoc.h"
#include "foundation/RegularFile.h"

#include <wx/mstream.h>

#include <algorithm>
#include <expat.h>

namespace {
// The toolkit's reader gives the parser the document in pieces of this size; where a piece ends
// decides where the parser splits a text, and so which white space the toolkit leaves out.
constexpr size_t kToolkitPiece = 1024;
// Nodes are made in blocks of this many, which never move: nodes point at each other.
constexpr size_t kBlockNodes = 4096;

bool WhiteOnly(const XML_Char *s, int length)
{
    return std::all_of(s, s + length, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}
} // namespace

// One pass of the parser, its callbacks building the tree as the toolkit's reader builds its own.
struct XmlReadTree::Reading
{
    Reading(XmlReadTree &t, XML_Parser p) : tree(t), parser(p) {}

    XmlReadTree &tree;
    XML_Parser parser;
    // The elements whose end tag has not come yet, outermost first; the last one receives texts
    // and children.
    std::vector<XmlReadNode *> open;
    XmlReadNode *root = nullptr;
    // Whether the parser's next piece of text joins the text or CDATA node read last.
    bool textOpen = false;
    // Set with the parser's stop, so that Parse gives up its tree and the document goes to
    // KryptoXmlDoc.
    bool stopped = false;

    void Stop()
    {
        stopped = true;
        XML_StopParser(parser, XML_FALSE);
    }
    // A node other than an element inside the open element.
    void OtherNode()
    {
        textOpen = false;
        if (!open.empty())
            open.back()->m_anyChild = true;
    }

    static Reading &Of(void *data) { return *static_cast<Reading *>(data); }

    static void XMLCALL Start(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        Reading &r = Of(data);
        r.textOpen = false;
        // The stack holds the ancestors of the new element, so a full stack means that this
        // element would be one level beyond the limit.
        if (r.open.size() >= size_t(KryptoXmlDoc::kMaxDepth))
            return r.Stop();
        // The parent is read from the stack before the new node is pushed; an empty stack makes a
        // node without a parent, which becomes the root.
        XmlReadNode *node = r.tree.NewNode(r.open.empty() ? nullptr : r.open.back(), name);
        for (const XML_Char **a = attributes; *a; a += 2)
            node->m_attributes.emplace_back(a[0], a[1]);
        if (r.open.empty())
            r.root = node;
        r.open.push_back(node);
    }

    static void XMLCALL End(void *data, const XML_Char *)
    {
        Reading &r = Of(data);
        r.textOpen = false;
        r.open.pop_back();
    }

    static void XMLCALL Text(void *data, const XML_Char *s, int length)
    {
        Reading &r = Of(data);
        if (r.open.empty())
            return;
        XmlReadNode *node = r.open.back();
        // Once a text has begun, white pieces belong to it too. Before that a white piece is
        // dropped by itself: the pieces "\n" and "  a" leave the text "  a", while "a" and "\n"
        // leave "a\n".
        if (r.textOpen) {
            node->m_text.append(s, size_t(length));
        } else if (!WhiteOnly(s, length)) {
            node->m_text.append(s, size_t(length));
            node->m_hasText = node->m_anyChild = r.textOpen = true;
        }
    }

    // A section is a text node of its own, even an empty one, and takes every piece inside it.
    static void XMLCALL StartCdata(void *data)
    {
        Reading &r = Of(data);
        if (r.open.empty())
            return;
        XmlReadNode *node = r.open.back();
        node->m_hasText = node->m_anyChild = r.textOpen = true;
    }

    static void XMLCALL EndCdata(void *data) { Of(data).textOpen = false; }
    static void XMLCALL Comment(void *data, const XML_Char *) { Of(data).OtherNode(); }
    static void XMLCALL Instruction(void *data, const XML_Char *, const XML_Char *) { Of(data).OtherNode(); }
    static void XMLCALL DocumentType(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        Of(data).Stop();
    }
    // Encodings the parser does not know are the toolkit's to read.
    static int XMLCALL UnknownEncoding(void *, const XML_Char *, XML_Encoding *) { return XML_STATUS_ERROR; }
};

bool XmlReadTree::Load(const wxString &path)
{
    std::string bytes;
    // A file that cannot be read also loses the tree of an earlier load, so GetRoot gives nullptr
    // after a failure.
    if (!ReadRegularFile(path, bytes, m_loadError, kMaxDocumentBytes)) {
        Clear();
        return false;
    }
    return LoadBytes(bytes);
}

bool XmlReadTree::LoadBytes(const std::string &bytes)
{
    Clear();
    m_loadError.clear();
    if (Parse(bytes))
        return true;
    // Parse may have stopped halfway with nodes and names already made; they must go before the
    // second reading fills the same storage.
    Clear();
    KryptoXmlDoc doc;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    if (!doc.Load(in, "UTF-8")) {
        m_loadError = doc.GetLoadError();
        return false;
    }
    const KryptoXmlNode *element = doc.GetRoot();
    // A document loaded without a root element counts as a success, with GetRoot still nullptr.
    if (!element)
        return true;
    XmlReadNode *root = NewNode(nullptr, std::string(element->GetName().utf8_str()));
    for (const wxXmlAttribute *a = element->GetAttributes(); a; a = a->GetNext())
        root->m_attributes.emplace_back(a->GetName().utf8_str(), a->GetValue().utf8_str());
    // The toolkit's tree ends with this function, so names, attributes and texts are all copied
    // into nodes of this tree.
    AdoptChildren(root, element);
    m_root = root;
    return true;
}

bool XmlReadTree::Parse(const std::string &bytes)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    // The callbacks reach this object through the parser's user data, so it has to outlive every
    // XML_Parse call below.
    Reading reading(*this, parser);
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, Reading::Start, Reading::End);
    XML_SetCharacterDataHandler(parser, Reading::Text);
    XML_SetCdataSectionHandler(parser, Reading::StartCdata, Reading::EndCdata);
    XML_SetCommentHandler(parser, Reading::Comment);
    XML_SetProcessingInstructionHandler(parser, Reading::Instruction);
    XML_SetStartDoctypeDeclHandler(parser, Reading::DocumentType);
    XML_SetUnknownEncodingHandler(parser, Reading::UnknownEncoding, nullptr);
    bool parsed = true;
    size_t at = 0;
    bool done = false;
    do {
        const size_t piece = std::min(bytes.size() - at, kToolkitPiece);
        // Only a piece shorter than 1024 bytes is the last. 2500 bytes go as 1024, 1024 and 452;
        // 2048 bytes go as 1024, 1024 and an empty piece that tells the parser the document is
        // over.
        done = piece < kToolkitPiece;
        parsed = XML_Parse(parser, bytes.data() + at, int(piece), done) == XML_STATUS_OK;
        at += piece;
    } while (parsed && !done);
    XML_ParserFree(parser);
    if (!parsed || reading.stopped || !reading.root)
        return false;
    m_root = reading.root;
    return true;
}

// Calls itself once per nesting level and appends in document order, since NewNode adds each node
// after its parent's last child.
void XmlReadTree::AdoptChildren(XmlReadNode *into, const wxXmlNode *parent)
{
    for (const wxXmlNode *child = parent->GetChildren(); child; child = child->GetNext()) {
        switch (child->GetType()) {
        case wxXML_ELEMENT_NODE: {
            XmlReadNode *node = NewNode(into, std::string(child->GetName().utf8_str()));
            for (const wxXmlAttribute *a = child->GetAttributes(); a; a = a->GetNext())
                node->m_attributes.emplace_back(a->GetName().utf8_str(), a->GetValue().utf8_str());
            AdoptChildren(node, child);
            break;
        }
        case wxXML_TEXT_NODE:
        case wxXML_CDATA_SECTION_NODE:
            // Texts and sections are joined into one string, so their places between child
            // elements are not kept.
            into->m_text += child->GetContent().utf8_str();
            into->m_hasText = into->m_anyChild = true;
            break;
        default:
            // Other nodes, such as comments, leave only this mark, which keeps a later element
            // from counting as the first node inside.
            into->m_anyChild = true;
            break;
        }
    }
}

void XmlReadTree::Clear()
{
    m_blocks.clear();
    m_usedInBlock = 0;
    m_names.clear();
    m_nameIndex.clear();
    m_root = nullptr;
}

XmlReadNode *XmlReadTree::NewNode(XmlReadNode *parent, std::string_view name)
{
    // Only the last block has free nodes. The 4097th node starts a second block at index 0, and
    // the first block stays where it is, so links into it hold.
    if (m_blocks.empty() || m_usedInBlock == kBlockNodes) {
        m_blocks.push_back(std::make_unique<XmlReadNode[]>(kBlockNodes));
        m_usedInBlock = 0;
    }
    XmlReadNode *node = &m_blocks.back()[m_usedInBlock++];
    node->m_name = Intern(name);
    if (parent) {
        // Must be tested before m_anyChild is set below, or no element would ever count as the
        // first node of its parent.
        if (!parent->m_anyChild)
            parent->m_beginsWithElement = true;
        parent->m_anyChild = true;
        if (parent->m_lastChild)
            parent->m_lastChild->m_next = node;
        else
            parent->m_firstChild = node;
        parent->m_lastChild = node;
    }
    return node;
}

// Gives one shared string per distinct name. A deque does not move its strings when it grows at
// the end, so the pointers in nodes and the views in the index stay valid.
const std::string *XmlReadTree::Intern(std::string_view name)
{
    const auto known = m_nameIndex.find(name);
    if (known != m_nameIndex.end())
        return known->second;
    m_names.emplace_back(name);
    const std::string *kept = &m_names.back();
    // The key views the kept string, not the argument, whose characters may be gone after the
    // call.
    m_nameIndex.emplace(*kept, kept);
    return kept;
}
