// Synchronisation lists: what the comparison of the store folder with the server's list sends and
// deletes, with zlib's crc32 as the reference for hashes.
#include "foundation/TabbedLines.h"
#include "publish/CSyncXml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>

namespace
{
using Files = std::map<std::string, std::string>;
using Names = std::vector<wxString>;

// Checks how CSyncXml lists a store folder, writes and reads that list as XML, and compares it
// with a server's list to decide what to upload and what to remove. The tests build real folders
// and list texts in temporary directories, usually one for the store and another for the lists and
// the digest cache. A comparison needs Init, then a local list, then optionally a server list, and
// last GetSyncList. The later tests plant false hashes in the cache or in the noted entries, so
// that the result shows which source was used.
std::string Crc(const std::string &bytes)
{
    // The call with Z_NULL gives zlib's starting value, from which the second call goes on over
    // the bytes. Hashes are compared as decimal text, without leading zeros.
    return std::to_string(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

struct RemoteEntry
{
    std::string name;
    size_t size;
    std::string hash;
    // Raw XML put inside the file element after its hash, for elements the reader does not know.
    std::string extra = "";
};

// Describes a server file by its content, so that size and hash agree with a local file of the
// same bytes.
RemoteEntry Same(const std::string &name, const std::string &bytes)
{
    return {name, bytes.size(), Crc(bytes)};
}

// The extra text goes in before the files element and again after each file, so unknown elements
// are met at both levels. Names are inserted unescaped and must not hold characters that XML
// reserves.
std::string ListXml(const std::vector<RemoteEntry> &entries, const std::string &extra = "")
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n <info>\n  <hashtype>1</hashtype>\n </info>\n" +
                      extra + " <files>\n";
    for (const RemoteEntry &e : entries)
        xml += "  <file>\n   <filename>" + e.name + "</filename>\n   <filesize>" + std::to_string(e.size) +
               "</filesize>\n   <modification>Mon Jan  1 00:00:00 2001</modification>\n   <hash>" + e.hash +
               "</hash>\n" + e.extra + "  </file>\n" + extra;
    return xml + " </files>\n</root>\n";
}

// Makes the parent folders of each name first, so that a file such as "b/c/w" has a place to go.
// Folders that exist already do no harm.
void WriteTree(const TempDir &dir, const Files &files)
{
    for (const auto &[name, bytes] : files) {
        wxFileName::Mkdir(wxFileName(dir.File(wxString::FromUTF8(name))).GetPath(), 0755, wxPATH_MKDIR_FULL);
        dir.Write(wxString::FromUTF8(name), bytes);
    }
}

// Lists the store into the list file, its digests kept in the cache file.
void ListWithDigests(CSyncXml &sync, const TempDir &store, const wxString &list, const wxString &cache)
{
    sync.Init();
    sync.UseDigestCache(cache);
    EXPECT_EQ(sync.CreateLocalXml(store.Path(), list, {}, true, ""), 0);
}

// The expected names are compared as ordered vectors, so a row fixes the order of the uploads and
// removals as well as their content.
struct SyncCase
{
    const char *name;
    Files local;
    // Without a value no server list is loaded at all, which differs from loading a text that is
    // not a list.
    std::optional<std::string> serverList;
    Names upload;
    Names remove;
};

const Files kStore = {{"index.html", "<p>home</p>"}, {"img/a.png", "PNG..."}};

// The rows vary one thing at a time. "abcd" against "abce" has the same size, so only the hash can
// tell them apart. With a.html and B.html here and B.html and C.html on the server, the capitals
// sort before the small letters: B.html matches, C.html goes and a.html is sent. Of the eight
// server names in ServerNamesOutsideTheFolder only old.html may come back as a removal; the others
// are empty, absolute, or hold a backslash, an empty part or a dot part. A name listed twice is
// removed once.
std::vector<SyncCase> SyncCases()
{
    return {
        {"NoServerList", {{"b.html", "b"}, {"A.html", "A"}, {"a/x.html", "x"}}, std::nullopt,
         {"A.html", "a/x.html", "b.html"}, {}},
        {"Identical", kStore, ListXml({Same("index.html", "<p>home</p>"), Same("img/a.png", "PNG...")}), {}, {}},
        {"SameSizeOtherContent", {{"p.html", "abcd"}}, ListXml({Same("p.html", "abce")}), {"p.html"}, {}},
        {"OnlyTheTimeChanged", {{"p.html", "same"}}, ListXml({Same("p.html", "same")}), {}, {}},
        {"Removed", kStore,
         ListXml({Same("index.html", "<p>home</p>"), Same("img/a.png", "PNG..."), Same("img/old.png", "o")}), {},
         {"img/old.png"}},
        {"Added", {{"index.html", "<p>home</p>"}, {"new.html", "n"}}, ListXml({Same("index.html", "<p>home</p>")}),
         {"new.html"}, {}},
        {"CapitalsWithDifferingSets", {{"a.html", "a"}, {"B.html", "B"}}, ListXml({Same("B.html", "B"), Same("C.html", "C")}),
         {"a.html"}, {"C.html"}},
        {"TwoByteFileChanged", {{"t.txt", "ab"}}, ListXml({Same("t.txt", "xy")}), {"t.txt"}, {}},
        {"OneByteFileChanged", {{"t.txt", "1"}}, ListXml({Same("t.txt", "2")}), {"t.txt"}, {}},
        {"UnknownElements", {{"p.html", "p"}},
         ListXml({{"p.html", 1, Crc("p"), "   <owner>x</owner>\n"}}, " <other>y</other>\n"), {}, {}},
        {"ServerNamesOutsideTheFolder", {{"p.html", "p"}},
         ListXml({Same("../up.html", "u"), Same("/abs.html", "a"), Same("a//b.html", "b"), Same("./c.html", "c"),
                  Same("d/../e.html", "e"), Same("f\\g.html", "g"), Same("", "h"), Same("old.html", "o")}),
         {"p.html"}, {"old.html"}},
        {"RepeatedServerName", {{"p.html", "p"}}, ListXml({Same("p.html", "p"), Same("p.html", "p"), Same("q.html", "q"), Same("q.html", "q")}),
         {}, {"q.html"}},
        {"ServerListNotAList", {{"p.html", "p"}}, std::string("<other/>"), {"p.html"}, {}},
    };
}

class GetSyncList : public ::testing::TestWithParam<SyncCase>
{
};

TEST_P(GetSyncList, SendsWhatChangedAndDeletesWhatWentAway)
{
    const SyncCase &c = GetParam();
    // The lists have a folder of their own; inside the store they would be listed as store files.
    TempDir store, lists;
    WriteTree(store, c.local);
    CSyncXml sync;
    ASSERT_EQ(sync.Init(), 0);
    ASSERT_EQ(sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {}, true, ""), 0);
    // The result of the load is not asserted. For the row whose text is no list, the comparison
    // must still work and send the whole store.
    if (c.serverList)
        sync.LoadRemoteXml(lists.Write("remoteSync.xml", *c.serverList));
    Names upload, remove;
    ASSERT_EQ(sync.GetSyncList(upload, remove), 0);
    EXPECT_EQ(upload, c.upload);
    EXPECT_EQ(remove, c.remove);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetSyncList, ::testing::ValuesIn(SyncCases()),
                         [](const ::testing::TestParamInfo<SyncCase> &info) { return std::string(info.param.name); });

TEST(CSyncXml, HashIsTheCrc32OfEveryByteAsDecimalText)
{
    TempDir dir;
    CSyncXml sync;
    sync.Init();
    wxString hash;
    // The value for "123456789" is the published check value of CRC-32, so this line does not lean
    // on the zlib helper as the next one does.
    ASSERT_EQ(sync.GetHash(dir.Write("check", "123456789"), hash), 0);
    EXPECT_EQ(hash, "3421780262");
    ASSERT_EQ(sync.GetHash(dir.Write("short", "abc"), hash), 0);
    EXPECT_EQ(hash, Crc("abc"));
    EXPECT_LT(sync.GetHash(dir.File("missing"), hash), 0);
    // The variable still held the hash of "abc", so being empty now shows that a failed call
    // clears it.
    EXPECT_TRUE(hash.empty());
}

TEST(CSyncXml, WrittenListReadsBackWithoutTheExcludedPaths)
{
    TempDir store, lists;
    // The names bring a space, a percent sign, a letter outside ASCII, a nested folder and a
    // hidden file through the writing and reading.
    WriteTree(store, {{"index.html", "home"}, {"sync.xml", "old list"}, {"deep/er/f \xc3\xa9 %.html", "f"}, {".htaccess", "h"}});
    CSyncXml sync;
    sync.Init();
    ASSERT_EQ(sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {"sync.xml"}, true, ""), 0);
    SyncFileList read;
    ASSERT_EQ(sync.LoadXml(lists.File("sync.xml"), read), 0);
    std::map<wxString, std::pair<uint64_t, wxString>> byName;
    for (const SyncFileEntry &e : read)
        byName[e.filename] = {e.filesize, e.hash};
    const std::map<std::string, std::pair<uint64_t, std::string>> expected = {
        {".htaccess", {1, Crc("h")}},
        {"deep/er/f \xc3\xa9 %.html", {1, Crc("f")}},
        {"index.html", {4, Crc("home")}},
    };
    // With equal counts, finding every expected name below also proves that nothing else was
    // listed, sync.xml included.
    EXPECT_EQ(byName.size(), expected.size());
    for (const auto &[name, value] : expected) {
        const auto found = byName.find(wxString::FromUTF8(name));
        ASSERT_NE(found, byName.end()) << name;
        EXPECT_EQ(found->second.first, value.first) << name;
        EXPECT_EQ(found->second.second, wxString(value.second)) << name;
    }
    EXPECT_EQ(sync.LocalFiles().size(), 3u);
}

