// File items and file lists of hosting-service transactions: remote folders, progress positions,
// manifest entries, pending counts, listings and download manifests.
#include "publish/FileItemDL.h"
#include "publish/MessageFactory.h"
#include "publish/NLKFileListForBuffer.h"
#include "publish/NLKFileListForDownload.h"
#include "publish/NLKFileListForJson.h"
#include "publish/NLKFileListFromMixedSource.h"
#include "publish/Netlocker.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{
// Writes a file of the given size and returns an item for it with a fresh id. The file goes away
// with the TempDir, so the dir must outlive any use of the item that reads it.
std::unique_ptr<FileItem> LocalFile(const TempDir &dir, const wxString &name, size_t bytes)
{
    return std::make_unique<FileItem>(FileItem::NextId(), wxFileName(dir.Write(name, std::string(bytes, 'x'))),
                                      ItemLocalFile, std::string());
}
} // namespace

struct FolderCase
{
    const char *what;
    const char *base;
    const char *sub;
    const char *folder;
};

class RemoteFolder : public ::testing::TestWithParam<FolderCase>
{
};

// The base and the sub folder are joined into one path with single slashes, whichever of them is
// empty or already has slashes: base "x" and sub "/y" give "/x/y/", and two empty parts give "/".
TEST_P(RemoteFolder, BeginsAndEndsWithASlash)
{
    FileItem item(1, wxFileName("/x"), ItemLocalFile, "");
    item.SetRemoteFolder(GetParam().base, GetParam().sub);
    EXPECT_EQ(item.remoteFolder, GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteFolder,
                         ::testing::Values(FolderCase{"both empty", "", "", "/"},
                                           FolderCase{"backslashes", "", "a\\b", "/a/b/"},
                                           FolderCase{"leading slash dropped", "x", "/y", "/x/y/"},
                                           FolderCase{"base only", "/x/", "", "/x/"},
                                           FolderCase{"nested", "x", "y/z/", "/x/y/z/"}),
                         NameFromField<&FolderCase::what>());

// With sizes 10, 20 and 30 the total is 60 and the position starts at 0. Removing the 20-byte item
// moves it to 30, the sum of the first two sizes, although the 10-byte item is still listed.
TEST(NLKFileList, PositionsCountDownFromTheTotalAndFollowRemovals)
{
    TempDir dir;
    NLKFileList list;
    int second = 0;
    for (const size_t bytes : {10, 20, 30}) {
        auto item = LocalFile(dir, wxString::Format("f%zu", bytes), bytes);
        if (bytes == 20)
            second = item->id;
        // Add does not count bytes, so whoever fills the list must raise the total. The size is
        // read here because the item is empty once it has been moved into the list.
        list.SetTotalBytes(list.TotalBytes() + item->GetSize());
        list.Add(std::move(item));
    }
    list.Add(std::make_unique<FileItem>(FileItem::NextId(), wxFileName::DirName(dir.Path()), ItemFolder, ""));
    list.BuildPositions();
    EXPECT_EQ(list.TotalBytes(), 60);
    EXPECT_EQ(list.GetPositionValue(), 0);
    ASSERT_TRUE(list.RemoveById(second));
    EXPECT_EQ(list.GetPositionValue(), 30);

    // A list without file bytes reports the full total as its position, here the 7 that was set by
    // hand, so progress does not stay at zero.
    NLKFileList folders;
    folders.SetTotalBytes(7);
    folders.Add(std::make_unique<FileItem>(FileItem::NextId(), wxFileName::DirName(dir.Path()), ItemFolder, ""));
    folders.BuildPositions();
    EXPECT_EQ(folders.GetPositionValue(), 7);
}

TEST(NLKFileList, PendingItemsAreThoseWithoutErrorAndFailedOnesAreNamed)
{
    TempDir dir;
    NLKFileList list;
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        auto item = LocalFile(dir, wxString::Format("p%d", i), 3);
        ids.push_back(item->id);
        // The job is assigned through the raw pointer before the move. The item itself is not
        // copied, so the list finds it by that job later on.
        list.AssignJob(item.get(), 100 + i);
        list.Add(std::move(item));
    }
    // One failure is set by job and one by id. Job 101 belongs to p1 and ids[2] to p2, which
    // leaves p0 and p3 pending while the full count stays at 4.
    list.SetErrorByJob(101, 17);
    list.SetErrorById(ids[2]);
    EXPECT_EQ(list.Count(false), 4);
    EXPECT_EQ(list.Count(true), 2);
    EXPECT_EQ(list.FailedPaths(), (std::vector<wxString>{dir.File("p1"), dir.File("p2")}));
    // Removing an item that had failed leaves the pending count at 2. Removing p0 further down,
    // which had no error, lowers it to 1.
    EXPECT_TRUE(list.RemoveByJob(101));
    EXPECT_EQ(list.Count(true), 2);
    EXPECT_EQ(list.FindByJob(103)->id, ids[3]);
    EXPECT_EQ(list.FindByJob(101), nullptr);
    EXPECT_TRUE(list.RemoveByJob(100));
    EXPECT_EQ(list.Count(true), 1);
}

