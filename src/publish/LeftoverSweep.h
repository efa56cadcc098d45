#pragma once
// What a publication learns from the server's folders before it compares: the helper files that
// interrupted runs left there (an upload's temporary copy, an old file moved aside during its
// replacement), which are removed, and which of the files the server's list holds in doubt are
// really there. A list entry without a digest is in doubt: a run that stopped may or may not have
// put or removed that file.
#include "publish/SyncFileEntry.h"

#include <set>
#include <vector>

class LeftoverSweep
{
public:
    // The folders to look into: the base folder ("") and those of the entries in doubt, each
    // ending in "/".
    void Begin(const SyncFileList &serverList);
    // Called once every folder has been listed: sorts the helper files into removals and
    // restorations of files the server's list holds.
    void Sort(const SyncFileList &serverList);
    const std::set<wxString> &Folders() const { return m_folders; }
    // A folder's listing (long format) as the server gave it.
    void Listed(const wxString &folder, const wxString &listing);
    // Relative paths of the helper files found, to remove.
    const std::vector<wxString> &Leftovers() const { return m_leftovers; }
    // Relative paths of files absent under their names whose old copy lies aside: it goes back.
    const std::vector<wxString> &Restorations() const { return m_restorations; }
    // The entries in doubt that a listing showed absent: the server does not hold them.
    std::set<wxString> AbsentInDoubt(const SyncFileList &serverList) const;
    // Whether the folder was listed, so exists.
    bool WasListed(const wxString &folder) const { return m_listed.count(folder) != 0; }

    static bool InDoubt(const SyncFileEntry &entry) { return entry.hash.empty(); }
    // The folder part of a relative path, ending in "/" ("" at the top).
    static wxString FolderOf(const wxString &path);

private:
    std::set<wxString> m_folders;
    std::set<wxString> m_listed;
    std::set<wxString> m_present;
    std::vector<wxString> m_leftovers;
    std::vector<wxString> m_restorations;
};
