// A listing that follows another in the same process looks again only at what may have changed,
// yet after every kind of change made behind the program's back it gives what a fresh listing
// gives: the same list file, the same digests and the same files to send and to delete.
#include "publish/CSyncXml.h"
#include "publish/KeptListing.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<wxString>;

// A store with folders, a hidden file, the excluded list, a link to a file outside, a link to a
// folder and a file with a second name outside.
class Store
{
public:
    // The work is done in Make because the ASSERT macros return from the function they are used
    // in, which a constructor does not allow.
    Store() { Make(); }

    // Lays the store out; a failure ends the test.
    void Make() const
    {
        for (const char *folder : {"store/pages/deep", "store/img", "outside", "lists"})
            ASSERT_TRUE(wxFileName::Mkdir(dir.File(folder), 0755, wxPATH_MKDIR_FULL));
        for (const char *name : {"store/index.html", "store/.hidden", "store/sync.xml", "store/pages/p1.html",
                                 "store/pages/p2.html", "store/pages/p3.html", "store/pages/deep/q.html",
                                 "store/img/a.png", "store/img/b.png", "outside/target.html", "outside/twice.html"})
            Write(name, std::string("bytes of ") + name);
        // The link texts are relative to the folder that holds the link, here store, so they still
        // resolve wherever the temporary folder lies.
        ASSERT_EQ(::symlink("../outside/target.html", Path("store/linked.html").c_str()), 0);
        ASSERT_EQ(::symlink("pages", Path("store/pagelink").c_str()), 0);
        // Both names share one inode. A write through outside/twice.html changes the store's file
        // without any change to an entry of the store folder, which is what one of the cases below
        // relies on.
        ASSERT_EQ(::link(Path("outside/twice.html").c_str(), Path("store/twice.html").c_str()), 0);
    }

