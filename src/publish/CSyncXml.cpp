#include "publish/CSyncXml.h"

#include "foundation/KryptoXmlDoc.h"
#include "foundation/RegularFile.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/TabbedLines.h"
#include "foundation/TraceReturn.h"
#include "publish/FileDigests.h"
#include "publish/KeptListing.h"
#include "publish/SyncListReader.h"
#include "publish/SyncListText.h"

#include <wx/dir.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace
{
// The modification times of a list read, by their text: parsing a date costs more than the rest of
// an entry.
using ParsedTimes = std::map<wxString, wxDateTime>;

SyncFileEntry ReadEntry(const KryptoXmlNode &file, ParsedTimes &times)
{
    SyncFileEntry entry;
    for (const KryptoXmlNode *field = file.GetChildren(); field; field = field->GetNext()) {
        if (field->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString text = field->GetNodeContent();
        if (field->GetName() == "filename") {
            entry.filename = text;
        } else if (field->GetName() == "filesize") {
            unsigned long long size = 0;
            entry.filesize = text.ToULongLong(&size) ? size : 0;
        } else if (field->GetName() == "modification") {
            auto known = times.find(text);
            if (known == times.end()) {
                wxDateTime parsed;
                parsed.ParseFormat(text, "%c");
                known = times.emplace(text, parsed).first;
            }
            entry.modification = known->second;
        } else if (field->GetName() == "hash") {
            entry.hash = text;
        }
    }
    return entry;
}

// Moves the texts of an entry without copying them: the toolkit's strings have no move constructor.
void Exchange(SyncFileEntry &a, SyncFileEntry &b)
{
    a.filename.swap(b.filename);
    std::swap(a.filesize, b.filesize);
    std::swap(a.modification, b.modification);
    a.hash.swap(b.hash);
}

bool ByName(const SyncFileEntry &a, const SyncFileEntry &b)
{
    return a.filename.compare(b.filename) < 0;
}
} // namespace

// The digests' file as this object last read or wrote it, by its size and time, with its digests.
struct CSyncXml::KeptDigests
{
    wxString path; // empty: nothing kept
    int64_t size = -1;
    int64_t time = 0;
    DigestCache digests;

    // The file as this object last read or wrote it, whether or not its digests are kept in memory.
    wxString own;
    int64_t ownSize = -1;
    int64_t ownTime = 0;

    // The digests the file holds, parsed only when it is not as this object left it. foreign: it
    // changed since this object last read or wrote it, so holds digests no listing here saw.
    const DigestCache &Recall(const wxString &file, bool &foreign)
    {
        int64_t nowSize = -1, nowTime = 0;
        const bool stamped = RegularFileStamp(file, nowSize, nowTime);
        foreign = !stamped || file != own || nowSize != ownSize || nowTime != ownTime;
        if (stamped && file == path && nowSize == size && nowTime == time)
            return digests;
        // Stamped before it is read: a write in between leaves the file unlike its stamp.
        digests = ReadDigests(file);
        path = stamped ? file : wxString();
        own = path;
        size = ownSize = nowSize;
        time = ownTime = nowTime;
        return digests;
    }

    // Writes the listing's digests into the file and keeps them: those of the files read changed.
    void Store(const wxString &file, const NewDigests &listed)
    {
        path.clear();
        own.clear();
        if (!TabbedLines::Store(file, listed.lines) || !RegularFileStamp(file, ownSize, ownTime))
            return;
        own = file;
        for (const auto &[key, now] : listed.read)
            if (now.hash.empty())
                digests.erase(key);
            else
                digests[key] = now;
        // Files no longer listed leave more kept digests than lines: they go, by the lines' keys.
        if (digests.size() != listed.count) {
            std::unordered_set<std::string_view> keys;
            keys.reserve(listed.count);
            for (size_t at = 0; at < listed.lines.size();) {
                const size_t end = listed.lines.find('\n', at);
                const size_t tab = listed.lines.find('\t', at);
                keys.emplace(listed.lines.data() + at, tab - at);
                at = end + 1;
            }
            for (auto it = digests.begin(); it != digests.end();)
                it = keys.count(it->first) ? std::next(it) : digests.erase(it);
        }
        if (digests.size() == listed.count) {
            path = file;
            size = ownSize;
            time = ownTime;
        }
    }
};

CSyncXml::CSyncXml() : m_kept(std::make_unique<KeptDigests>()) {}

CSyncXml::~CSyncXml() = default;

int CSyncXml::Init()
{
    m_initialised = true;
    GiveBackSentList();
    // A large store's lists take the interface thread a noticeable time to free: a thread of their
    // own takes them, and they end with it.
    if (!m_localFiles.empty() || !m_remoteFiles.empty())
        m_freeing.Take(m_localFiles, m_remoteFiles);
    m_localOrder.clear();
    m_remoteLoaded = false;
    m_localBuilt = false;
    return WL_OK;
}

void CSyncXml::GiveBackSentList()
{
    if (m_remoteIsSent)
        m_sent.swap(m_remoteFiles);
    m_remoteIsSent = false;
}

int CSyncXml::CreateLocalXml(const wxString &folder, const wxString &listPath, const std::set<wxString> &excluded,
                             bool recursive, const wxString &pattern)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling CreateLocalXml");
    m_localBuilt = false;
    m_localFiles.clear();
    m_localOrder.clear();
    // Names beginning with a dot are ordinary files of the store; links are not followed out of it.
    const bool cached = !m_digestCache.empty();
    bool foreign = false;
    const DigestCache *known = cached ? &m_kept->Recall(m_digestCache, foreign) : nullptr;
    KeptListing::Listing listing;
    if (wxDir::Exists(folder)) {
        if (!m_listing)
            m_listing = std::make_unique<KeptListing>();
        // Digests written elsewhere stand in for the files' bytes as the kept listing's do not.
        if (foreign)
            m_listing->Forget();
        m_listing->List(folder, recursive, pattern, excluded, known, listing);
        m_localFiles.swap(listing.files);
        m_localOrder.swap(listing.byName);
    } else if (m_listing) {
        m_listing->Forget();
    }
    // Only a listing that found a change is written down again.
    const NewDigests &digests = listing.digests;
    if (cached && (digests.count != known->size() || !digests.read.empty()))
        m_kept->Store(m_digestCache, digests);
    // The kept listing's elements: only the files looked at again were formatted anew.
    const std::string bytes = SyncListText::Document(listing.elements);
    if (!ReplacingFile::WriteAll(listPath, bytes.data(), bytes.size()))
        WL_RETURN(WL_FAILED, "CsyncFiles::CreateLocalXml falied calling CreatXml ");
    m_localBuilt = true;
    WL_RETURN(WL_OK, "");
}