// The list keeps the order of the toolkit's recursive listing, in which servers hold it already:
// sub-folders first, links to folders not followed, only regular files listed.
TEST(CSyncXml, LocalListKeepsTheToolkitsOrder)
{
    TempDir store, lists;
    WriteTree(store, {{"z1", "z"}, {"a1", "a"}, {".h1", "h"}, {"a/x", "x"}, {"b/y", "y"}, {"b/c/w", "w"},
                      {".hid/q", "q"}, {"m2", "m"}});
    const std::string root = store.Path().utf8_string();
    // Of the three links only linkfile, which leads to a regular file, may be listed. Together
    // with the eight written files that makes nine.
    ASSERT_EQ(::symlink("b", (root + "/linkdir").c_str()), 0);
    ASSERT_EQ(::symlink("z1", (root + "/linkfile").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (root + "/dangling").c_str()), 0);
    // Opening a pipe that has no writer blocks, so a listing that tried to hash this one would
    // hang.
    ASSERT_EQ(::mkfifo((root + "/fifo").c_str(), 0600), 0);
    wxArrayString listed;
    wxDir::GetAllFiles(store.Path(), &listed, "", wxDIR_FILES | wxDIR_HIDDEN | wxDIR_NO_FOLLOW | wxDIR_DIRS);
    Names expected;
    for (const wxString &path : listed) {
        // Cuts off the store's path and the separator after it, leaving the relative name the list
        // uses.
        const wxString name = path.Mid(store.Path().length() + 1);
        if (name != "linkdir" && name != "dangling" && name != "fifo")
            expected.push_back(name);
    }
    CSyncXml sync;
    sync.Init();
    ASSERT_EQ(sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {}, true, ""), 0);
    Names names;
    for (const SyncFileEntry &entry : sync.LocalFiles())
        names.push_back(entry.filename);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 9u); // the link to a file counts as its file

    // Now without the sub-folders and with a pattern: linkfile and m2 do not end in 1 and drop
    // out. The names are sorted first, as their order is not the point here.
    ASSERT_EQ(sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {}, false, "*1"), 0);
    names.clear();
    for (const SyncFileEntry &entry : sync.LocalFiles())
        names.push_back(entry.filename);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{".h1", "a1", "z1"}));
}

