#pragma once
// A document of the program's XML files on the toolkit's XML classes. Loading never shows or logs
// the toolkit's parse messages, keeps the previous tree when it fails and leaves a tree made of
// KryptoXmlNode; saving to a file replaces it only once the whole document is written.
#include "foundation/KryptoXmlNode.h"

#include <string>

class KryptoXmlDoc : public wxXmlDocument
{
public:
    // The deepest nesting of elements that a document may have; the program's own files nest a
    // few levels.
    static constexpr int kMaxDepth = 256;

    // An empty document without root.
    KryptoXmlDoc() = default;
    // A copy would be made of plain nodes.
    KryptoXmlDoc(const KryptoXmlDoc &) = delete;
    KryptoXmlDoc &operator=(const KryptoXmlDoc &) = delete;

    // False, without any message, for a missing, unreadable or malformed file, a document nested
    // deeper than kMaxDepth, or a path that is no regular file (a FIFO or a device is never
    // opened for reading: it could block or never end); GetLoadError then says why.
    bool Load(const wxString &filename, const wxString &encoding = "UTF-8", int flags = wxXMLDOC_NONE) override;
    bool Load(wxInputStream &stream, const wxString &encoding = "UTF-8", int flags = wxXMLDOC_NONE) override;
    bool LoadStream(wxInputStream &stream, const wxString &encoding = "UTF-8", int flags = wxXMLDOC_NONE);
    // Why the last load failed, a phrase such as "it is not a regular file"; empty after a load
    // that succeeded.
    const wxString &GetLoadError() const { return m_loadError; }

    using wxXmlDocument::Save;
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target
    // (ReplacingFile). Whatever the tree holds, the file is well-formed: characters that XML cannot
    // hold are dropped from texts and attributes (a tab and a line feed stay), and a CDATA section
    // holding "]]>" is saved as two sections.
    bool Save(const wxString &filename, int indentstep = 2) const override;
    // The bytes that Save writes.
    bool SaveTo(std::string &bytes, int indentstep) const;

    // Deletes the current root with its tree and takes the node as root.
    void SetRoot(KryptoXmlNode *root);
    KryptoXmlNode *GetRoot() const { return static_cast<KryptoXmlNode *>(wxXmlDocument::GetRoot()); }

private:
    bool LoadBytes(const std::string &bytes, const wxString &encoding, int flags);

    wxString m_loadError;
};
