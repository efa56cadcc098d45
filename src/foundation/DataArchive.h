#pragma once
// The data archive "Wareloom.dat" beside the executable, and single entries of any ZIP file by
// the archive's path and the entry's name. Entry names use "/" between folders; a "\" is taken
// as "/" too.
#include "foundation/ResultCodes.h"

#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>

// The folder of an executable path, with a trailing separator (also for one in the root folder).
wxString ProgramFolderOf(const wxString &executablePath);
// The folder of the running executable, with a trailing separator.
wxString GetProgramFolder();
// GetProgramFolder followed by "Wareloom.dat".
wxString GetDataArchivePath();

// True when the entry exists; size receives its length in bytes. When a buffer is given, size
// must hold its capacity on the way in: the entry's bytes are copied into it, and an entry longer
// than the buffer gives false. A missing entry leaves size and buffer untouched.
bool ReadArchiveEntry(size_t &size, const wxString &archivePath, const wxString &entryName,
                      void *buffer = nullptr);

// True when the entry exists. It is decoded as a picture of the given type; only a successful
// decoding replaces the image.
bool LoadImageFromArchive(const wxString &archivePath, const wxString &entryName, wxBitmapType type,
                          wxImage &image);

// Writes one entry to a file, replacing it through a temporary name in the same folder: 0, or
// WL_FAILED when the entry cannot be read or the file cannot be written.
int DecompressFileZippedToFile(const wxString &archivePath, const wxString &entryName,
                               const wxString &targetPath);