// The bytes of a list are what servers already hold from earlier publications: texts cleaned of
// what XML cannot carry and escaped, shared modification times written alike and read back alike.
TEST(CSyncXml, ListBytesStayTheSameAndReadBack)
{
    SyncFileList list(4);
    // In this name the carriage return and the byte 1 disappear, while the tab, the line feed and
    // the characters beyond ASCII stay. The ampersand and the angle brackets are escaped and the
    // quotes are not.
    list[0] = {wxString::FromUTF8("a&b<c>d\"e'f\r\tg\nh\x01i\xc3\xa9j\xf0\x9f\x98\x80.html"), 12,
               wxDateTime(time_t(1700000000)), "123"};
    // Keeps its default time, which is invalid: it is written as an empty element and must read
    // back as invalid.
    list[1].filename = "plain/file.png";
    list[2] = {"", 0, wxDateTime(time_t(1)), ""};
    // The largest 64-bit size and the largest 32-bit hash. Reading the size through a signed or
    // floating type would change it.
    list[3] = {"x]]>y", 18446744073709551615ull, wxDateTime(time_t(1700000000)), "4294967295"};
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n <info>\n  <hashtype>1</hashtype>\n </info>\n";
    const auto file = [](const std::string &name, const std::string &size, const std::string &when,
                         const std::string &hash) {
        return "  <file>\n   <filename>" + name + "</filename>\n   <filesize>" + size + "</filesize>\n   <modification>" +
               when + "</modification>\n   <hash>" + hash + "</hash>\n  </file>\n";
    };
    const std::string expected =
        head + " <files>\n" +
        file("a&amp;b&lt;c&gt;d\"e'f\tg\nhi\xc3\xa9j\xf0\x9f\x98\x80.html", "12", "Tue Nov 14 22:13:20 2023", "123") +
        file("plain/file.png", "0", "", "") + file("", "0", "Thu Jan  1 00:00:01 1970", "") +
        file("x]]&gt;y", "18446744073709551615", "Tue Nov 14 22:13:20 2023", "4294967295") + " </files>\n</root>\n";
    TempDir dir;
    ASSERT_TRUE(CSyncXml::WriteXml(dir.File("list.xml"), list));
    EXPECT_EQ(TempDir::Read(dir.File("list.xml")), expected);

    CSyncXml sync;
    sync.Init();
    SyncFileList read;
    ASSERT_EQ(sync.LoadXml(dir.File("list.xml"), read), 0);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[3].filename, "x]]>y");
    EXPECT_EQ(read[3].filesize, 18446744073709551615ull);
    EXPECT_TRUE(read[0].modification.IsValid());
    // Entries 0 and 3 were given the same second, so their times must agree after reading, while
    // entry 2 lies one second after the epoch and must differ.
    EXPECT_EQ(read[0].modification, read[3].modification);
    EXPECT_FALSE(read[1].modification.IsValid());
    EXPECT_NE(read[2].modification, read[0].modification);

    // An empty list is written with a self-closing files element.
    ASSERT_TRUE(CSyncXml::WriteXml(dir.File("empty.xml"), {}));
    EXPECT_EQ(TempDir::Read(dir.File("empty.xml")), head + " <files/>\n</root>\n");
}

