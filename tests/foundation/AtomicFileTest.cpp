/*
 * Checks how AtomicFile replaces a file: the target keeps its old content until Commit puts the
 * temporary file in its place, and without Commit that file disappears again. Permissions and
 * leftover files are looked up directly in the folder.
 */
#include "foundation/AtomicFile.h"

#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
unsigned Mode(const wxString &path)
{
    // Gives 0 for a file that cannot be examined, which matches none of the expected modes.
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

size_t FileCount(const TempDir &dir)
{
    // Hidden files count too, so a temporary file left behind under a dotted name is found.
    wxArrayString files;
    return wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}
}

TEST(AtomicFile, NewFileTakesTheUmaskReplacedFileKeepsItsMode)
{
    TempDir dir;
    // Under this mask a new file gets 0666 without 027, which is 0640. The old mask is put back
    // before the second half.
    const mode_t mask = ::umask(027);
    {
        AtomicFile file(dir.File("new.txt"));
        ASSERT_TRUE(file.IsOk());
        EXPECT_TRUE(file.Commit());
    }
    ::umask(mask);
    EXPECT_EQ(Mode(dir.File("new.txt")), 0640u);

    const wxString old = dir.Write("old.txt", "old");
    ::chmod(old.fn_str(), 0604);
    AtomicFile file(old);
    ASSERT_TRUE(file.IsOk());
    EXPECT_EQ(TempDir::Read(old), "old");
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(Mode(old), 0604u);
    // Nothing was written before Commit, so the replaced file is empty.
    EXPECT_EQ(TempDir::Read(old), "");
    EXPECT_EQ(FileCount(dir), 2u);
}

TEST(AtomicFile, WithoutCommitNothingChanges)
{
    TempDir dir;
    const wxString old = dir.Write("old.txt", "old");
    {
        AtomicFile file(old);
        ASSERT_TRUE(file.IsOk());
        // Puts content into the temporary file, which lies in the target's own folder, so there is
        // something that could wrongly reach the target.
        dir.Write(wxFileName(file.GetTempPath()).GetFullName(), "new");
    }
    EXPECT_EQ(TempDir::Read(old), "old");
    EXPECT_EQ(FileCount(dir), 1u);
    EXPECT_FALSE(AtomicFile(dir.File("missing/new.txt")).IsOk());
}