TEST(NLKFileList, ManifestStatesFollowPagesAndTheirReplies)
{
    TempDir dir;
    NLKFileList list;
    for (int i = 0; i < 3; ++i)
        list.Add(LocalFile(dir, wxString::Format("s%d", i), 1));
    MessageFactory factory;
    factory.Init("WLMPRO", "0.1", "", "", "", "");
    // Building the page comes first, as MarkSent and CompleteByMessage act on the entries that a
    // page has taken up. The byte total of 3 is that of three one-byte files.
    factory.BuildTransaction(list, 1, 3, "/");
    list.SetTransaction(9);
    list.MarkSent(9);
    for (FileItem *item : list.Items()) {
        EXPECT_EQ(item->State(), 2);
        EXPECT_EQ(item->JobNumber(), 9);
        EXPECT_EQ(item->transactionNumber, 9);
    }
    // The reply is matched by the number given to MarkSent. Its second argument ends up as the
    // error of each item, and the state moves from 2 to 3.
    list.CompleteByMessage(9, 1);
    for (FileItem *item : list.Items()) {
        EXPECT_EQ(item->State(), 3);
        EXPECT_EQ(item->Error(), 1);
    }
    FileItem *first = list.Items().front();
    // The state can be set back, but passing 0 as the error does not clear the 1 recorded earlier.
    first->SetState(1, 0);
    EXPECT_EQ(first->State(), 1);
    EXPECT_EQ(first->Error(), 1);
}