int CSyncXml::CreateXml(const wxString &folder, const std::vector<wxString> &fullPaths,
                        const std::set<wxString> &excluded, const wxString &listPath, SyncFileList &list)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling CreateXml");
    list.clear();
    list.reserve(fullPaths.size());
    const size_t prefix = folder.length() + 1;
    for (const wxString &full : fullPaths)
        if (full.length() > prefix) {
            wxString relative = full.substr(prefix);
            list.emplace_back();
            if (!LookAtFile(std::string(full.utf8_str()), relative, excluded, list.back()))
                list.pop_back();
        }
    if (!WriteXml(listPath, list))
        WL_RETURN(WL_FAILED, "CSyncXml could not write the list file");
    WL_RETURN(WL_OK, "");
}

bool CSyncXml::WriteXml(const wxString &listPath, const SyncFileList &list)
{
    std::vector<const SyncFileEntry *> entries;
    entries.reserve(list.size());
    for (const SyncFileEntry &entry : list)
        entries.push_back(&entry);
    return WriteEntries(listPath, entries);
}

bool CSyncXml::WriteEntries(const wxString &listPath, const std::vector<const SyncFileEntry *> &list)
{
    // Written straight as bytes: a tree of a large store's list costs more than the rest of a run.
    std::string elements;
    elements.reserve(list.size() * 160);
    SyncListText text;
    for (const SyncFileEntry *entry : list)
        text.AppendFile(elements, *entry);
    const std::string bytes = SyncListText::Document(elements);
    return ReplacingFile::WriteAll(listPath, bytes.data(), bytes.size());
}

