// The download road against the stand-in: a folder's manifest pages, its folders made, its files
// fetched as attachments below the target folder.
#include "HostingSession.h"

#include <wx/filename.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

TEST(HostingDownload, FolderOfTwoManifestPagesLandsBelowTheTarget)
{
    StandIn().Configure(R"({"users": {"owner": "pw"}, "page_size": 3})");
    // What the service holds: two files and a folder with one (four entries: two pages).
    const std::string held = StandIn().Store() + "/dl";
    std::filesystem::create_directories(held + "/a");
    // With the folder a these are four entries, so a page size of 3 gives pages of three and one.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"f0", "first file"}, {"f1", std::string(70000, 'b')}, {"a/f2", "inside a folder"}};
    for (const auto &[name, content] : files)
        std::ofstream(held + "/" + name, std::ios::binary) << content;

    TempDir target;
    HostingSession session(&ManagerWorker());
    const size_t mark = StandIn().LogMark();
    ASSERT_EQ(session.Login("owner", "pw").code, 0);
    TransferRequest request;
    request.accountId = 7;
    request.options = TRANSFER_DOWNLOAD;
    request.kind = KindFolder;
    request.folder = "/dl";
    request.target = target.Path();
    request.userNumber = 5;
    ASSERT_GT(session.client.Synchronize(request), 0);
    EXPECT_EQ(session.client.GetState(), NLK_DOWNLOADING);
    ASSERT_TRUE(session.WaitForState(NLK_READY, 30));

    for (const auto &[name, content] : files)
        EXPECT_EQ(TempDir::Read(target.File(wxString::FromUTF8(name))), content) << name;
    struct stat info;
    ASSERT_EQ(stat(target.File("a").utf8_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    const std::vector<LoggedRequest> requests = RequestsSince(mark);
    const std::vector<LoggedRequest> pages = Messages(requests, 210000);
    ASSERT_EQ(pages.size(), 2u);
    // The first request names no page; only the following ones carry a number, starting at 2.
    EXPECT_FALSE(pages[0].message.isMember("page"));
    EXPECT_EQ(pages[1].message["page"].asInt(), 2);
    // Three files, three fetches: the folder a is made locally and not requested.
    EXPECT_EQ(Messages(requests, 700000).size(), 3u);
    EXPECT_TRUE(session.WaitFor(ClientReport::Notify, NOTIFY_FILES));
    std::filesystem::remove_all(held);
}
