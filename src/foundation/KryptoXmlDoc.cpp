#include "foundation/KryptoXmlDoc.h"

#include "foundation/ReplacingFile.h"
#include "foundation/TextConversions.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

bool KryptoXmlDoc::Load(const wxString &filename, const wxString &encoding, int flags)
{
    wxLogNull quiet;
    wxFileInputStream in(filename);
    return in.IsOk() && LoadStream(in, encoding, flags);
}

bool KryptoXmlDoc::Load(wxInputStream &stream, const wxString &encoding, int flags)
{
    return LoadStream(stream, encoding, flags);
}

bool KryptoXmlDoc::LoadStream(wxInputStream &stream, const wxString &encoding, int flags)
{
    wxLogNull quiet;
    wxXmlDocument parsed;
    if (!parsed.Load(stream, encoding, flags))
        return false;
    SetVersion(parsed.GetVersion());
    SetFileEncoding(parsed.GetFileEncoding());
    SetDoctype(parsed.GetDoctype());
    SetDocumentNode(KryptoXmlNode::Adopt(parsed.DetachDocumentNode()));
    return true;
}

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

} // namespace

bool KryptoXmlDoc::Save(const wxString &filename, int indentstep) const
{
    if (wxXmlNode *top = GetDocumentNode())
        MakeWritable(top);
    wxMemoryOutputStream text;
    if (!wxXmlDocument::Save(text, indentstep))
        return false;
    const wxStreamBuffer *bytes = text.GetOutputStreamBuffer();
    return ReplacingFile::WriteAll(filename, bytes->GetBufferStart(), bytes->GetIntPosition());
}

void KryptoXmlDoc::SetRoot(KryptoXmlNode *root)
{
    if (!GetDocumentNode())
        SetDocumentNode(new KryptoXmlNode(wxXML_DOCUMENT_NODE, wxEmptyString));
    wxXmlDocument::SetRoot(root);
}
