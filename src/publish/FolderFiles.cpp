#include "publish/FolderFiles.h"

#include <wx/filefn.h>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

namespace {

void List(const std::string &path, const wxString &relative, bool recursive, const wxString &pattern,
          std::deque<FolderEntry> &found)
{
    std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(path.c_str()), &closedir);
    if (!dir)
        return; // a folder that cannot be opened is passed over, as the toolkit does
    std::vector<std::string> folders, others;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            folder = lstat((path + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        (folder ? folders : others).push_back(name);
    }
    dir.reset();
    const auto below = [&relative](const std::string &name) {
        return relative.empty() ? wxString::FromUTF8(name) : relative + "/" + wxString::FromUTF8(name);
    };
    if (recursive)
        for (const std::string &name : folders)
            List(path + "/" + name, below(name), recursive, pattern, found);
    for (const std::string &name : others) {
        const wxString inside = below(name);
        // A name the program cannot read as text is no file it can publish.
        if (inside.length() <= relative.length() + (relative.empty() ? 0 : 1))
            continue;
        if (pattern.empty() || wxMatchWild(pattern, wxString::FromUTF8(name), false))
            found.push_back({path + "/" + name, inside});
    }
}

} // namespace

std::deque<FolderEntry> ListFolderFiles(const wxString &folder, bool recursive, const wxString &pattern)
{
    std::deque<FolderEntry> found;
    List(std::string(folder.fn_str()), wxString(), recursive, pattern, found);
    return found;
}
