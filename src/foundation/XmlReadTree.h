#pragma once
// A document of the program's XML files read for its values in one pass of the parser: the
// elements, attributes and texts that KryptoXmlDoc's tree would hold, as XmlReadNode, with the
// nesting limit checked in the same pass and every text converted only when it is asked for. The
// toolkit's tree costs a second pass for that check, a node of converted strings for every name,
// text and line break between elements, and a copy of the whole tree into KryptoXmlNode; a large
// store's products file holds hundreds of thousands of elements.
//
// Texts are what the toolkit's reader makes of them, which the files' readers rely on: a run of
// text between two other nodes whose first piece from the parser is white space alone is no text
// at all, and the parser is fed as the toolkit feeds it, so that its pieces are the same. A
// document that this pass does not read itself (one in an encoding the parser does not know, one
// with a document type declaration) and every document that cannot be read go through
// KryptoXmlDoc, so that they give its tree and its refusals, word for word.
#include "foundation/XmlReadNode.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class wxXmlNode;

class XmlReadTree
{
public:
    XmlReadTree() = default;
    XmlReadTree(const XmlReadTree &) = delete;
    XmlReadTree &operator=(const XmlReadTree &) = delete;

    // False, without any message, when KryptoXmlDoc::Load refuses the file; GetLoadError then says
    // why, in its words.
    bool Load(const wxString &path);
    // The same for a document's bytes.
    bool LoadBytes(const std::string &bytes);
    const wxString &GetLoadError() const { return m_loadError; }

    // The document element; nullptr until a load succeeds.
    const XmlReadNode *GetRoot() const { return m_root; }

private:
    struct Reading;

    // The one pass; false when it did not read the document (the tree is then to be cleared).
    bool Parse(const std::string &bytes);
    // Takes the toolkit's tree of an element's children.
    void AdoptChildren(XmlReadNode *into, const wxXmlNode *parent);
    void Clear();
    XmlReadNode *NewNode(XmlReadNode *parent, std::string_view name);
    const std::string *Intern(std::string_view name);

    std::vector<std::unique_ptr<XmlReadNode[]>> m_blocks;
    size_t m_usedInBlock = 0;
    std::deque<std::string> m_names;
    std::unordered_map<std::string_view, const std::string *> m_nameIndex;
    const XmlReadNode *m_root = nullptr;
    wxString m_loadError;
};
