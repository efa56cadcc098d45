/*
 * Lists a folder in one pass, packing the names into one text without separators and recording
 * where each lies.
 */
#include "foundation/FolderNames.h"

#include <cstring>
#include <dirent.h>

bool ReadFolderNames(const std::string &folder, std::string &names, std::vector<FolderName> &entries)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const size_t length = std::strlen(name);
        // An offset, taken before the append, stays right when names reallocates.
        entries.push_back({names.size(), length, entry->d_type});
        names.append(name, length);
    }
    ::closedir(dir);
    return true;
}
