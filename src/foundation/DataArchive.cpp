#include "foundation/DataArchive.h"

#include "foundation/ReplacingFile.h"
#include "foundation/TraceLog.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <memory>
#include <vector>

namespace {
// Opens an entry through the file system; the archive handler is registered on first use and then
// keeps each archive's directory for the life of the program.
std::unique_ptr<wxFSFile> OpenEntry(const wxString &archivePath, const wxString &entryName)
{
    static const bool handlerAdded = [] {
        wxFileSystem::AddHandler(new wxZipFSHandler);
        return true;
    }();
    (void)handlerAdded;
    wxString entry = entryName;
    entry.Replace("\\", "/");
    const wxString location = wxFileSystem::FileNameToURL(wxFileName(archivePath)) + "#zip:" + entry;
    wxLogNull quiet;
    wxFileSystem fs;
    return std::unique_ptr<wxFSFile>(fs.OpenFile(location, wxFS_READ));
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
    const std::unique_ptr<wxFSFile> file = OpenEntry(archivePath, entryName);
    if (!file)
        return false;
    wxInputStream *in = file->GetStream();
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
    const std::unique_ptr<wxFSFile> file = OpenEntry(archivePath, entryName);
    if (!file)
        return false;
    wxLogNull quiet;
    wxImage decoded;
    if (decoded.LoadFile(*file->GetStream(), type))
        image = decoded;
    return true;
}

int DecompressFileZippedToFile(const wxString &archivePath, const wxString &entryName,
                               const wxString &targetPath)
{
    const std::unique_ptr<wxFSFile> file = OpenEntry(archivePath, entryName);
    const wxFileOffset length = file ? file->GetStream()->GetLength() : wxInvalidOffset;
    if (length == wxInvalidOffset) {
        WL_TRACE_WRITE(TS_ERROR, "DecompressFileZippedToFile -> Failed getting lenght for: " + entryName);
        return WL_FAILED;
    }
    std::vector<char> bytes(length);
    if (!file->GetStream()->ReadAll(bytes.data(), bytes.size())) {
        WL_TRACE_WRITE(TS_ERROR, "DecompressFileZippedToFile -> Failed decompressing: " + entryName);
        return WL_FAILED;
    }
    if (!ReplacingFile::WriteAll(targetPath, bytes.data(), bytes.size())) {
        WL_TRACE_WRITE(TS_ERROR, "DecompressFileZippedToFile -> Failed writing: " + targetPath);
        return WL_FAILED;
    }
    return WL_OK;
}
