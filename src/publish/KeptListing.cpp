#include "publish/KeptListing.h"

#include "foundation/FolderNames.h"
#include "foundation/ParallelFor.h"
#include "publish/SyncListText.h"

#include <wx/filefn.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace
{
// Fewer files than this twice over are looked at on one thread: starting another costs more.
constexpr size_t kFilesPerThread = 256;
} // namespace

struct KeptListing::Entry
{
    std::string name; // as the file system has it
    unsigned char type = DT_UNKNOWN;
    bool folder = false;
    bool link = false;
    // Looked at on the next listing too, whatever the notes say.
    bool again = true;
    bool listed = false; // a file of the list
    SyncFileEntry file;
    std::string digestLine;
    std::string element; // in the list file
};

struct KeptListing::Folder
{
    std::string path; // as the file system has it
    wxString prefix;  // what the relative paths of its entries begin with: empty, or ending in "/"
    std::vector<Entry> entries;
};

// An entry to look at, by its positions in the new listing: its folder's, and its own there.
struct KeptListing::Look
{
    size_t folder;
    size_t entry;
    FileLook look;
    bool listedBefore;
};

KeptListing::KeptListing() = default;

KeptListing::~KeptListing() = default;

void KeptListing::Forget()
{
    m_folders.clear();
    m_byName.clear();
    m_root.clear();
}

KeptListing::Entry KeptListing::Fresh(const std::string &folder, std::string_view name, unsigned char type)
{
    Entry entry;
    entry.name = name;
    entry.type = type;
    entry.folder = type == DT_DIR;
    entry.link = type == DT_LNK;
    if (type == DT_UNKNOWN) {
        struct stat info;
        const bool seen = lstat((folder + "/" + entry.name).c_str(), &info) == 0;
        entry.folder = seen && S_ISDIR(info.st_mode);
        entry.link = !seen || S_ISLNK(info.st_mode);
    }
    return entry;
}

void KeptListing::Visit(const std::string &path, const wxString &prefix, Before &before, std::vector<Look> &looks)
{
    Folder *was = nullptr;
    if (const auto known = before.at.find(path); known != before.at.end())
        was = &before.folders[known->second];
    // Asked before the folder is read: a change after the answer is noted for the next listing.
    std::set<std::string> noted;
    const bool some = m_watch.ChangedNames(path, noted) && was;
    Folder folder{path, prefix, {}};
    if (some && noted.empty()) {
        folder.entries = std::move(was->entries);
    } else {
        std::string names;
        std::vector<FolderName> found;
        // Anything but the names as they were, in their order, may change the list's order.
        m_reshaped = m_reshaped || !some;
        if (!ReadFolderNames(path, names, found)) {
            m_reshaped = true;
            return; // a folder that cannot be opened is passed over, as the toolkit does
        }
        const auto text = [&names](const FolderName &name) { return std::string_view(names.data() + name.at, name.length); };
        // Files written over, in place or by a rename, leave the names as they were: the entries
        // are taken whole, and only those noted are made anew. The toolkit's strings make moving
        // entries one by one cost a copy each.
        if (some && std::equal(found.begin(), found.end(), was->entries.begin(), was->entries.end(),
                               [&text](const FolderName &name, const Entry &entry) {
                                   return entry.type == name.type && entry.name == text(name);
                               })) {
            folder.entries = std::move(was->entries);
            for (Entry &entry : folder.entries)
                if (noted.count(entry.name)) {
                    const bool listed = entry.listed;
                    entry = Fresh(path, entry.name, entry.type);
                    entry.listed = listed;
                }
        } else {
            m_reshaped = true;
            std::unordered_map<std::string_view, Entry *> kept;
            if (some)
                for (Entry &entry : was->entries)
                    kept.emplace(entry.name, &entry);
            folder.entries.reserve(found.size());
            for (const FolderName &name : found) {
                const auto same = some ? kept.find(text(name)) : kept.end();
                if (same != kept.end() && same->second->type == name.type && !noted.count(same->second->name))
                    folder.entries.push_back(std::move(*same->second));
                else
                    folder.entries.push_back(Fresh(path, text(name), name.type));
            }
        }
    }
    if (m_recursive)
        for (const Entry &entry : folder.entries)
            if (entry.folder) {
                const wxString relative = prefix + wxString::FromUTF8(entry.name.data(), entry.name.size());
                Visit(path + "/" + entry.name, relative.empty() ? relative : relative + "/", before, looks);
            }
    m_folders.push_back(std::move(folder));
    const std::vector<Entry> &entries = m_folders.back().entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].folder && entries[i].again)
            looks.push_back({m_folders.size() - 1, i, {}, entries[i].listed});
}

