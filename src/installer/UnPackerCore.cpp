/*
 * Decides whether a theme package may be installed and hands its folders to the archive extractor.
 * Unpack runs the checks in a fixed order: themes folder, descriptor, program version, format
 * version, image folder. Extraction comes last, so a package refused by a check has written
 * nothing. The registry readers share ReadValue, which depends on the keys given to SetConfig, so
 * SetConfig comes before Unpack.
 */
#include "installer/UnPackerCore.h"

#include "foundation/DataArchive.h"
#include "foundation/VersionNumber.h"
#include "foundation/ZipExtractor.h"
#include "installer/PackageDescriptor.h"
#include "registry/RegistryFile.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <locale>
#include <sstream>
#include <vector>

namespace {
// Pack and application names become folders: each must be one plain, short name.
bool PlainFolderName(const wxString &name)
{
    constexpr size_t MaxLength = 100;
    // "." and ".." would name an existing level instead of adding a new folder.
    if (name.empty() || name.length() > MaxLength || name == "." || name == "..")
        return false;
    for (const wxUniChar c : name) {
        // A separator would turn one name into several levels: "a/b" is refused, "My Pack" passes.
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

// Sets result only on failure, telling an unreadable or oversized entry (UnpackArchiveInvalid)
// from one that was read but does not parse (UnpackDescriptorInvalid).
bool ReadDescriptor(const wxString &packagePath, PackageDescriptor &descriptor, int &result)
{
    const wxString entry = "descriptor.vtd";
    size_t size = 0;
    // The first call passes no buffer and serves to learn the size, which is checked before memory
    // is allocated for it. Exactly MaxBytes is still accepted.
    if (!ReadArchiveEntry(size, packagePath, entry) || size > PackageDescriptor::MaxBytes) {
        result = UnpackArchiveInvalid;
        return false;
    }
    std::vector<char> bytes(size);
    if (!ReadArchiveEntry(size, packagePath, entry, bytes.data())) {
        result = UnpackArchiveInvalid;
        return false;
    }
    if (!descriptor.Parse(bytes.data(), size)) {
        result = UnpackDescriptorInvalid;
        return false;
    }
    return true;
}
}

void UnPackerCore::SetConfig(const wxString &firstValue, const wxString &themesKey, const wxString &versionKey,
                             const wxString &applicationName)
{
    m_firstValue = firstValue;
    m_themesKey = themesKey;
    m_versionKey = versionKey;
    m_applicationName = applicationName;
}

int UnPackerCore::Unpack(const wxString &packagePath, wxArrayString &packsInstalled, wxArrayString &,
                         wxString &themesFolder, wxString &imageFolder, wxString *systemError,
                         ArchiveRefusal *refusal) const
{
    // Fails only when the key is absent. A key without the "ThemesPath" value leaves themesFolder
    // as the caller passed it; if that is empty, the next check answers UnpackThemesFolderMissing
    // instead.
    if (!ReadThemesPath(themesFolder))
        return UnpackThemesKeyMissing;
    ReadDocumentsFolder(imageFolder);
    if (themesFolder.empty() || !wxFileName::DirExists(themesFolder))
        return UnpackThemesFolderMissing;

    wxFileName package(packagePath);
    package.MakeAbsolute();
    PackageDescriptor descriptor;
    int result = Unpacked;
    if (!ReadDescriptor(package.GetFullPath(), descriptor, result))
        return result;
    // Filled before the version checks, so the list can hold names although the result is an
    // error; only the result tells whether they were installed.
    for (const wxString &pack : descriptor.packs)
        packsInstalled.Add(pack);
    // Tested before the format version: a package that fails both is reported as
    // UnpackProgramVersionRefused.
    if (!CheckApplicationVersion(descriptor.lowestVersion, descriptor.highestVersion))
        return UnpackProgramVersionRefused;
    if (!IsSupportedPackageVersion(PackageVersionNumber(descriptor.packageVersion)))
        return UnpackPackageVersionRefused;

    std::vector<ArchiveFolder> folders;
    // All theme folders go to the same target. Their order matters, because a failed extraction is
    // reported by index into this list.
    for (const wxString &folder : descriptor.themeFolders)
        folders.push_back({folder, themesFolder});
    if (!descriptor.imageFolder.empty()) {
        // Checked before anything is made: the names become folders, the documents folder must be.
        if (imageFolder.empty() || !wxFileName::DirExists(imageFolder) || !PlainFolderName(descriptor.packName)
            || !PlainFolderName(descriptor.appName))
            return UnpackImageFilesFailed;
        // DirName takes the whole string as a directory; otherwise the last part of the path could
        // be taken for a file name.
        wxFileName images = wxFileName::DirName(imageFolder);
        for (const wxString &level : {wxString("Vantorell Software"), wxString("Pixelmoor"),
                                      wxString("Theme Graphics"), descriptor.packName, descriptor.appName})
            images.AppendDir(level);
        images.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        imageFolder = images.GetPath();
        // Added last, so its index equals the number of theme folders. With two theme folders
        // these have indexes 0 and 1 and the image folder has 2.
        folders.push_back({descriptor.imageFolder, imageFolder});
    }
    size_t failed = 0;
    // With two theme folders, a failure at index 2 concerns the image files and one at 0 or 1 the
    // themes. The test for an image folder matters when the package names no folders: index 0 then
    // equals the count 0, yet there are no image files to blame.
    if (!ExtractArchiveFolders(package.GetFullPath(), folders, &failed, systemError, refusal))
        return failed == descriptor.themeFolders.size() && !descriptor.imageFolder.empty() ? UnpackImageFilesFailed
                                                                                          : UnpackArchiveInvalid;
    return descriptor.imageFolder.empty() ? Unpacked : UnpackedWithImageFiles;
}

// Loads the registry anew on each call. The answer is about the key only: the outcome of GetValue
// is not passed on, so callers set value beforehand to what a missing value should mean.
bool UnPackerCore::ReadValue(const wxString &subKey, const wxString &name, wxString &value) const
{
    RegistryFile registry;
    if (!registry.Load() || !registry.KeyExists(MakerKey(subKey)))
        return false;
    registry.GetValue(MakerKey(subKey), name, value);
    return true;
}

bool UnPackerCore::ReadThemesPath(wxString &path) const
{
    return ReadValue(m_themesKey, "ThemesPath", path);
}

bool UnPackerCore::ReadDocumentsFolder(wxString &path)
{
    path = wxStandardPaths::Get().GetDocumentsDir();
    return true;
}

bool UnPackerCore::ReadInstalledVersion(wxString &version) const
{
    return ReadValue(m_versionKey, "Version", version);
}

bool UnPackerCore::CheckApplicationVersion(const wxString &lowest, const wxString &highest) const
{
    wxString installedText;
    if (!ReadInstalledVersion(installedText))
        return false;
    // Sets the third part to 0 on both sides, so that the upper bound includes every build of its
    // release: installed 2.3 build 7 compares as 2.3.0 and lies within 2.1 to 2.3.
    const auto release = [](const wxString &text) {
        const VersionNumber number = VersionToNumber(text);
        return VersionNumber(number.majorPart, number.minorPart, 0);
    };
    const VersionNumber installed = release(installedText);
    return release(lowest) <= installed && installed <= release(highest);
}

bool UnPackerCore::IsSupportedPackageVersion(double version)
{
    // Exact comparison works here because 1.0 has an exact binary form; "1", "1.0" and "1.00" all
    // match. The descriptor's default "0.00" does not, so a package without a format version is
    // refused.
    return version == 1.0;
}

double UnPackerCore::PackageVersionNumber(const wxString &text)
{
    std::istringstream in(text.utf8_string());
    // Keeps "." as the decimal separator whatever the global locale is; with a comma locale "1.5"
    // would stop at 1.
    in.imbue(std::locale::classic());
    double number = 0;
    in >> number;
    // Text that does not start with a number gives 0, which is not a supported version.
    return in.fail() ? 0 : number;
}
