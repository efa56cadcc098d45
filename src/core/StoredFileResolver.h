#pragma once
// Finds the files that a project's stored texts name, as ResolveStoredFile does, for many texts in
// a row: each folder's real path is looked up once, and a file that is no link is known by its
// folder's real path and its name. A large store's load names tens of thousands of pictures in a
// handful of folders. Lives for one load: folders and links may change between loads.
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
    // The real path of a folder, empty when it has none.
    const std::string &RealFolder(const std::string &folder);
    // The real path of a file: its real folder and its name, or the whole path resolved when the
    // file is a link; empty when it has none. info is then its target's status.
    std::string RealFile(const std::string &file, struct stat &info);

    std::unordered_map<std::string, std::string> m_realFolders;
};
