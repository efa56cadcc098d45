#include "foundation/KryptoXmlDoc.h"

#include "foundation/BytesOutputStream.h"
#include "foundation/RegularFile.h"
#include "foundation/ReplacingFile.h"
#include "foundation/TextConversions.h"
#include "foundation/XmlShapeCheck.h"
#include "foundation/XmlStreamWriter.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {

// Whether the text holds a character that XML cannot carry (or that a reader turns into another).
bool HasUnwritable(const wxString &text)
{
    for (const wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        if ((code < 0x20 && code != '\t' && code != '\n') || code == 0xFFFE || code == 0xFFFF)
            return true;
    }
    return false;
}

// Makes every text, CDATA section and attribute of the tree writable as well-formed XML: the
// characters XML cannot hold are dropped, and a CDATA section holding "]]>" becomes escaped text.
// The writers clean their texts already; this catches any text that reached the tree another way.
void MakeWritable(wxXmlNode *parent)
{
    for (wxXmlNode *child = parent->GetChildren(); child;) {
        wxXmlNode *const next = child->GetNext();
        const wxString &content = child->GetContent();
        switch (child->GetType()) {
        case wxXML_TEXT_NODE:
            if (HasUnwritable(content))
                child->SetContent(KeepXmlTextChars(content));
            break;
        case wxXML_CDATA_SECTION_NODE:
            if (HasUnwritable(content) || content.Contains("]]>")) {
                KryptoXmlNode sections;
                sections.AddCData(content);
                while (wxXmlNode *section = sections.GetChildren()) {
                    sections.RemoveChild(section);
                    parent->InsertChild(section, child);
                }
                parent->RemoveChild(child);
                delete child;
            }
            break;
        case wxXML_ELEMENT_NODE:
            for (wxXmlAttribute *a = child->GetAttributes(); a; a = a->GetNext())
                if (HasUnwritable(a->GetValue()))
                    a->SetValue(KeepXmlTextChars(a->GetValue()));
            MakeWritable(child);
            break;
        default:
            break;
        }
        child = next;
    }
}

// Writes the element and everything inside it; false at a node that only the toolkit's writer
// knows how to write (a comment, a processing instruction, an unconverted text).
bool StreamElement(XmlStreamWriter &out, const wxXmlNode *element)
{
    out.Open(element->GetName());
    for (const wxXmlAttribute *a = element->GetAttributes(); a; a = a->GetNext())
        out.Attribute(a->GetName(), a->GetValue());
    for (const wxXmlNode *child = element->GetChildren(); child; child = child->GetNext()) {
        switch (child->GetType()) {
        case wxXML_ELEMENT_NODE:
            if (!StreamElement(out, child))
                return false;
            break;
        case wxXML_TEXT_NODE:
            if (child->GetNoConversion())
                return false;
            out.TextNode(child->GetContent());
            break;
        case wxXML_CDATA_SECTION_NODE:
            out.CData(child->GetContent());
            break;
        default:
            return false;
        }
    }
    out.Close();
    return true;
}

} // namespace

bool KryptoXmlDoc::Load(const wxString &filename, const wxString &encoding, int flags)
{
    std::string bytes;
    return ReadRegularFile(filename, bytes, m_loadError, kMaxDocumentBytes) && LoadBytes(bytes, encoding, flags);
}

bool KryptoXmlDoc::Load(wxInputStream &stream, const wxString &encoding, int flags)
{
    return LoadStream(stream, encoding, flags);
}

bool KryptoXmlDoc::LoadStream(wxInputStream &stream, const wxString &encoding, int flags)
{
    std::string bytes;
    char buffer[64 * 1024];
    do {
        stream.Read(buffer, sizeof buffer);
        bytes.append(buffer, stream.LastRead());
    } while (stream.LastRead() > 0 && stream.IsOk());
    if (stream.GetLastError() == wxSTREAM_READ_ERROR) {
        m_loadError = _("it could not be read");
        return false;
    }
    return LoadBytes(bytes, encoding, flags);
}

bool KryptoXmlDoc::LoadBytes(const std::string &bytes, const wxString &encoding, int flags)
{
    // The toolkit's tree would be built, and freed on failure, by one call per level.
    if (!CheckXmlShape(bytes.data(), bytes.size(), kMaxDepth, m_loadError))
        return false;
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument parsed;
    if (!parsed.Load(in, encoding, flags)) {
        m_loadError = _("it is not an XML document that can be read");
        return false;
    }
    SetVersion(parsed.GetVersion());
    SetFileEncoding(parsed.GetFileEncoding());
    SetDoctype(parsed.GetDoctype());
    SetDocumentNode(KryptoXmlNode::Adopt(parsed.DetachDocumentNode()));
    m_loadError.clear();
    return true;
}

bool KryptoXmlDoc::SaveTo(std::string &bytes, int indentstep) const
{
    wxXmlNode *top = GetDocumentNode();
    if (top)
        MakeWritable(top);
    bytes.clear();
    // The usual document, a declaration and one element, is written here in one pass; the
    // toolkit's writer converts every name, text and indentation on its own.
    const wxXmlNode *root = top ? top->GetChildren() : nullptr;
    if (root && !root->GetNext() && root->GetType() == wxXML_ELEMENT_NODE && indentstep >= 0 &&
        GetVersion() == "1.0" && GetFileEncoding() == "UTF-8") {
        XmlStreamWriter out(bytes, indentstep);
        if (StreamElement(out, root))
            return true;
        bytes.clear();
    }
    BytesOutputStream out(bytes);
    return wxXmlDocument::Save(out, indentstep);
}

bool KryptoXmlDoc::Save(const wxString &filename, int indentstep) const
{
    std::string bytes;
    return SaveTo(bytes, indentstep) && ReplacingFile::WriteAll(filename, bytes.data(), bytes.size());
}

void KryptoXmlDoc::SetRoot(KryptoXmlNode *root)
{
    if (!GetDocumentNode())
        SetDocumentNode(new KryptoXmlNode(wxXML_DOCUMENT_NODE, wxEmptyString));
    wxXmlDocument::SetRoot(root);
}
