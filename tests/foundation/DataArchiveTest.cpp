/*
 * Checks how entries are read from a zip archive into memory, into pictures and into files on
 * disk. The fixture writes a small archive to a temporary folder, and the calls take the archive's
 * path and an entry name. ReadArchiveEntry is used in two steps, first without a buffer to learn
 * the size and then with one to get the bytes. Much of the rest shows what must stay as it was
 * when an entry is missing, damaged or too long, or when the target cannot be written.
 */
#include "foundation/DataArchive.h"

#include "foundation/ResultCodes.h"
#include "support/TempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <sys/resource.h>
#include <csignal>

namespace {
std::string PngBytes(int width, int height)
{
    return EncodedPicture(width, height, wxBITMAP_TYPE_PNG);
}

class DataArchive : public ::testing::Test
{
protected:
    // Must stay declared before archive, whose initializer writes into this folder: members are
    // initialised in order of declaration.
    TempDir dir;
    // A folder with a "#" and blanks: the archive path must reach the file system as a file name.
    const wxString archive = dir.Write("data #1/Ware loom.dat",
                                       MakeTestZip({{"ddbb/SharedSettings.vts", "settings template"},
                                                    {"StaticImages/help_16.png", PngBytes(16, 16)},
                                                    {"StaticImages/broken.png", "not a picture"},
                                                    {"empty.txt", ""}}));
};

TEST(ProgramFolder, EndsWithTheSeparator)
{
    // The separator is kept, so a file name can be appended directly, also for a program in the
    // root folder.
    EXPECT_EQ(ProgramFolderOf("/opt/wareloom/bin/Wareloom"), "/opt/wareloom/bin/");
    EXPECT_EQ(ProgramFolderOf("/Wareloom"), "/");
    // The build lays the data archive beside every program, the tests included.
    EXPECT_TRUE(GetDataArchivePath().EndsWith("/Wareloom.dat"));
    EXPECT_TRUE(wxFileName::FileExists(GetDataArchivePath())) << GetDataArchivePath();
}

TEST_F(DataArchive, ReadsAnEntrySizeFirst)
{
    size_t size = 0;
    ASSERT_TRUE(ReadArchiveEntry(size, archive, "ddbb/SharedSettings.vts"));
    ASSERT_EQ(size, 17u);
    std::string bytes(size, '\0');
    // With a buffer, size goes in as its capacity, here the 17 just learned. A backslash in the
    // name finds the same entry as a slash.
    ASSERT_TRUE(ReadArchiveEntry(size, archive, "ddbb\\SharedSettings.vts", bytes.data()));
    EXPECT_EQ(bytes, "settings template");

    size = 4;
    EXPECT_FALSE(ReadArchiveEntry(size, archive, "ddbb/SharedSettings.vts", bytes.data()))
        << "an entry longer than the buffer";
    // An empty entry succeeds with size 0, which sets it apart from a missing one.
    ASSERT_TRUE(ReadArchiveEntry(size, archive, "empty.txt"));
    EXPECT_EQ(size, 0u);
}

// The archive's directory is kept between reads; an archive replaced on disk is read anew.
TEST_F(DataArchive, ReplacedArchiveIsReadAnew)
{
    size_t size = 0;
    ASSERT_TRUE(ReadArchiveEntry(size, archive, "empty.txt"));
    // Same path, new content: the old entry must be gone and the new one found, so a remembered
    // directory may not be trusted blindly.
    dir.Write("data #1/Ware loom.dat", MakeTestZip({{"other.txt", "new entry"}}));
    EXPECT_FALSE(ReadArchiveEntry(size, archive, "empty.txt"));
    std::string bytes(9, '\0');
    size = bytes.size();
    ASSERT_TRUE(ReadArchiveEntry(size, archive, "other.txt", bytes.data()));
    EXPECT_EQ(bytes, "new entry");
}

// One archive stays open between reads: reads that go back and forth between two archives, or
// follow a damaged entry or a refused one, each get their own entry's bytes.
TEST_F(DataArchive, EachReadGetsItsOwnEntryWhateverCameBefore)
{
    const wxString other = dir.Write("other.dat", MakeTestZip({{"a.txt", "other archive"},
                                                              {"bad.txt", std::string(4000, 'x'), 0644, false, -1, true},
                                                              {"b.txt", "after the damage"}}));
    // Tells two failures apart: "(missing)" when the size cannot be had, "(unreadable)" when it
    // can but the bytes cannot. The damaged entry must give the second.
    const auto read = [](const wxString &path, const char *name) {
        size_t size = 0;
        if (!ReadArchiveEntry(size, path, name))
            return std::string("(missing)");
        std::string bytes(size, '\0');
        return ReadArchiveEntry(size, path, name, bytes.data()) ? bytes : std::string("(unreadable)");
    };
    // Repeating the round also puts the first read after the last one of the round before.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(read(archive, "ddbb/SharedSettings.vts"), "settings template");
        EXPECT_EQ(read(other, "a.txt"), "other archive");
        EXPECT_EQ(read(other, "bad.txt"), "(unreadable)");
        EXPECT_EQ(read(other, "b.txt"), "after the damage");
        size_t small = 4;
        char buffer[4];
        // The entry has 13 bytes and the buffer 4, so the read is refused; the next one must still
        // get the whole entry.
        EXPECT_FALSE(ReadArchiveEntry(small, other, "a.txt", buffer));
        EXPECT_EQ(read(other, "a.txt"), "other archive");
        EXPECT_EQ(read(archive, "empty.txt"), "");
        EXPECT_EQ(DecompressFileZippedToFile(other, "bad.txt", dir.File("bad.txt")), WL_FAILED);
        ASSERT_EQ(DecompressFileZippedToFile(archive, "ddbb/SharedSettings.vts", dir.File("copy.vts")), WL_OK);
        EXPECT_EQ(TempDir::Read(dir.File("copy.vts")), "settings template");
    }
}

