#include "foundation/DataArchive.h"

#include "foundation/ReplacingFile.h"
#include "foundation/TraceLog.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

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

// Opens an entry positioned at its bytes. Every archive's directory is read once and kept (read
// again when the file changes): finding an entry by reading the directory anew for each picture
// took most of the program's start-up.
std::unique_ptr<wxZipInputStream> OpenEntry(const wxString &archivePath, const wxString &entryName)
{
    static std::mutex guard;
    static std::map<wxString, Catalogue> catalogues;
    struct stat info;
    if (::stat(archivePath.fn_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    wxLogNull quiet;
    std::lock_guard<std::mutex> lock(guard);
    Catalogue &catalogue = catalogues[archivePath];
    if (!Same(info, catalogue)) {
        catalogue = Catalogue();
        wxZipInputStream listing(new wxFFileInputStream(archivePath));
        while (wxZipEntry *entry = listing.GetNextEntry())
            catalogue.entries.emplace(entry->GetInternalName().ToStdWstring(), entry);
        catalogue.size = info.st_size;
        catalogue.modified = info.st_mtim;
    }
    wxString name = entryName;
    name.Replace("\\", "/");
    const auto found = catalogue.entries.find(wxZipEntry::GetInternalName(name).ToStdWstring());
    if (found == catalogue.entries.end())
        return nullptr;
    auto in = std::make_unique<wxZipInputStream>(new wxFFileInputStream(archivePath));
    if (!in->OpenEntry(*found->second))
        return nullptr;
    return in;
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
    const std::unique_ptr<wxZipInputStream> in = OpenEntry(archivePath, entryName);
    if (!in)
        return false;
    const wxFileOffset length = in->GetLength();
    if (length == wxInvalidOffset)
        return false;
    if (buffer) {
        if (size < static_cast<size_t>(length) || !in->ReadAll(buffer, length))
            return false;
    }
    size = length;
    return true;
}

bool LoadImageFromArchive(const wxString &archivePath, const wxString &entryName, wxBitmapType type,
                          wxImage &image)
{
    const std::unique_ptr<wxZipInputStream> in = OpenEntry(archivePath, entryName);
    if (!in)
        return false;
    wxLogNull quiet;
    wxImage decoded;
    if (decoded.LoadFile(*in, type))
        image = decoded;
    return true;
}

int DecompressFileZippedToFile(const wxString &archivePath, const wxString &entryName,
                               const wxString &targetPath)
{
    const std::unique_ptr<wxZipInputStream> in = OpenEntry(archivePath, entryName);
    const wxFileOffset length = in ? in->GetLength() : wxInvalidOffset;
    if (length == wxInvalidOffset) {
        WL_TRACE_WRITE(TS_ERROR, "DecompressFileZippedToFile -> Failed getting lenght for: " + entryName);
        return WL_FAILED;
    }
    std::vector<char> bytes(length);
    if (!in->ReadAll(bytes.data(), bytes.size())) {
        WL_TRACE_WRITE(TS_ERROR, "DecompressFileZippedToFile -> Failed decompressing: " + entryName);
        return WL_FAILED;
    }
    if (!ReplacingFile::WriteAll(targetPath, bytes.data(), bytes.size())) {
        WL_TRACE_WRITE(TS_ERROR, "DecompressFileZippedToFile -> Failed writing: " + targetPath);
        return WL_FAILED;
    }
    return WL_OK;
}
