#include "foundation/KryptoXmlNode.h"

#include "foundation/TextConversions.h"

KryptoXmlNode::KryptoXmlNode() : wxXmlNode(wxXML_ELEMENT_NODE, wxEmptyString)
{
}

KryptoXmlNode::KryptoXmlNode(wxXmlNodeType type, const wxString &name, const wxString &content, int lineNo)
    : wxXmlNode(type, name, content, lineNo)
{
}

XmlChildAppender::XmlChildAppender(wxXmlNode *parent) : m_parent(parent)
{
    for (wxXmlNode *child = parent->GetChildren(); child; child = child->GetNext())
        m_last = child;
}

void XmlChildAppender::Append(wxXmlNode *child)
{
    // Children that another writer appended meanwhile stay before this one.
    while (m_last && m_last->GetNext())
        m_last = m_last->GetNext();
    if (m_last)
        m_parent->InsertChildAfter(child, m_last);
    else
        m_parent->AddChild(child);
    m_last = child;
}

KryptoXmlNode *KryptoXmlNode::Adopt(wxXmlNode *plain)
{
    auto *node = new KryptoXmlNode(plain->GetType(), plain->GetName(), plain->GetContent(), plain->GetLineNumber());
    node->SetNoConversion(plain->GetNoConversion());
    node->SetAttributes(plain->GetAttributes());
    plain->SetAttributes(nullptr);
    wxXmlNode *child = plain->GetChildren();
    plain->SetChildren(nullptr);
    delete plain;

    // Children are linked directly: appending one by one would walk the list each time.
    wxXmlNode *last = nullptr;
    while (child)
    {
        wxXmlNode *next = child->GetNext();
        KryptoXmlNode *adopted = Adopt(child);
        adopted->SetParent(node);
        if (last)
            last->SetNext(adopted);
        else
            node->SetChildren(adopted);
        last = adopted;
        child = next;
    }
    return node;
}

wxString KryptoXmlNode::GetPropVal(const wxString &name, const wxString &defaultValue) const
{
    return GetAttribute(name, defaultValue);
}

void KryptoXmlNode::AddProperty(const wxString &name, const wxString &value)
{
    AddAttribute(name, value);
}

void KryptoXmlNode::AddCData(const wxString &text)
{
    const wxString kept = KeepXmlTextChars(text);
    // A section cannot hold "]]>", and sections split around it would be written apart on lines of
    // their own, the indentation becoming part of the text: such a text goes as escaped text.
    AddChild(new KryptoXmlNode(kept.Contains("]]>") ? wxXML_TEXT_NODE : wxXML_CDATA_SECTION_NODE, wxEmptyString, kept));
}

bool KryptoXmlNode::GetAllText(wxString &text) const
{
    bool found = false;
    wxString joined;
    for (const KryptoXmlNode *child = GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE) {
            joined += child->GetContent();
            found = true;
        }
    if (found)
        text = joined;
    return found;
}
