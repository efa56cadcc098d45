/*
 * Checks how StyleManager::Init settles the themes folder: by its return code, by the questions
 * put to the user and by the path stored afterwards. The two tests that expect a question first
 * store a path to a folder that isn't there and script the answers before calling Init.
 * StoredThemesPath reads the setting back through a RegistryFile of its own, so the tests see what
 * was saved and not what the manager remembers.
 */
#include "themes/StyleManager.h"

#include "foundation/DataArchive.h"
#include "registry/RegistryFile.h"
#include "support/ConfigFolders.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>

namespace {
const wxString ThemesKey = MakerKey(WareloomThemesSubKey);

wxString StoredThemesPath()
{
    RegistryFile registry;
    wxString path;
    registry.Load();
    registry.GetValue(ThemesKey, "ThemesPath", path);
    return path;
}

class ThemesFolder : public ::testing::Test
{
protected:
    // Each test needs a manager that has not been through Init yet, so the shared one goes here,
    // while folders still exists.
    void TearDown() override { delete StyleManager::GetInstance(); }
    // Declared before manager, so the folders are set up by the time GetInstance is first called.
    ConfigFolders folders;
    StyleManager *manager = StyleManager::GetInstance();
};
}

TEST_F(ThemesFolder, WithoutASettingTheProgramsOwnFolderIsMadeAndStored)
{
    ScriptedPrompt prompt; // nothing may be asked
    ASSERT_EQ(manager->Init(), 0);
    const wxString expected = folders.DataFolder() + "Themes";
    EXPECT_EQ(StoredThemesPath(), expected);
    struct stat made;
    ASSERT_EQ(::stat(expected.fn_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    wxString path;
    EXPECT_EQ(manager->GetThemesPath(path), 0);
    EXPECT_EQ(path, expected);
}

TEST_F(ThemesFolder, AMissingFolderIsAskedForUntilOneExists)
{
    TempDir chosen;
    ASSERT_TRUE(StoreRegistryValue(ThemesKey, "ThemesPath", chosen.File("gone")));
    ScriptedPrompt prompt({UserPrompt::Ok, UserPrompt::Ok});
    prompt.PushFolder(chosen.File("still gone"));
    // Only the second choice exists, so the pair of questions comes twice.
    prompt.PushFolder(chosen.Path());
    ASSERT_EQ(manager->Init(), 0);
    EXPECT_EQ(StoredThemesPath(), chosen.Path());
    EXPECT_EQ(prompt.asked,
              (std::vector<wxString>{"Themes folder doesn't exist,\nplease select your themes path.",
                                     "Choose themes directory.",
                                     "Themes folder doesn't exist,\nplease select your themes path.",
                                     "Choose themes directory."}));
}

TEST_F(ThemesFolder, ACancelledChooserFailsInitialisation)
{
    ASSERT_TRUE(StoreRegistryValue(ThemesKey, "ThemesPath", folders.Root().File("gone")));
    ScriptedPrompt prompt({UserPrompt::Ok});
    // An empty path stands for a cancelled chooser.
    prompt.PushFolder("");
    EXPECT_EQ(manager->Init(), -14999);
    EXPECT_EQ(manager->GetLastError(), "Could not get the path for the themes.");
    EXPECT_EQ(StoredThemesPath(), folders.Root().File("gone"));
}
