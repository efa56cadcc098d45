// Synchronisation lists: what the comparison of the store folder with the server's list sends and
// deletes, with zlib's crc32 as the reference for hashes.
#include "publish/CSyncXml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <zlib.h>

#include <map>
#include <optional>

namespace
{
using Files = std::map<std::string, std::string>;
using Names = std::vector<wxString>;

std::string Crc(const std::string &bytes)
{
    return std::to_string(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

struct RemoteEntry
{
    std::string name;
    size_t size;
    std::string hash;
    std::string extra = "";
};

RemoteEntry Same(const std::string &name, const std::string &bytes)
{
    return {name, bytes.size(), Crc(bytes)};
}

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

void WriteTree(const TempDir &dir, const Files &files)
{
    for (const auto &[name, bytes] : files) {
        wxFileName::Mkdir(wxFileName(dir.File(wxString::FromUTF8(name))).GetPath(), 0755, wxPATH_MKDIR_FULL);
        dir.Write(wxString::FromUTF8(name), bytes);
    }
}

struct SyncCase
{
    const char *name;
    Files local;
    std::optional<std::string> serverList;
    Names upload;
    Names remove;
};

const Files kStore = {{"index.html", "<p>home</p>"}, {"img/a.png", "PNG..."}};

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
    TempDir store, lists;
    WriteTree(store, c.local);
    CSyncXml sync;
    ASSERT_EQ(sync.Init(), 0);
    ASSERT_EQ(sync.CreateLocalXml(store.Path(), lists.File("sync.xml"), {}, true, ""), 0);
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
    ASSERT_EQ(sync.GetHash(dir.Write("check", "123456789"), hash), 0);
    EXPECT_EQ(hash, "3421780262");
    ASSERT_EQ(sync.GetHash(dir.Write("short", "abc"), hash), 0);
    EXPECT_EQ(hash, Crc("abc"));
    EXPECT_LT(sync.GetHash(dir.File("missing"), hash), 0);
    EXPECT_TRUE(hash.empty());
}

TEST(CSyncXml, WrittenListReadsBackWithoutTheExcludedPaths)
{
    TempDir store, lists;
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
    EXPECT_EQ(byName.size(), expected.size());
    for (const auto &[name, value] : expected) {
        const auto found = byName.find(wxString::FromUTF8(name));
        ASSERT_NE(found, byName.end()) << name;
        EXPECT_EQ(found->second.first, value.first) << name;
        EXPECT_EQ(found->second.second, wxString(value.second)) << name;
    }
    EXPECT_EQ(sync.LocalFiles().size(), 3u);
}

TEST(CSyncXml, RefusesEverythingUntilInitialisedAndCompareNeedsALocalList)
{
    CSyncXml sync;
    Names upload, remove;
    wxString hash;
    EXPECT_EQ(sync.GetSyncList(upload, remove), -14998);
    EXPECT_EQ(sync.GetHash("x", hash), -14998);
    sync.Init();
    EXPECT_EQ(sync.GetSyncList(upload, remove), -14998);
}
} // namespace
