#pragma once
// A themes folder of a test's own, named by the registry of a test's own, and packages written
// into it; the style manager initialised on it and deleted afterwards.
#include "themes/StyleManager.h"

#include "registry/RegistryFile.h"
#include "support/ConfigFolders.h"
#include "support/TempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <string>
#include <vector>

// A descriptor made for a version and layout format, with more elements inside "basestyle".
inline std::string Descriptor(const std::string &version, const std::string &layout,
                              const std::string &baseStyle = "", const std::string &rootName = "root")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootName + "><application><name>Wareloom</name><version>"
           + version + "</version><styler><layoutstyleformatversion>" + layout
           + "</layoutstyleformatversion></styler></application><basestyle>" + baseStyle + "</basestyle></" + rootName
           + ">";
}

// Runs a program (argv[0] looked up on PATH) and answers its exit code; -1 when it cannot start.
inline int RunProgram(const std::vector<wxString> &args)
{
    std::vector<const wchar_t *> argv;
    for (const wxString &a : args)
        argv.push_back(a.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NODISABLE);
}

class ThemesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wxFileName::Mkdir(themes.Path() + "/Pro Themes - 1024px", 0700));
        ASSERT_TRUE(StoreRegistryValue(MakerKey(WareloomThemesSubKey), "ThemesPath", themes.Path()));
        ASSERT_EQ(manager->Init(), 0);
    }
    void TearDown() override { delete StyleManager::GetInstance(); }

    // Writes a package below the themes folder ("Base/Sub/Name.wlt") and answers its path.
    wxString Package(const wxString &relative, const std::vector<TestZipEntry> &entries) const
    {
        wxFileName::Mkdir(wxFileName(themes.File(relative)).GetPath(), 0700, wxPATH_MKDIR_FULL);
        return themes.Write(relative, MakeTestZip(entries));
    }
    wxString Package(const wxString &relative, const std::string &descriptor) const
    {
        return Package(relative, {{"descriptor.xml", descriptor}});
    }

    ConfigFolders folders;
    TempDir themes;
    StyleManager *manager = StyleManager::GetInstance();
};
