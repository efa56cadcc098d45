// Folders of an archive extracted into a generated store's tree again and again: whatever changed
// between two runs, to the archive or to what an earlier run left, the run after it leaves what a
// first extraction into a fresh folder leaves.
#include "foundation/ExtractionMemo.h"
#include "foundation/OutputTree.h"
#include "foundation/ZipExtractor.h"

#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace extraction_memo {
// Every entry of the tree seen as settled long ago: what a change leaves must be seen by itself.
time_t Later()
{
    return time(nullptr) + 3600;
}

const std::vector<TestZipEntry> kFirst = {
    {"php/", ""}, {"php/cart.php", "<?php cart"}, {"php/lib/util.php", "<?php util"}, {"js/app.js", "app()"}};
const std::vector<TestZipEntry> kSecond = {
    {"php/", ""}, {"php/cart.php", "<?php CART"}, {"php/lib/util.php", "<?php UTIL"}, {"js/app.js", "APP()"}};

std::map<std::string, std::string> Files(const wxString &folder)
{
    std::map<std::string, std::string> found;
    wxArrayString files;
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString &file : files)
        found[file.Mid(folder.length() + 1).utf8_string()] = TempDir::Read(file);
    return found;
}

ino_t Inode(const wxString &path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 ? st.st_ino : 0;
}

// The file's bytes replaced in place, its modification time put back as it was.
void Rewrite(const wxString &path, const std::string &bytes)
{
    struct stat st;
    ASSERT_EQ(::stat(path.fn_str(), &st), 0);
    const int fd = ::open(path.fn_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

// The file replaced by a rename of another, of these bytes and the file's times.
void Replace(const wxString &path, const std::string &bytes)
{
    struct stat st;
    ASSERT_EQ(::stat(path.fn_str(), &st), 0);
    const wxString next = path + ".next";
    const int fd = ::open(next.fn_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
    ASSERT_EQ(::rename(next.fn_str(), path.fn_str()), 0);
}

struct Place
{
    wxString archive;
    wxString store; // the run's tree
    wxString out;   // the archive's folders' target, inside the store
};

struct ChangeCase
{
    const char *change;
    std::function<void(const Place &)> make;
    bool secondArchive = false;          // the archive now holds kSecond
    bool inTree = true;                  // the next run has a tree over the target
};

const ChangeCase kChanges[] = {
    {"nothing", [](const Place &) {}},
    {"a file rewritten at its size and time", [](const Place &p) { Rewrite(p.out + "/php/cart.php", "<?php CaRt"); }},
    {"a file removed", [](const Place &p) { wxRemoveFile(p.out + "/php/lib/util.php"); }},
    {"a file replaced by a rename", [](const Place &p) { Replace(p.out + "/js/app.js", "APP()"); }},
    {"a file given a second name",
     [](const Place &p) { ASSERT_EQ(::link((p.out + "/js/app.js").fn_str(), (p.store + "/alias.js").fn_str()), 0); }},
    {"a folder removed with its files", [](const Place &p) { wxFileName::Rmdir(p.out + "/php", wxPATH_RMDIR_RECURSIVE); }},
    {"the archive rewritten in place, its time put back",
     [](const Place &p) { Rewrite(p.archive, MakeTestZip(kSecond)); }, true},
    {"the archive replaced by a rename", [](const Place &p) { Replace(p.archive, MakeTestZip(kSecond)); }, true},
    {"no run in progress", [](const Place &) {}, false, false},
};

class ExtractionMemoChange : public ::testing::TestWithParam<ChangeCase>
{
protected:
    void SetUp() override { ExtractionMemo::SetClock(Later); }
    void TearDown() override { ExtractionMemo::SetClock(nullptr); }

    bool Run(const Place &place, bool inTree, bool removeUnmade)
    {
        const std::vector<ArchiveFolder> folders = {{"php", place.out}, {"js", place.out}};
        if (!inTree)
            return DecompressArchiveFolders(place.archive, folders, true);
        OutputTree tree(place.store);
        const bool ok = DecompressArchiveFolders(place.archive, folders, true);
        if (ok && removeUnmade)
            tree.RemoveUnmade({});
        return ok;
    }
};

TEST_P(ExtractionMemoChange, LeavesWhatAFreshExtractionLeaves)
{
    const ChangeCase &c = GetParam();
    const TempDir dir;
    Place place{dir.Write("data.zip", MakeTestZip(kFirst)), dir.File("store"), dir.File("store/site")};
    ASSERT_TRUE(wxFileName::Mkdir(place.store, 0700));
    // Two runs: the second finds the first's files and is the one noted.
    ASSERT_TRUE(Run(place, true, true));
    ASSERT_TRUE(Run(place, true, true));
    const ino_t before = Inode(place.out + "/php/cart.php");

    c.make(place);
    ASSERT_TRUE(Run(place, c.inTree, true));

    const TempDir fresh;
    Place reference{fresh.Write("data.zip", MakeTestZip(c.secondArchive ? kSecond : kFirst)), fresh.File("store"),
                    fresh.File("store/site")};
    ASSERT_TRUE(wxFileName::Mkdir(reference.store, 0700));
    ASSERT_TRUE(Run(reference, true, false));
    std::map<std::string, std::string> made = Files(place.out);
    EXPECT_EQ(made, Files(reference.out));
    EXPECT_TRUE(wxDir::Exists(place.out + "/php")) << "a folder of the archive";
    if (!c.inTree) {
        EXPECT_NE(Inode(place.out + "/php/cart.php"), before) << "written anew outside a run, as always";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ExtractionMemoChange, ::testing::ValuesIn(kChanges),
                         NameFromField<&ChangeCase::change>());
} // namespace extraction_memo