TEST(CSyncXml, RefusesEverythingUntilInitialisedAndCompareNeedsALocalList)
{
    CSyncXml sync;
    Names upload, remove;
    wxString hash;
    // The same code answers two states: here nothing is initialised, and in the last check below
    // only the local list is lacking.
    EXPECT_EQ(sync.GetSyncList(upload, remove), -14998);
    EXPECT_EQ(sync.GetHash("x", hash), -14998);
    sync.Init();
    EXPECT_EQ(sync.GetSyncList(upload, remove), -14998);
}
} // namespace

// The digests of a listing are kept beside the folder: an unchanged file is not read again, while
// any write to a file, even one that keeps its size and sets its time back, is.
TEST(CSyncXml, ADigestIsReusedOnlyWhileItsFileIsUntouched)
{
    TempDir store, lists;
    WriteTree(store, {{"same.html", "unchanged page"}, {"edited.html", "first text"}});
    const wxString cache = lists.File("store.digests");
    const auto hashes = [&] {
        // A new object for each listing leaves the cache file as the only thing that carries
        // digests from one to the next.
        CSyncXml sync;
        ListWithDigests(sync, store, lists.File("sync.xml"), cache);
        std::map<wxString, wxString> byName;
        for (const SyncFileEntry &e : sync.LocalFiles())
            byName[e.filename] = e.hash;
        return byName;
    };
    ASSERT_EQ(hashes()["same.html"], wxString(Crc("unchanged page")));

    // The kept digest of the untouched file stands in for its bytes: a planted one shows through.
    std::string kept = TempDir::Read(cache);
    const std::string real = Crc("unchanged page");
    const size_t at = kept.find(real);
    ASSERT_NE(at, std::string::npos) << kept;
    // Only the hash text is replaced; the rest of the line still fits the file, so the entry stays
    // valid for it.
    kept.replace(at, real.size(), "12345");
    lists.Write("store.digests", kept);

    struct stat before;
    const wxString edited = store.File("edited.html");
    ASSERT_EQ(::stat(edited.fn_str(), &before), 0);
    store.Write("edited.html", "other text");
    // "first text" and "other text" are both ten bytes long, and this puts the old times back.
    // Size and modification time therefore say nothing, but the system moves the status change
    // time itself, and that cannot be set back.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, edited.fn_str(), times, 0), 0);

    const std::map<wxString, wxString> now = hashes();
    EXPECT_EQ(now.at("same.html"), "12345");
    EXPECT_EQ(now.at("edited.html"), wxString(Crc("other text")));
}

