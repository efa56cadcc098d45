#pragma once
// The text forms of the store XML files that the page generators read, and their saving.
#include "core/ProjectXml.h"

#include <string>

namespace StoreXml {

using ProjectXml::ElementWriter;

// Names and short texts: entities escaped, then one line of the characters XML allows.
wxString Escaped(const wxString &text);
// One line of the characters XML allows, trimmed.
wxString Cleaned(const wxString &text);
// Long texts (descriptions, page content) for the mode's pages: escaped for the mode's script
// strings, the "[[[" and "]]]" markers removed, and each line break made a blank so that the
// words on either side stay apart.
wxString ContentText(int mode, const wxString &text);
// "1" for a set flag; a clear flag writes nothing. For a tree's ElementWriter and an ElementStream.
template <class Writer>
void FlagIfSet(Writer &writer, const char *key, bool flag)
{
    if (flag)
        writer.Text(key, "1");
}

// A new document whose root element is "root".
KryptoXmlNode *NewRoot(KryptoXmlDoc &doc);
// Saves with one blank of indentation per level; false when the file cannot be written.
bool Save(const KryptoXmlDoc &doc, const wxString &folder, const wxString &name);
// Saves the bytes of a file written as a stream; false when the file cannot be written.
bool Save(const std::string &bytes, const wxString &folder, const wxString &name);

} // namespace StoreXml
