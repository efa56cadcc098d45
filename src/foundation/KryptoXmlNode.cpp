#include "foundation/KryptoXmlNode.h"

KryptoXmlNode::KryptoXmlNode() : wxXmlNode(wxXML_ELEMENT_NODE, wxEmptyString)
{
}

KryptoXmlNode::KryptoXmlNode(wxXmlNodeType type, const wxString &name, const wxString &content, int lineNo)
    : wxXmlNode(type, name, content, lineNo)
{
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