void KeptListing::List(const wxString &folder, bool recursive, const wxString &pattern,
                       const std::set<wxString> &excluded, const DigestCache *known, Listing &listing)
{
    Before before;
    m_reshaped = true;
    if (folder == m_root && recursive == m_recursive && pattern == m_pattern && excluded == m_excluded) {
        before.folders.swap(m_folders);
        for (size_t i = 0; i < before.folders.size(); ++i)
            before.at.emplace(before.folders[i].path, i);
        m_reshaped = before.folders.empty();
    }
    m_folders.clear();
    m_root = folder;
    m_recursive = recursive;
    m_pattern = pattern;
    m_excluded = excluded;
    std::vector<Look> looks;
    Visit(std::string(folder.fn_str()), wxString(), before, looks);
    m_lastLooks = looks.size();

    // The files' stat calls and reads dominate a large store's first listing: several threads.
    ParallelFor(looks.size(), kFilesPerThread, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Look &look = looks[i];
            Folder &in = m_folders[look.folder];
            Entry &entry = in.entries[look.entry];
            entry.listed = false;
            entry.digestLine.clear();
            // A name the program cannot read as text is no file it can publish.
            wxString text = wxString::FromUTF8(entry.name.data(), entry.name.size());
            entry.again = entry.link;
            if (text.empty() || (!pattern.empty() && !wxMatchWild(pattern, text, false)))
                continue;
            wxString relative = in.prefix.empty() ? text : in.prefix + text;
            entry.listed = LookAtFile(in.path + "/" + entry.name, relative, excluded, entry.file, known, &look.look);
            if (!entry.listed)
                continue;
            entry.digestLine = std::move(look.look.line);
            // A file that could not be read is tried again.
            entry.again = entry.link || look.look.severalNames || entry.file.hash.empty();
        }
    });

    // Only the files looked at are formatted again.
    SyncListText text;
    for (const Look &look : looks) {
        Entry &entry = m_folders[look.folder].entries[look.entry];
        entry.element.clear();
        if (entry.listed)
            text.AppendFile(entry.element, entry.file);
    }

    listing.files.clear();
    listing.byName.clear();
    listing.digests = {};
    listing.elements.clear();
    size_t count = 0;
    for (const Folder &in : m_folders)
        count += in.entries.size();
    listing.files.reserve(count);
    for (const Folder &in : m_folders)
        for (const Entry &entry : in.entries)
            if (entry.listed) {
                listing.files.push_back(entry.file);
                listing.elements += entry.element;
                if (!entry.digestLine.empty()) {
                    listing.digests.lines += entry.digestLine;
                    ++listing.digests.count;
                }
            }
    for (Look &look : looks) {
        const bool listed = m_folders[look.folder].entries[look.entry].listed;
        m_reshaped = m_reshaped || listed != look.listedBefore;
        if (listed && look.look.read)
            listing.digests.read.emplace_back(std::move(look.look.key), std::move(look.look.now));
    }
    // The same files in the same places keep their name order.
    if (m_reshaped || m_byName.size() != listing.files.size()) {
        std::vector<std::string> paths;
        paths.reserve(listing.files.size());
        for (const Folder &in : m_folders)
            for (const Entry &entry : in.entries)
                if (entry.listed)
                    paths.push_back(in.path + "/" + entry.name);
        m_byName.resize(paths.size());
        std::iota(m_byName.begin(), m_byName.end(), size_t(0));
        std::sort(m_byName.begin(), m_byName.end(), [&paths](size_t a, size_t b) { return paths[a] < paths[b]; });
    }
    listing.byName = m_byName;
}
