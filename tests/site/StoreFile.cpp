/*
 * Loads one XML file and answers questions about it by path, so that tests can check an element's
 * text, node kind and number, or print the whole tree. Text, Kind and Count all go through Find,
 * which walks down from the root. A file that did not load answers like one in which nothing is
 * found, and its dump is empty. The nodes belong to the document held here, so a pointer from Find
 * must not outlive the object.
 */
#include "SiteFixture.h"

#include <wx/tokenzr.h>

StoreFile::StoreFile(const wxString &path)
{
    m_doc = std::make_unique<KryptoXmlDoc>();
    // A document without a root counts as not loaded, so Find and Dump can use the root unchecked.
    m_ok = m_doc->Load(path) && m_doc->GetRoot();
}

// The path starts below the root, whose own name is left out; an empty path gives the root itself.
const KryptoXmlNode *StoreFile::Find(const wxString &path) const
{
    const KryptoXmlNode *node = m_ok ? m_doc->GetRoot() : nullptr;
    wxStringTokenizer steps(path, "/");
    while (node && steps.HasMoreTokens()) {
        wxString name = steps.GetNextToken();
        long index = 0;
        // Indexes count from zero: "thumb[1]" becomes the name "thumb" and index 1, the second
        // such child.
        if (name.EndsWith("]")) {
            name.AfterFirst('[').BeforeLast(']').ToLong(&index);
            name = name.BeforeFirst('[');
        }
        const KryptoXmlNode *child = node->GetChildren();
        // The index is lowered only when type and name match, so other nodes in between do not
        // count. Running out of children leaves null, which ends the walk.
        for (; child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name && index-- == 0)
                break;
        node = child;
    }
    return node;
}

wxString StoreFile::Text(const wxString &path) const
{
    const KryptoXmlNode *node = Find(path);
    // The marker tells a missing element from one whose text is empty.
    if (!node)
        return "<missing>";
    wxString text;
    node->GetAllText(text);
    return text;
}

wxString StoreFile::Kind(const wxString &path) const
{
    const KryptoXmlNode *node = Find(path);
    const KryptoXmlNode *child = node ? node->GetChildren() : nullptr;
    if (!child)
        return "";
    // Only the first child decides, and anything but CDATA gives "T", even an element.
    return child->GetType() == wxXML_CDATA_SECTION_NODE ? "C" : "T";
}

int StoreFile::Count(const wxString &path) const
{
    const KryptoXmlNode *first = Find(path);
    if (!first)
        return 0;
    int count = 0;
    // Counting starts at the element found, so a path with an index leaves out the ones before it.
    for (const KryptoXmlNode *node = first; node; node = node->GetNext())
        count += node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == first->GetName();
    return count;
}

namespace {

void DumpNode(const KryptoXmlNode *node, const wxString &path, const std::vector<wxString> &masked, wxString &out)
{
    const wxString here = path + "/" + node->GetName();
    out += here + "\n";
    for (const wxXmlAttribute *a = node->GetAttributes(); a; a = a->GetNext())
        out += here + " @" + a->GetName() + "=" + a->GetValue() + "\n";
    // A masked text still gets its line with the node kind, so its loss or a change of kind shows
    // in the dump. Attributes are not masked.
    const bool mask = std::find(masked.begin(), masked.end(), node->GetName()) != masked.end();
    for (const KryptoXmlNode *child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE)
            DumpNode(child, here, masked, out);
        else if (child->GetType() == wxXML_CDATA_SECTION_NODE)
            out += here + " C:" + (mask ? wxString("*") : child->GetContent()) + "\n";
        else if (child->GetType() == wxXML_TEXT_NODE && !child->GetContent().Strip(wxString::both).empty())
            out += here + " T:" + (mask ? wxString("*") : child->GetContent()) + "\n";
    }
}

} // namespace

wxString StoreFile::Dump(const std::vector<wxString> &masked) const
{
    wxString out;
    if (m_ok)
        DumpNode(m_doc->GetRoot(), wxEmptyString, masked, out);
    return out;
}
