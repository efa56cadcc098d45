#pragma once
// A node of the program's XML documents. Every node of a KryptoXmlDoc's tree is a KryptoXmlNode,
// so the tree can be walked with the calls below; a node added to such a tree must be one too.
#include <wx/xml/xml.h>

class KryptoXmlNode : public wxXmlNode
{
public:
    // An element without name, content, attributes, parent, children or sibling.
    KryptoXmlNode();
    KryptoXmlNode(wxXmlNodeType type, const wxString &name, const wxString &content = wxEmptyString, int lineNo = -1);

    // Takes over a tree of plain nodes and answers the same tree made of KryptoXmlNode: types,
    // names, contents, attributes and order are kept, attribute lists move over uncopied, and each
    // plain node is freed as soon as it is replaced, so the tree is never held twice.
    static KryptoXmlNode *Adopt(wxXmlNode *plain);

    KryptoXmlNode *GetChildren() const { return static_cast<KryptoXmlNode *>(wxXmlNode::GetChildren()); }
    KryptoXmlNode *GetNext() const { return static_cast<KryptoXmlNode *>(wxXmlNode::GetNext()); }
    KryptoXmlNode *GetParent() const { return static_cast<KryptoXmlNode *>(wxXmlNode::GetParent()); }

    // The attribute's value, or the default when the node has no attribute of that name.
    wxString GetPropVal(const wxString &name, const wxString &defaultValue) const;
    // Appends an attribute.
    void AddProperty(const wxString &name, const wxString &value);

    // Appends the text as a CDATA section that any text survives: characters XML cannot hold are
    // dropped (KeepXmlTextChars); a text holding "]]>", which no section can hold, is added as
    // escaped text instead. An empty text gives one empty section.
    void AddCData(const wxString &text);
    // The element's text: all its text and CDATA children joined, as AddCData or a plain text
    // child wrote it. False, with text untouched, when it has no such child.
    bool GetAllText(wxString &text) const;
};

// Appends children to one node in amortised constant time. wxXmlNode::AddChild walks every earlier
// sibling, which makes a file of thousands of products or list entries quadratic. Children removed
// from the node while an appender is in use are not allowed for.
class XmlChildAppender
{
public:
    // Finds the node's current last child once.
    explicit XmlChildAppender(wxXmlNode *parent);
    void Append(wxXmlNode *child);

private:
    wxXmlNode *m_parent;
    wxXmlNode *m_last = nullptr;
};