// The kept digests are written down again only when a listing read a file or lost one.
TEST(CSyncXml, TheKeptDigestsChangeOnlyWithTheFolder)
{
    TempDir store, lists;
    WriteTree(store, {{"a.html", "a"}, {"img/b.png", "b"}});
    const wxString cache = lists.File("store.digests");
    const auto list = [&] {
        CSyncXml sync;
        ListWithDigests(sync, store, lists.File("sync.xml"), cache);
        struct stat st = {};
        EXPECT_EQ(::stat(cache.fn_str(), &st), 0);
        // The inode is compared along with the bytes, so putting a new file with the same content
        // in place would show too.
        return std::make_pair(st.st_ino, TempDir::Read(cache));
    };
    const auto first = list();
    EXPECT_EQ(list(), first) << "an unchanged folder rewrote the digests";
    ASSERT_TRUE(wxRemoveFile(store.File("img/b.png")));
    const auto removed = list();
    EXPECT_NE(removed.first, first.first);
    EXPECT_EQ(removed.second.find("img/b.png"), std::string::npos) << removed.second;
    // A new file has to be read, so this time its digest must reach the cache.
    WriteTree(store, {{"c.html", "c"}});
    EXPECT_NE(list().second.find("c.html"), std::string::npos);
}

// A fetched server list that holds the bytes of the list sent last is taken from that list's
// entries; any other is read.
TEST(CSyncXml, AFetchedListIsReadUnlessItIsTheOneSentLast)
{
    TempDir store, lists;
    WriteTree(store, kStore);
    CSyncXml sync;
    // Every call starts over with Init and a fresh local list on the shared object, so what
    // NoteServerList stored must outlast Init.
    const auto compare = [&](const std::string &serverList) {
        sync.Init();
        EXPECT_EQ(sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {}, true, ""), 0);
        EXPECT_EQ(sync.LoadRemoteXml(lists.Write("remoteSync.xml", serverList)), 0);
        Names upload, remove;
        EXPECT_EQ(sync.GetSyncList(upload, remove), 0);
        EXPECT_TRUE(remove.empty());
        return upload;
    };
    sync.Init();
    ASSERT_EQ(sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {}, true, ""), 0);
    // The bytes that the server is later made to hold, taken before the noted entries are altered.
    const std::string sent = TempDir::Read(lists.File("sync.xml"));
    // Entries that differ from the file's show which of the two the comparison used.
    SyncFileList noted = sync.LocalFiles();
    for (SyncFileEntry &entry : noted)
        if (entry.filename == "index.html")
            entry.hash = "1";
    sync.NoteServerList(lists.File("sync.xml"), noted);

    // The three calls tell the sources apart. The exact bytes use the noted entries, whose false
    // hash makes index.html look changed. A list with the same files but other bytes is read and
    // finds nothing to send, and one added space is enough to have it read as well.
    EXPECT_EQ(compare(sent), Names{"index.html"});
    EXPECT_EQ(compare(ListXml({Same("index.html", "<p>home</p>"), Same("img/a.png", "PNG...")})), Names{});
    EXPECT_EQ(compare(sent + " "), Names{});
}

