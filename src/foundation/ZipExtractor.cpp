#include "foundation/ZipExtractor.h"

#include "foundation/ExtractionMemo.h"
#include "foundation/OutputTree.h"
#include "foundation/StagedTree.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <sys/mman.h>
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
    uint64_t size = 0;  // as declared; the bytes read may not exceed it
};

unsigned Read16(const unsigned char *p)
{
    return p[0] | p[1] << 8;
}

uint32_t Read32(const unsigned char *p)
{
    return Read16(p) | uint32_t(Read16(p + 2)) << 16;
}

uint64_t Read64(const unsigned char *p)
{
    return Read32(p) | uint64_t(Read32(p + 4)) << 32;
}

bool ReadAt(wxFile &file, wxFileOffset offset, std::vector<unsigned char> &bytes)
{
    return file.Seek(offset) == offset && file.Read(bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

constexpr uint32_t Zip64Marker = 0xFFFFFFFF;

// Where the directory lies and how many entries it holds, from the end record, or from the ZIP64
// end record that the locator just before it names when the classic fields overflow (more than
// 65,535 entries).
bool FindDirectory(wxFile &zip, uint64_t &count, uint64_t &size, uint64_t &offset)
{
    constexpr size_t EndRecord = 22, Locator = 20, Zip64EndRecord = 56;
    const wxFileOffset length = zip.Length();
    if (length < wxFileOffset(EndRecord))
        return false;
    std::vector<unsigned char> tail(std::min<wxFileOffset>(length, EndRecord + 0xFFFF));
    const wxFileOffset tailStart = length - tail.size();
    if (!ReadAt(zip, tailStart, tail))
        return false;
    size_t end = tail.size() - EndRecord + 1;
    do {
        if (end-- == 0)
            return false;
    } while (Read32(&tail[end]) != 0x06054b50);
    count = Read16(&tail[end + 10]);
    size = Read32(&tail[end + 12]);
    offset = Read32(&tail[end + 16]);
    if (count == 0xFFFF || size == Zip64Marker || offset == Zip64Marker) {
        std::vector<unsigned char> locator(Locator), record(Zip64EndRecord);
        const wxFileOffset endAt = tailStart + end;
        if (endAt < wxFileOffset(Locator) || !ReadAt(zip, endAt - Locator, locator)
            || Read32(&locator[0]) != 0x07064b50 || !ReadAt(zip, Read64(&locator[8]), record)
            || Read32(&record[0]) != 0x06064b50)
            return false;
        count = Read64(&record[32]);
        size = Read64(&record[40]);
        offset = Read64(&record[48]);
    }
    return offset <= uint64_t(length) && size <= uint64_t(length) - offset;
}

// The sizes and offset that a ZIP64 entry keeps in its extra field: each present only when its
// classic field holds the marker, in this order.
bool ReadZip64Extra(const unsigned char *extra, size_t length, uint64_t &size, uint64_t &compressed,
                    uint64_t &offset)
{
    for (size_t at = 0; at + 4 <= length;) {
        const unsigned id = Read16(extra + at), fieldLength = Read16(extra + at + 2);
        if (at + 4 + fieldLength > length)
            return false;
        if (id == 0x0001) {
            const unsigned char *field = extra + at + 4, *fieldEnd = field + fieldLength;
            for (uint64_t *value : {&size, &compressed, &offset}) {
                if (*value != Zip64Marker)
                    continue;
                if (field + 8 > fieldEnd)
                    return false;
                *value = Read64(field);
                field += 8;
            }
            return true;
        }
        at += 4 + fieldLength;
    }
    return size != Zip64Marker && offset != Zip64Marker;
}

// The entries by the offset of their local header; false for a damaged directory.
bool ReadCentralDirectory(wxFile &zip, std::map<wxFileOffset, StoredEntry> &entries)
{
    uint64_t count = 0, size = 0, offset = 0;
    // More entries than the limit are not even listed.
    if (!FindDirectory(zip, count, size, offset) || count > MaxArchiveEntries)
        return false;
    std::vector<unsigned char> directory(size);
    if (!ReadAt(zip, offset, directory))
        return false;
    constexpr size_t Header = 46;
    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        if (at + Header > directory.size() || Read32(&directory[at]) != 0x02014b50)
            return false;
        const unsigned char *record = &directory[at];
        const size_t nameLength = Read16(record + 28), extraLength = Read16(record + 30);
        const size_t next = at + Header + nameLength + extraLength + Read16(record + 32);
        if (next > directory.size())
            return false;
        uint64_t entrySize = Read32(record + 24), compressed = Read32(record + 20), local = Read32(record + 42);
        if (!ReadZip64Extra(record + Header + nameLength, extraLength, entrySize, compressed, local))
            return false;
        // Two entries on one header would extract the same bytes twice past the limits.
        const auto added = entries.emplace(wxFileOffset(local), StoredEntry());
        if (!added.second)
            return false;
        StoredEntry &entry = added.first->second;
        entry.name.assign(reinterpret_cast<const char *>(record + Header), nameLength);
        entry.system = record[5];
        entry.attributes = Read32(record + 38);
        entry.size = entrySize;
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

wxString Join(Components::const_iterator begin, Components::const_iterator end)
{
    wxString path;
    for (auto it = begin; it != end; ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}


// False when the entry could reach outside its target folder, two entries have one name or the
// archive is beyond the limits (refusal then tells which).
bool SafeDirectory(const std::map<wxFileOffset, StoredEntry> &directory, ArchiveRefusal &refusal)
{
    uint64_t bytes = 0;
    std::set<wxString> names;
    for (const auto &item : directory) {
        const StoredEntry &entry = item.second;
        if (entry.size > MaxArchiveBytes) {
            refusal.kind = ArchiveRefusal::tooLarge;
            return false;
        }
        bytes += entry.size;
        const std::string &name = entry.name;
        const Components parts = Split(wxString::From8BitData(name.c_str()));
        if (IsLink(entry) || name.empty() || name[0] == '/' || name[0] == '\\' || !Relative(parts))
            return false;
        const wxString joined = Join(parts.begin(), parts.end());
        if (!names.insert(joined).second) {
            refusal = {ArchiveRefusal::repeatedName, joined};
            return false;
        }
    }
    if (directory.size() > MaxArchiveEntries)
        refusal.kind = ArchiveRefusal::tooManyEntries;
    else if (bytes > MaxArchiveBytes)
        refusal.kind = ArchiveRefusal::tooLarge;
    return refusal.kind == ArchiveRefusal::none;
}

// A file mapped read-only into memory for as long as the object lives; data is null on failure.
struct MappedFile
{
    explicit MappedFile(wxFile &file)
        : size(file.Length())
    {
        void *at = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd(), 0) : MAP_FAILED;
        data = at == MAP_FAILED ? nullptr : at;
    }
    ~MappedFile()
    {
        if (data)
            ::munmap(data, size);
    }
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    size_t size;
    void *data;
};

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

// Writes the bytes into every staged file; false with writeError set for a write that failed.
bool WriteToFiles(const std::vector<int> &files, const char *data, size_t size, int &writeError)
{
    for (const int fd : files) {
        for (size_t done = 0; done < size;) {
            const ssize_t wrote = ::write(fd, data + done, size - done);
            if (wrote <= 0) {
                writeError = wrote == 0 ? ENOSPC : errno;
                return false;
            }
            done += wrote;
        }
    }
    return true;
}

// Hands the open entry's bytes to take piece by piece; false for a read error, a bad CRC, more
// bytes than the directory declares, or a piece that take refuses.
template <typename Take>
bool ReadEntry(wxZipInputStream &zip, uint64_t declared, Take take)
{
    char buffer[64 * 1024];
    uint64_t total = 0;
    while (!zip.Eof()) {
        zip.Read(buffer, sizeof buffer);
        const size_t got = zip.LastRead();
        total += got;
        if (zip.GetLastError() == wxSTREAM_READ_ERROR || total > declared || !take(buffer, got))
            return false;
    }
    return zip.GetLastError() != wxSTREAM_READ_ERROR;
}

// Entries up to this size are read whole when a generated store's file may hold them already.
constexpr uint64_t kComparedInMemory = uint64_t(16) << 20;

// What an extraction left in place: its target files and folders, and whether each file was
// compared with a generated store's file rather than written unseen.
struct Left
{
    std::vector<wxString> files;
    std::vector<wxString> folders;
    bool compared = true;
};

// Extracts in one pass, all or nothing. The directory is checked before the first entry is read;
// on failure failed receives the index of the rule at fault, or the rule count when the archive
// itself is, and systemError the system's error number when a call on a file failed (else 0).
bool Extract(const wxString &zipPath, const std::vector<Rule> &rules, bool needEntries,
             std::vector<bool> *matched, size_t &failed, int &systemError, ArchiveRefusal &refusal,
             Left *left = nullptr)
{
    failed = rules.size();
    systemError = 0;
    wxLogNull quiet;
    wxFile raw;
    std::map<wxFileOffset, StoredEntry> directory;
    if (!wxFileName::FileExists(zipPath) || !raw.Open(zipPath) || !ReadCentralDirectory(raw, directory)
        || !SafeDirectory(directory, refusal) || (needEntries && directory.empty()))
        return false;
    // The zip stream seeks between the directory and each entry: from a mapping of the file that
    // costs no system calls.
    const MappedFile mapped(raw);
    if (!mapped.data)
        return false;
    wxMemoryInputStream in(mapped.data, mapped.size);
    wxZipInputStream zip(in);
    if (!zip.IsOk())
        return false;

    StagedTree staged;
    while (wxZipEntry *next = zip.GetNextEntry()) {
        const std::unique_ptr<wxZipEntry> entry(next);
        const auto stored = directory.find(entry->GetOffset());
        const Components parts = Split(entry->GetName(wxPATH_UNIX));
        if (stored == directory.end() || !Relative(parts))
            return false;
        std::vector<std::pair<wxString, size_t>> targets; // a file's, with their rules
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
            if (!entry->IsDir())
                targets.emplace_back(std::move(target), i);
            else if (!(ok = staged.AddFolder(target, (entry->GetMode() & FolderModeLimit) | 0700, i)))
                systemError = staged.Error();
            else if (left)
                left->folders.push_back(target);
        }
        // A generated store's file that holds the entry's bytes already is left as it is, with no
        // copy staged beside it: nothing in its folder changes. The entry is open from GetNextEntry.
        const uint64_t declared = stored->second.size;
        std::vector<char> bytes;
        const bool whole = ok && declared <= kComparedInMemory &&
                           std::any_of(targets.begin(), targets.end(),
                                       [](const auto &target) { return OutputTree::Covers(target.first); });
        if (whole)
            ok = ReadEntry(zip, declared, [&bytes](const char *piece, size_t size) {
                bytes.insert(bytes.end(), piece, piece + size);
                return true;
            });
        std::vector<int> files;
        for (size_t t = 0; t < targets.size() && ok; ++t) {
            const wxString &target = targets[t].first;
            if (left) {
                left->files.push_back(target);
                left->compared = left->compared && whole && OutputTree::Covers(target);
            }
            if (whole && OutputTree::Covers(target) && OutputTree::Holds(target, bytes.data(), bytes.size())) {
                OutputTree::Made(target);
                continue;
            }
            files.push_back(staged.OpenFile(target, (entry->GetMode() & FileModeLimit) | 0600, targets[t].second));
            if (!(ok = files.back() >= 0))
                systemError = staged.Error();
        }
        if (ok && !files.empty())
            ok = whole ? WriteToFiles(files, bytes.data(), bytes.size(), systemError)
                       : ReadEntry(zip, declared, [&](const char *piece, size_t size) {
                             return WriteToFiles(files, piece, size, systemError);
                         });
        for (const int fd : files) {
            if (fd >= 0 && ::close(fd) != 0) {
                systemError = ok ? errno : systemError;
                ok = false;
            }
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
    if (staged.Commit(&failed))
        return true;
    systemError = staged.Error();
    return false;
}
}

bool UnzipFileToFolder(const wxString &zipPath, const wxString &targetFolder)
{
    size_t failed = 0;
    int systemError = 0;
    ArchiveRefusal refusal;
    return Extract(zipPath, {{Components(), targetFolder, true}}, true, nullptr, failed, systemError, refusal);
}

bool DecompressArchiveFolder(const wxString &archivePath, const wxString &folderInArchive,
                             const wxString &targetFolder, bool keepFolderPath)
{
    return DecompressArchiveFolders(archivePath, {{folderInArchive, targetFolder}}, keepFolderPath);
}

bool DecompressArchiveFolders(const wxString &archivePath, const std::vector<ArchiveFolder> &folders,
                              bool keepFolderPath, size_t *failedFolder)
{
    std::vector<Rule> rules;
    // A generated store's run after one that left every file as the archive holds it takes them.
    std::string key = std::string(archivePath.utf8_str()) + (keepFolderPath ? "\n1" : "\n0");
    for (const ArchiveFolder &folder : folders) {
        rules.push_back({Split(folder.folder), folder.target, keepFolderPath});
        key += "\n" + std::string(folder.folder.utf8_str()) + "\t" + std::string(folder.target.utf8_str());
    }
    if (ExtractionMemo::Take(key, archivePath))
        return true;
    size_t failed = 0;
    int systemError = 0;
    ArchiveRefusal refusal;
    Left left;
    if (Extract(archivePath, rules, false, nullptr, failed, systemError, refusal, &left)) {
        if (left.compared && !left.files.empty())
            ExtractionMemo::Note(key, archivePath, left.files, left.folders);
        return true;
    }
    if (failedFolder)
        *failedFolder = failed;
    return false;
}

bool ExtractArchiveFolders(const wxString &archivePath, const std::vector<ArchiveFolder> &folders,
                           size_t *failedFolder, wxString *systemError, ArchiveRefusal *refusal)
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
    int error = 0;
    ArchiveRefusal why;
    if (Extract(archivePath, rules, false, &matched, failed, error, why))
        return true;
    if (refusal)
        *refusal = why;
    if (failedFolder)
        *failedFolder = failed;
    if (systemError && error != 0)
        *systemError = wxSysErrorMsgStr(error);
    return false;
}
