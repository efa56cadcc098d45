/*
 * Attributes are kept as UTF-8 pairs in document order, and the lookups here walk them and convert
 * a value to a string only when it is returned.
 */
#include "foundation/XmlReadNode.h"

wxString XmlReadNode::GetPropVal(const char *name, const wxString &defaultValue) const
{
    for (const auto &attribute : m_attributes)
        if (attribute.first == name)
            return wxString::FromUTF8(attribute.second.data(), attribute.second.size());
    return defaultValue;
}

bool XmlReadNode::FirstAttribute(wxString &name, wxString &value) const
{
    if (m_attributes.empty())
        return false;
    name = wxString::FromUTF8(m_attributes.front().first);
    value = wxString::FromUTF8(m_attributes.front().second);
    return true;
}
