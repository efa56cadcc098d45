#pragma once
// Extraction of ZIP files (theme packages, dictionaries, folders of the data archive) into a
// folder. The ZIP files may come from outside, so nothing is written unless every entry is safe:
// an absolute name, a ".." component or a link entry fails the whole extraction before the first
// write, and so is an archive beyond the limits below (a zip bomb). Folders get at most 0755, files
// at most 0644. An extraction is all or nothing (StagedTree): every entry is read, its CRC and
// length checked and written beside its place before anything moves into place, and a failure
// leaves the target folders as they were.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// An archive with more entries, or whose entries declare more bytes together, is refused; an
// entry that gives more bytes than it declares is damaged.
constexpr size_t MaxArchiveEntries = 200000;
constexpr uint64_t MaxArchiveBytes = uint64_t(1) << 30;

// Extracts every entry below the target folder under its inner path. False when the ZIP cannot
// be opened, holds no entry or an unsafe one, or an entry cannot be read or written.
bool UnzipFileToFolder(const wxString &zipPath, const wxString &targetFolder);

// Extracts the entries below one folder of a ZIP file (whole path components, "/" or "\" between
// them: "theme" holds "theme/a.xsl", not "themes/a.xsl"). Without keepFolderPath the folder's own
// components are dropped from the written paths. Failures as for UnzipFileToFolder; a folder
// without entries extracts nothing and gives true.
bool DecompressArchiveFolder(const wxString &archivePath, const wxString &folderInArchive,
                             const wxString &targetFolder, bool keepFolderPath);

// A folder of an archive and the folder its content goes to.
struct ArchiveFolder
{
    wxString folder;
    wxString target;
};

// As DecompressArchiveFolder for several folders, each into its target, in one pass over the
// archive and all or nothing. On failure failedFolder receives the index of the folder at fault,
// or the number of folders when the archive itself is.
bool DecompressArchiveFolders(const wxString &archivePath, const std::vector<ArchiveFolder> &folders,
                              bool keepFolderPath, size_t *failedFolder = nullptr);

// Why an archive was refused as a whole before anything was read from it, when that is a reason a
// person can be told.
struct ArchiveRefusal
{
    enum Kind { none, tooLarge, tooManyEntries, repeatedName } kind = none;
    wxString name; // the entry named twice
};

// Extracts the content of several folders of a package, each into its target, in one pass over
// the archive and all or nothing. Every folder must hold at least one entry; an empty or "."
// folder, or one with a ".." component or a drive, is refused. On failure failedFolder receives
// the index of the folder at fault, or the number of folders when the archive itself is (it cannot
// be read, holds an unsafe entry or is beyond the limits); systemError receives the system's reason
// when a file or folder could not be read or written (a read-only folder, a full disk), else
// stays empty; refusal receives why the archive as a whole was refused. Two entries of one name
// refuse the archive: which of them counts would be a guess.
bool ExtractArchiveFolders(const wxString &archivePath, const std::vector<ArchiveFolder> &folders,
                           size_t *failedFolder = nullptr, wxString *systemError = nullptr,
                           ArchiveRefusal *refusal = nullptr);