    std::string Path(const std::string &name) const { return dir.File(wxString::FromUTF8(name)).utf8_string(); }
    wxString Folder() const { return dir.File("store"); }
    wxString List(const char *name) const { return dir.File(wxString("lists/") + name); }
    void Write(const std::string &name, const std::string &bytes) const { dir.Write(wxString::FromUTF8(name), bytes); }
    // Writes over the file in place, its size, times and identity otherwise kept.
    void Overwrite(const std::string &name, const std::string &bytes) const
    {
        struct stat before;
        ASSERT_EQ(::stat(Path(name).c_str(), &before), 0);
        // Opening with O_TRUNC keeps the inode, unlike a replacement by rename. The size stays the
        // same only if the caller passes as many bytes as before, which is why the cases write the
        // old text in capitals.
        const int fd = ::open(Path(name).c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
        // Access and modification time are put back, so a listing that trusts size and
        // modification time would miss the edit. The inode's change time cannot be set this way
        // and still moves.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0);
    }
    void Rename(const std::string &from, const std::string &to) const
    {
        ASSERT_EQ(::rename(Path(from).c_str(), Path(to).c_str()), 0);
    }
    void RemoveTree(const std::string &name) const
    {
        ASSERT_TRUE(wxFileName::Rmdir(dir.File(wxString::FromUTF8(name)), wxPATH_RMDIR_RECURSIVE));
    }

    TempDir dir;
};

struct Outcome
{
    std::string list;
    std::string digests;
    Names upload;
    Names remove;
};

// Lists the store, compares it with the server's list (none: empty) and gives what a run would
// write and send.
Outcome Compare(CSyncXml &sync, const Store &store, const wxString &digests, const wxString &serverList)
{
    Outcome outcome;
    sync.Init();
    sync.UseDigestCache(digests);
    // The list is written to the lists folder, outside the store, so that writing it does not
    // itself change what is being listed. The store's own sync.xml is excluded by name.
    EXPECT_EQ(sync.CreateLocalXml(store.Folder(), store.List("sync.xml"), {"sync.xml"}, true, ""), 0);
    // Without a server list nothing is loaded, as in the first run of a test, when there is no
    // earlier state to compare with.
    if (!serverList.empty()) {
        EXPECT_EQ(sync.LoadRemoteXml(serverList), 0);
    }
    EXPECT_EQ(sync.GetSyncList(outcome.upload, outcome.remove), 0);
    outcome.list = TempDir::Read(store.List("sync.xml"));
    outcome.digests = TempDir::Read(digests);
    return outcome;
}

// One change made to the store between two listings, with the names, relative to the store, that
// must then be sent and deleted.
struct Change
{
    const char *name;
    std::function<void(const Store &)> make;
    Names upload;
    Names remove;
};

class KeptListingChange : public ::testing::TestWithParam<Change>
{
};

TEST_P(KeptListingChange, GivesWhatAFreshListingGives)
{
    Store store;
    // This object is used for all the listings of the test and carries its knowledge from one to
    // the next. The fresh ones below start from nothing.
    CSyncXml kept;
    const wxString keptDigests = store.List("kept.digests"), serverList = store.List("server.xml");
    Compare(kept, store, keptDigests, wxString());
    // The first list is copied to serve as the server's state before the change. It has to be
    // copied now, because each later Compare writes lists/sync.xml again.
    ASSERT_TRUE(wxCopyFile(store.List("sync.xml"), serverList));
    // An unchanged run between: the change comes to a listing that kept everything.
    ASSERT_TRUE(Compare(kept, store, keptDigests, serverList).upload.empty());
    GetParam().make(store);
    // The server's list is not updated between rounds, so the same files must be reported three
    // times. The first round meets the change; the later ones show that the kept listing has taken
    // it in correctly and does not lose it again.
    for (int round = 0; round < 3; ++round) {
        const Outcome again = Compare(kept, store, keptDigests, serverList);
        // A new object and a digest file of its own for each round keep the reference free of
        // anything remembered from earlier listings.
        CSyncXml freshList;
        const Outcome fresh =
            Compare(freshList, store, store.List(("fresh" + std::to_string(round) + ".digests").c_str()), serverList);
        EXPECT_EQ(again.list, fresh.list) << "round " << round;
        EXPECT_EQ(again.digests, fresh.digests) << "round " << round;
        EXPECT_EQ(again.upload, fresh.upload) << "round " << round;
        EXPECT_EQ(again.remove, fresh.remove) << "round " << round;
        // The expected names are checked against the fresh listing. Together with the comparisons
        // above, that fixes the kept one as well, and keeps both from being wrong in the same way.
        EXPECT_EQ(fresh.upload, GetParam().upload) << "round " << round;
        EXPECT_EQ(fresh.remove, GetParam().remove) << "round " << round;
    }
}

const Change kChanges[] = {
    {"nothing", [](const Store &) {}, {}, {}},
    {"edited in place, same size, time set back",
     [](const Store &s) { s.Overwrite("store/pages/p2.html", "BYTES OF STORE/PAGES/P2.HTML") ; },
     {"pages/p2.html"}, {}},
    {"replaced by rename within its folder",
     [](const Store &s) {
         // The temporary file lies in the same folder as its target, so both the new name and the
         // rename happen inside a folder that has already been listed.
         s.Write("store/pages/.p1.tmp", "new page one");
         s.Rename("store/pages/.p1.tmp", "store/pages/p1.html");
     },
     {"pages/p1.html"}, {}},
    {"replaced by rename from outside",
     [](const Store &s) {
         s.Write("outside/new.png", "new picture");
         s.Rename("outside/new.png", "store/img/a.png");
     },
     {"img/a.png"}, {}},
    {"touched",
     [](const Store &s) {
         // Only the times change. The bytes are the same, so nothing is to be sent: files are
         // compared by contents, not by date.
         const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, s.Path("store/img/b.png").c_str(), times, 0), 0);
     },
     {}, {}},
    {"edited through its other hard link", [](const Store &s) { s.Overwrite("outside/twice.html", "BYTES OF OUTSIDE/TWICE.HTML"); },
     {"twice.html"}, {}},
    {"hard link replaced by a file of one name",
     [](const Store &s) {
         // The name is removed first. Writing straight to it would go through the shared inode and
         // change the file outside too, instead of making a separate file with one name.
         ASSERT_EQ(::unlink(s.Path("store/twice.html").c_str()), 0);
         s.Write("store/twice.html", "one name now");
     },
     {"twice.html"}, {}},
    {"link target edited", [](const Store &s) { s.Write("outside/target.html", "another target text"); },
     {"linked.html"}, {}},
    {"link pointed elsewhere",
     [](const Store &s) {
         // The link's own name stays the same while its text now leads to a file with other bytes,
         // so linked.html must be sent.
         ASSERT_EQ(::unlink(s.Path("store/linked.html").c_str()), 0);
         ASSERT_EQ(::symlink("../outside/twice.html", s.Path("store/linked.html").c_str()), 0);
     },
     {"linked.html"}, {}},
    {"file added and file removed",
     [](const Store &s) {
         s.Write("store/pages/deep/new.html", "new");
         ASSERT_EQ(::unlink(s.Path("store/pages/p3.html").c_str()), 0);
     },
     {"pages/deep/new.html"}, {"pages/p3.html"}},
    {"hidden file added", [](const Store &s) { s.Write("store/img/.more", "more"); }, {"img/.more"}, {}},
    {"excluded list rewritten", [](const Store &s) { s.Write("store/sync.xml", "another list"); }, {}, {}},
    {"folder removed and made again",
     [](const Store &s) {
         // The new folder has the old name but is a different one. What was known of the old
         // folder must not be applied to it, or the new q.html, of the same size as before, would
         // be missed.
         s.RemoveTree("store/pages/deep");
         ASSERT_TRUE(wxFileName::Mkdir(s.dir.File("store/pages/deep"), 0755));
         s.Write("store/pages/deep/q.html", "BYTES OF STORE/PAGES/DEEP/Q.HTML");
     },
     {"pages/deep/q.html"}, {}},
    {"folder replaced by rename",
     [](const Store &s) {
         s.Rename("store/img", "outside/img");
         ASSERT_TRUE(wxFileName::Mkdir(s.dir.File("outside/other"), 0755));
         // a.png gets the bytes it had before and so is not sent, although it is a new file in a
         // new folder. c.png is new, and b.png has no successor and is to be deleted.
         s.Write("outside/other/a.png", "bytes of store/img/a.png");
         s.Write("outside/other/c.png", "c");
         s.Rename("outside/other", "store/img");
     },
     {"img/c.png"}, {"img/b.png"}},
    {"file turned into a folder",
     [](const Store &s) {
         ASSERT_EQ(::unlink(s.Path("store/index.html").c_str()), 0);
         ASSERT_TRUE(wxFileName::Mkdir(s.dir.File("store/index.html"), 0755));
         s.Write("store/index.html/inner.html", "inner");
     },
     {"index.html/inner.html"}, {"index.html"}},
    {"folder turned into a link",
     [](const Store &s) {
         s.Rename("store/pages/deep", "outside/deep");
         // The files behind the link are still readable, yet q.html is expected among the
         // deletions: a link to a folder is not followed.
         ASSERT_EQ(::symlink("../../outside/deep", s.Path("store/pages/deep").c_str()), 0);
     },
     {}, {"pages/deep/q.html"}},
    {"store folder replaced",
     [](const Store &s) {
         // Even the top folder is exchanged. index.html, .hidden and a.png are written with their
         // former bytes and cause no upload, so just b.png is sent, and whatever was not made
         // again is to be deleted.
         s.Rename("store", "old");
         ASSERT_TRUE(wxFileName::Mkdir(s.dir.File("store/img"), 0755, wxPATH_MKDIR_FULL));
         for (const char *name : {"store/index.html", "store/.hidden", "store/img/a.png"})
             s.Write(name, std::string("bytes of ") + name);
         s.Write("store/img/b.png", "another picture");
     },
     {"img/b.png"}, {"linked.html", "pages/deep/q.html", "pages/p1.html", "pages/p2.html", "pages/p3.html", "twice.html"}},
    // More notes than the kernel keeps: the edit's own is lost with the rest.
    {"notes lost",
     [](const Store &s) {
         // Alternating between two files keeps neighbouring notes different, as equal ones in a
         // row may be merged and would not fill the queue. The bytes of both stay the same, so
         // neither is expected in the upload.
         for (int i = 0; i < 20000; ++i) {
             const timespec times[2] = {{1000000000 + i, 0}, {1000000000 + i, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, s.Path(i % 2 ? "store/img/a.png" : "store/.hidden").c_str(), times, 0), 0);
         }
         s.Overwrite("store/pages/deep/q.html", "BYTES OF STORE/PAGES/DEEP/Q.HTML");
     },
     {"pages/deep/q.html"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Changes, KeptListingChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change> &info) { return CaseName(info.param.name); });

