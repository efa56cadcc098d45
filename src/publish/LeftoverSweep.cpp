/*
 * Works out from FTP listings which helper files remain on the server and which listed files are
 * missing. Begin resets the state and picks the folders to list, Listed takes in each listing, and
 * Sort splits the helpers into restorations and leftovers. AbsentInDoubt belongs after Sort, which
 * marks restorable files as present.
 */
#include "publish/LeftoverSweep.h"

#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerMsg.h"

#include <algorithm>

wxString LeftoverSweep::FolderOf(const wxString &path)
{
    // "a/b.txt" gives "a/" and "b.txt" gives an empty text, so folder plus name always rebuilds
    // the path.
    const size_t slash = path.rfind('/');
    return slash == wxString::npos ? wxString() : path.substr(0, slash + 1);
}

void LeftoverSweep::Begin(const SyncFileList &serverList)
{
    // The top folder is included even when no entry is in doubt.
    m_folders = {wxString()};
    m_listed.clear();
    m_present.clear();
    m_leftovers.clear();
    m_restorations.clear();
    for (const SyncFileEntry &entry : serverList)
        if (InDoubt(entry))
            m_folders.insert(FolderOf(entry.filename));
}

void LeftoverSweep::Listed(const wxString &folder, const wxString &listing)
{
    std::vector<ListingEntry> entries;
    FolderHelper::GetInstance()->parseFtp(listing, entries, true);
    m_listed.insert(folder);
    for (const ListingEntry &entry : entries) {
        const wxString name = FolderHelper::OwnName(entry);
        m_present.insert(folder + name);
        if (!entry.isFolder && (name.StartsWith(TEMP_NAME_PREFIX) || name.StartsWith(BACKUP_NAME_PREFIX)))
            m_leftovers.push_back(folder + name);
    }
}

void LeftoverSweep::Sort(const SyncFileList &serverList)
{
    // Swapped out because the loop below refills m_leftovers with what cannot be restored.
    std::vector<wxString> helpers;
    helpers.swap(m_leftovers);
    const size_t prefix = wxString(BACKUP_NAME_PREFIX).length();
    // The server's names are gathered only when a file was moved aside: almost no run finds one.
    std::set<wxString> serverNames;
    if (std::any_of(helpers.begin(), helpers.end(),
                    [](const wxString &path) { return path.AfterLast('/').StartsWith(BACKUP_NAME_PREFIX); }))
        for (const SyncFileEntry &entry : serverList)
            serverNames.insert(entry.filename);
    for (const wxString &path : helpers) {
        const wxString folder = FolderOf(path);
        const wxString name = path.substr(folder.length());
        // Only a name the server's list knows: a backup's name may have been shortened.
        const wxString real = folder + name.substr(prefix);
        if (name.StartsWith(BACKUP_NAME_PREFIX) && !m_present.count(real) && serverNames.count(real)) {
            m_restorations.push_back(real);
            // A second backup of the same file then stays a leftover, and AbsentInDoubt does not
            // report the file as missing.
            m_present.insert(real);
        } else {
            m_leftovers.push_back(path);
        }
    }
}

std::set<wxString> LeftoverSweep::AbsentInDoubt(const SyncFileList &serverList) const
{
    std::set<wxString> absent;
    // A folder that was never listed proves nothing, so its entries are not called absent.
    for (const SyncFileEntry &entry : serverList)
        if (InDoubt(entry) && m_listed.count(FolderOf(entry.filename)) && !m_present.count(entry.filename))
            absent.insert(entry.filename);
    return absent;
}
