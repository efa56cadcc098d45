// The client when the service refuses, answers nonsense, drops or stalls.
#include "HostingSession.h"

#include "transfer/FtpWorkerEngine.h"
#include "transfer/TransferStats.h"

#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
const char *const OWNER = R"("users": {"owner": "pw"})";

// An empty addition is allowed and leaves the owner alone: {"users": {"owner": "pw"}}. Otherwise
// the comma is put in here, so callers pass bare members.
std::string Instructions(const std::string &more)
{
    return std::string("{") + OWNER + (more.empty() ? "" : ", " + more) + "}";
}

bool Contains(const std::vector<std::string> &texts, const std::string &part)
{
    for (const std::string &text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}
} // namespace

class HostingFailure : public ::testing::Test
{
protected:
    // Logs in as the owner and starts an upload of count files to the target; its job.
    int StartUpload(HostingSession &session, const std::string &target, int count)
    {
        // EXPECT and not ASSERT, because googletest's ASSERT macros need a function that returns
        // void. A failed log-in shows again in the returned job number, which the callers require
        // to be positive.
        EXPECT_EQ(session.Login("owner", "pw").code, 0);
        WriteFiles(local.Path(), "sub", count);
        FillOwnerList(*session.client.GetFileList(), local.Path(), "sub", count);
        return session.client.Synchronize(OwnerUpload(local.Path(), wxString::FromUTF8(target)));
    }

    TempDir local;
};

TEST_F(HostingFailure, RefusedCredentialsReachTheOwnerAsTheErrorList)
{
    StandIn().Configure(Instructions(""));
    HostingSession session(&ManagerWorker());
    const ClientReport report = session.Login("owner", "wrong");
    EXPECT_EQ(report.code, 4);
    EXPECT_EQ(report.text, "401 - Denied\n");
}

TEST_F(HostingFailure, HtmlPageEndsTheDialogueAndCancelsWhatIsPending)
{
    // The page answers f0 while f1 is held for three seconds, so the dialogue ends with another
    // transfer still under way and more files waiting.
    StandIn().Configure(Instructions(R"("put_faults": {"f0": "html", "f1": "stall"}, "stall_seconds": 3)"));
    HostingSession session(nullptr);
    const size_t mark = StandIn().LogMark();
    ASSERT_GT(StartUpload(session, "/html", 6), 0);
    ASSERT_TRUE(session.WaitFor(ClientReport::Fatal, 5));
    const std::vector<std::string> fatal = session.Texts(ClientReport::Fatal, 5);
    // rfind with position 0 asks whether the text begins with this part; what follows in the page
    // does not matter.
    EXPECT_EQ(fatal.front().rfind("Server could not continue dialog, it sends: \n<!DOCTYPE html>", 0), 0u);
    EXPECT_TRUE(Contains(session.Texts(ClientReport::Notify, 5), "Down for maintenance"));
    EXPECT_EQ(session.client.GetProgress().filesLeft, 0);
    // What was queued behind the page never starts, and nothing closes the transaction.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    TransferStats stats;
    session.client.Worker()->GetTransferStats(stats);
    EXPECT_EQ(stats.queued + stats.active, 0);
    const std::vector<LoggedRequest> requests = RequestsSince(mark);
    // Of the six files, f0 and f1 at most were sent before the page ended the dialogue.
    EXPECT_LE(CountPuts(requests), 2);
    EXPECT_EQ(ReasonOfClose(requests), -1);
}

struct FileFault
{
    const char *what;
    const char *fault;
};

class HostingFileFault : public HostingFailure, public ::testing::WithParamInterface<FileFault>
{
};

