#pragma once
// Extraction of ZIP files (theme packages, dictionaries, folders of the data archive) into a
// folder. The ZIP files may come from outside, so nothing is written unless every entry is safe:
// an absolute name, a ".." component or a link entry fails the whole extraction before the first
// write. Folders get at most 0755, files at most 0644; each file is written through a temporary
// name and renamed over the one it replaces.
#include <wx/string.h>

// Extracts every entry below the target folder under its inner path. False when the ZIP cannot
// be opened, holds no entry or an unsafe one, or an entry cannot be read or written (the entries
// written before stay).
bool UnzipFileToFolder(const wxString &zipPath, const wxString &targetFolder);

// Extracts the entries below one folder of a ZIP file (whole path components: "theme" holds
// "theme/a.xsl", not "themes/a.xsl"). Without keepFolderPath the folder's own components are
// dropped from the written paths. Failures as for UnzipFileToFolder; a folder without entries
// extracts nothing and gives true.
bool DecompressArchiveFolder(const wxString &archivePath, const wxString &folderInArchive,
                             const wxString &targetFolder, bool keepFolderPath);
