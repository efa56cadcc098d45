#include "foundation/ReplacingFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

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
    // A read-only file too is replaced, and stays read-only.
    for (const int mode : {0400, 0640}) {
        ::chmod(path.fn_str(), mode);
        ASSERT_TRUE(ReplacingFile::WriteAll(path, "new", 3)) << std::oct << mode;
        EXPECT_EQ(TempDir::Read(path), "new");
        EXPECT_EQ(Mode(path), mode);
    }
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

TEST(ReplacingFile, FolderInTheWayFailsAndStays)
{
    TempDir dir;
    const wxString path = dir.Write("project.xml/inside", "kept");
    const wxString folder = dir.File("project.xml");
    EXPECT_FALSE(ReplacingFile::WriteAll(folder, "new", 3));
    EXPECT_TRUE(wxDir::Exists(folder));
    EXPECT_EQ(TempDir::Read(path), "kept");
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}

// A save through a link (absolute, relative, or a chain) replaces the file at its end; the links
// stay links.
TEST(ReplacingFile, LinksAreWrittenThrough)
{
    TempDir dir;
    const wxString real = dir.Write("real/project.xml", "old");
    ::chmod(real.fn_str(), 0640);
    const wxString absolute = dir.File("absolute.xml");
    const wxString relative = dir.File("relative.xml");
    const wxString chain = dir.File("chain.xml");
    ASSERT_EQ(::symlink(real.fn_str(), absolute.fn_str()), 0);
    ASSERT_EQ(::symlink("real/project.xml", relative.fn_str()), 0);
    ASSERT_EQ(::symlink("relative.xml", chain.fn_str()), 0);
    for (const wxString &link : {absolute, relative, chain}) {
        const std::string content = "through " + link.utf8_string();
        ASSERT_TRUE(ReplacingFile::WriteAll(link, content.data(), content.size())) << link;
        EXPECT_EQ(TempDir::Read(real), content);
        EXPECT_EQ(Mode(real), 0640);
        struct stat st;
        ASSERT_EQ(::lstat(link.fn_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
    EXPECT_EQ(FilesIn(dir.File("real")), 1u);
}

TEST(ReplacingFile, LinkToAMissingFileMakesIt)
{
    TempDir dir;
    wxFileName::Mkdir(dir.File("real"));
    const wxString link = dir.File("link.xml");
    ASSERT_EQ(::symlink("real/new.xml", link.fn_str()), 0);
    ASSERT_TRUE(ReplacingFile::WriteAll(link, "new", 3));
    EXPECT_EQ(TempDir::Read(dir.File("real/new.xml")), "new");
    struct stat st;
    ASSERT_EQ(::lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(ReplacingFile, LoopOfLinksFails)
{
    TempDir dir;
    const wxString a = dir.File("a.xml");
    ASSERT_EQ(::symlink("b.xml", a.fn_str()), 0);
    ASSERT_EQ(::symlink("a.xml", dir.File("b.xml").fn_str()), 0);
    EXPECT_FALSE(ReplacingFile::WriteAll(a, "new", 3));
    struct stat st;
    ASSERT_EQ(::lstat(a.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FilesIn(dir.Path()), 2u); // the two links

}
}
