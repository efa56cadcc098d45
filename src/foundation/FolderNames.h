#pragma once
// The entries of one folder as the file system lists them, "." and ".." left out, their names kept
// one after another in one text: a folder of tens of thousands of pictures would otherwise cost an
// allocation a name.
#include <cstddef>
#include <string>
#include <vector>

struct FolderName
{
    size_t at;          // where the name begins in the names
    size_t length;
    unsigned char type; // the listing's d_type: DT_UNKNOWN where the file system does not tell
};

// Appends the folder's names and entries, in the file system's order; false when it cannot be opened.
bool ReadFolderNames(const std::string &folder, std::string &names, std::vector<FolderName> &entries);
