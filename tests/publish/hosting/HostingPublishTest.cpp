// The publisher's road against the stand-in: log in, upload an owner-filled list or a folder in
// manifest pages of 15, close; a second run uploads nothing.
#include "HostingSession.h"

#include "transfer/FtpWorkerEngine.h"

#include <wx/filename.h>

#include <filesystem>

namespace
{
const char *const USERS = R"({"users": {"owner": "s3cret:pass "}})";

// Each stored upload equals its local file.
void ExpectStored(const wxString &folder, const std::string &target, const wxString &sub, int count)
{
    for (int i = 0; i < count; ++i) {
        const wxString name = wxString::Format("f%d", i);
        const std::string local =
            TempDir::Read(wxFileName(wxFileName(folder, wxString()).GetPath(wxPATH_GET_SEPARATOR) + sub, name)
                              .GetFullPath());
        ASSERT_FALSE(local.empty());
        EXPECT_EQ(TempDir::Read(wxString::FromUTF8(StandIn().Store() + target + "/" + sub.utf8_string() + "/") + name),
                  local)
            << name;
    }
}

// Page sizes and "last" of the logged manifest pages.
std::vector<std::pair<int, int>> Pages(const std::vector<LoggedRequest> &requests)
{
    std::vector<std::pair<int, int>> pages;
    for (const LoggedRequest &page : Messages(requests, 200000)) {
        EXPECT_TRUE(page.message["bytes_total"].isString());
        const int entries = int(page.message["files"].size());
        EXPECT_EQ(page.message.isMember("files"), entries > 0);
        pages.emplace_back(entries, page.message["last"].asInt());
    }
    return pages;
}
} // namespace

class HostingPublish : public ::testing::Test
{
protected:
    void SetUp() override { StandIn().Configure(USERS); }

    // Runs one upload of the owner's list of count files and waits for the close's answer.
    void PublishOwnerList(HostingSession &session, const std::string &target, int count)
    {
        NLKFileList *list = session.client.GetFileList();
        ASSERT_NE(list, nullptr);
        FillOwnerList(*list, local.Path(), "sub", count);
        const size_t from = session.ReportCount();
        ASSERT_GT(session.client.Synchronize(OwnerUpload(local.Path(), wxString::FromUTF8(target))), 0);
        // A busy machine takes its time over many files: the ceiling grows with the list.
        ASSERT_TRUE(session.WaitFor(ClientReport::Fatal, -1, from, 60 + count / 10));
        EXPECT_EQ(session.Texts(ClientReport::Fatal, 1).back(), "Transaction close request acknowledged.");
        EXPECT_EQ(session.client.GetState(), NLK_READY);
    }

    TempDir local;
};

struct OwnerListCase
{
    const char *what;
    int files;
    std::vector<std::pair<int, int>> pages; // entries, "last"
};

class HostingOwnerList : public HostingPublish, public ::testing::WithParamInterface<OwnerListCase>
{
};

