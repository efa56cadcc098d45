#include "foundation/ZipExtractor.h"

#include "foundation/StagedTree.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int FolderModeLimit = 0755;
constexpr int FileModeLimit = 0644;

using Components = std::vector<wxString>;

Components Split(const wxString &path)
{
    Components parts;
    wxStringTokenizer tokens(path, "/\\", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        const wxString part = tokens.GetNextToken();
        if (part != ".")
            parts.push_back(part);
    }
    return parts;
}

// What the central directory stores of an entry. The toolkit strips a leading "/" from the names
// it hands out and reports every entry as a plain file or a folder, which would hide absolute
// names and links; so the directory is read here as well.
struct StoredEntry
{
    std::string name;
    unsigned system = 0;
    uint32_t attributes = 0;
    uint32_t size = 0;  // as declared; the bytes read may not exceed it
};

unsigned Read16(const unsigned char *p)
{
    return p[0] | p[1] << 8;
}

uint32_t Read32(const unsigned char *p)
{
    return Read16(p) | uint32_t(Read16(p + 2)) << 16;
}

bool ReadAt(wxFile &file, wxFileOffset offset, std::vector<unsigned char> &bytes)
{
    return file.Seek(offset) == offset && file.Read(bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

// The entries by the offset of their local header; false for a damaged directory or a ZIP64 one
// (packages and dictionaries are far below its sizes).
bool ReadCentralDirectory(wxFile &zip, std::map<wxFileOffset, StoredEntry> &entries)
{
    constexpr size_t EndRecord = 22;
    const wxFileOffset length = zip.Length();
    if (length < wxFileOffset(EndRecord))
        return false;
    std::vector<unsigned char> tail(std::min<wxFileOffset>(length, EndRecord + 0xFFFF));
    if (!ReadAt(zip, length - tail.size(), tail))
        return false;
    size_t end = tail.size() - EndRecord + 1;
    do {
        if (end-- == 0)
            return false;
    } while (Read32(&tail[end]) != 0x06054b50);
    const unsigned count = Read16(&tail[end + 10]);
    const uint32_t size = Read32(&tail[end + 12]);
    const uint32_t offset = Read32(&tail[end + 16]);
    if (count == 0xFFFF || offset == 0xFFFFFFFF || wxFileOffset(offset) + size > length)
        return false;
    std::vector<unsigned char> directory(size);
    if (!ReadAt(zip, offset, directory))
        return false;
    constexpr size_t Header = 46;
    size_t at = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (at + Header > directory.size() || Read32(&directory[at]) != 0x02014b50)
            return false;
        const unsigned char *record = &directory[at];
        const size_t nameLength = Read16(record + 28);
        const size_t next = at + Header + nameLength + Read16(record + 30) + Read16(record + 32);
        if (next > directory.size())
            return false;
        // Two entries on one header would extract the same bytes twice past the limits.
        const auto added = entries.emplace(Read32(record + 42), StoredEntry());
        if (!added.second)
            return false;
        StoredEntry &entry = added.first->second;
        entry.name.assign(reinterpret_cast<const char *>(record + Header), nameLength);
        entry.system = record[5];
        entry.attributes = Read32(record + 38);
        entry.size = Read32(record + 24);
        at = next;
    }
    return true;
}

bool IsLink(const StoredEntry &entry)
{
    return entry.system == wxZIP_SYSTEM_UNIX && ((entry.attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Neither a drive ("C:") nor a ".." component.
bool Relative(const Components &parts)
{
    return !parts.empty() && parts.front().Find(':') == wxNOT_FOUND
           && std::find(parts.begin(), parts.end(), "..") == parts.end();
}

// False when the entry could reach outside its target folder or the archive is beyond the limits.
bool SafeDirectory(const std::map<wxFileOffset, StoredEntry> &directory)
{
    uint64_t bytes = 0;
    for (const auto &item : directory) {
        const StoredEntry &entry = item.second;
        bytes += entry.size;
        const std::string &name = entry.name;
        if (IsLink(entry) || name.empty() || name[0] == '/' || name[0] == '\\'
            || !Relative(Split(wxString::From8BitData(name.c_str()))))
            return false;
    }
    return directory.size() <= MaxArchiveEntries && bytes <= MaxArchiveBytes;
}

wxString Join(Components::const_iterator begin, Components::const_iterator end)
{
    wxString path;
    for (auto it = begin; it != end; ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}


// One folder of the archive and where its content goes.
struct Rule
{
    Components folder;
    wxString target;
    bool keepFolderPath;
};

// Where an entry of the rule's folder goes; false when it is not the rule's.
bool Select(const Rule &rule, const Components &parts, bool isFolder, wxString &target)
{
    if (parts.size() < rule.folder.size() || !std::equal(rule.folder.begin(), rule.folder.end(), parts.begin()))
        return false;
    const auto first = rule.keepFolderPath ? parts.begin() : parts.begin() + rule.folder.size();
    if (first == parts.end() && !isFolder)
        return false;  // a file named like the folder
    target = first == parts.end() ? rule.target : rule.target + "/" + Join(first, parts.end());
    return true;
}

// Copies the open entry into every staged file; false for a read error, a bad CRC or more bytes
// than the directory declares.
bool CopyEntry(wxZipInputStream &zip, const std::vector<int> &files, uint32_t declared)
{
    char buffer[64 * 1024];
    uint64_t total = 0;
    while (!zip.Eof()) {
        zip.Read(buffer, sizeof buffer);
        const size_t got = zip.LastRead();
        total += got;
        if (zip.GetLastError() == wxSTREAM_READ_ERROR || total > declared)
            return false;
        for (const int fd : files) {
            for (size_t done = 0; done < got;) {
                const ssize_t wrote = ::write(fd, buffer + done, got - done);
                if (wrote <= 0)
                    return false;
                done += wrote;
            }
        }
    }
    return zip.GetLastError() != wxSTREAM_READ_ERROR;
}

// Extracts in one pass, all or nothing. The directory is checked before the first entry is read;
// on failure failed receives the index of the rule at fault, or the rule count when the archive
// itself is.
bool Extract(const wxString &zipPath, const std::vector<Rule> &rules, bool needEntries,
             std::vector<bool> *matched, size_t &failed)
{
    failed = rules.size();
    wxLogNull quiet;
    wxFile raw;
    std::map<wxFileOffset, StoredEntry> directory;
    if (!wxFileName::FileExists(zipPath) || !raw.Open(zipPath) || !ReadCentralDirectory(raw, directory)
        || !SafeDirectory(directory) || (needEntries && directory.empty()))
        return false;
    wxFFileInputStream in(zipPath);
    wxZipInputStream zip(in);
    if (!in.IsOk() || !zip.IsOk())
        return false;

    StagedTree staged;
    while (wxZipEntry *next = zip.GetNextEntry()) {
        const std::unique_ptr<wxZipEntry> entry(next);
        const auto stored = directory.find(entry->GetOffset());
        const Components parts = Split(entry->GetName(wxPATH_UNIX));
        if (stored == directory.end() || !Relative(parts))
            return false;
        std::vector<int> files;
        size_t owner = rules.size();
        bool ok = true;
        for (size_t i = 0; i < rules.size() && ok; ++i) {
            wxString target;
            if (!Select(rules[i], parts, entry->IsDir(), target))
                continue;
            if (matched)
                (*matched)[i] = true;
            if (owner == rules.size())
                owner = i;
            if (entry->IsDir()) {
                ok = staged.AddFolder(target, (entry->GetMode() & FolderModeLimit) | 0700, i);
            } else {
                files.push_back(staged.OpenFile(target, i));
                ok = files.back() >= 0;
            }
        }
        if (ok && !files.empty())
            ok = CopyEntry(zip, files, stored->second.size);  // the entry is open from GetNextEntry
        for (const int fd : files) {
            if (fd >= 0 && !StagedTree::CloseFile(fd, (entry->GetMode() & FileModeLimit) | 0600))
                ok = false;
        }
        if (!ok) {
            failed = owner;
            return false;
        }
    }
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
        return false;
    if (matched) {
        const auto missing = std::find(matched->begin(), matched->end(), false);
        if (missing != matched->end()) {
            failed = missing - matched->begin();
            return false;
        }
    }
    return staged.Commit(&failed);
}
}

bool UnzipFileToFolder(const wxString &zipPath, const wxString &targetFolder)
{
    size_t failed = 0;
    return Extract(zipPath, {{Components(), targetFolder, true}}, true, nullptr, failed);
}

bool DecompressArchiveFolder(const wxString &archivePath, const wxString &folderInArchive,
                             const wxString &targetFolder, bool keepFolderPath)
{
    size_t failed = 0;
    return Extract(archivePath, {{Split(folderInArchive), targetFolder, keepFolderPath}}, false, nullptr, failed);
}

bool ExtractArchiveFolders(const wxString &archivePath, const std::vector<ArchiveFolder> &folders,
                           size_t *failedFolder)
{
    size_t failed = 0;
    std::vector<Rule> rules;
    for (const ArchiveFolder &folder : folders) {
        Components parts = Split(folder.folder);
        if (!Relative(parts)) {
            if (failedFolder)
                *failedFolder = rules.size();
            return false;
        }
        rules.push_back({std::move(parts), folder.target, false});
    }
    std::vector<bool> matched(rules.size(), false);
    if (Extract(archivePath, rules, false, &matched, failed))
        return true;
    if (failedFolder)
        *failedFolder = failed;
    return false;
}
