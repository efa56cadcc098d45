#pragma once
// The files below a store folder as a listing found them, kept from one listing to the next in the
// same process: the kernel's notes of changes (FolderWatch) tell which entries of each folder may
// have changed since, and only those are looked at again; a folder whose notes were lost, that was
// moved, removed or replaced, or is not watched, is listed whole. A link, or a file with several
// hard links, which could change through a name in another folder, is looked at on every listing;
// the kernel tells a folder nothing of a second name given to one of its files elsewhere, so a file
// of one name when listed that is then linked from outside and changed only through that link is
// not seen until its folder has a note or is listed whole (as in a new process).
// Whatever was kept, the listing is the one a fresh listing gives: the same entries in the same
// order (each folder's sub-folders first, then its other entries, both in the file system's
// order; hidden names included; a link to a folder an entry, never followed). One thread.
#include "foundation/FolderWatch.h"
#include "publish/FileDigests.h"

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class KeptListing
{
public:
    struct Listing
    {
        SyncFileList files;
        // The positions of files in name order (by full path: UTF-8 bytes order as code points).
        std::vector<size_t> byName;
        NewDigests digests;
        // The files' elements of the list file, in the listing's order.
        std::string elements;
    };

    KeptListing();
    ~KeptListing();
    KeptListing(const KeptListing &) = delete;
    KeptListing &operator=(const KeptListing &) = delete;

    // The folder's regular files (sub-folders too when recursive; names matching the wildcard
    // pattern, every name when it is empty) less the excluded relative paths; the digest of a file
    // unchanged since known is taken from there.
    void List(const wxString &folder, bool recursive, const wxString &pattern, const std::set<wxString> &excluded,
              const DigestCache *known, Listing &listing);
    // Keeps nothing: the next listing looks at every file.
    void Forget();
    // How many entries the last listing looked at (those it took from before it did not).
    size_t LastLooks() const { return m_lastLooks; }

private:
    struct Entry;
    struct Folder;
    struct Look;
    // The listing before, its folders by path.
    struct Before
    {
        std::deque<Folder> folders;
        std::unordered_map<std::string, size_t> at;
    };
    // An entry of the folder not looked at yet, its kind from the listing's type or else lstat.
    static Entry Fresh(const std::string &folder, std::string_view name, unsigned char type);
    // Lists the folder after its sub-folders into m_folders, taking from before what stays; its
    // entries to look at go to looks.
    void Visit(const std::string &path, const wxString &prefix, Before &before, std::vector<Look> &looks);

    FolderWatch m_watch;
    // What the kept listing was made for.
    wxString m_root;
    bool m_recursive = false;
    wxString m_pattern;
    std::set<wxString> m_excluded;
    // In the listing's order: each after its sub-folders. Growing moves none: the toolkit's
    // strings would make a vector copy every folder's entries.
    std::deque<Folder> m_folders;
    size_t m_lastLooks = 0;
    // The last listing's name order, and whether this listing may have another one.
    std::vector<size_t> m_byName;
    bool m_reshaped = true;
};
