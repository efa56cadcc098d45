#include "publish/FolderFiles.h"

#include "foundation/FolderNames.h"
#include "foundation/ParallelFor.h"

#include <wx/filefn.h>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Fewer entries than this twice over are made on one thread: starting another costs more.
constexpr size_t kEntriesPerThread = 512;

struct Folder
{
    std::string path; // as the file system has it
    wxString prefix;  // what the relative paths of its entries begin with: empty, or ending in "/"
};

struct Found
{
    size_t folder;
    FolderName name;
};

// Reads the folders one after another, which costs little, keeping the entries in the listing's
// order; their texts are made afterwards, on several threads for a large store.
struct Walk
{
    bool recursive;
    std::vector<Folder> folders;
    std::string names;
    std::vector<Found> found;

    void List(size_t at)
    {
        const std::string path = folders[at].path;
        const wxString prefix = folders[at].prefix;
        std::vector<FolderName> entries;
        if (!ReadFolderNames(path, names, entries))
            return; // a folder that cannot be opened is passed over, as the toolkit does
        std::vector<Found> others;
        std::vector<FolderName> subfolders;
        for (const FolderName &entry : entries) {
            bool folder = entry.type == DT_DIR;
            if (entry.type == DT_UNKNOWN) {
                struct stat info;
                folder = lstat((path + "/" + names.substr(entry.at, entry.length)).c_str(), &info) == 0 &&
                         S_ISDIR(info.st_mode);
            }
            if (!folder)
                others.push_back({at, entry});
            else if (recursive)
                subfolders.push_back(entry);
        }
        for (const FolderName &sub : subfolders) {
            const wxString relative = prefix + wxString::FromUTF8(names.data() + sub.at, sub.length);
            folders.push_back({path + "/" + names.substr(sub.at, sub.length), relative.empty() ? relative : relative + "/"});
            List(folders.size() - 1);
        }
        found.insert(found.end(), others.begin(), others.end());
    }
};

} // namespace

std::vector<FolderEntry> ListFolderFiles(const wxString &folder, bool recursive, const wxString &pattern)
{
    Walk walk{recursive, {{std::string(folder.fn_str()), wxString()}}, {}, {}};
    walk.List(0);
    std::vector<FolderEntry> entries(walk.found.size());
    std::vector<char> named(entries.size());
    ParallelFor(entries.size(), kEntriesPerThread, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const Found &found = walk.found[i];
            const char *name = walk.names.data() + found.name.at;
            const size_t length = found.name.length;
            wxString text = wxString::FromUTF8(name, length);
            // A name the program cannot read as text is no file it can publish.
            if (text.empty() || (!pattern.empty() && !wxMatchWild(pattern, text, false)))
                continue;
            const Folder &in = walk.folders[found.folder];
            FolderEntry &entry = entries[i];
            entry.path.reserve(in.path.size() + 1 + length);
            entry.path.append(in.path).append(1, '/').append(name, length);
            if (in.prefix.empty()) {
                entry.relative.swap(text);
            } else {
                entry.relative.reserve(in.prefix.length() + text.length());
                entry.relative.append(in.prefix).append(text);
            }
            named[i] = 1;
        }
    });
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (named[i]) {
            if (kept != i) {
                entries[kept].path.swap(entries[i].path);
                entries[kept].relative.swap(entries[i].relative);
            }
            ++kept;
        }
    entries.resize(kept);
    return entries;
}
