// A server whose folder listing never ends (support/FtpStandIn.h): the listing stops at its limit
// and fails with a sentence that says so, instead of taking the program's memory.
#include "support/FtpStandIn.h"
#include "transfer/FtpWorkerCmdRdir.h"
#include "transfer/servers/ServerJobs.h"

#include <gtest/gtest.h>

TEST(ListingLimit, AnEndlessListingStopsWithAClearMessage)
{
    FtpStandIn server;
    JobRecorder recorder;
    TestEngine engine;
    ftpWorkerMsg *job = engine.getDirListing(S().WithCredentials(server.Url("shop/")), TP_FTP, &recorder, wxString(),
                                             FLAG_PASSIVE, wxString(), 0, nullptr, 1, nullptr);
    const unsigned number = job->jobNum;
    EXPECT_EQ(recorder.WaitForEnd(engine, number, 60), StateFailed);
    const wxString result = ResultOf(engine, number);
    const unsigned limit = unsigned(ftpWorkerCmdRdir::MaxListingBytes >> 20);
    EXPECT_TRUE(result.Contains(wxString::Format("grew beyond %u MB", limit))) << result;
    EXPECT_FALSE(result.Contains(S().User().Password())) << result;
}