// One of four files fails and the others still go up. The transaction then closes with reason 3,
// and although the service acknowledges that close, the client must report the run as unfinished
// and name f2.
TEST_P(HostingFileFault, ClosesWithAnErrorAndNamesTheFile)
{
    StandIn().Configure(Instructions(std::string(R"("put_faults": {"f2": ")") + GetParam().fault + "\"}"));
    HostingSession session(&ManagerWorker());
    const size_t mark = StandIn().LogMark();
    const std::string target = std::string("/fault-") + GetParam().fault;
    ASSERT_GT(StartUpload(session, target, 4), 0);
    ASSERT_TRUE(session.WaitFor(ClientReport::Fatal));
    // The service acknowledges the close, which is no success: the file list names the failure.
    const std::vector<std::string> unfinished = session.Texts(ClientReport::Fatal, FATAL_UNFINISHED);
    ASSERT_EQ(unfinished.size(), 1u);
    EXPECT_NE(unfinished.front().find(local.File("sub/f2").utf8_string()), std::string::npos) << unfinished.front();
    EXPECT_TRUE(session.Texts(ClientReport::Fatal, FATAL_CLOSED_COMPLETE).empty());
    EXPECT_EQ(ReasonOfClose(RequestsSince(mark)), 3);
    EXPECT_TRUE(Contains(session.Texts(ClientReport::Notify, 4), local.File("sub/f2").utf8_string()));
    // The others went up.
    EXPECT_FALSE(TempDir::Read(wxString::FromUTF8(StandIn().Store() + target + "/sub/f3")).empty());
    EXPECT_TRUE(TempDir::Read(wxString::FromUTF8(StandIn().Store() + target + "/sub/f2")).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostingFileFault,
                         ::testing::Values(FileFault{"Refused", "refuse"}, FileFault{"Dropped", "drop"}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST_F(HostingFailure, StalledServiceTimesOutWithoutAnotherJobEvent)
{
    StandIn().Configure(Instructions(R"("faults": {"200000": "stall"}, "stall_seconds": 8)"));
    HostingSession session(nullptr);
    // Two seconds of patience against a stall of eight, so the client gives up long before the
    // answer could come.
    session.client.SetInactivityLimit(2);
    ASSERT_GT(StartUpload(session, "/stall", 2), 0);
    ASSERT_TRUE(session.WaitFor(ClientReport::Fatal, 6, 0, 20));
    const std::vector<std::string> texts = session.Texts(ClientReport::Fatal, 6);
    EXPECT_EQ(texts.front().rfind("Communication timeout, no network activity seen for ", 0), 0u);
    EXPECT_EQ(session.client.GetState(), NLK_IDLE);
    EXPECT_EQ(session.client.GetFileList() != nullptr, true);
    // After the timeout the list object is still there but empty, so nothing of the failed run is
    // left in it.
    EXPECT_EQ(session.client.GetFileList()->Count(false), 0);
}

TEST_F(HostingFailure, WithoutUserNameAnAccountIsMadeAndUsed)
{
    StandIn().Configure(Instructions(""));
    HostingSession session(&ManagerWorker());
    const size_t mark = StandIn().LogMark();
    const ClientReport report = session.Login("", "");
    EXPECT_EQ(report.code, 0);
    const std::vector<LoggedRequest> requests = RequestsSince(mark);
    // The connect (100) is followed by the creation of an account (500000), and only then by the
    // log-in (100000). The creation carries no user; the log-in already carries the new one.
    EXPECT_EQ(MessageIds(requests), (std::vector<int>{100, 500000, 100000}));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].user, "");
    EXPECT_EQ(requests[2].user, "new-user@example.test");
    // The result of the creation names the account, never its password.
    const std::vector<std::string> other = session.Texts(ClientReport::Other, NLK_CONNECTING);
    EXPECT_NE(std::find(other.begin(), other.end(), "user_account\tnew-user@example.test"), other.end());
    for (const ClientReport &seen : session.Reports())
        EXPECT_EQ(seen.text.find("Pa:ss@"), std::string::npos) << seen.text;
}

// The first log-in works and leaves the client with an action map that lacks message 100. A
// further connect then finds no address and is refused at once with -5, and the same number is
// reported to the owner as code 5.
TEST_F(HostingFailure, ActionMapWithoutConnectRefusesTheNextConnect)
{
    StandIn().Configure(Instructions(R"("omit_connect_action": true)"));
    HostingSession session(&ManagerWorker());
    ASSERT_EQ(session.Login("owner", "pw").code, 0);
    // Back to idle by hand, so that Connect can be tried again on a client that keeps its action
    // map.
    session.client.SetState(NLK_IDLE);
    // The first log-in reported a connect too; waiting from this count on skips it.
    const size_t from = session.ReportCount();
    EXPECT_EQ(session.client.Connect(wxString::FromUTF8(StandIn().ApiUrl())), -5);
    ASSERT_TRUE(session.WaitFor(ClientReport::Connect, 5, from, 1));
    EXPECT_EQ(session.Texts(ClientReport::Connect, 5).back(), "No url for message id 100 in action-map.");
}

struct ReplyFault
{
    const char *what;
    const char *fault;
    const char *notice; // a part of the onNotify 4 or 3 text
    // The notice is looked for under this code alone: 3 for a reply with an unexpected message id,
    // 4 for the other faults.
    int code;
};

class HostingReplyFault : public HostingFailure, public ::testing::WithParamInterface<ReplyFault>
{
};

// A bad or refused answer to the only manifest page is reported, and the transaction closes with
// an error.
TEST_P(HostingReplyFault, IsReportedAndClosesTheTransaction)
{
    StandIn().Configure(Instructions(std::string(R"("faults": {"200000": ")") + GetParam().fault + "\"}"));
    HostingSession session(&ManagerWorker());
    const size_t mark = StandIn().LogMark();
    // The job still starts with a positive number, since the fault shows only once the page has
    // been answered.
    ASSERT_GT(StartUpload(session, "/reply", 2), 0);
    ASSERT_TRUE(session.WaitFor(ClientReport::Notify, GetParam().code));
    EXPECT_TRUE(Contains(session.Texts(ClientReport::Notify, GetParam().code), GetParam().notice));
    ASSERT_TRUE(session.WaitFor(ClientReport::Fatal));
    const std::vector<LoggedRequest> requests = RequestsSince(mark);
    EXPECT_EQ(ReasonOfClose(requests), 3);
    // The manifest was never properly answered, so no file may be sent.
    EXPECT_EQ(CountPuts(requests), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostingReplyFault,
    ::testing::Values(ReplyFault{"Empty", "empty", "Message could not be parsed because it is empty.", 4},
                      ReplyFault{"BadJson", "badjson", "Message could not be parsed: ", 4},
                      ReplyFault{"Refused", "fail", "These files could not be uploaded:", 4},
                      ReplyFault{"WrongId", "wrong_id", "with id 700100", 3}),
    [](const auto &info) { return std::string(info.param.what); });

// Takes the refusals one by one, each with its own negative number: -10 before the log-in, -12
// with an empty list, -9 for a folder while the owner's list is filled, -8 for an account the
// service did not name, and -11 for a path whose first part fits no account. The order matters, as
// each step removes the cause of the refusal before it.
TEST_F(HostingFailure, SynchronizeRefusesWhatCannotStart)
{
    StandIn().Configure(Instructions(""));
    HostingSession session(&ManagerWorker());
    EXPECT_EQ(session.client.Synchronize(OwnerUpload(local.Path(), "/x")), -10);
    ASSERT_EQ(session.Login("owner", "pw").code, 0);
    EXPECT_EQ(session.client.Synchronize(OwnerUpload(local.Path(), "/x")), -12);
    WriteFiles(local.Path(), "sub", 1);
    FillOwnerList(*session.client.GetFileList(), local.Path(), "sub", 1);
    TransferRequest folder = OwnerUpload(local.Path(), "/x");
    folder.kind = KindFolder;
    EXPECT_EQ(session.client.Synchronize(folder), -9);
    TransferRequest unknown = OwnerUpload(local.Path(), "/x");
    unknown.accountId = 99;
    EXPECT_EQ(session.client.Synchronize(unknown), -8);
    TransferRequest noSlug = OwnerUpload(local.Path(), "/nobody/x");
    // With -1 the account is chosen by the first part of the target path, here nobody.
    noSlug.accountId = -1;
    EXPECT_EQ(session.client.Synchronize(noSlug), -11);
    // A refused request changes nothing: the client stays ready for the next one.
    EXPECT_EQ(session.client.GetState(), NLK_READY);
}
