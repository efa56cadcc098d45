#include "publish/CSyncXml.h"

#include "foundation/KryptoXmlDoc.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"

#include <wx/dir.h>

#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
KryptoXmlNode *TextElement(const wxString &name, const wxString &text)
{
    auto *element = new KryptoXmlNode(wxXML_ELEMENT_NODE, name);
    element->AddChild(new KryptoXmlNode(wxXML_TEXT_NODE, wxString(), text));
    return element;
}

KryptoXmlNode *FileElement(const SyncFileEntry &entry)
{
    auto *file = new KryptoXmlNode(wxXML_ELEMENT_NODE, "file");
    file->AddChild(TextElement("filename", entry.filename));
    file->AddChild(TextElement("filesize", wxString::Format("%llu", (unsigned long long)entry.filesize)));
    const wxString when = entry.modification.IsValid() ? entry.modification.Format("%c", wxDateTime::UTC) : wxString();
    file->AddChild(TextElement("modification", when));
    file->AddChild(TextElement("hash", entry.hash));
    return file;
}

SyncFileEntry ReadEntry(const KryptoXmlNode &file)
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
            entry.modification.ParseFormat(text, "%c");
        } else if (field->GetName() == "hash") {
            entry.hash = text;
        }
    }
    return entry;
}

bool ByName(const SyncFileEntry &a, const SyncFileEntry &b)
{
    return a.filename.compare(b.filename) < 0;
}
} // namespace

int CSyncXml::Init()
{
    m_initialised = true;
    m_localFiles.clear();
    m_remoteFiles.clear();
    m_remoteLoaded = false;
    m_localBuilt = false;
    return WL_OK;
}

int CSyncXml::CreateLocalXml(const wxString &folder, const wxString &listPath, const std::set<wxString> &excluded,
                             bool recursive, const wxString &pattern)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling CreateLocalXml");
    m_localBuilt = false;
    m_localFiles.clear();
    wxArrayString found;
    // Names beginning with a dot are ordinary files of the store; links are not followed out of it.
    int flags = wxDIR_FILES | wxDIR_HIDDEN | wxDIR_NO_FOLLOW;
    if (recursive)
        flags |= wxDIR_DIRS;
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &found, pattern, flags);
    const std::vector<wxString> paths(found.begin(), found.end());
    if (CreateXml(folder, paths, excluded, listPath, m_localFiles) < 0)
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
    for (const wxString &full : fullPaths) {
        if (full.length() <= prefix)
            continue;
        SyncFileEntry entry;
        entry.filename = full.substr(prefix);
        entry.filename.Replace("\\", "/");
        if (excluded.count(entry.filename))
            continue;
        struct stat info;
        if (stat(full.utf8_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        entry.filesize = uint64_t(info.st_size);
        entry.modification = wxDateTime(time_t(info.st_mtime));
        GetHash(full, entry.hash);
        list.push_back(std::move(entry));
    }
    if (!WriteXml(listPath, list))
        WL_RETURN(WL_FAILED, "CSyncXml could not write the list file");
    WL_RETURN(WL_OK, "");
}

bool CSyncXml::WriteXml(const wxString &listPath, const SyncFileList &list)
{
    auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
    auto *info = new KryptoXmlNode(wxXML_ELEMENT_NODE, "info");
    info->AddChild(TextElement("hashtype", "1"));
    root->AddChild(info);
    auto *files = new KryptoXmlNode(wxXML_ELEMENT_NODE, "files");
    root->AddChild(files);
    XmlChildAppender appender(files);
    for (const SyncFileEntry &entry : list)
        appender.Append(FileElement(entry));
    KryptoXmlDoc doc;
    doc.SetRoot(root);
    return doc.Save(listPath, 1);
}

int CSyncXml::GetHash(const wxString &path, wxString &hash)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling GetHash");
    hash.clear();
    std::unique_ptr<FILE, int (*)(FILE *)> file(fopen(path.utf8_str(), "rb"), &fclose);
    if (!file)
        WL_RETURN(WL_FAILED, "CSyncXml cannot read the file to hash");
    uLong crc = crc32(0L, Z_NULL, 0);
    unsigned char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file.get())) > 0)
        crc = crc32(crc, buffer, uInt(got));
    if (ferror(file.get()))
        WL_RETURN(WL_FAILED, "CSyncXml cannot read the file to hash");
    hash = wxString::Format("%u", unsigned(crc));
    WL_RETURN(WL_OK, "");
}

int CSyncXml::LoadRemoteXml(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling LoadRemoteXml");
    m_remoteLoaded = false;
    if (LoadXml(path, m_remoteFiles) < 0) {
        m_remoteFiles.clear();
        WL_RETURN(WL_FAILED, "CSyncXml failed when Loading remote xml file");
    }
    m_remoteLoaded = true;
    WL_RETURN(WL_OK, "");
}

int CSyncXml::LoadXml(const wxString &path, SyncFileList &list)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "CSyncXml not initialized when calling LoadXml");
    list.clear();
    KryptoXmlDoc doc;
    if (!doc.Load(path) || !doc.GetRoot())
        WL_RETURN(WL_FAILED, "Failed loading the sync file: The root node is NULL ");
    if (doc.GetRoot()->GetName() != "root")
        WL_RETURN(WL_FAILED, "");
    for (const KryptoXmlNode *part = doc.GetRoot()->GetChildren(); part; part = part->GetNext()) {
        if (part->GetType() != wxXML_ELEMENT_NODE || part->GetName() != "files")
            continue;
        for (const KryptoXmlNode *file = part->GetChildren(); file; file = file->GetNext())
            if (file->GetType() == wxXML_ELEMENT_NODE && file->GetName() == "file")
                list.push_back(ReadEntry(*file));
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
    std::sort(m_localFiles.begin(), m_localFiles.end(), ByName);
    std::sort(m_remoteFiles.begin(), m_remoteFiles.end(), ByName);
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
    if (path.empty() || path.Contains('\\') || path.Contains(wxUniChar(0)))
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const wxString segment = path.substr(start, slash == wxString::npos ? wxString::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == wxString::npos)
            return true;
        start = slash + 1;
    }
}
