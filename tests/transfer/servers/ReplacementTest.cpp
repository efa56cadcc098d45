// Uploads that replace a file through a temporary name: two at once, and a line that drops between
// the steps that give the new file its final name.
#include "support/CaseName.h"
#include "transfer/FtpWorkerCmdPut.h"
#include "transfer/servers/ServerJobs.h"

#include <gtest/gtest.h>

TEST_P(EveryServer, TwoUploadsOfOneFileAtOnceNeverMixTheirBytes)
{
    const std::string folder = Folder("twice");
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/same.bin", "old", true);
    const std::string first = RandomBytes(8 << 20, 31), second = RandomBytes(8 << 20, 32);
    // Two engines: two connections, as two programs would have.
    JobRecorder otherRecorder;
    TestEngine other;
    ftpWorkerMsg *a = PutJob(engine, &recorder, Protocol(), folder, local.Write("a.bin", first), "same.bin",
                             FLAG_PASSIVE | FLAG_TEMP_NAME);
    ftpWorkerMsg *b = PutJob(other, &otherRecorder, Protocol(), folder, local.Write("b.bin", second), "same.bin",
                             FLAG_PASSIVE | FLAG_TEMP_NAME);
    const unsigned aNumber = a->jobNum, bNumber = b->jobNum;
    engine.AddJob(a);
    other.AddJob(b);
    const int aState = recorder.WaitForEnd(engine, aNumber, 60);
    const int bState = otherRecorder.WaitForEnd(other, bNumber, 60);
    // Each upload either took the name or says why not; what the name holds is one of them whole.
    EXPECT_TRUE(aState == StateDone || bState == StateDone) << ResultOf(engine, aNumber) << ResultOf(other, bNumber);
    const std::string held = ReadFile(remote + "/same.bin");
    EXPECT_TRUE(held == first || held == second) << held.size();
    if (aState == StateDone && bState == StateDone) {
        EXPECT_EQ(Leftovers(remote), std::vector<std::string>{});
    }
}

namespace
{
struct Drop
{
    const char *what;
    int protocol;
    // The step whose answer is lost, and which time it runs in the upload.
    const char *step;
    int occurrence;
};

// OpenSSH does not rename over a file: the old one first steps aside, then the new one comes in.
const Drop kDrops[] = {
    {"ftp rename", TP_FTP, "into place", 1},
    {"sftp refused rename", TP_SFTP, "into place", 1},
    {"sftp old file aside", TP_SFTP, "aside", 1},
    {"sftp new file in", TP_SFTP, "into place", 2},
};

class DroppedAnswer : public ::testing::TestWithParam<Drop>
{
protected:
    ~DroppedAnswer() override { ftpWorkerCmdPut::stepHook = nullptr; }

    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
};
} // namespace

// The step ran on the server, but its answer was lost with the line: the upload looks at what the
// server holds and finishes the replacement.
TEST_P(DroppedAnswer, TheRealNameEndsWithTheNewFile)
{
    const Drop &drop = GetParam();
    const std::string folder = "drop" + CaseName(drop.what);
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/page.html", "old page", true);
    std::atomic<int> seen{0};
    std::atomic<bool> cut{false};
    ftpWorkerCmdPut::stepHook = [&](const char *step, int result) {
        if (std::string(step) != drop.step || ++seen != drop.occurrence)
            return result;
        cut = true;
        return int(CURLE_RECV_ERROR);
    };
    ftpWorkerMsg *job = PutJob(engine, &recorder, drop.protocol, folder, local.Write("page.html", "new page"),
                               "page.html", FLAG_PASSIVE | FLAG_TEMP_NAME);
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job), StateDone) << ResultOf(engine, number);
    EXPECT_TRUE(cut);
    EXPECT_EQ(ReadFile(remote + "/page.html"), "new page");
    EXPECT_EQ(Leftovers(remote), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, DroppedAnswer, ::testing::ValuesIn(kDrops), NameFromField<&Drop::what>());
