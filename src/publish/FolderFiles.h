#pragma once
// The entries below a folder that may be files, in the order the toolkit's recursive listing gives
// them (each folder's sub-folders first, then its other entries, both in the file system's order;
// hidden names included; a link to a folder is an entry, never followed), without its cost of
// checking each entry by name again.
#include <wx/string.h>

#include <string>
#include <vector>

struct FolderEntry
{
    std::string path;  // full path as the file system has it
    wxString relative; // below the folder, "/" between folders
};

// recursive: sub-folders too. pattern: wildcards the names of entries must match; empty for all.
// Sized once and filled in place: the toolkit's strings are copied, never moved, when a vector grows.
std::vector<FolderEntry> ListFolderFiles(const wxString &folder, bool recursive, const wxString &pattern);
