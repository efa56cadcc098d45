#include "settings/UserFolders.h"

#include "support/ConfigFolders.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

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

// Why the settings folder cannot be used, naming it: it cannot be made, or it is there but the
// user cannot write it (a folder of another user's, made here by root for the user "nobody").
TEST(UserFolders, AProblemWithTheSettingsFolderIsNamed)
{
    ConfigFolders folders;
    const wxString root = folders.Root().Path();
    EXPECT_EQ(UserConfigFolderProblem(), "");

    wxFile(root + "/file", wxFile::write).Write("x");
    wxSetEnv("XDG_CONFIG_HOME", root + "/file");
    EXPECT_EQ(UserConfigFolderProblem().utf8_string(), "The folder for the program's settings \"" + root.utf8_string() +
                                                           "/file/Wareloom\" could not be made: Not a directory.");

    ASSERT_EQ(geteuid(), 0u) << "making a folder that the user cannot write needs root";
    const wxString base = root + "/others";
    ASSERT_TRUE(wxFileName::Mkdir(base + "/Wareloom", 0755, wxPATH_MKDIR_FULL));
    ASSERT_EQ(::chmod(root.fn_str(), 0755), 0);
    wxSetEnv("XDG_CONFIG_HOME", base);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As "nobody", whom the folder does not belong to.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const std::string said = dropped ? std::string(UserConfigFolderProblem().utf8_str()) : "no setuid";
        (void)!::write(pipeEnds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(got));
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(said, "The folder for the program's settings \"" + base.utf8_string() +
                        "/Wareloom\" exists but cannot be written: Operation not permitted.");
}
