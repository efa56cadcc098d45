// An SFTP request ended early (cancelled, stalled, cut) over a line that barely moves frees its
// whole SSH session: libcurl gives an SSH goodbye one second, and a session it gives up on is
// never freed. LeakSanitizer looks after each case, so that a leak is told by the case that made it.
#include "support/TestTime.h"
#include "transfer/servers/ServerJobs.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <thread>

namespace
{
enum class Ending
{
    Cancelled, // the engine's user cancels while the line trickles
    Stalled,   // the stall check fires on the trickled line
    Failed,    // the server's side closes the line
};

struct EndedRequest
{
    const char *what;
    Ending ending;
    bool download;
    LineCutter::Fault fault;
    // Bytes that pass before the fault: a log-in takes about 3,000.
    int64_t after = 256 << 10;
};

class SessionRelease : public ::testing::TestWithParam<EndedRequest>
{
};

// Whether LeakSanitizer finds memory that nothing points to any more (false without it).
bool LeaksFound()
{
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}
} // namespace

TEST_P(SessionRelease, AnEndedSftpRequestFreesItsSession)
{
    const EndedRequest &request = GetParam();
    const std::string folder = std::string("released") + request.what;
    const std::string remote = RemoteFolder(folder);
    const std::string bytes = RandomBytes(4 << 20, 77);
    if (request.download)
        WriteFile(remote + "/big.bin", bytes, true);
    {
        JobRecorder recorder;
        TestEngine engine;
        TempDir local, keys;
        // Only the stalled case lets the stall check end the request.
        engine.SetStallTimeout(int(ScaledMillis(kEventWaitMillis) / 1000));
        const int stall = 3;
        LineCutter relay(ServerPort(TP_SFTP), request.fault, request.after, [&] {
            if (request.ending == Ending::Stalled)
                engine.SetStallTimeout(stall);
        });
        ftpWorkerMsg *job;
        if (request.download) {
            job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
            job->type = JobGet;
            job->protocol = TP_SFTP;
            job->SetRemotePath(FolderUrl(TP_SFTP, folder));
            job->fileName = "big.bin";
            job->localPath = local.File("big.bin");
        } else {
            job = PutJob(engine, &recorder, TP_SFTP, folder, local.Write("up.bin", bytes), "up.bin");
        }
        ThroughRelay(engine, job, relay, keys);
        const unsigned number = job->jobNum;
        engine.AddJob(job);
        if (request.ending == Ending::Cancelled) {
            ASSERT_TRUE(recorder.PumpUntil(engine, [&] { return relay.Struck(); }, 60));
            // A little of the trickle passes first: the request is deep in it when it is cancelled.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            engine.CancelJob(number);
        }
        const int state = recorder.WaitForEnd(engine, number, 120);
        EXPECT_EQ(state, request.ending == Ending::Cancelled ? StateKilled : StateFailed) << ResultOf(engine, number);
        EXPECT_TRUE(relay.Struck());
    }
    EXPECT_FALSE(LeaksFound()) << "an ended SFTP request left memory behind (see the report above)";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SessionRelease,
    ::testing::Values(EndedRequest{"CancelledTrickledGet", Ending::Cancelled, true, LineCutter::Trickle},
                      EndedRequest{"CancelledTrickledPut", Ending::Cancelled, false, LineCutter::Trickle},
                      EndedRequest{"CancelledStalledGet", Ending::Cancelled, true, LineCutter::Stall},
                      EndedRequest{"StalledTrickledGet", Ending::Stalled, true, LineCutter::Trickle},
                      EndedRequest{"StalledTrickledPut", Ending::Stalled, false, LineCutter::Trickle},
                      EndedRequest{"CutGet", Ending::Failed, true, LineCutter::Cut},
                      EndedRequest{"CutPut", Ending::Failed, false, LineCutter::Cut},
                      EndedRequest{"CutLogIn", Ending::Failed, true, LineCutter::Cut, 600}),
    [](const auto &info) { return std::string(info.param.what); });
