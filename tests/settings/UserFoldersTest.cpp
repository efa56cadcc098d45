#include "settings/UserFolders.h"

#include "support/ConfigFolders.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
int Mode(const wxString &path)
{
    struct stat st {};
    return stat(path.fn_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}
}

TEST(UserFolders, ConfigAndDataFoldersArePrivateAndFollowXdg)
{
    ConfigFolders folders;
    const wxString root = folders.Root().Path();
    // A folder left with wider permissions is narrowed.
    ASSERT_TRUE(wxFileName::Mkdir(root + "/data/Wareloom", 0755, wxPATH_MKDIR_FULL));
    EXPECT_EQ(UserConfigFolder(), root + "/config/Wareloom/");
    EXPECT_EQ(UserDataFolder(), root + "/data/Wareloom/");
    EXPECT_EQ(Mode(root + "/config/Wareloom"), 0700);
    EXPECT_EQ(Mode(root + "/data/Wareloom"), 0700);
}

TEST(UserFolders, RelativeXdgPathFallsBackToHome)
{
    ConfigFolders folders;
    wxString oldHome;
    const bool hadHome = wxGetEnv("HOME", &oldHome);
    wxSetEnv("HOME", folders.Root().Path());
    wxSetEnv("XDG_CONFIG_HOME", "relative/config");
    const wxString folder = UserConfigFolder();
    if (hadHome)
        wxSetEnv("HOME", oldHome);
    EXPECT_EQ(folder, folders.Root().Path() + "/.config/Wareloom/");
}

TEST(UserFolders, UnwritableBaseGivesEmptyFolder)
{
    ConfigFolders folders;
    wxSetEnv("XDG_CONFIG_HOME", "/proc/wareloom-no-such-place");
    EXPECT_EQ(UserConfigFolder(), "");
}

TEST(PrivateTempFolder, PrivateAndRemovedWithItsContent)
{
    wxString path;
    {
        PrivateTempFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(Mode(path), 0700);
        wxFile(folder.File("inner"), wxFile::write).Write("x", 1);
        EXPECT_TRUE(wxFileName::FileExists(path + "/inner"));
    }
    EXPECT_FALSE(wxFileName::DirExists(path));
}
