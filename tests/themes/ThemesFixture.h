#pragma once
// A themes folder of a test's own, named by the registry of a test's own, and packages written
// into it; the style manager initialised on it and deleted afterwards, with the settings.
#include "themes/StyleManager.h"

#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"
#include "support/TempDir.h"
#include "support/TestZip.h"
#include "support/ThemePackages.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <string>
#include <vector>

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
    void TearDown() override
    {
        delete StyleManager::GetInstance();
        ConfigWLM::DeleteInstance(); // made by the designer notice for its link
    }

    // Writes a package below the themes folder ("Base/Sub/Name.wlt") and answers its path.
    wxString Package(const wxString &relative, const std::vector<TestZipEntry> &entries) const
    {
        return WriteThemePackage(themes, relative, entries);
    }
    wxString Package(const wxString &relative, const std::string &descriptor) const
    {
        return Package(relative, {{"descriptor.xml", descriptor}});
    }

    ConfigFolders folders;
    TempDir themes;
    StyleManager *manager = StyleManager::GetInstance();
};
