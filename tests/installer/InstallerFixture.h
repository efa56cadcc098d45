#pragma once
// A user for the installer's tests: configuration, data and home folders in a temporary folder,
// a registry that names an existing themes folder and the installed version 3.9.4296, and theme
// packages made at test time.
#include "support/ConfigFolders.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

// The descriptor of a package with the given text inside "pack".
std::string PackDescriptor(const std::string &inside);
// The pack of the usual package: versions 3.5 to 3.9, format 1.0, the themes "Blue" and
// "Dark Blue" in the archive folders "themes/Blue" and "themes/DarkBlue", and the image files
// in "pxf" for the pack "Autumn" of the application "Pixelmoor".
std::string UsualPack(const std::string &more = "");
// The entries of the usual package besides its descriptor.
std::vector<TestZipEntry> UsualEntries();

// Every file and folder below a folder with its bytes and mode, to compare before and after.
std::map<std::string, std::string> Snapshot(const wxString &folder);

class InstallerFixture : public ::testing::Test
{
protected:
    InstallerFixture();
    ~InstallerFixture() override;

    // Writes the package (descriptor first, then the entries) and answers its path.
    wxString Package(const std::string &descriptor, const std::vector<TestZipEntry> &entries = UsualEntries()) const;
    // Replaces the registry file with these lines.
    void Registry(const std::string &lines) const;

    ConfigFolders folders;
    wxString home;
    wxString themes;     // the themes folder the registry names
    wxString documents;  // the user's documents folder as the toolkit finds it
    wxString imageFolder;  // where the usual package's image files go

private:
    wxString m_oldHome;
    bool m_hadHome;
};
