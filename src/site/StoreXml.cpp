#include "site/StoreXml.h"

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
    content.Replace("\r\n", " ");
    content.Replace("\n", " ");
    content.Replace("\r", " ");
    return RemoveInvalidXmlChars(content, false);
}

void FlagIfSet(ElementWriter &writer, const wxString &key, bool flag)
{
    if (flag)
        writer.Text(key, "1");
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

} // namespace StoreXml