int CSyncXml::GetHash(const wxString &path, wxString &hash)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling GetHash");
    if (!HashFile(path.utf8_str(), hash))
        WL_RETURN(WL_FAILED, "CSyncXml cannot read the file to hash");
    WL_RETURN(WL_OK, "");
}

int CSyncXml::LoadRemoteXml(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling LoadRemoteXml");
    m_remoteLoaded = false;
    GiveBackSentList();
    m_remoteFiles.clear();
    std::string bytes;
    wxString error;
    if (!m_sentBytes.empty() && ReadRegularFile(path, bytes, error, kMaxDocumentBytes) && bytes == m_sentBytes) {
        // Lent rather than copied: Init gives it back for the next run.
        m_remoteFiles.swap(m_sent);
        m_remoteIsSent = true;
        m_remoteLoaded = true;
        WL_RETURN(WL_OK, "");
    }
    if (LoadXml(path, m_remoteFiles) < 0) {
        m_remoteFiles.clear();
        WL_RETURN(WL_FAILED, "CSyncXml failed when Loading remote xml file");
    }
    m_remoteLoaded = true;
    WL_RETURN(WL_OK, "");
}

void CSyncXml::ForgetRemote(const std::set<wxString> &paths)
{
    if (paths.empty())
        return;
    if (m_remoteIsSent) {
        // The list sent last stays as it was sent: the server's list becomes a copy.
        SyncFileList copy = m_remoteFiles;
        GiveBackSentList();
        m_remoteFiles = std::move(copy);
    }
    m_remoteFiles.erase(std::remove_if(m_remoteFiles.begin(), m_remoteFiles.end(),
                                       [&paths](const SyncFileEntry &entry) { return paths.count(entry.filename); }),
                        m_remoteFiles.end());
}

void CSyncXml::NoteServerList(const wxString &listPath, SyncFileList list)
{
    wxString error;
    // The list lent to this run's server list, if it was, stays there until Init.
    m_remoteIsSent = false;
    m_sentBytes.clear();
    m_sent.clear();
    if (ReadRegularFile(listPath, m_sentBytes, error, kMaxDocumentBytes))
        m_sent = std::move(list);
    else
        m_sentBytes.clear();
}

int CSyncXml::LoadXml(const wxString &path, SyncFileList &list)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling LoadXml");
    switch (SyncListReader::Load(path, list)) {
    case SyncListReader::Read:
        WL_RETURN(WL_OK, "");
    case SyncListReader::Failed:
        WL_RETURN(WL_FAILED, "Failed loading the sync file");
    case SyncListReader::UnknownEncoding:
        break; // the toolkit's reader has tables of its own for more encodings
    }
    KryptoXmlDoc doc;
    if (!doc.Load(path) || !doc.GetRoot())
        WL_RETURN(WL_FAILED, "Failed loading the sync file: The root node is NULL ");
    if (doc.GetRoot()->GetName() != "root")
        WL_RETURN(WL_FAILED, "");
    for (const KryptoXmlNode *part = doc.GetRoot()->GetChildren(); part; part = part->GetNext()) {
        if (part->GetType() != wxXML_ELEMENT_NODE || part->GetName() != "files")
            continue;
        ParsedTimes times;
        for (const KryptoXmlNode *file = part->GetChildren(); file; file = file->GetNext())
            if (file->GetType() == wxXML_ELEMENT_NODE && file->GetName() == "file")
                list.push_back(ReadEntry(*file, times));
    }
    WL_RETURN(WL_OK, "");
}