TEST_F(DataArchive, MissingEntryLeavesSizeAndBuffer)
{
    // An archive without the entry and an archive that does not exist must behave alike.
    for (const wxString &path : {archive, dir.File("none.dat")}) {
        size_t size = 7;
        char buffer[8] = "abcdefg";
        EXPECT_FALSE(ReadArchiveEntry(size, path, "ddbb/Other.vts", buffer));
        EXPECT_EQ(size, 7u);
        EXPECT_STREQ(buffer, "abcdefg");
    }
}

TEST_F(DataArchive, LoadsPictures)
{
    wxImage image;
    ASSERT_TRUE(LoadImageFromArchive(archive, "StaticImages\\help_16.png", wxBITMAP_TYPE_PNG, image));
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(16, 16));
    EXPECT_EQ(image.GetGreen(3, 3), 20);

    // The result tells whether the entry was found, not whether it decoded. The picture loaded
    // before stays in place in both failing cases.
    EXPECT_TRUE(LoadImageFromArchive(archive, "StaticImages/broken.png", wxBITMAP_TYPE_PNG, image))
        << "an entry that exists but does not decode";
    EXPECT_EQ(image.GetSize(), wxSize(16, 16));
    EXPECT_FALSE(LoadImageFromArchive(archive, "StaticImages/none.png", wxBITMAP_TYPE_PNG, image));
    EXPECT_EQ(image.GetSize(), wxSize(16, 16));
}

TEST_F(DataArchive, DecompressesOneEntryToAFile)
{
    const wxString target = dir.Write("SharedSettings.vts", "old");
    ASSERT_EQ(DecompressFileZippedToFile(archive, "ddbb/SharedSettings.vts", target), WL_OK);
    EXPECT_EQ(TempDir::Read(target), "settings template");

    EXPECT_EQ(DecompressFileZippedToFile(archive, "ddbb/none.vts", dir.File("none.vts")), WL_FAILED);
    // A missing entry must not leave an empty target behind.
    EXPECT_FALSE(wxFileName::FileExists(dir.File("none.vts")));
    EXPECT_EQ(DecompressFileZippedToFile(archive, "ddbb/SharedSettings.vts", dir.File("no/such/folder/x")), WL_FAILED)
        << "a target that cannot be created";
}

TEST_F(DataArchive, WriteFailureIsReportedAndKeepsTheOldFile)
{
    const wxString target = dir.Write("SharedSettings.vts", "old");
    // A file size limit makes every write past 8 bytes fail.
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which would end the test program; once ignored, the
    // write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. Eight bytes are fewer
    // than the entry's 17.
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = DecompressFileZippedToFile(archive, "ddbb/SharedSettings.vts", target);
    // The limit and the signal handler apply to the whole process, so both are restored before the
    // checks.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, WL_FAILED);
    EXPECT_EQ(TempDir::Read(target), "old");
    wxArrayString left;
    // The pattern matches the target itself, so a count of 1, hidden files included, means that
    // nothing else was left.
    EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &left, "*SharedSettings*", wxDIR_FILES | wxDIR_HIDDEN), 1u)
        << "no temporary file stays behind";
}
}
