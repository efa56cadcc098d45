/*
 * Prepares text for the store's XML files and saves those files. Characters that XML forbids are
 * removed last in each text function, after any escaping, so what the escaping yields is filtered
 * too.
 */
#include "site/StoreXml.h"

#include "foundation/ReplacingFile.h"

namespace StoreXml {

wxString Escaped(const wxString &text)
{
    return RemoveInvalidXmlChars(EscapeHtmlEntities(text), false);
}

wxString Cleaned(const wxString &text)
{
    return RemoveInvalidXmlChars(text, false);
}

wxString ContentText(int mode, const wxString &text)
{
    wxString content = EscapeScriptString(mode, text);
    content.Replace("[[[", wxEmptyString);
    content.Replace("]]]", wxEmptyString);
    // The pair goes before its single characters, so "a\r\nb" becomes "a b" with one blank;
    // replacing "\n" and "\r" separately would leave two.
    content.Replace("\r\n", " ");
    content.Replace("\n", " ");
    content.Replace("\r", " ");
    return RemoveInvalidXmlChars(content, false);
}

KryptoXmlNode *NewRoot(KryptoXmlDoc &doc)
{
    doc.SetVersion("1.0");
    doc.SetFileEncoding("UTF-8");
    auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
    doc.SetRoot(root);
    return root;
}

bool Save(const KryptoXmlDoc &doc, const wxString &folder, const wxString &name)
{
    return doc.Save(folder + "/" + name, 1);
}

bool Save(const std::string &bytes, const wxString &folder, const wxString &name)
{
    return ReplacingFile::WriteAll(folder + "/" + name, bytes.data(), bytes.size());
}

} // namespace StoreXml
