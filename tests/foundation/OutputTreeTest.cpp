// A generation run's kept folder tree: files whose bytes are already there stay untouched, files
// outside the tree are written as before, and what the run did not make goes at its end.
#include "foundation/FolderWatch.h"
#include "foundation/OutputTree.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ZipExtractor.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// A replacement staged while the old file still exists gets another inode number, so comparing
// numbers shows whether the file was swapped. A file rewritten in place would keep its number.
// lstat looks at a link itself, not at its target, and 0 stands for a missing file.
ino_t Identity(const wxString &path)
{
    struct stat st;
    return ::lstat(path.fn_str(), &st) == 0 ? st.st_ino : 0;
}

// The files below the folder, hidden ones too.
size_t FilesIn(const wxString &folder)
{
    // Hidden files are counted so that a staged copy left behind would show up in the total.
    wxArrayString found;
    return wxDir::GetAllFiles(folder, &found, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
}

void WriteZip(const wxString &path, const std::string &page)
{
    wxFileOutputStream file(path);
    // The zip stream writes through the file stream, so it is declared after it and destroyed
    // before it.
    wxZipOutputStream zip(file);
    zip.PutNextEntry("php/page.php");
    zip.Write(page.data(), page.size());
    zip.Close();
}

// Each way a run writes a file, by the bytes it writes.
struct Writer
{
    const char *name;
    // A plain function pointer, so the lambdas below capture nothing and get the test's folder
    // passed in for their scratch files.
    bool (*write)(const TempDir &dir, const wxString &target, const std::string &bytes);
};

const Writer kWriters[] = {
    {"WriteAll",
     [](const TempDir &, const wxString &target, const std::string &bytes) {
         return ReplacingFile::WriteAll(target, bytes.data(), bytes.size());
     }},
    {"Commit",
     [](const TempDir &, const wxString &target, const std::string &bytes) {
         ReplacingFile file(target);
         return file.Write(bytes.data(), bytes.size()) && file.Commit();
     }},
    {"CopyFile",
     [](const TempDir &dir, const wxString &target, const std::string &bytes) {
         // The source file lies in the temporary folder itself, outside "out", so it does not
         // disturb the file count there.
         return ReplacingFile::CopyFile(dir.Write("source", bytes), target);
     }},
    {"Unzip",
     [](const TempDir &dir, const wxString &target, const std::string &bytes) {
         const wxString zip = dir.File("archive.zip");
         WriteZip(zip, bytes);
         // The entry php/page.php lands as page.php in the target's folder, so this way only works
         // for a target of that name.
         return DecompressArchiveFolder(zip, "php", wxFileName(target).GetPath(), false);
     }},
};

class OutputTreeWriters : public ::testing::TestWithParam<Writer>
{
};

TEST_P(OutputTreeWriters, TheSameBytesLeaveTheFileAsItWasAndOtherBytesReplaceIt)
{
    TempDir dir;
    const wxString out = dir.File("out");
    ASSERT_TRUE(wxFileName::Mkdir(out + "/php", 0700, wxPATH_MKDIR_FULL));
    const wxString page = out + "/php/page.php";
    ASSERT_TRUE(GetParam().write(dir, page, "first"));
    const ino_t first = Identity(page);
    {
        // The writers are not told of the tree: while this object exists, they find it themselves.
        // The first write above ran without one.
        OutputTree tree(out);
        ASSERT_TRUE(GetParam().write(dir, page, "first"));
        EXPECT_EQ(Identity(page), first);
        ASSERT_TRUE(GetParam().write(dir, page, "second"));
        EXPECT_NE(Identity(page), first);
        EXPECT_EQ(TempDir::Read(page), "second");
        tree.RemoveUnmade({});
    }
    // Made by the run, so kept; nothing else was left beside it.
    EXPECT_EQ(TempDir::Read(page), "second");
    EXPECT_EQ(FilesIn(out), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, OutputTreeWriters, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer> &info) { return std::string(info.param.name); });

// An archive's entry whose file holds its bytes already leaves its folder untouched, no copy
// staged beside it even for a moment: a later run finds nothing changed there.
TEST(OutputTree, AnArchiveEntryWithTheSameBytesChangesNothingInItsFolder)
{
    TempDir dir;
    const wxString out = dir.File("out"), zip = dir.File("archive.zip");
    WriteZip(zip, "first");
    ASSERT_TRUE(DecompressArchiveFolder(zip, "php", out + "/php", false));
    FolderWatch watch;
    // The first look answers false. The look after the run has to answer true, so even a file
    // created and removed again in the folder would fail the test.
    ASSERT_FALSE(watch.Quiet(out + "/php"));
    {
        OutputTree tree(out);
        ASSERT_TRUE(DecompressArchiveFolder(zip, "php", out + "/php", false));
        // The entry's file was not rewritten, yet it counts as made by the run; otherwise it would
        // be removed here.
        tree.RemoveUnmade({});
    }
    EXPECT_TRUE(watch.Quiet(out + "/php"));
    EXPECT_EQ(TempDir::Read(out + "/php/page.php"), "first");
    // Other bytes still replace it.
    WriteZip(zip, "second");
    {
        OutputTree tree(out);
        ASSERT_TRUE(DecompressArchiveFolder(zip, "php", out + "/php", false));
        tree.RemoveUnmade({});
    }
    EXPECT_EQ(TempDir::Read(out + "/php/page.php"), "second");
    EXPECT_EQ(FilesIn(out), 1u);
}

TEST(OutputTree, FilesOutsideTheTreeAreWrittenAsBefore)
{
    TempDir dir;
    const wxString project = dir.Write("project.xml", "same");
    const ino_t before = Identity(project);
    OutputTree tree(dir.File("out"));
    // The project file lies beside "out", not below it, so the same bytes still give a new file
    // with another inode number.
    EXPECT_FALSE(OutputTree::Covers(project));
    ASSERT_TRUE(ReplacingFile::WriteAll(project, "same", 4));
    EXPECT_NE(Identity(project), before);
}

TEST(OutputTree, WhatTheRunDidNotMakeGoesWithTheFoldersItLeavesEmpty)
{
    TempDir dir;
    const wxString out = dir.File("out");
    ASSERT_TRUE(wxFileName::Mkdir(out + "/old/deeper", 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(out + "/images", 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(out + "/made", 0700, wxPATH_MKDIR_FULL));
    dir.Write("out/old/deeper/page.html", "stale");
    dir.Write("out/.hidden", "stale");
    dir.Write("out/images/gone.png", "stale");
    const wxString outside = dir.File("outside");
    ASSERT_TRUE(wxFileName::Mkdir(outside, 0700));
    dir.Write("outside/keep.txt", "keep");
    // The link leads out of the tree. The link itself has to go, but its target must not be
    // followed and emptied.
    ASSERT_EQ(::symlink(outside.fn_str(), (out + "/link").fn_str()), 0);
    {
        OutputTree tree(out);
        ASSERT_TRUE(ReplacingFile::WriteAll(out + "/made/index.html", "new", 3));
        // A folder named here stays even when it ends up empty, but what the run did not make
        // inside it is removed all the same.
        tree.RemoveUnmade({out + "/images"});
    }
    // wxFILE_EXISTS_ANY matches files, folders and links alike, so one check serves all four.
    for (const char *gone : {"/old", "/.hidden", "/images/gone.png", "/link"})
        EXPECT_FALSE(wxFileName::Exists(out + gone, wxFILE_EXISTS_ANY)) << gone;
    EXPECT_TRUE(wxFileName::DirExists(out + "/images"));
    EXPECT_EQ(TempDir::Read(out + "/made/index.html"), "new");
    EXPECT_EQ(TempDir::Read(outside + "/keep.txt"), "keep");
}

// A large folder is looked at in parts on several threads: what each part removed counts towards
// whether the folder is left empty.
TEST(OutputTree, LargeFoldersKeepWhatWasMadeAndLoseTheRest)
{
    TempDir dir;
    const wxString out = dir.File("out");
    for (const char *folder : {"/images/made", "/images/stale", "/images/kept", "/gone"})
        ASSERT_TRUE(wxFileName::Mkdir(out + folder, 0700, wxPATH_MKDIR_FULL));
    // Folders are listed too: "images/kept" stays empty because it is named to RemoveUnmade, while
    // "images/stale" and "gone" must vanish.
    std::set<std::string> expected = {"images", "images/made", "images/made/page.html", "images/kept"};
    {
        OutputTree tree(out);
        for (int i = 0; i < 1500; ++i) {
            const std::string name = "picture" + std::to_string(i) + ".png";
            dir.Write("out/images/" + name, "x");
            dir.Write("out/gone/" + name, "x");
            if (i % 3 == 0) {
                // Writing through dir.Write does not mark a file as made, so this call does. One
                // picture in three is marked: 500 of the 1500 in images stay and none in gone.
                OutputTree::Made(out + "/images/" + name);
                expected.insert("images/" + name);
            }
        }
        OutputTree::Made(dir.Write("out/images/made/page.html", "x"));
        dir.Write("out/images/stale/page.html", "x");
        // This link points to a picture that stays, but was not made itself and must go. The one
        // in gone would keep that folder from becoming empty if it were missed.
        ASSERT_EQ(::symlink("picture0.png", (out + "/images/link.png").fn_str()), 0);
        ASSERT_EQ(::symlink("../images/picture0.png", (out + "/gone/link.png").fn_str()), 0);
        tree.RemoveUnmade({out + "/images/kept"});
    }
    const std::filesystem::path root(out.fn_str().data());
    std::set<std::string> left;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
        left.insert(entry.path().lexically_relative(root).string());
    // Comparing whole sets finds both a file wrongly kept and one wrongly removed.
    EXPECT_EQ(left, expected);
}

} // namespace
