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
    // What libcurl says of the lost answer: over SFTP a dropped line fails the command as refused.
    int result = CURLE_RECV_ERROR;
};

// OpenSSH does not rename over a file: the old one first steps aside, then the new one comes in.
const Drop kDrops[] = {
    {"ftp rename", TP_FTP, "into place", 1},
    {"sftp refused rename", TP_SFTP, "into place", 1},
    {"sftp old file aside", TP_SFTP, "aside", 1},
    {"sftp old file aside, told as refused", TP_SFTP, "aside", 1, CURLE_QUOTE_ERROR},
    {"sftp new file in", TP_SFTP, "into place", 2},
    {"sftp new file in, told as refused", TP_SFTP, "into place", 2, CURLE_QUOTE_ERROR},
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
        return drop.result;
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

namespace
{
// One SFTP replacement of page.html through a relay that cuts the first connection after `after`
// bytes; the job's end state. Bytes relayed go to *relayed.
int ReplaceThroughCutter(const std::string &folder, const wxString &file, int64_t after, int64_t *relayed,
                         wxString *result)
{
    LineCutter cutter(S().Sftp().Port(), LineCutter::Cut, after);
    TempDir keys;
    TestEngine engine;
    JobRecorder recorder;
    ftpWorkerMsg *job =
        PutJob(engine, &recorder, TP_SFTP, folder, file, "page.html", FLAG_PASSIVE | FLAG_TEMP_NAME);
    ThroughRelay(engine, job, cutter, keys);
    const unsigned number = job->jobNum;
    const int state = RunJob(engine, recorder, job, 60);
    *relayed = cutter.Relayed();
    *result = ResultOf(engine, number);
    return state;
}
} // namespace

// Wherever the line drops in the replacement of a file (the log-in, the upload, the size check, or
// any of the renames), the server holds the old or the new file under its name; a job that says
// it is done holds the new one.
TEST(SftpReplacement, ALineCutAnywhereLeavesTheOldOrTheNewFileUnderItsName)
{
    const std::string folder = "cutanywhere";
    const std::string remote = RemoteFolder(folder);
    TempDir local;
    const std::string fresh = RandomBytes(4096, 7);
    const wxString file = local.Write("page.html", fresh);
    WriteFile(remote + "/page.html", "old page", true);
    int64_t whole = 0;
    wxString result;
    ASSERT_EQ(ReplaceThroughCutter(folder, file, int64_t(1) << 40, &whole, &result), StateDone) << result;
    ASSERT_EQ(ReadFile(remote + "/page.html"), fresh);
    ASSERT_GT(whole, 0);
    // Five points in the log-in, fifteen in the last part, where the file and its names travel.
    for (int point = 1; point <= 20; ++point) {
        WriteFile(remote + "/page.html", "old page", true);
        const int64_t after = point <= 5 ? whole * 6 * point / 60 : whole * 6 / 10 + whole * 4 * (point - 5) / 160;
        int64_t relayed = 0;
        const int state = ReplaceThroughCutter(folder, file, after, &relayed, &result);
        const std::string held = ReadFile(remote + "/page.html");
        EXPECT_TRUE(held == "old page" || held == fresh)
            << "cut after " << after << " of " << whole << " bytes: " << held.size() << " bytes; " << result;
        if (state == StateDone)
            EXPECT_EQ(held, fresh) << "cut after " << after << " of " << whole << " bytes";
        else
            EXPECT_FALSE(result.empty()) << "cut after " << after;
        // A size the server never told is not reported as a size.
        EXPECT_FALSE(result.Contains("stored -1")) << result;
    }
}

namespace
{
// The replacement of page.html through a relay that cuts the first connection after `first`
// bytes and the second after `second`; the job's end state and sentence.
int ReplaceThroughTwoCuts(const std::string &folder, const wxString &file, int64_t first, int64_t second,
                          int64_t *relayedFirst, int64_t *relayedSecond, wxString *result)
{
    LineCutter cutter(S().Sftp().Port(), LineCutter::Cut, first);
    cutter.SpoilLater({second});
    TempDir keys;
    TestEngine engine;
    JobRecorder recorder;
    ftpWorkerMsg *job =
        PutJob(engine, &recorder, TP_SFTP, folder, file, "page.html", FLAG_PASSIVE | FLAG_TEMP_NAME);
    ThroughRelay(engine, job, cutter, keys);
    const unsigned number = job->jobNum;
    const int state = RunJob(engine, recorder, job, 60);
    *relayedFirst = cutter.Relayed();
    *relayedSecond = cutter.RelayedOnSecond();
    *result = ResultOf(engine, number);
    return state;
}
} // namespace

// The line drops while the new file takes its name, and again while the server is asked what it
// holds: a third connection finishes the replacement or puts the old file back. The name always
// holds one of them; a job that is done leaves no helper file; one that failed says what the
// server holds, which is so.
TEST(SftpReplacement, ASecondCutDuringTheRecoveryLeavesAFileUnderItsName)
{
    const std::string folder = "cuttwice";
    const std::string remote = RemoteFolder(folder);
    TempDir local;
    const std::string fresh = RandomBytes(4096, 9);
    const wxString file = local.Write("page.html", fresh);
    const int64_t never = int64_t(1) << 40;
    WriteFile(remote + "/page.html", "old page", true);
    int64_t whole = 0, second = 0;
    wxString result;
    ASSERT_EQ(ReplaceThroughTwoCuts(folder, file, never, never, &whole, &second, &result), StateDone) << result;
    ASSERT_GT(whole, 0);
    int recovered = 0;
    // The first cut among the renames at the end of the first connection; the second anywhere in
    // the recovery's connection, whose size a cut in the same place shows.
    for (int point = 0; point < 6; ++point) {
        const int64_t first = whole - whole * (point + 1) / 40;
        WriteFile(remote + "/page.html", "old page", true);
        int64_t relayed = 0, recovery = 0;
        ReplaceThroughTwoCuts(folder, file, first, never, &relayed, &recovery, &result);
        if (recovery == 0)
            continue;
        ++recovered;
        for (int share = 1; share <= 4; ++share) {
            WriteFile(remote + "/page.html", "old page", true);
            const int64_t cutSecond = recovery * share / 5;
            const int state = ReplaceThroughTwoCuts(folder, file, first, cutSecond, &relayed, &recovery, &result);
            const std::string where = "cuts after " + std::to_string(first) + " and " + std::to_string(cutSecond);
            const std::string held = ReadFile(remote + "/page.html");
            ASSERT_TRUE(held == "old page" || held == fresh) << where << ": " << held.size() << " bytes; " << result;
            if (state == StateDone) {
                EXPECT_EQ(held, fresh) << where;
                EXPECT_EQ(Leftovers(remote), std::vector<std::string>{}) << where;
            } else {
                EXPECT_FALSE(result.empty()) << where;
                // A failure never leaves the new file in place unsaid.
                EXPECT_FALSE(held == fresh && result.Contains("It is not certain")) << where << ": " << result;
            }
        }
    }
    EXPECT_GT(recovered, 0) << "no cut reached the renames";
}
