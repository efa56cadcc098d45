#include "foundation/DataArchive.h"

#include "foundation/ArchiveFileStream.h"
#include "foundation/ReplacingFile.h"
#include "foundation/TraceLog.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// The entries of one archive as its central directory lists them, the first of a repeated name
// kept, with the file's size and time when they were read.
struct Catalogue
{
    off_t size = -1;
    struct timespec modified = {};
    std::unordered_map<std::wstring, std::unique_ptr<wxZipEntry>> entries;
};

bool Same(const struct stat &info, const Catalogue &catalogue)
{
    return info.st_size == catalogue.size && info.st_mtim.tv_sec == catalogue.modified.tv_sec &&
           info.st_mtim.tv_nsec == catalogue.modified.tv_nsec;
}

// The archive last read from, kept open: opening the file and finding the end of its directory
// anew for each picture was a good part of the program's start-up.
struct OpenArchive
{
    wxString path;
    std::unique_ptr<ArchiveFileStream> file;
    std::unique_ptr<wxZipInputStream> zip;

    wxZipInputStream &Open(const wxString &archivePath)
    {
        if (!zip || path != archivePath) {
            Close();
            file = std::make_unique<ArchiveFileStream>(archivePath);
            zip = std::make_unique<wxZipInputStream>(*file);
            path = archivePath;
        }
        return *zip;
    }

    void Close()
    {
        zip.reset();
        file.reset();
        path.clear();
    }
};

// Hands one entry, opened, and its length to read; false for a missing entry or when read says
// so. Every archive's directory is read once and kept (read again when the file changes): reading
// the directory anew for each picture took most of the program's start-up.
bool ReadEntry(const wxString &archivePath, const wxString &entryName,
               const std::function<bool(wxInputStream &in, size_t length)> &read)
{
    static std::mutex guard;
    static std::map<wxString, Catalogue> catalogues;
    static OpenArchive open;
    struct stat info;
    if (::stat(archivePath.fn_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    wxLogNull quiet;
    std::lock_guard<std::mutex> lock(guard);
    Catalogue &catalogue = catalogues[archivePath];
    if (!Same(info, catalogue)) {
        open.Close();
        catalogue = Catalogue();
        wxZipInputStream &listing = open.Open(archivePath);
        while (wxZipEntry *entry = listing.GetNextEntry())
            catalogue.entries.emplace(entry->GetInternalName().ToStdWstring(), entry);
        catalogue.size = info.st_size;
        catalogue.modified = info.st_mtim;
    }
    wxString name = entryName;
    name.Replace("\\", "/");
    const auto found = catalogue.entries.find(wxZipEntry::GetInternalName(name).ToStdWstring());
    if (found == catalogue.entries.end())
        return false;
    wxZipInputStream &in = open.Open(archivePath);
    const bool opened = in.OpenEntry(*found->second);
    const wxFileOffset length = opened ? in.GetLength() : wxInvalidOffset;
    const bool done = length != wxInvalidOffset && read(in, size_t(length));
    // A damaged entry may leave the stream in error: the next entry is read from the file anew.
    if (done)
        in.CloseEntry();
    else
        open.Close();
    return done;
}
}

wxString ProgramFolderOf(const wxString &executablePath)
{
    return wxFileName(executablePath).GetPathWithSep();
}

wxString GetProgramFolder()
{
    return ProgramFolderOf(wxStandardPaths::Get().GetExecutablePath());
}

wxString GetDataArchivePath()
{
    return GetProgramFolder() + "Wareloom.dat";
}

bool ReadArchiveEntry(size_t &size, const wxString &archivePath, const wxString &entryName, void *buffer)
{
    return ReadEntry(archivePath, entryName, [&](wxInputStream &in, size_t length) {
        if (buffer && (size < length || !in.ReadAll(buffer, length)))
            return false;
        size = length;
        return true;
    });
}

bool LoadImageFromArchive(const wxString &archivePath, const wxString &entryName, wxBitmapType type,
                          wxImage &image)
{
    return ReadEntry(archivePath, entryName, [&](wxInputStream &in, size_t) {
        wxLogNull quiet;
        wxImage decoded;
        if (decoded.LoadFile(in, type))
            image = decoded;
        return true;
    });
}

int DecompressFileZippedToFile(const wxString &archivePath, const wxString &entryName,
                               const wxString &targetPath)
{
    std::vector<char> bytes;
    bool found = false;
    const bool read = ReadEntry(archivePath, entryName, [&](wxInputStream &in, size_t length) {
        found = true;
        bytes.resize(length);
        return in.ReadAll(bytes.data(), bytes.size());
    });
    if (!read) {
        WL_TRACE_WRITE(TS_ERROR, found ? "DecompressFileZippedToFile -> Failed decompressing: " + entryName
                                       : "DecompressFileZippedToFile -> Failed getting lenght for: " + entryName);
        return WL_FAILED;
    }
    if (!ReplacingFile::WriteAll(targetPath, bytes.data(), bytes.size())) {
        WL_TRACE_WRITE(TS_ERROR, "DecompressFileZippedToFile -> Failed writing: " + targetPath);
        return WL_FAILED;
    }
    return WL_OK;
}