TEST(MessageFactory, FileEntriesOfAFolderAndAFile)
{
    TempDir dir;
    // The folder is not created on disk. Its entry needs no contents: the hash is empty, the size
    // is 0 and the name is the last part of the path. The permissions 0666 are what makes it
    // writable.
    FileItem folder(3, wxFileName::DirName(dir.File("css")), ItemFolder, "0666");
    folder.SetRemoteFolder("", "a");
    Json::Value entry;
    MessageFactory::WriteFileEntry(folder, "/", entry);
    EXPECT_EQ(entry["type"].asString(), "folder");
    EXPECT_EQ(entry["hash"].asString(), "");
    EXPECT_EQ(entry["size"].asInt(), 0);
    EXPECT_EQ(entry["path"].asString(), "/a/");
    EXPECT_EQ(entry["name"].asString(), "css");
    EXPECT_EQ(entry["writable"].asInt(), 1);

    FileItem file(5, wxFileName(dir.Write("abc.txt", "abc")), ItemLocalFile, "");
    file.SetRemoteFolder("", "b");
    // The same entry is written again, so each member left from the folder must be replaced. The
    // path joins the base "/site/" with the item's remote folder "/b/" without doubling the slash.
    MessageFactory::WriteFileEntry(file, "/site/", entry);
    EXPECT_EQ(entry["hash"].asString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(entry["path"].asString(), "/site/b/");
    EXPECT_EQ(entry["type"].asString(), "file");
    EXPECT_EQ(entry["size"].asInt(), 3);
    EXPECT_EQ(entry["writable"].asInt(), 0);
    EXPECT_GT(entry["modified"].asInt64(), 0);

    // For a file that is not there the entry is still written, with an empty hash in place of the
    // previous one, and the failure shows as error -1 on the item.
    FileItem gone(4, wxFileName(dir.File("missing")), ItemLocalFile, "");
    MessageFactory::WriteFileEntry(gone, "/", entry);
    EXPECT_EQ(entry["hash"].asString(), "");
    EXPECT_EQ(gone.Error(), -1);
}

// The lists that read the client's transfer request.
class RequestLists : public ::testing::Test
{
protected:
    // The lists take a pointer to this client and read its request when they are built, so a test
    // must fill in the request before it calls Build.
    Netlocker client;
    TempDir dir;
};

TEST_F(RequestLists, FolderTreeListsFoldersBeforeTheirFilesAndMarksExpectedDigests)
{
    wxFileName::Mkdir(dir.File("site/css"), 0755, wxPATH_MKDIR_FULL);
    dir.Write("site/index.html", "abc");
    dir.Write("site/css/a.css", "body{}");
    dir.Write("site/.hidden", "no");
    client.Request().folder = dir.File("site");
    // The blanks around the digest must not spoil the match. index.html holds "abc", whose digest
    // this is, so it gets flag 1 and the others get 0.
    client.Request().expectedDigest = " 900150983cd24fb0d6963f7d28e17f72 ";
    NLKFileListFromFolder list(&client);
    list.Build("", "");
    std::vector<std::string> seen;
    for (FileItem *item : list.Items())
        seen.push_back(std::string(item->remoteFolder.utf8_string()) + item->GetName().utf8_string() + ":" +
                       std::to_string(item->kind) + ":" + std::to_string(item->flags));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"/css/a.css:0:0", "/css:1:0", "/index.html:0:1"}));
    // The total is 3 bytes for "abc" and 6 for "body{}". The hidden file is neither listed nor
    // counted.
    EXPECT_EQ(list.TotalBytes(), 9);

    // The same digest in capitals matches nothing, so the comparison is case-sensitive.
    client.Request().expectedDigest = "900150983CD24FB0D6963F7D28E17F72";
    NLKFileListFromFolder upper(&client);
    upper.Build("", "");
    for (FileItem *item : upper.Items())
        EXPECT_EQ(item->flags, 0);
}

TEST_F(RequestLists, JsonListingGivesWritableFilesFoldersAndResources)
{
    client.Request().folder = dir.Path();
    NLKFileListForJson list(&client);
    // Names in the listing are taken relative to the second argument: "a/b.txt" below "x" gets the
    // remote folder "/x/a/" and the local path x/a/b.txt under the request's folder. None of these
    // files exist on disk, so the size comes from the listing.
    list.Build(R"({"response": {"files": [
        {"name": "a/b.txt", "type": "file", "writable": 1, "size": 4},
        {"name": "a/c", "type": "dir"},
        {"name": "/4277/x.php", "type": "script", "writable": 0},
        {"name": "../up.txt", "type": "file"}]}})",
               "x");
    const std::vector<FileItem *> items = list.Items();
    // Four entries give three items because "../up.txt", which leads out of the folder, is
    // dropped.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->permissions, "0666");
    EXPECT_EQ(items[0]->remoteFolder, "/x/a/");
    EXPECT_EQ(items[0]->GetPathText(), dir.File("x/a/b.txt"));
    EXPECT_EQ(items[1]->kind, ItemFolder);
    EXPECT_EQ(items[1]->remoteFolder, "/x/a/");
    EXPECT_EQ(items[2]->kind, ItemResource);
    EXPECT_EQ(items[2]->permissions, "");
    EXPECT_EQ(list.TotalBytes(), 4);
}

