#pragma once
// Installs one theme package: finds the themes folder and the installed program version in the
// registry, reads the package's descriptor, checks the package against the program and its own
// format, and extracts the theme folders into the themes folder and the image editor's files into
// "<Documents>/Vantorell Software/Pixelmoor/Theme Graphics/<pack>/<application>", all in one pass
// and all or nothing: a package that fails leaves both folders as they were.
#include "foundation/ZipExtractor.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// What Unpack answers.
enum UnpackResult : int
{
    UnpackedWithImageFiles = 1,
    Unpacked = 0,
    UnpackPackageVersionRefused = -24,
    UnpackProgramVersionRefused = -25,
    UnpackDescriptorInvalid = -26,
    UnpackArchiveInvalid = -27,
    UnpackThemesFolderMissing = -28,
    UnpackThemesKeyMissing = -29,
    UnpackImageFilesFailed = -30,
};

class UnPackerCore
{
public:
    // The four values of the installer's configuration: the first is carried, not interpreted;
    // the keys are sub-keys of the maker's registry key; the application name is only carried.
    void SetConfig(const wxString &firstValue, const wxString &themesKey, const wxString &versionKey,
                   const wxString &applicationName);

    // Unpacks the package. One entry per theme is appended to packsInstalled; the themes folder
    // receives "ThemesPath", the image folder the documents folder and, when the package carries
    // image files, the whole image folder (also when the result is an error). otherList is left
    // as it is. When the extraction failed because a file or folder could not be written (a
    // read-only folder, a full disk), systemError receives the system's reason; when the archive
    // was refused as a whole (too large, a name given twice), refusal says why.
    int Unpack(const wxString &packagePath, wxArrayString &packsInstalled, wxArrayString &otherList,
               wxString &themesFolder, wxString &imageFolder, wxString *systemError = nullptr,
               ArchiveRefusal *refusal = nullptr) const;

    // False when the themes key does not exist; a missing value leaves the output as it was.
    bool ReadThemesPath(wxString &path) const;
    // The user's documents folder; always true.
    static bool ReadDocumentsFolder(wxString &path);
    // As ReadThemesPath, with the version key and "Version".
    bool ReadInstalledVersion(wxString &version) const;
    // Whether the installed version lies within the bounds, comparing major and minor versions
    // (a build number is ignored; an absent bound or version counts as 0). False without the
    // version key.
    bool CheckApplicationVersion(const wxString &lowest, const wxString &highest) const;
    static bool IsSupportedPackageVersion(double version);
    // The format version as a number: its leading decimal part, "." as the separator.
    static double PackageVersionNumber(const wxString &text);

private:
    bool ReadValue(const wxString &subKey, const wxString &name, wxString &value) const;

    wxString m_firstValue;
    wxString m_themesKey;
    wxString m_versionKey;
    wxString m_applicationName;
};