// A large store is listed on several threads and comes to the comparison in name order without
// being sorted there: the list, its digests and what is sent are those of a listing file by file.
TEST(CSyncXml, ALargeListingIsThatOfAListingFileByFile)
{
    TempDir store, lists;
    // The folders below add 11 times 140 files to these three, 1543 in all. The number at the end
    // keeps names apart: i = 8 gives "F8" with the text "64".
    Files files = {{"a\\z", "backslash"}, {"a1", "1"}, {"sync.xml", "old list"}};
    // The minus and the dot sort before the slash and the zero after it, so in name order "a-b/"
    // and "a.b/" come before "a/", and "a0/" after. Walking folder by folder does not give that
    // order.
    const std::vector<std::string> folders = {"a", "a-b", "a.b", "a0", "A", "\xc3\xa9t\xc3\xa9", "z/deep/er",
                                              "a/b", "sp ace", "\xf0\x9f\x98\x80", "%25"};
    const std::vector<std::string> names = {"f", "F", "f.html", "f-", "f\xc3\xa9", "\xef\xbf\xbd", "\xf0\x9f\x98\x80.png"};
    for (const std::string &folder : folders)
        for (size_t i = 0; i < 140; ++i)
            files[folder + "/" + names[i % names.size()] + std::to_string(i)] = std::to_string(i * i);
    WriteTree(store, files);
    ASSERT_EQ(::mkfifo((store.Path().utf8_string() + "/a/fifo").c_str(), 0600), 0);
    // Names that are no UTF-8 text leave their places in the listing to the others. Removed once
    // listed: the toolkit's removal of the folder could not name them.
    const std::vector<std::string> unreadable = {store.Path().utf8_string() + "/a/\xff",
                                                 store.Path().utf8_string() + "/z/deep/er/f\xfe.html"};
    for (const std::string &path : unreadable)
        ASSERT_EQ(::close(::open(path.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    const wxString cache = lists.File("store.digests");
    CSyncXml sync;
    sync.Init();
    sync.UseDigestCache(cache);
    // The result is kept and asserted only after the unreadable names are unlinked. A failing
    // assertion here would leave the test with those files still in the folder.
    const int listedAll = sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {"sync.xml"}, true, "");
    for (const std::string &path : unreadable)
        ::unlink(path.c_str());
    ASSERT_EQ(listedAll, 0);

    wxArrayString listed;
    wxDir::GetAllFiles(store.Path(), &listed, "", wxDIR_FILES | wxDIR_HIDDEN | wxDIR_NO_FOLLOW | wxDIR_DIRS);
    SyncFileList byFile;
    // The reference listing: the names come from the toolkit, already in order, and go through
    // CreateXml as one given list.
    ASSERT_EQ(sync.CreateXml(store.Path(), Names(listed.begin(), listed.end()), {"sync.xml"}, lists.File("byfile.xml"),
                             byFile),
              0);
    // One less for the excluded sync.xml, so 1542; the pipe must not count either.
    ASSERT_EQ(byFile.size(), files.size() - 1);
    EXPECT_EQ(TempDir::Read(lists.File("sync.xml")), TempDir::Read(lists.File("byfile.xml")));
    std::string keys;
    for (const SyncFileEntry &entry : byFile)
        keys += TabbedLines::Field(entry.filename) + "\n";
    // The first field of each cache line must be the name, in the same order as the list entries.
    std::string keptKeys;
    TabbedLines::Read(cache, [&keptKeys](const std::vector<std::string> &f) { keptKeys += f[0] + "\n"; });
    EXPECT_EQ(keptKeys, keys);

    // No server list was loaded, so every listed file is to be sent, and in sorted order although
    // the listing is not sorted that way.
    Names upload, remove, expected;
    ASSERT_EQ(sync.GetSyncList(upload, remove), 0);
    for (const SyncFileEntry &entry : byFile)
        expected.push_back(entry.filename);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(upload, expected);
}

// The digests kept in memory between listings give way to their file once anyone else changed it,
// whether its size or only its time tells.
TEST(CSyncXml, DigestsKeptInMemoryGiveWayToAChangedFile)
{
    TempDir store, lists;
    WriteTree(store, {{"same.html", "unchanged page"}, {"edited.html", "first text"}});
    const wxString cache = lists.File("store.digests");
    // One object serves all the listings here, so digests can stay in memory between them.
    CSyncXml sync;
    const auto hashOf = [&](const wxString &name) {
        ListWithDigests(sync, store, lists.File("sync.xml"), cache);
        for (const SyncFileEntry &entry : sync.LocalFiles())
            if (entry.filename == name)
                return entry.hash;
        return wxString();
    };
    ASSERT_EQ(hashOf("same.html"), wxString(Crc("unchanged page")));
    store.Write("edited.html", "other text");
    EXPECT_EQ(hashOf("edited.html"), wxString(Crc("other text")));
    // Nothing changed since the line before, so a digest carried over must equal the one just
    // read.
    EXPECT_EQ(hashOf("edited.html"), wxString(Crc("other text")));

    struct stat written;
    ASSERT_EQ(::stat(cache.fn_str(), &written), 0);
    const timespec later = {written.st_mtim.tv_sec + 1, written.st_mtim.tv_nsec};
    const auto plant = [&](const std::string &from, const std::string &to, const timespec &when) {
        std::string kept = TempDir::Read(cache);
        // The tab and the line end tie the match to a whole last field, so the digits cannot be
        // found inside another one. The replacement starts one further on to keep the tab.
        const size_t at = kept.find("\t" + from + "\n");
        // A failure here leaves only the lambda; the test itself goes on.
        ASSERT_NE(at, std::string::npos) << kept;
        kept.replace(at + 1, from.size(), to);
        lists.Write("store.digests", kept);
        const timespec times[2] = {when, when};
        // The time is set after the write, which would otherwise stamp the file with the present.
        ASSERT_EQ(::utimensat(AT_FDCWD, cache.fn_str(), times, 0), 0);
    };
    const std::string real = Crc("unchanged page"), sameSize(real.size(), '7');
    // The first planted hash is as long as the real one, so only the later time gives the change
    // away. The second plant uses that same time again and leaves the size to tell.
    plant(real, sameSize, later);
    EXPECT_EQ(hashOf("same.html"), wxString(sameSize));
    plant(sameSize, "12345", later);
    EXPECT_EQ(hashOf("same.html"), "12345");
}
