// A folder is quiet only while nothing in it changed since it was last asked about: every kind
// of change to an entry, to the folder itself or to what its path names makes it not quiet once.
#include "foundation/FolderWatch.h"

#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>

namespace {

std::string Bytes(const wxString &path)
{
    return path.utf8_string();
}

// A folder "shop/pictures" holding one picture, as a store's pictures lie.
class FolderWatchTest : public ::testing::Test
{
protected:
    FolderWatchTest()
    {
        dir.Write("shop/pictures/cup.jpg", "cup");
        dir.Write("shop/other.jpg", "other");
    }

    wxString Folder() const { return dir.File("shop/pictures"); }

    TempDir dir;
    FolderWatch watch;
};

TEST_F(FolderWatchTest, AFolderIsQuietFromTheSecondQuestionWhileNothingChanges)
{
    EXPECT_FALSE(watch.Quiet(Folder())) << "nothing is known of a folder asked about first";
    EXPECT_TRUE(watch.Quiet(Folder()));
    // Reading is no change.
    EXPECT_EQ(TempDir::Read(dir.File("shop/pictures/cup.jpg")), "cup");
    EXPECT_TRUE(watch.Quiet(Folder()));
    // A change elsewhere is none of this folder's.
    dir.Write("shop/other.txt", "x");
    EXPECT_TRUE(watch.Quiet(Folder()));
}

TEST_F(FolderWatchTest, WhatIsNoFolderIsNeverQuiet)
{
    for (const wxString &path : {dir.File("shop/pictures/cup.jpg"), dir.File("missing"), wxString()}) {
        EXPECT_FALSE(watch.Quiet(path)) << path;
        EXPECT_FALSE(watch.Quiet(path)) << path;
    }
}

struct Change
{
    const char *name;
    // Changes something of the folder; the temporary folder's path is given.
    std::function<void(const wxString &)> make;
};

class FolderWatchChange : public FolderWatchTest, public ::testing::WithParamInterface<Change>
{
};

TEST_P(FolderWatchChange, MakesTheFolderNotQuietOnce)
{
    ASSERT_FALSE(watch.Quiet(Folder()));
    ASSERT_TRUE(watch.Quiet(Folder()));
    GetParam().make(dir.Path());
    EXPECT_FALSE(watch.Quiet(Folder()));
    // Watched afresh: quiet again from then on.
    EXPECT_TRUE(watch.Quiet(Folder()));
}

const Change kChanges[] = {
    // An editor that saves over the file: the folder's own time stays as it was.
    {"FileWrittenInPlace",
     [](const wxString &root) {
         const int fd = ::open(Bytes(root + "/shop/pictures/cup.jpg").c_str(), O_WRONLY | O_TRUNC);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "mug", 3), 3);
         ::close(fd);
     }},
    {"FileAppendedTo",
     [](const wxString &root) {
         const int fd = ::open(Bytes(root + "/shop/pictures/cup.jpg").c_str(), O_WRONLY | O_APPEND);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "!", 1), 1);
         ::close(fd);
     }},
    {"FileTimeSet",
     [](const wxString &root) {
         const struct timespec times[2] = {{1, 0}, {1, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, Bytes(root + "/shop/pictures/cup.jpg").c_str(), times, 0), 0);
     }},
    {"FileModeChanged",
     [](const wxString &root) { ASSERT_EQ(::chmod(Bytes(root + "/shop/pictures/cup.jpg").c_str(), 0600), 0); }},
    {"FileMade",
     [](const wxString &root) {
         const int fd = ::open(Bytes(root + "/shop/pictures/new.jpg").c_str(), O_WRONLY | O_CREAT, 0644);
         ASSERT_GE(fd, 0);
         ::close(fd);
     }},
    {"FileRemoved",
     [](const wxString &root) { ASSERT_EQ(::unlink(Bytes(root + "/shop/pictures/cup.jpg").c_str()), 0); }},
    {"FileRenamedWithin",
     [](const wxString &root) {
         ASSERT_EQ(::rename(Bytes(root + "/shop/pictures/cup.jpg").c_str(),
                            Bytes(root + "/shop/pictures/mug.jpg").c_str()),
                   0);
     }},
    {"FileMovedIn",
     [](const wxString &root) {
         ASSERT_EQ(::rename(Bytes(root + "/shop/other.jpg").c_str(), Bytes(root + "/shop/pictures/cup.jpg").c_str()),
                   0);
     }},
    {"FileMovedOut",
     [](const wxString &root) {
         ASSERT_EQ(::rename(Bytes(root + "/shop/pictures/cup.jpg").c_str(), Bytes(root + "/shop/cup.jpg").c_str()), 0);
     }},
    {"FolderMadeInside",
     [](const wxString &root) { ASSERT_EQ(::mkdir(Bytes(root + "/shop/pictures/more").c_str(), 0755), 0); }},
    // The folder moved away and another one put at its path.
    {"FolderReplaced",
     [](const wxString &root) {
         ASSERT_EQ(::rename(Bytes(root + "/shop/pictures").c_str(), Bytes(root + "/shop/old").c_str()), 0);
         ASSERT_EQ(::mkdir(Bytes(root + "/shop/pictures").c_str(), 0755), 0);
     }},
    // A folder above moved away: the watched folder itself hears nothing of it.
    {"FolderAboveReplaced",
     [](const wxString &root) {
         ASSERT_EQ(::rename(Bytes(root + "/shop").c_str(), Bytes(root + "/old").c_str()), 0);
         ASSERT_EQ(::mkdir(Bytes(root + "/shop").c_str(), 0755), 0);
         ASSERT_EQ(::mkdir(Bytes(root + "/shop/pictures").c_str(), 0755), 0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Changes, FolderWatchChange, ::testing::ValuesIn(kChanges), NameFromField<&Change::name>());

TEST_F(FolderWatchTest, TwoSpellingsOfOneFolderAreAskedAboutApart)
{
    const wxString other = Folder() + "/";
    ASSERT_FALSE(watch.Quiet(Folder()));
    ASSERT_FALSE(watch.Quiet(other));
    ASSERT_TRUE(watch.Quiet(Folder()));
    ASSERT_TRUE(watch.Quiet(other));
    dir.Write("shop/pictures/cup.jpg", "mug");
    EXPECT_FALSE(watch.Quiet(Folder()));
    EXPECT_FALSE(watch.Quiet(other)) << "the change is news to each spelling";
}

} // namespace

namespace {

// Asked by name, a folder tells which of its entries had notes, once each; a change to the folder
// itself asks for all of it.
TEST_F(FolderWatchTest, NamesTheEntriesThatChanged)
{
    std::set<std::string> names;
    EXPECT_FALSE(watch.ChangedNames(Folder(), names)) << "nothing is known of a folder asked about first";
    ASSERT_TRUE(watch.ChangedNames(Folder(), names));
    EXPECT_TRUE(names.empty());
    dir.Write("shop/pictures/cup.jpg", "mug");
    dir.Write("shop/pictures/new.jpg", "new");
    ASSERT_EQ(::rename(Bytes(dir.File("shop/pictures/new.jpg")).c_str(), Bytes(dir.File("shop/pictures/old.jpg")).c_str()), 0);
    ASSERT_TRUE(watch.ChangedNames(Folder(), names));
    EXPECT_EQ(names, (std::set<std::string>{"cup.jpg", "new.jpg", "old.jpg"}));
    ASSERT_TRUE(watch.ChangedNames(Folder(), names));
    EXPECT_TRUE(names.empty()) << "each note is told once";
    ASSERT_EQ(::chmod(Bytes(Folder()).c_str(), 0700), 0);
    EXPECT_FALSE(watch.ChangedNames(Folder(), names)) << "a change of the folder itself names no entry";
    EXPECT_TRUE(watch.ChangedNames(Folder(), names));
    EXPECT_TRUE(names.empty());
}

} // namespace