TEST_P(HostingOwnerList, GoesUpInPagesOfFifteenOnTheManagersWorkerAndOnlyOnce)
{
    const int files = GetParam().files;
    const std::string target = std::string("/") + GetParam().what;
    WriteFiles(local.Path(), "sub", files);
    HostingSession session(&ManagerWorker());
    const size_t mark = StandIn().LogMark();
    ASSERT_EQ(session.Login("owner", "s3cret:pass ").code, 0);
    PublishOwnerList(session, target, files);
    std::vector<LoggedRequest> requests = RequestsSince(mark);
    std::vector<int> ids = {100, 100000};
    ids.insert(ids.end(), GetParam().pages.size(), 200000);
    ids.push_back(400000);
    EXPECT_EQ(MessageIds(requests), ids);
    EXPECT_EQ(Pages(requests), GetParam().pages);
    EXPECT_EQ(CountPuts(requests), files);
    EXPECT_EQ(ReasonOfClose(requests), 1);
    for (const LoggedRequest &request : requests)
        EXPECT_EQ(request.user, "owner") << request.path;
    ExpectStored(local.Path(), target, "sub", files);
    // The owner's notices show every request and reply, without the password or the session id.
    EXPECT_FALSE(session.Texts(ClientReport::Notify, NOTIFY_SENT).empty());
    for (const ClientReport &report : session.Reports()) {
        EXPECT_EQ(report.text.find("s3cret"), std::string::npos) << report.text;
        if (report.kind == ClientReport::Notify) {
            EXPECT_EQ(report.text.find("sess-"), std::string::npos) << report.text;
        }
    }

    const size_t second = StandIn().LogMark();
    PublishOwnerList(session, target, files);
    requests = RequestsSince(second);
    EXPECT_EQ(CountPuts(requests), 0);
    EXPECT_EQ(ReasonOfClose(requests), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostingOwnerList,
                         ::testing::Values(OwnerListCase{"Twenty", 20, {{15, 0}, {5, 1}}},
                                           OwnerListCase{"Fifteen", 15, {{15, 0}, {0, 1}}}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST_F(HostingPublish, FolderTreeGoesUpOnTheClientsOwnWorker)
{
    WriteFiles(local.Path(), "tree/a", 3);
    // Above a mebibyte, libcurl asks the service to continue first (Expect: 100-continue).
    WriteFiles(local.Path(), "tree/a/b", 2, 1536 * 1024);
    HostingSession session(nullptr);
    const size_t mark = StandIn().LogMark();
    ASSERT_EQ(session.Login("owner", "s3cret:pass ").code, 0);
    TransferRequest request = OwnerUpload(local.File("tree"), "/shop/tree");
    request.accountId = -1;
    request.kind = KindFolder;
    const size_t from = session.ReportCount();
    ASSERT_GT(session.client.Synchronize(request), 0);
    ASSERT_TRUE(session.WaitFor(ClientReport::Fatal, -1, from));
    EXPECT_EQ(session.Texts(ClientReport::Fatal, 1).size(), 1u);
    const std::vector<LoggedRequest> requests = RequestsSince(mark);
    EXPECT_EQ(CountPuts(requests), 5);
    EXPECT_EQ(ReasonOfClose(requests), 1);
    // The slug chose the account and left the path.
    EXPECT_EQ(Messages(requests, 200000).front().message["nimbrel_account"].asInt(), 7);
    ExpectStored(local.File("tree"), "/tree", "a", 3);
    ExpectStored(local.File("tree"), "/tree", "a/b", 2);
}

// Many files on the manager's worker with four threads: a large store once, and publications one
// after another on the same worker. Entries of their own, which CTest runs side by side.
struct ManyFilesCase
{
    const char *what;
    int files;
    int runs;
};

class HostingManyFiles : public HostingPublish, public ::testing::WithParamInterface<ManyFilesCase>
{
};

TEST_P(HostingManyFiles, GoUpWithFourThreadsInPagesOfFifteen)
{
    const int files = GetParam().files;
    WriteFiles(local.Path(), "sub", files, 8);
    ManagerWorker().SetMaxConnections(4);
    for (int run = 0; run < GetParam().runs; ++run) {
        HostingSession session(&ManagerWorker());
        const size_t mark = StandIn().LogMark();
        ASSERT_EQ(session.Login("owner", "s3cret:pass ").code, 0);
        PublishOwnerList(session, "/many" + std::to_string(run), files);
        const std::vector<LoggedRequest> requests = RequestsSince(mark);
        EXPECT_EQ(CountPuts(requests), files);
        EXPECT_EQ(Messages(requests, 200000).size(), size_t((files + 14) / 15));
        EXPECT_EQ(ReasonOfClose(requests), 1);
        ExpectStored(local.Path(), "/many" + std::to_string(run), "sub", files);
        // What this case stored goes at once; the stand-in's folder would take long to empty.
        std::filesystem::remove_all(StandIn().Store() + "/many" + std::to_string(run));
    }
    ManagerWorker().SetMaxConnections(1);
}

INSTANTIATE_TEST_SUITE_P(Many, HostingManyFiles,
                         ::testing::Values(ManyFilesCase{"TwoThousandOnce", 2000, 1},
                                           ManyFilesCase{"FiveHundredThreeTimes", 500, 3}),
                         [](const auto &info) { return std::string(info.param.what); });
