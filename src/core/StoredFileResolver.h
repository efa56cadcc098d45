#pragma once
// Finds the files that a project's stored texts name, as ResolveStoredFile does, for many texts in
// a row: each folder's real path is looked up once, and a file that is no link is known by its
// folder's real path and its name. A large store's load names tens of thousands of pictures in a
// handful of folders; a text of plain names relative to the same base is joined to the base as
// the normalisation would join it, the base's part worked out once. Lives for one load: folders
// and links may change between loads.
#include <wx/string.h>

#include <string>
#include <unordered_map>

class StoredFileResolver
{
public:
    // As ResolveStoredFile.
    bool Resolve(wxString text, const wxString &base, const wxString &inside, bool allowAbsolute, long long maxBytes,
                 wxString &path);

private:
    // Whether the text is names joined by single separators, none of them "." or "..", relative
    // to the base and not to a home folder.
    static bool PlainNames(const wxString &text);
    // The normalised base with a separator, to which such a text is appended; empty when it has
    // none (the text is then normalised on its own).
    const wxString &BasePrefix(const wxString &base);
    // The real path of a folder, empty when it has none.
    const std::string &RealFolder(const std::string &folder);
    // The real path of a file: its real folder and its name, or the whole path resolved when the
    // file is a link; empty when it has none. info is then its target's status.
    std::string RealFile(const std::string &file, struct stat &info);

    std::unordered_map<std::string, std::string> m_realFolders;
    wxString m_base, m_basePrefix;
    bool m_baseKnown = false;
    // The folder that files must lie in, and its real path with a separator.
    wxString m_inside;
    std::string m_insidePrefix;
};