// What a listing after another costs grows with what changed: an untouched file of one name is
// not looked at again, a link or a file of several names always is.
TEST(KeptListing, LooksAgainOnlyAtWhatMayHaveChanged)
{
    Store store;
    KeptListing listing;
    KeptListing::Listing listed;
    // Runs the listing again with the same kept state and returns how many entries it had to look
    // at. The result goes to the shared variable listed, which the size checks read.
    const auto list = [&] {
        listing.List(store.Folder(), true, "", {"sync.xml"}, nullptr, listed);
        return listing.LastLooks();
    };
    // The 12 are nine plain files, among them the hidden one and the excluded sync.xml, plus the
    // two links and the file with two names. Being excluded does not spare an entry the look.
    EXPECT_EQ(list(), 12u) << "every entry but the folders is looked at first";
    const size_t files = listed.files.size();
    // The two links and the file of two names.
    EXPECT_EQ(list(), 3u);
    store.Write("store/pages/p1.html", "changed");
    // The edited file is looked at besides the three that are looked at each time, 3 + 1 = 4. The
    // next call is back to 3, so one change costs one extra look and not one in each later
    // listing.
    EXPECT_EQ(list(), 4u);
    EXPECT_EQ(list(), 3u);
    store.Write("store/pages/deep/added.html", "added");
    EXPECT_EQ(list(), 4u);
    EXPECT_EQ(listed.files.size(), files + 1);
    listing.Forget();
    // After Forget nothing is remembered, so the count is that of a first listing: the 12 from the
    // start and the file added since.
    EXPECT_EQ(list(), 13u);
}

} // namespace
