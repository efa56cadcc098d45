/*
 * Writes zip archives into a temporary folder and reads them back through ArchiveFileStream, which
 * must serve wxZipInputStream as well as a plain file stream does. The main test builds archives
 * of several sizes from made-up entries and compares both streams with each other and with what
 * was packed. The other tests work on the stream itself: its length and position while the file
 * grows, and its answers when there is no file.
 */
#include "foundation/ArchiveFileStream.h"

#include "support/TempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Names and contents follow from the index, so a mixed-up entry is noticed. Entry 10 is "folder
// 3/entry10.txt" with 370 times 'k'. Entry 0 is empty, and from entry 136 on the sizes start again
// from small values (5032 % 5000 = 32).
std::vector<TestZipEntry> Entries(int count)
{
    std::vector<TestZipEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"folder " + std::to_string(i % 7) + "/entry" + std::to_string(i) + ".txt",
                           std::string(size_t(i * 37 % 5000), char('a' + i % 26))});
    return entries;
}

// Every entry of the archive through the stream, as the zip reader finds it in the directory.
std::vector<std::pair<std::string, std::string>> ReadAll(wxInputStream &file)
{
    std::vector<std::pair<std::string, std::string>> read;
    wxZipInputStream zip(file);
    while (wxZipEntry *found = zip.GetNextEntry()) {
        // GetNextEntry hands the entry over to the caller, who has to delete it.
        std::unique_ptr<wxZipEntry> entry(found);
        std::string bytes(size_t(entry->GetSize()), '\0');
        // An empty entry is not read, as there is no first byte to point at, and the count of
        // bytes read must then be 0.
        if (!bytes.empty())
            zip.Read(&bytes[0], bytes.size());
        EXPECT_EQ(zip.LastRead(), bytes.size()) << entry->GetInternalName();
        read.emplace_back(entry->GetInternalName().ToStdString(), bytes);
    }
    // Tells a regular end of the archive from a read that broke off, since GetNextEntry returns
    // null for both.
    EXPECT_EQ(zip.GetLastError(), wxSTREAM_EOF);
    return read;
}
}

class ArchiveFileStreamSizes : public ::testing::TestWithParam<int>
{
};

// Whatever the number and size of the entries, the archive reads as through a plain file stream.
TEST_P(ArchiveFileStreamSizes, ReadsEveryEntryAsAPlainFileStreamDoes)
{
    TempDir dir;
    const std::vector<TestZipEntry> entries = Entries(GetParam());
    const wxString path = dir.Write("store #1.dat", MakeTestZip(entries));

    ArchiveFileStream archive(path);
    ASSERT_TRUE(archive.IsOk());
    wxFFileInputStream plain(path);
    const auto read = ReadAll(archive);
    EXPECT_EQ(read, ReadAll(plain));
    // Stops here on a different count, because the loop below uses one index for both lists.
    ASSERT_EQ(read.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read[i].first, entries[i].name);
        EXPECT_EQ(read[i].second, entries[i].bytes) << entries[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, ArchiveFileStreamSizes, ::testing::Values(0, 1, 2, 60, 600),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::to_string(info.param) + "Entries";
                         });

// The length is the one the file had when opened, and asking for it leaves the position alone.
TEST(ArchiveFileStream, AnswersTheLengthItWasOpenedWith)
{
    TempDir dir;
    const std::string bytes = MakeTestZip(Entries(3));
    const wxString path = dir.Write("archive.zip", bytes);
    ArchiveFileStream archive(path);
    ASSERT_TRUE(archive.IsOk());
    EXPECT_EQ(archive.GetLength(), wxFileOffset(bytes.size()));

    char head[10];
    // Moves the position away from the start, so that a length query that failed to put it back
    // would be noticed.
    ASSERT_EQ(archive.Read(head, sizeof head).LastRead(), sizeof head);
    {
        // Appends 100 bytes through a second handle while the stream stays open. A length asked of
        // the file now would be 100 too high.
        wxFFile grown(path, "ab");
        ASSERT_TRUE(grown.Write(std::string(100, 'x').data(), 100) == 100 && grown.Close());
    }
    EXPECT_EQ(archive.GetLength(), wxFileOffset(bytes.size()));
    EXPECT_EQ(archive.TellI(), wxFileOffset(sizeof head));
    // Reading on must give bytes 10 to 19, which proves the real position and not just the number
    // TellI reports.
    ASSERT_EQ(archive.Read(head, sizeof head).LastRead(), sizeof head);
    EXPECT_EQ(std::string(head, sizeof head), bytes.substr(sizeof head, sizeof head));
}

TEST(ArchiveFileStream, AMissingFileIsNotOk)
{
    TempDir dir;
    // Keeps wxWidgets from reporting the failed open, which is expected here.
    wxLogNull quiet;
    ArchiveFileStream archive(dir.Path() + "/missing.zip");
    EXPECT_FALSE(archive.IsOk());
    EXPECT_EQ(archive.GetLength(), wxInvalidOffset);
}
