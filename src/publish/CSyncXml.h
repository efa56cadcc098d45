#pragma once
// The two synchronisation lists of a published store: the one built from the local store folder
// and the one the server kept from the last publication ("sync.xml", fetched as "remoteSync.xml").
// Comparing them gives the files to send and the files to delete, so that only what changed travels.
// Interface thread only.
#include "foundation/FreedAside.h"
#include "publish/SyncFileEntry.h"

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class KeptListing;

class CSyncXml
{
public:
    CSyncXml();
    ~CSyncXml();
    // Empties both lists and makes the object usable; may be called again to start over.
    int Init();
    // Lists the folder's regular files (sub-folders too when recursive; names matching the wildcard
    // pattern, every name when it is empty) less the excluded relative paths, hashing each once, and
    // writes the list to listPath.
    int CreateLocalXml(const wxString &folder, const wxString &listPath, const std::set<wxString> &excluded,
                       bool recursive, const wxString &pattern);
    // Fills list from full paths inside folder, less the excluded relative paths, and writes it.
    int CreateXml(const wxString &folder, const std::vector<wxString> &fullPaths, const std::set<wxString> &excluded,
                  const wxString &listPath, SyncFileList &list);
    // The CRC-32 of the file's bytes as unsigned decimal text; empty (and a failure) when it cannot
    // be read.
    int GetHash(const wxString &path, wxString &hash);
    int LoadRemoteXml(const wxString &path);
    int LoadXml(const wxString &path, SyncFileList &list);
    // The relative paths to send (new or changed) and to delete (only on the server), each sorted.
    // Server names that are not plain relative paths never reach the delete list.
    int GetSyncList(std::vector<wxString> &upload, std::vector<wxString> &remove);
    int CompareDataFile(const SyncFileEntry &local, const SyncFileEntry &remote, bool &changed);
    // Keeps the digests of CreateLocalXml's files in this file (outside the listed folder): a file
    // whose size, time and identity are those of the last listing is not read again. Empty: every
    // file is read. While the file stays as this object last read or wrote it, its digests are
    // taken from memory.
    void UseDigestCache(const wxString &path) { m_digestCache = path; }

    // Writes a list file, replacing the old one only once it is whole.
    static bool WriteXml(const wxString &listPath, const SyncFileList &list);
    // The same of entries held elsewhere, in this order.
    static bool WriteEntries(const wxString &listPath, const std::vector<const SyncFileEntry *> &list);
    // A relative "/" path of real names: no empty, "." or ".." segment, no backslash, NUL or
    // leading "/".
    static bool IsPlainRelativePath(const wxString &path);

    // Notes the list file just sent as what the server holds, with its entries: a fetched list
    // that holds the same bytes next time is taken from them instead of being read again. A
    // large store's list costs a noticeable part of a publication that changed little.
    void NoteServerList(const wxString &listPath, SyncFileList list);

    const SyncFileList &LocalFiles() const { return m_localFiles; }
    // Gives up the local listing, once sent whole as the server's list: no copy of it is made.
    SyncFileList TakeLocalFiles()
    {
        m_localBuilt = false;
        m_localOrder.clear();
        return std::exchange(m_localFiles, {});
    }
    const SyncFileList &RemoteFiles() const { return m_remoteFiles; }
    // Drops the server's entries of these paths: files the server was seen not to hold.
    void ForgetRemote(const std::set<wxString> &paths);
    bool RemoteLoaded() const { return m_remoteLoaded; }

private:
    struct KeptDigests;
    // Hands the last list sent back to m_sent when the server's list was taken from it.
    void GiveBackSentList();

    SyncFileList m_localFiles;
    // The positions of m_localFiles in name order, from the listing; empty once used.
    std::vector<size_t> m_localOrder;
    SyncFileList m_remoteFiles;
    bool m_initialised = false;
    bool m_remoteLoaded = false;
    bool m_localBuilt = false;
    wxString m_digestCache;
    std::unique_ptr<KeptDigests> m_kept;
    // The local listing before, made on the first listing and kept over Init: a listing after it
    // looks again only at what may have changed.
    std::unique_ptr<KeptListing> m_listing;
    // The last list sent, kept over Init; lent to m_remoteFiles while it is the server's list.
    std::string m_sentBytes;
    SyncFileList m_sent;
    bool m_remoteIsSent = false;
    // Frees the lists of the run before.
    FreedAside m_freeing;
};