int CSyncXml::GetSyncList(std::vector<wxString> &upload, std::vector<wxString> &remove)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling GetSyncList");
    if (!m_localBuilt)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not local listing defined");
    if (!m_remoteLoaded)
        WL_TRACE_WRITE(TS_MESSAGE, "CSyncXml not remote listing. Full upload!!");
    upload.clear();
    remove.clear();
    // One order, code unit by code unit, for the sort and the walk: names differing only in case
    // are different files on the server.
    // The local list takes the order its listing found, without copying its texts; a name whose
    // backslashes became "/" may still leave it out of order. A server's list taken from the one
    // sent last is in order already.
    if (m_localOrder.size() == m_localFiles.size()) {
        SyncFileList sorted(m_localFiles.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            Exchange(sorted[i], m_localFiles[m_localOrder[i]]);
        m_localFiles.swap(sorted);
    }
    m_localOrder.clear();
    for (SyncFileList *list : {&m_localFiles, &m_remoteFiles})
        if (!std::is_sorted(list->begin(), list->end(), ByName))
            std::sort(list->begin(), list->end(), ByName);
    size_t i = 0, j = 0;
    const auto removeRemote = [&](const SyncFileEntry &entry) {
        // A name from the server chooses nothing outside the published folder, and is taken once.
        if (!IsPlainRelativePath(entry.filename)) {
            WL_TRACE_WRITE(TS_WARNING, "CSyncXml skips a server list name that is not a plain relative path");
            return;
        }
        if (remove.empty() || remove.back() != entry.filename)
            remove.push_back(entry.filename);
    };
    while (i < m_localFiles.size() && j < m_remoteFiles.size()) {
        const SyncFileEntry &local = m_localFiles[i];
        const SyncFileEntry &remote = m_remoteFiles[j];
        const int order = local.filename.compare(remote.filename);
        if (order == 0) {
            bool changed = true;
            CompareDataFile(local, remote, changed);
            if (changed)
                upload.push_back(local.filename);
            ++i;
            // A name the server's list repeats is the same file: never a deletion.
            while (j < m_remoteFiles.size() && m_remoteFiles[j].filename == local.filename)
                ++j;
        } else if (order < 0) {
            upload.push_back(local.filename);
            ++i;
        } else {
            removeRemote(remote);
            ++j;
        }
    }
    for (; i < m_localFiles.size(); ++i)
        upload.push_back(m_localFiles[i].filename);
    for (; j < m_remoteFiles.size(); ++j)
        removeRemote(m_remoteFiles[j]);
    WL_RETURN(WL_OK, "");
}

int CSyncXml::CompareDataFile(const SyncFileEntry &local, const SyncFileEntry &remote, bool &changed)
{
    if (!m_initialised)
        return WL_NOT_INITIALISED;
    changed = local.filesize != remote.filesize || local.hash.empty() || local.hash != remote.hash;
    return WL_OK;
}

bool CSyncXml::IsPlainRelativePath(const wxString &path)
{
    // Looked at for every name of a server's list: no copies of its segments.
    const std::wstring &text = path.ToStdWstring();
    if (text.empty() || text.find_first_of(std::wstring(L"\\\0", 2)) != std::wstring::npos)
        return false;
    for (size_t start = 0;;) {
        const size_t slash = text.find(L'/', start);
        const size_t length = (slash == std::wstring::npos ? text.size() : slash) - start;
        if (length == 0 || (length == 1 && text[start] == L'.') ||
            (length == 2 && text[start] == L'.' && text[start + 1] == L'.'))
            return false;
        if (slash == std::wstring::npos)
            return true;
        start = slash + 1;
    }
}
