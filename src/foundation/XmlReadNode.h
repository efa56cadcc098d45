#pragma once
// An element of a document read by XmlReadTree, as the toolkit's tree would hold it: its name,
// attributes in document order, the elements inside it and its text (all its text and CDATA
// children joined). Read-only; it lives as long as its tree.
#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

class XmlReadNode
{
public:
    // The first element inside this one and the next element beside it; nullptr for none.
    const XmlReadNode *GetChildren() const { return m_firstChild; }
    const XmlReadNode *GetNext() const { return m_next; }

    // The name as UTF-8, and as a string.
    const std::string &Name() const { return *m_name; }
    wxString GetName() const { return wxString::FromUTF8(m_name->data(), m_name->size()); }
    bool IsNamed(const char *name) const { return *m_name == name; }

    // The element's text; false, with text untouched, when it has no text or CDATA child.
    bool GetAllText(wxString &text) const
    {
        if (!m_hasText)
            return false;
        text = wxString::FromUTF8(m_text.data(), m_text.size());
        return true;
    }
    // The attribute's value, or the default when the element has no attribute of that name.
    wxString GetPropVal(const char *name, const wxString &defaultValue) const;
    // The name and value of the first attribute; false when the element has none.
    bool FirstAttribute(wxString &name, wxString &value) const;
    // Whether the first node inside the element, of any kind (a text, a comment), is an element.
    bool BeginsWithElement() const { return m_beginsWithElement; }

private:
    friend class XmlReadTree;

    const std::string *m_name = nullptr;
    const XmlReadNode *m_firstChild = nullptr;
    const XmlReadNode *m_next = nullptr;
    XmlReadNode *m_lastChild = nullptr; // while the tree is built
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::string m_text;
    bool m_hasText = false;
    bool m_anyChild = false;
    bool m_beginsWithElement = false;
};
