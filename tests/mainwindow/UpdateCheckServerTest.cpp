// The update check through the real transfer engine against the loopback update service: the
// request that arrives, the answer that comes back, a check that replaces a pending one, a
// checker that goes before its answer, and a service that is gone.
#include "UpdateCheckFake.h"
#include "UpdateServer.h"
#include "transfer/FtpWorkerEngine.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

class UpdateCheckServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        curl_global_init(CURL_GLOBAL_ALL);
        UpdateServer::Get();
    }

    // Whether the engine lets go of the job: at once when no worker has taken it, else when its
    // worker is done with it.
    bool JobGoes(int number)
    {
        return RunEventsUntil([&] { return !engine.WithJob(unsigned(number), [](ftpWorkerMsg &) {}); });
    }

    FtpWorkerEngine engine;
};

TEST_F(UpdateCheckServer, SendsTheQueryAndHandsTheAnswerOn)
{
    FakeChecker checker(&engine);
    checker.serviceUrl = UpdateServer::Get().Url("update.xml");
    UpdateQueryInfo info;
    info.language = "Deutsch & Co";
    info.platform = "Linux";
    checker.Check(info);
    const int number = checker.GetJobNumber();
    ASSERT_GE(number, 0);
    ASSERT_TRUE(RunEventsUntil([&] { return !checker.results.empty(); }));
    EXPECT_EQ(checker.results[0].version, "3.10.4410");
    EXPECT_TRUE(checker.results[0].updateAvailable);
    EXPECT_TRUE(checker.results[0].notify);
    EXPECT_NE(UpdateServer::Get().Queries().find(BuildUpdateQueryUrl(info, "").Mid(1).utf8_string() + "\n"),
              std::string::npos);
    // The finished job is not kept: it goes once its worker has let go of it.
    EXPECT_TRUE(JobGoes(number));
}

TEST_F(UpdateCheckServer, ASecondCheckCancelsThePendingOne)
{
    FakeChecker checker(&engine);
    checker.serviceUrl = UpdateServer::Get().Url("update.xml", 2);
    checker.Check();
    const int first = checker.GetJobNumber();
    checker.serviceUrl = UpdateServer::Get().Url("no-update.xml");
    checker.Check();
    EXPECT_TRUE(JobGoes(first));
    ASSERT_TRUE(RunEventsUntil([&] { return !checker.results.empty(); }));
    // Long enough for the first answer to have come, had its job lived on.
    RunEventsUntil([] { return false; }, 3);
    ASSERT_EQ(checker.results.size(), 1u);
    EXPECT_FALSE(checker.results[0].updateAvailable);
    EXPECT_EQ(checker.results[0].version, "3.9.4296");
}

TEST_F(UpdateCheckServer, ACheckerThatGoesHearsNothingMore)
{
    int number = -1;
    {
        FakeChecker checker(&engine);
        checker.serviceUrl = UpdateServer::Get().Url("update.xml", 1);
        checker.Check();
        number = checker.GetJobNumber();
        ASSERT_GE(number, 0);
    }
    EXPECT_TRUE(JobGoes(number));
    // A late answer would reach freed memory (AddressSanitizer).
    RunEventsUntil([] { return false; }, 2);
}

TEST_F(UpdateCheckServer, AServiceThatIsGoneFailsTheCheck)
{
    HttpServer gone;
    gone.Stop();
    FakeChecker checker(&engine);
    checker.serviceUrl = wxString::FromUTF8(gone.Url("update/0/update.xml"));
    checker.Check();
    ASSERT_TRUE(RunEventsUntil([&] { return !checker.results.empty(); }));
    EXPECT_FALSE(checker.results[0].success);
    EXPECT_EQ(checker.results[0].errorText, "Communication with the server failed.");
}

TEST_F(UpdateCheckServer, AnAnswerLargerThanTheLimitFailsTheCheck)
{
    const std::string big = "<response status=\"success\"><message>" +
                            std::string(CheckUpdates::kMaxReplyBytes, 'x') + "</message><software/></response>";
    FILE *out = fopen((UpdateServer::Get().http.Root() + "/big.xml").c_str(), "wb");
    ASSERT_TRUE(out);
    fwrite(big.data(), 1, big.size(), out);
    fclose(out);
    FakeChecker checker(&engine);
    checker.serviceUrl = UpdateServer::Get().Url("big.xml");
    checker.Check();
    ASSERT_TRUE(RunEventsUntil([&] { return !checker.results.empty(); }));
    EXPECT_EQ(checker.results[0].errorText, "Communication with the server failed.");
}