TEST_F(RequestLists, MixedSourceAndBufferTakeTheRequestsTextApart)
{
    wxFileName::Mkdir(dir.File("site/css"), 0755, wxPATH_MKDIR_FULL);
    dir.Write("site/index.html", "abc");
    dir.Write("site/css/a.css", "body{}");
    client.Request().folder = dir.File("site/");
    // Names are separated by tabs, and the empty one between the two tabs is skipped. A folder
    // name stands for the files in it: "css" yields a.css but no item for the folder itself, hence
    // the count of 2.
    client.Request().text = "index.html\t\tcss";
    NLKFileListFromMixedSource mixed(&client);
    mixed.Build("", "");
    ASSERT_EQ(mixed.Count(false), 2);
    EXPECT_EQ(mixed.Items()[0]->remoteFolder, "/");
    EXPECT_EQ(mixed.Items()[1]->remoteFolder, "/css/");
    EXPECT_EQ(mixed.Items()[1]->GetName(), "a.css");
    EXPECT_EQ(mixed.TotalBytes(), 9);

    // Build splits the target and writes the rest back to the request: the item is named note.txt,
    // and the target is left as "/pages". Reading the target after Build therefore gives a
    // different value.
    client.Request().target = "/pages/note.txt";
    client.Request().text = wxString::FromUTF8("caf\xc3\xa9");
    NLKFileListForBuffer buffer(&client);
    buffer.Build("", "");
    ASSERT_EQ(buffer.Count(false), 1);
    FileItem *item = buffer.Items().front();
    EXPECT_EQ(item->GetName(), "note.txt");
    EXPECT_EQ(client.Request().target, "/pages");
    // The size counts UTF-8 bytes, not characters: three letters plus two bytes for the accented
    // one make 5. The digest is taken over the same bytes.
    EXPECT_EQ(item->GetSize(), 5);
    EXPECT_EQ(buffer.TotalBytes(), 5);
    EXPECT_EQ(item->GetDigest(), "07117fe4a1ebd544965dc19573183da2");
}

struct DownloadCase
{
    const char *what;
    const char *sub;
    const char *name;
    const char *remote; // "" when the entry is left out
    const char *local;  // below the target
};

// Uses WithParamInterface because RequestLists already derives from Test. TestWithParam would
// bring in Test a second time.
class DownloadEntries : public RequestLists, public ::testing::WithParamInterface<DownloadCase>
{
};

TEST_P(DownloadEntries, LieBelowTheTargetFolder)
{
    client.Request().target = dir.Path();
    NLKFileListForDownload list(&client);
    Json::Value files(Json::arrayValue);
    // append returns a reference into the array, so the members set below become part of the value
    // passed to AddEntries.
    Json::Value &entry = files.append(Json::Value(Json::objectValue));
    entry["name"] = GetParam().name;
    entry["type"] = "file";
    entry["size"] = 5;
    entry["mtime"] = 2;
    entry["hash"] = "h";
    list.AddEntries(files, GetParam().sub);
    // An empty expected folder marks a name that must be refused. The entry is then left out
    // altogether, and the remaining checks would have no item to look at.
    if (!*GetParam().remote) {
        EXPECT_EQ(list.Count(false), 0);
        return;
    }
    ASSERT_EQ(list.Count(false), 1);
    FileItem *item = list.Items().front();
    EXPECT_EQ(item->remoteFolder, GetParam().remote);
    EXPECT_EQ(item->GetPathText(), dir.File(GetParam().local));
    EXPECT_EQ(item->GetSize(), 5);
    // The listing gives the time in seconds and the item keeps milliseconds, so 2 becomes 2000.
    EXPECT_EQ(item->modifiedMs, 2000);
    EXPECT_EQ(item->serverHash, "h");
    EXPECT_EQ(list.TotalBytes(), 5);
}

// The refused names have a parent step, a drive or backslashes. "a/../../c.txt" goes one level
// down and two up, so it ends above the target. Names are not repaired: the backslash case is
// dropped although, read with slashes, it would come out as c.txt inside the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadEntries,
    ::testing::Values(DownloadCase{"leading slash", "", "/c.txt", "/", "c.txt"},
                      DownloadCase{"nested", "", "a/b/c.txt", "/a/b/", "a/b/c.txt"},
                      DownloadCase{"sub folder", "x", "c.txt", "/x/", "x/c.txt"},
                      DownloadCase{"parent", "", "../c.txt", "", ""},
                      DownloadCase{"parent inside", "", "a/../../c.txt", "", ""},
                      DownloadCase{"drive", "", "C:/c.txt", "", ""},
                      DownloadCase{"backslash", "", "a\\..\\c.txt", "", ""}),
    NameFromField<&DownloadCase::what>());
