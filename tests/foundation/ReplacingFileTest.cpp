#include "foundation/ReplacingFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>

namespace {
int Mode(const wxString &path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 ? st.st_mode & 07777 : -1;
}

size_t FilesIn(const wxString &folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
}

TEST(ReplacingFile, ReplacesKeepingPermissions)
{
    TempDir dir;
    const wxString path = dir.Write("project.xml", "old");
    ::chmod(path.fn_str(), 0640);
    ASSERT_TRUE(ReplacingFile::WriteAll(path, "new", 3));
    EXPECT_EQ(TempDir::Read(path), "new");
    EXPECT_EQ(Mode(path), 0640);
    ASSERT_TRUE(ReplacingFile::WriteAll(path, "newer", 5, 0600));
    EXPECT_EQ(Mode(path), 0600);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(ReplacingFile, UncommittedLeavesTheOriginal)
{
    TempDir dir;
    const wxString path = dir.Write("project.xml", "old");
    {
        ReplacingFile file(path);
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.Write("half", 4));
    }
    EXPECT_EQ(TempDir::Read(path), "old");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(ReplacingFile, FailsInAMissingFolder)
{
    TempDir dir;
    ReplacingFile file(dir.File("missing/x"));
    EXPECT_FALSE(file.IsOpened());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(wxDir::Exists(dir.File("missing")));
}
}
