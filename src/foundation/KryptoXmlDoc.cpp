#include "foundation/KryptoXmlDoc.h"

#include "foundation/ReplacingFile.h"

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

bool KryptoXmlDoc::Save(const wxString &filename, int indentstep) const
{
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
