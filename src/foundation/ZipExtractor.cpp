#include "foundation/ZipExtractor.h"

#include "foundation/ReplacingFile.h"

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
#include <vector>

namespace {
constexpr int FolderModeLimit = 0755;
constexpr int FileModeLimit = 0644;

using Components = std::vector<wxString>;

Components Split(const wxString &path)
{
    Components parts;
    wxStringTokenizer tokens(path, "/\\", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        parts.push_back(tokens.GetNextToken());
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
        StoredEntry &entry = entries[Read32(record + 42)];
        entry.name.assign(reinterpret_cast<const char *>(record + Header), nameLength);
        entry.system = record[5];
        entry.attributes = Read32(record + 38);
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

// The entry's path components, or false when the entry could reach outside the target folder.
bool SafeComponents(const std::map<wxFileOffset, StoredEntry> &directory, const wxZipEntry &entry,
                    Components &parts)
{
    const auto stored = directory.find(entry.GetOffset());
    if (stored == directory.end() || IsLink(stored->second))
        return false;
    const std::string &name = stored->second.name;
    if (name.empty() || name[0] == '/' || name[0] == '\\' || !Relative(Split(wxString::From8BitData(name.c_str()))))
        return false;
    parts = Split(entry.GetName(wxPATH_UNIX));
    return Relative(parts);
}

wxString Join(Components::const_iterator begin, Components::const_iterator end)
{
    wxString path;
    for (auto it = begin; it != end; ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

bool MakeFolder(const wxString &path, int mode)
{
    return wxFileName::DirExists(path) || wxFileName::Mkdir(path, mode, wxPATH_MKDIR_FULL);
}

bool WriteEntry(wxZipInputStream &zip, wxZipEntry &entry, const wxString &target)
{
    if (!zip.OpenEntry(entry) || !MakeFolder(wxFileName(target).GetPath(), FolderModeLimit))
        return false;
    ReplacingFile file(target);
    char buffer[64 * 1024];
    while (file.IsOpened() && !zip.Eof()) {
        zip.Read(buffer, sizeof buffer);
        if (zip.GetLastError() == wxSTREAM_READ_ERROR || !file.Write(buffer, zip.LastRead()))
            return false;
    }
    return zip.GetLastError() != wxSTREAM_READ_ERROR && file.Commit((entry.GetMode() & FileModeLimit) | 0600);
}

// Chooses an entry by its components and gives the path it is written under, relative to the
// target folder; false skips the entry.
using Selector = std::function<bool(const Components &parts, wxString &relative)>;

// Reads the directory and checks every entry first, so that an unsafe ZIP writes nothing.
bool Extract(const wxString &zipPath, const wxString &targetFolder, const Selector &select,
             bool needEntries)
{
    wxLogNull quiet;
    wxFile raw;
    std::map<wxFileOffset, StoredEntry> directory;
    if (!wxFileName::FileExists(zipPath) || !raw.Open(zipPath) || !ReadCentralDirectory(raw, directory))
        return false;
    wxFFileInputStream in(zipPath);
    wxZipInputStream zip(in);
    if (!in.IsOk() || !zip.IsOk())
        return false;

    struct Planned
    {
        std::unique_ptr<wxZipEntry> entry;
        wxString target;
    };
    std::vector<Planned> plan;
    size_t entries = 0;
    while (wxZipEntry *next = zip.GetNextEntry()) {
        std::unique_ptr<wxZipEntry> entry(next);
        ++entries;
        Components parts;
        if (!SafeComponents(directory, *entry, parts))
            return false;
        wxString relative;
        if (select(parts, relative))
            plan.push_back({std::move(entry), relative.empty() ? targetFolder : targetFolder + "/" + relative});
    }
    if (zip.GetLastError() == wxSTREAM_READ_ERROR || (needEntries && entries == 0))
        return false;

    for (Planned &item : plan) {
        const bool ok = item.entry->IsDir()
                            ? MakeFolder(item.target, (item.entry->GetMode() & FolderModeLimit) | 0700)
                            : WriteEntry(zip, *item.entry, item.target);
        if (!ok)
            return false;
    }
    return true;
}
}

bool UnzipFileToFolder(const wxString &zipPath, const wxString &targetFolder)
{
    return Extract(
        zipPath, targetFolder,
        [](const Components &parts, wxString &relative) {
            relative = Join(parts.begin(), parts.end());
            return true;
        },
        true);
}

bool DecompressArchiveFolder(const wxString &archivePath, const wxString &folderInArchive,
                             const wxString &targetFolder, bool keepFolderPath)
{
    const Components folder = Split(folderInArchive);
    return Extract(
        archivePath, targetFolder,
        [&](const Components &parts, wxString &relative) {
            if (parts.size() < folder.size() || !std::equal(folder.begin(), folder.end(), parts.begin()))
                return false;
            relative = Join(keepFolderPath ? parts.begin() : parts.begin() + folder.size(), parts.end());
            return true;
        },
        false);
}
