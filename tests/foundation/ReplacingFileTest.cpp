/*
 * Exercises replacing a file's content as a whole: through one WriteAll call, through a
 * ReplacingFile that is opened, written and committed, and through a Series that writes many files
 * in turn. Each test works in its own TempDir, and the checks look at bytes, permission bits,
 * links and the number of files in a folder. That number is what reveals a working file left
 * behind. A write that fails or is never committed has to leave the old content in place.
 */
#include "foundation/ReplacingFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

namespace {
// Returns the permission bits, including the set-id and sticky bits, or -1 if stat fails, which
// equals no real mode. stat follows links, so for a link this is the mode of its target.
int Mode(const wxString &path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 ? st.st_mode & 07777 : -1;
}

// Counts the files directly in the folder. Hidden names are included so that a dot file left
// behind is counted; without wxDIR_DIRS the search neither counts subfolders nor goes into them.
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
    // The fourth argument overrides the kept permissions: the file goes from 0640 to 0600.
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
        // Half the content is written, but the block ends without Commit, so destroying the object
        // has to drop it.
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
    // Zero, because project.xml is a folder and FilesIn does not look inside it; a working file
    // left beside it would be counted.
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
        // The text names the link, so each round writes something different and cannot pass on the
        // content of the round before.
        const std::string content = "through " + link.utf8_string();
        ASSERT_TRUE(ReplacingFile::WriteAll(link, content.data(), content.size())) << link;
        EXPECT_EQ(TempDir::Read(real), content);
        EXPECT_EQ(Mode(real), 0640);
        struct stat st;
        // lstat looks at the link itself, where Mode follows it to the target.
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

// A series writes each file whole, whatever the spare held before (a longer file, another mode),
// keeps each file's permissions, leaves files of several names and links as WriteAll does, and
// leaves nothing beside the files once it ends.
TEST(ReplacingFileSeries, EveryFileHoldsItsOwnBytesAndTheSpareGoes)
{
    TempDir dir;
    const wxString longer = dir.Write("site/longer.html", std::string(5000, 'L'));
    const wxString readOnly = dir.Write("site/read-only.html", "old");
    const wxString shared = dir.Write("site/shared.html", "shared old");
    const wxString other = dir.File("site/other-name.html");
    const wxString real = dir.Write("site/real.html", "real old");
    const wxString link = dir.File("site/link.html");
    const wxString made = dir.File("site/new.html");
    const wxString elsewhere = dir.Write("elsewhere/page.html", "far");
    ::chmod(readOnly.fn_str(), 0440);
    // Two names for one file. Writing through the first gives that name a new file, so the second
    // keeps the old text; if the old file were reused as the spare, other-name.html would change
    // with it.
    ASSERT_EQ(::link(shared.fn_str(), other.fn_str()), 0);
    ASSERT_EQ(::symlink("real.html", link.fn_str()), 0);
    struct Step
    {
        wxString path;
        std::string bytes;
    };
    // Short content follows long and the modes are mixed: 5 bytes over 5000, then 3000 into a 0440
    // file, and 1 byte over those 3000 at the end. The elsewhere step leaves the folder and the
    // last one comes back to it.
    const std::vector<Step> steps = {
        {longer, "short"},       {readOnly, std::string(3000, 'R')}, {shared, "shared new"}, {link, "through"},
        {made, "made"},          {longer, "again"},                  {elsewhere, "near"},   {readOnly, "r"},
    };
    std::map<wxString, std::string> expected;
    {
        ReplacingFile::Series series;
        for (const Step &step : steps) {
            ASSERT_TRUE(series.Write(std::string(step.path.fn_str()), step.bytes.data(), step.bytes.size()))
                << step.path;
            expected[step.path == link ? real : step.path] = step.bytes;
            // The files written so far are read again after each step, so a later step that
            // disturbs an earlier file is caught at once.
            for (const auto &[path, bytes] : expected)
                EXPECT_EQ(TempDir::Read(path), bytes) << path << " after " << step.path;
        }
    }
    EXPECT_EQ(Mode(readOnly), 0440);
    EXPECT_EQ(TempDir::Read(other), "shared old");
    struct stat st;
    ASSERT_EQ(::lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // Seven names: longer, read-only, shared, other-name, real, link and new; a spare still there
    // would make eight.
    EXPECT_EQ(FilesIn(dir.File("site")), 7u);
    EXPECT_EQ(FilesIn(dir.File("elsewhere")), 1u);
}

TEST(ReplacingFileSeries, AFileThatCannotBeWrittenFailsAndLeavesNothing)
{
    TempDir dir;
    const wxString page = dir.Write("site/page.html", "old");
    const wxString folder = dir.Write("site/folder.html/inside", "kept");
    ReplacingFile::Series series;
    ASSERT_TRUE(series.Write(std::string(page.fn_str()), "new", 3));
    EXPECT_FALSE(series.Write(std::string(dir.File("site/folder.html").fn_str()), "x", 1));
    EXPECT_FALSE(series.Write(std::string(dir.File("missing/page.html").fn_str()), "x", 1));
    EXPECT_EQ(TempDir::Read(folder), "kept");
    EXPECT_EQ(TempDir::Read(page), "new");
    // FilesIn does not enter folder.html, and the series is still alive here, so the two are
    // page.html and one file the series still keeps.
    EXPECT_EQ(FilesIn(dir.File("site")), 2u);
}
}
