// The engine against the real servers of the suite (support/ServerSuite.h): vsftpd for FTP and
// explicit FTPS (a certificate made at start, trusted through a CA file) and sshd for SFTP (host key
// in a known-hosts file), all logging in as one throwaway user.
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"
#include "support/TestTime.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerBase.h"
#include "transfer/FtpWorkerCmdPut.h"
#include "transfer/JobRecorder.h"
#include "transfer/servers/ServerJobs.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

TEST_P(EveryServer, UploadsANewFileAndReplacesItWithoutDeletingItFirst)
{
    const std::string folder = Folder("up");
    const std::string remote = RemoteFolder(folder);
    // The servers serve every test of the program: only this test's part of the log counts.
    const std::string logFile = Protocol() == TP_FTP ? S().Ftp().LogFile() : S().Ftps().LogFile();
    const size_t logStart = ReadFile(logFile).size();
    const wxString first = local.Write("a.txt", "first version\n");
    ASSERT_EQ(RunJob(engine, recorder, PutJob(engine, &recorder, Protocol(), folder, first, "a b#c.txt")), StateDone);
    EXPECT_EQ(ReadFile(remote + "/a b#c.txt"), "first version\n");

    // Over the existing file, straight (STOR overwrites) and under a temporary name.
    const wxString second = local.Write("b.txt", "second\n");
    ASSERT_EQ(RunJob(engine, recorder, PutJob(engine, &recorder, Protocol(), folder, second, "a b#c.txt")), StateDone);
    EXPECT_EQ(ReadFile(remote + "/a b#c.txt"), "second\n");
    const wxString third = local.Write("c.txt", RandomBytes(300000, 3));
    ASSERT_EQ(RunJob(engine, recorder,
                     PutJob(engine, &recorder, Protocol(), folder, third, "a b#c.txt", FLAG_PASSIVE | FLAG_TEMP_NAME)),
              StateDone);
    EXPECT_TRUE(ReadFile(remote + "/a b#c.txt") == RandomBytes(300000, 3));
    EXPECT_EQ(Leftovers(remote), std::vector<std::string>{});
    // The file itself was never deleted (only a leftover backup would be).
    if (Protocol() != TP_SFTP) {
        EXPECT_EQ(ReadFile(logFile).find("\"DELE a b#c.txt\"", logStart), std::string::npos);
    }
}

TEST_P(EveryServer, TheOldFileStaysWhileTheNewOneTravelsUnderItsTemporaryName)
{
    const std::string folder = Folder("stay");
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/site.bin", "old content", true);
    const std::string bytes = RandomBytes(8 << 20, 7);
    std::string seenMeanwhile;
    bool tempSeen = false;
    watch.onBytes = [&](ftpWorkerMsg &) {
        seenMeanwhile = ReadFile(remote + "/site.bin");
        tempSeen = Leftovers(remote).size() == 1 && Leftovers(remote)[0].rfind("#site.bin") != std::string::npos;
    };
    ftpWorkerMsg *job = PutJob(engine, &recorder, Protocol(), folder, local.Write("site.bin", bytes), "site.bin",
                               FLAG_PASSIVE | FLAG_TEMP_NAME);
    job->callback = &WatchCallback;
    job->userData = &watch;
    ASSERT_EQ(RunJob(engine, recorder, job), StateDone);
    EXPECT_TRUE(watch.fired);
    EXPECT_EQ(seenMeanwhile, "old content");
    EXPECT_TRUE(tempSeen);
    EXPECT_TRUE(ReadFile(remote + "/site.bin") == bytes);
}

TEST_P(EveryServer, ReplacingThroughATemporaryNameLeavesNoBackupBehind)
{
    const std::string folder = Folder("backup");
    const std::string remote = RemoteFolder(folder);
    auto upload = [&](const std::string &bytes) {
        return RunJob(engine, recorder,
                      PutJob(engine, &recorder, Protocol(), folder, local.Write("page.html", bytes), "page.html",
                             FLAG_PASSIVE | FLAG_TEMP_NAME));
    };
    // An earlier replacement stopped between its steps: the old content is under the backup name
    // only. The next upload puts the file back and clears the leftover.
    WriteFile(remote + "/.#vb#page.html", "old", true);
    ASSERT_EQ(upload("new"), StateDone);
    EXPECT_EQ(ReadFile(remote + "/page.html"), "new");
    EXPECT_FALSE(Exists(remote + "/.#vb#page.html"));
    // Over an existing file, with a leftover again.
    WriteFile(remote + "/.#vb#page.html", "older", true);
    ASSERT_EQ(upload("newer"), StateDone);
    EXPECT_EQ(ReadFile(remote + "/page.html"), "newer");
    EXPECT_EQ(Leftovers(remote), std::vector<std::string>{});
}

TEST_P(EveryServer, CancellingAnUploadLeavesTheServerAsItWas)
{
    const std::string folder = Folder("cancel");
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/big.bin", "live file", true);
    watch.onBytes = [&](ftpWorkerMsg &job) { engine.CancelJob(job.jobNum); };
    ftpWorkerMsg *job = PutJob(engine, &recorder, Protocol(), folder, local.Write("big.bin", RandomBytes(32 << 20, 9)),
                               "big.bin", FLAG_PASSIVE | FLAG_TEMP_NAME);
    job->callback = &WatchCallback;
    job->userData = &watch;
    EXPECT_EQ(RunJob(engine, recorder, job), StateKilled);
    EXPECT_TRUE(ReadFile(remote + "/big.bin") == "live file");
    EXPECT_EQ(Leftovers(remote), std::vector<std::string>{});
}

TEST_P(EveryServer, DownloadResumesOnlyOntoTheRecordedPart)
{
    const std::string folder = Folder("down");
    const std::string remote = RemoteFolder(folder);
    const std::string bytes = RandomBytes(1 << 20, 11);
    WriteFile(remote + "/data.bin", bytes, true);
    struct stat s;
    ASSERT_EQ(stat((remote + "/data.bin").c_str(), &s), 0);
    const std::string target = local.File("data.bin").utf8_string();

    auto getJob = [&](int64_t resumeFrom, int64_t remoteTime) {
        ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
        job->type = JobGet;
        job->protocol = Protocol();
        job->SetRemotePath(FolderUrl(Protocol(), folder));
        job->fileName = "data.bin";
        job->localPath = wxString::FromUTF8(target);
        job->resumeFrom = resumeFrom;
        job->fileSize = int64_t(bytes.size());
        job->remoteTime = remoteTime;
        return job;
    };
    // The recorded part is there and the remote file unchanged: only the rest travels.
    const std::string partial = local.File(".#vt#data.bin").utf8_string();
    WriteFile(partial, bytes.substr(0, 300000));
    ftpWorkerMsg *resumed = getJob(300000, s.st_mtime);
    const unsigned resumedNumber = resumed->jobNum;
    ASSERT_EQ(RunJob(engine, recorder, resumed), StateDone) << ResultOf(engine, resumedNumber);
    EXPECT_TRUE(ReadFile(target) == bytes);
    EXPECT_EQ(engine.GetJob(resumedNumber)->bytesTransferred, double(bytes.size() - 300000));

    EXPECT_FALSE(Exists(partial));
    // The remote file is not the one recorded: start again from the first byte.
    WriteFile(partial, std::string(300000, 'x'));
    ASSERT_EQ(RunJob(engine, recorder, getJob(300000, s.st_mtime - 3600)), StateDone);
    EXPECT_TRUE(ReadFile(target) == bytes);
    // The local part is not of the recorded size: the same.
    WriteFile(partial, std::string(1000, 'x'));
    ASSERT_EQ(RunJob(engine, recorder, getJob(300000, s.st_mtime)), StateDone);
    EXPECT_TRUE(ReadFile(target) == bytes);
}

TEST_P(EveryServer, InformationOnAFileAMissingNameAndAFolder)
{
    const std::string folder = Folder("info");
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/f.txt", "12345", true);
    mkdir((remote + "/sub").c_str(), 0755);
    S().GiveToUser(remote + "/sub");
    struct stat s;
    ASSERT_EQ(stat((remote + "/f.txt").c_str(), &s), 0);

    ftpWorkerMsg *file = InfoJob(engine, &recorder, Protocol(), folder, "f.txt");
    const unsigned fileNumber = file->jobNum;
    ASSERT_EQ(RunJob(engine, recorder, file), StateDone);
    EXPECT_EQ(engine.GetJob(fileNumber)->targetCheck, TargetKnown);
    EXPECT_EQ(engine.GetJob(fileNumber)->fileSize, 5);
    EXPECT_EQ(engine.GetJob(fileNumber)->remoteTime, int64_t(s.st_mtime));

    ftpWorkerMsg *missing = InfoJob(engine, &recorder, Protocol(), folder, "nothere.txt");
    const unsigned missingNumber = missing->jobNum;
    ASSERT_EQ(RunJob(engine, recorder, missing), StateDone);
    EXPECT_EQ(engine.GetJob(missingNumber)->targetCheck, TargetAbsent);

    ftpWorkerMsg *sub = InfoJob(engine, &recorder, Protocol(), folder, "sub");
    const unsigned subNumber = sub->jobNum;
    ASSERT_EQ(RunJob(engine, recorder, sub), StateDone);
    EXPECT_EQ(engine.GetJob(subNumber)->targetCheck, TargetExists);
}

TEST_P(EveryServer, ListingGivesTheFolderEntries)
{
    const std::string folder = Folder("list");
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/one.txt", "1", true);
    WriteFile(remote + "/.hidden", "h", true);
    WriteFile(remote + "/ blanks at both ends ", "b", true);
    WriteFile(remote + "/line\nfeed", "l", true);
    mkdir((remote + "/pics").c_str(), 0755);
    // Sizes beyond 32 bits (a sparse file).
    WriteFile(remote + "/huge.iso", "", true);
    ASSERT_EQ(truncate((remote + "/huge.iso").c_str(), 5LL << 30), 0);
    ftpWorkerMsg *job =
        engine.getDirListing(FolderUrl(Protocol(), folder), Protocol(), &recorder, wxString(), FLAG_PASSIVE,
                             wxString(), 0, nullptr, 1, nullptr);
    const unsigned number = job->jobNum;
    ASSERT_EQ(recorder.WaitForEnd(engine, number), StateDone);
    std::vector<ListingEntry> entries;
    FolderHelper::GetInstance()->parseFtp(engine.GetJob(number)->resultText, entries, false);
    std::map<wxString, int64_t> sizes;
    for (const ListingEntry &e : entries)
        sizes[e.name] = e.isFolder ? -1 : e.size;
    EXPECT_EQ(sizes, (std::map<wxString, int64_t>{{"one.txt", 1},
                                                  {" blanks at both ends ", 1},
                                                  {"line\nfeed", 1},
                                                  {"huge.iso", 5LL << 30},
                                                  {"pics", -1}}));
}

TEST_P(EveryServer, AFailedDownloadLeavesTheLocalFileAsItWas)
{
    const std::string folder = Folder("keep");
    const std::string remote = RemoteFolder(folder);
    const wxString target = local.Write("page.html", "the local copy");
    auto getJob = [&](const wxString &name) {
        ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
        job->type = JobGet;
        job->protocol = Protocol();
        job->SetRemotePath(FolderUrl(Protocol(), folder));
        job->fileName = name;
        job->localPath = target;
        return job;
    };
    ftpWorkerMsg *missing = getJob("missing.html");
    const unsigned missingNumber = missing->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, missing), StateFailed);
    EXPECT_FALSE(ResultOf(engine, missingNumber).empty());
    EXPECT_EQ(TempDir::Read(target), "the local copy");
    EXPECT_FALSE(wxFileExists(local.File(".#vt#page.html")));
    // A complete download takes the file's place.
    WriteFile(remote + "/page.html", "the server's copy", true);
    ASSERT_EQ(RunJob(engine, recorder, getJob("page.html")), StateDone);
    EXPECT_EQ(TempDir::Read(target), "the server's copy");
    EXPECT_FALSE(wxFileExists(local.File(".#vt#page.html")));
}


TEST_P(EveryServer, NamesThatCouldCarryACommandAreRefused)
{
    const std::string folder = Folder("names");
    RemoteFolder(folder);
    ftpWorkerMsg *job =
        PutJob(engine, &recorder, Protocol(), folder, local.Write("x.txt", "x"), "x.txt\r\nDELE important");
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
    EXPECT_FALSE(ResultOf(engine, number).empty());
    ftpWorkerMsg *up = PutJob(engine, &recorder, Protocol(), folder, local.Write("y.txt", "y"), "../y.txt");
    EXPECT_EQ(RunJob(engine, recorder, up), StateFailed);
    EXPECT_FALSE(Exists(Home("y.txt")));
}

INSTANTIATE_TEST_SUITE_P(Servers, EveryServer, ::testing::ValuesIn(kTargets), TargetName);

// The failure comes within a second of the set time. Over SFTP the stalled connection's sockets are
// shut down, so that libssh2 frees its session at once (LeakSanitizer checks that at exit).
TEST_P(EveryServer, AServerThatStopsReadingFailsTheUploadAsTimedOut)
{
    const std::string folder = Folder("stall");
    RemoteFolder(folder);
    TestServer &server = Protocol() == TP_FTP    ? static_cast<TestServer &>(S().Ftp())
                         : Protocol() == TP_SFTP ? static_cast<TestServer &>(S().Sftp())
                                                 : static_cast<TestServer &>(S().Ftps());
    struct Thaw
    {
        TestServer &server;
        ~Thaw() { server.ResumeSessions(); }
    } thaw{server};
    // A busy machine may keep the log-in quiet for a while: the short limit holds from the pause.
    const int stall = 2;
    engine.SetStallTimeout(int(ScaledMillis(kEventWaitMillis) / 1000));
    std::atomic<int64_t> pausedAt{0};
    watch.onBytes = [&](ftpWorkerMsg &) {
        server.PauseSessions();
        pausedAt = NowMs();
        engine.SetStallTimeout(stall);
    };
    // More than the connection's buffers take in once the server stops reading.
    ftpWorkerMsg *job = PutJob(engine, &recorder, Protocol(), folder, local.Write("big.bin", std::string(32 << 20, 'x')),
                               "big.bin");
    job->callback = &WatchCallback;
    job->userData = &watch;
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job, 60), StateFailed);
    ASSERT_TRUE(watch.fired);
    EXPECT_TRUE(ResultOf(engine, number).Contains("timed out")) << ResultOf(engine, number);
    std::lock_guard<std::recursive_mutex> lock(engine.JobLock());
    const ftpWorkerMsg *ended = engine.GetJob(number);
    ASSERT_NE(ended, nullptr);
    // From the last byte the engine saw move: the server may have stopped reading a little before
    // the pause (a busy machine), or the buffers may have taken bytes a little after it.
    ASSERT_GT(ended->stalledSince, 0);
    EXPECT_LT(ended->stalledSince - pausedAt, 1000);
    const int64_t waited = ended->startTime + ended->elapsedMs - ended->stalledSince;
    EXPECT_GE(waited, stall * 1000 - 100);
    EXPECT_LT(waited, stall * 1000 + 1000);
}

TEST(FtpServerTransfers, SeveralConnectionsAtOnce)
{
    Watch watch;
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    watch.engine = &engine;
    engine.SetMaxConnections(4);
    const std::string remote = RemoteFolder("many");
    std::vector<unsigned> jobs;
    for (int i = 0; i < 60; ++i) {
        const wxString name = wxString::Format("f%02d.txt", i);
        ftpWorkerMsg *job = PutJob(engine, &recorder, TP_FTP, "many", local.Write(name, RandomBytes(20000, i)), name);
        job->callback = &WatchCallback;
        job->userData = &watch;
        jobs.push_back(job->jobNum);
        engine.AddJob(job);
    }
    for (unsigned job : jobs)
        ASSERT_EQ(recorder.WaitForEnd(engine, job), StateDone) << ResultOf(engine, job);
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(ReadFile(remote + wxString::Format("/f%02d.txt", i).utf8_string()) == RandomBytes(20000, i));
    std::lock_guard<std::mutex> l(watch.lock);
    EXPECT_GE(watch.threads.size(), 2u);
}

TEST(FtpServerTransfers, AServerGoingAwayMidTransferFailsTheJobWithoutHanging)
{
    Watch watch;
    FtpServer server(FtpServer::Plain);
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    watch.engine = &engine;
    RemoteFolder("gone");
    watch.onBytes = [&](ftpWorkerMsg &) { server.Stop(); };
    ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
    job->type = JobPut;
    job->protocol = TP_FTP;
    job->localPath = local.Write("big.bin", RandomBytes(64 << 20, 5));
    job->SetRemotePath(S().WithCredentials(server.Url("gone/")));
    job->fileName = "big.bin";
    job->callback = &WatchCallback;
    job->userData = &watch;
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job, 120), StateFailed);
    EXPECT_TRUE(watch.fired);
    EXPECT_FALSE(ResultOf(engine, number).empty());
}

TEST(FtpServerTransfers, AnInterruptedUploadContinuesOnlyOntoExactlyWhatItLeft)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string remote = RemoteFolder("resume");
    const std::string bytes = RandomBytes(500000, 21);
    const wxString source = local.Write("r.bin", bytes);
    struct stat s;
    ASSERT_EQ(stat(source.utf8_str(), &s), 0);
    auto resumeJob = [&](int64_t recorded) {
        ftpWorkerMsg *job = PutJob(engine, &recorder, TP_FTP, "resume", source, "r.bin", FLAG_PASSIVE | FLAG_TEMP_NAME);
        job->resumeFrom = recorded;
        job->fileSize = int64_t(bytes.size());
        job->resumeLocalTime = s.st_mtime;
        return job;
    };
    // What an earlier attempt of this file left.
    const std::string partial =
        remote + "/" + ftpWorkerCmdPut::TempName(source, int64_t(bytes.size()), s.st_mtime, "r.bin").utf8_string();
    // The partial file holds exactly the recorded bytes: the upload appends the rest.
    WriteFile(partial, bytes.substr(0, 200000), true);
    ftpWorkerMsg *job = resumeJob(200000);
    const unsigned number = job->jobNum;
    ASSERT_EQ(RunJob(engine, recorder, job), StateDone) << ResultOf(engine, number);
    EXPECT_TRUE(ReadFile(remote + "/r.bin") == bytes);
    EXPECT_EQ(engine.GetJob(number)->bytesTransferred, double(bytes.size() - 200000));
    // A leftover of another size (an old attempt): the upload starts from the first byte.
    WriteFile(partial, std::string(150000, 'x'), true);
    ASSERT_EQ(RunJob(engine, recorder, resumeJob(200000)), StateDone);
    EXPECT_TRUE(ReadFile(remote + "/r.bin") == bytes);
    EXPECT_EQ(Leftovers(remote), std::vector<std::string>{});
}

TEST(FtpServerTransfers, FtpsTrustsOnlyAKnownCertificate)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    TransferTrust trust = engine.GetTrust();
    trust.caFile = wxString();
    engine.SetTrust(trust);
    RemoteFolder("tls");
    ftpWorkerMsg *job = PutJob(engine, &recorder, TP_FTPS_EXPLICIT_TLS, "tls", local.Write("t.txt", "t"), "t.txt");
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
    EXPECT_EQ(engine.GetJob(number)->errorCode, CURLE_PEER_FAILED_VERIFICATION);
}

TEST(SftpServerTransfers, ANewHostKeyIsAskedAboutOnceAndAChangedOneRefused)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    recorder.answerer = &engine;
    RemoteFolder("keys");
    TransferTrust trust = engine.GetTrust();
    trust.knownHostsFile = local.File("config/known_hosts");
    engine.SetTrust(trust);

    recorder.hostKeyAnswers = {true};
    ftpWorkerMsg *job = PutJob(engine, &recorder, TP_SFTP, "keys", local.Write("k.txt", "k"), "k.txt");
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job), StateDone) << ResultOf(engine, number);
    ASSERT_EQ(recorder.questions.size(), 1u);
    EXPECT_TRUE(recorder.questions[0].Contains(wxString::Format("[127.0.0.1]:%d", S().Sftp().Port())));
    EXPECT_EQ(ReadFile(trust.knownHostsFile.utf8_string()), S().Sftp().KnownHostsLine() + "\n");
    ftpWorkerMsg *again = PutJob(engine, &recorder, TP_SFTP, "keys", local.Write("k.txt", "k"), "k2.txt");
    EXPECT_EQ(RunJob(engine, recorder, again), StateDone);
    EXPECT_EQ(recorder.questions.size(), 1u);

    recorder.hostKeyAnswers = {false};
    trust.knownHostsFile = local.File("refused/known_hosts");
    engine.SetTrust(trust);
    ftpWorkerMsg *refused = PutJob(engine, &recorder, TP_SFTP, "keys", local.Write("k.txt", "k"), "n.txt");
    EXPECT_EQ(RunJob(engine, recorder, refused), StateFailed);
    EXPECT_EQ(recorder.questions.size(), 2u);
    EXPECT_FALSE(Exists(Home("keys") + "/n.txt"));

    // A job nobody can be asked for fails at once and says why.
    ftpWorkerMsg *unheard = PutJob(engine, nullptr, TP_SFTP, "keys", local.Write("k.txt", "k"), "u.txt");
    unheard->callback = [](unsigned, void *) { return 0; };
    const unsigned unheardNumber = unheard->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, unheard), StateFailed);
    EXPECT_TRUE(ResultOf(engine, unheardNumber).Contains("not known yet")) << ResultOf(engine, unheardNumber);

    trust.knownHostsFile = local.Write("changed", S().Sftp().ForeignKnownHostsLine() + "\n");
    engine.SetTrust(trust);
    ftpWorkerMsg *changed = PutJob(engine, &recorder, TP_SFTP, "keys", local.Write("k.txt", "k"), "c.txt");
    const unsigned changedNumber = changed->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, changed), StateFailed);
    EXPECT_EQ(recorder.questions.size(), 2u);
    EXPECT_TRUE(ResultOf(engine, changedNumber).Contains("changed"));
    EXPECT_FALSE(Exists(Home("keys") + "/c.txt"));
}

// The known-hosts file names an IPv6 server as "[::1]:port": trusted once, it is known from then on.
TEST(SftpServerTransfers, AnIpv6ServerIsTrustedOnce)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    recorder.answerer = &engine;
    recorder.hostKeyAnswers = {true, true};
    RemoteFolder("six");
    TransferTrust trust = engine.GetTrust();
    trust.knownHostsFile = local.File("six/known_hosts");
    engine.SetTrust(trust);
    const std::string port = std::to_string(S().Sftp().Port());
    const wxString url = S().WithCredentials("sftp://[::1]:" + port + "/~/six/");
    for (const char *name : {"one.txt", "two.txt"}) {
        ftpWorkerMsg *job = PutJob(engine, &recorder, TP_SFTP, "six", local.Write(name, name), name);
        job->SetRemotePath(url);
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateDone) << ResultOf(engine, number);
    }
    EXPECT_EQ(recorder.questions.size(), 1u);
    const std::string known = ReadFile(trust.knownHostsFile.utf8_string());
    EXPECT_EQ(known.rfind("[::1]:" + port + " ", 0), 0u) << known;
    EXPECT_EQ(std::count(known.begin(), known.end(), '\n'), 1);
    EXPECT_EQ(ReadFile(Home("six/two.txt")), "two.txt");
}

// Sentences that say what went wrong: not the log-in, not an unexpected error, not a restart.
TEST_P(EveryServer, FailuresSayWhatWentWrong)
{
    const std::string folder = Folder("words");
    RemoteFolder(folder);
    ftpWorkerMsg *missing = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
    missing->type = JobGet;
    missing->protocol = Protocol();
    missing->SetRemotePath(FolderUrl(Protocol(), folder));
    missing->fileName = "missing.html";
    missing->localPath = local.File("missing.html");
    const unsigned missingNumber = missing->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, missing), StateFailed);
    const wxString notThere = ResultOf(engine, missingNumber);
    EXPECT_FALSE(notThere.Contains("unexpected")) << notThere;
    EXPECT_FALSE(notThere.Contains("Restart")) << notThere;
    EXPECT_TRUE(notThere.Contains("does not exist") || notThere.Contains("No such file")) << notThere;

    for (int flags : {int(FLAG_PASSIVE), FLAG_PASSIVE | FLAG_TEMP_NAME}) {
        ftpWorkerMsg *longName =
            PutJob(engine, &recorder, Protocol(), folder, local.Write("l.txt", "l"), wxString('n', 256), flags);
        const unsigned longNumber = longName->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, longName), StateFailed);
        const wxString tooLong = ResultOf(engine, longNumber);
        EXPECT_TRUE(tooLong.Contains("too long")) << tooLong;
        EXPECT_FALSE(tooLong.Lower().Contains("login")) << tooLong;
    }
    // The longest name there is travels under a temporary name that fits too.
    const wxString longest('m', 255);
    ftpWorkerMsg *fits = PutJob(engine, &recorder, Protocol(), folder, local.Write("m.txt", "m"), longest,
                                FLAG_PASSIVE | FLAG_TEMP_NAME);
    const unsigned fitsNumber = fits->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, fits), StateDone) << ResultOf(engine, fitsNumber);
    EXPECT_EQ(ReadFile(Home(folder) + "/" + longest.utf8_string()), "m");
}

// A name holding a line feed and what looks like a listing line is one entry, on every server.
TEST_P(EveryServer, ANameHoldingALineFeedIsOneEntry)
{
    const std::string folder = Folder("inject");
    const std::string remote = RemoteFolder(folder);
    const std::string name = "a\n-rw-r--r--    1 0        0               1 Jan 01  2020 injected";
    WriteFile(remote + "/" + name, "x", true);
    ftpWorkerMsg *job = engine.getDirListing(FolderUrl(Protocol(), folder), Protocol(), &recorder, wxString(),
                                             FLAG_PASSIVE, wxString(), 0, nullptr, 1, nullptr);
    const unsigned number = job->jobNum;
    ASSERT_EQ(recorder.WaitForEnd(engine, number), StateDone);
    std::vector<ListingEntry> entries;
    std::vector<wxString> unreadable;
    FolderHelper::GetInstance()->parseFtp(engine.GetJob(number)->resultText, entries, false, nullptr, &unreadable);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, wxString::FromUTF8(name));
    EXPECT_TRUE(unreadable.empty());
}

TEST(TransferTool, PutListInfoAndGetAgainstAServer)
{
    TempDir local;
    RemoteFolder("tool");
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string tool = wxFileName(wxString::FromUTF8(self)).GetPath().utf8_string() + "/wltransfer";
    setenv("WL_PASSWORD", S().User().Password().c_str(), 1);
    const std::string url = S().PlainFolderUrl(TP_FTP, "tool");
    const std::string log = local.File("tool.log").utf8_string();
    const wxString source = local.Write("hello.txt", "hello tool\n");
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {tool, "--user", S().User().Name()});
        unlink(log.c_str());
        ServerProcess::Run(args, log);
        return ReadFile(log);
    };
    EXPECT_NE(run({"put", source.utf8_string(), url}).find("hello.txt: done"), std::string::npos);
    EXPECT_EQ(ReadFile(Home("tool/hello.txt")), "hello tool\n");
    EXPECT_NE(run({"ls", url}).find(" hello.txt"), std::string::npos);
    EXPECT_NE(run({"info", url + "hello.txt"}).find("file, 11 bytes"), std::string::npos);
    run({"get", url + "hello.txt", local.File("back.txt").utf8_string()});
    EXPECT_EQ(ReadFile(local.File("back.txt").utf8_string()), "hello tool\n");
    EXPECT_THROW(run({"get", url + "missing.txt", local.File("none.txt").utf8_string()}), std::runtime_error);
    for (const char *connections : {"0", "-2", "four", "4x"})
        EXPECT_THROW(run({"--connections", connections, "ls", url}), std::runtime_error) << connections;
    EXPECT_NE(run({"--connections", "3", "ls", url}).find(" hello.txt"), std::string::npos);
    // --help tells the commands and the options; --user logs in on an address without a scheme too.
    const std::string help = run({"--help"});
    for (const char *option : {"--user", "--timeout", "--known-hosts", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_NE(run({"ls", url.substr(url.find("://") + 3)}).find(" hello.txt"), std::string::npos);
}

namespace
{
struct StalledLine
{
    const char *what;
    int protocol;
    bool download;
    int64_t after; // bytes of the line before it goes silent
};
// The log-in's silence comes before the key exchange makes its keys: libssh2 1.10 does not free
// them when an exchange fails after that, which LeakSanitizer would blame on the test.

class StalledTransfer : public ::testing::TestWithParam<StalledLine>
{
protected:
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    TempDir keys;
};

// Runs the job through the relay that spoils it; the job fails as stalled, counted from the last
// byte that moved, within a second of the time set, and says how long it waited.
void ExpectStalled(TestEngine &engine, JobRecorder &recorder, ftpWorkerMsg *job, const LineCutter &relay, int stall)
{
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job, 120), StateFailed) << ResultOf(engine, number);
    ASSERT_TRUE(relay.Struck()) << relay.Relayed() << " bytes relayed; " << ResultOf(engine, number);
    std::lock_guard<std::recursive_mutex> lock(engine.JobLock());
    const ftpWorkerMsg *ended = engine.GetJob(number);
    ASSERT_NE(ended, nullptr);
    const int64_t end = ended->startTime + ended->elapsedMs;
    // The engine counts from the last byte it saw move: before the silence (the connection's
    // buffers were full), or just after it (bytes still went into them), not seconds after.
    ASSERT_GT(ended->stalledSince, 0) << ended->resultText;
    EXPECT_LT(ended->stalledSince, relay.StruckAt() + 1000);
    const int64_t quiet = end - ended->stalledSince;
    EXPECT_GE(quiet, stall * 1000 - 100);
    EXPECT_LT(quiet, stall * 1000 + 1000);
    EXPECT_TRUE(ended->resultText.Contains(wxString::Format("no progress for %d seconds", int((quiet + 500) / 1000))))
        << ended->resultText << " after " << quiet << " ms";
}
} // namespace


// A line that goes silent (a relay that keeps both ends open and passes nothing on) fails the
// transfer within a second of the time set, counted from the last byte that moved, whether the
// silence comes in the log-in, the commands or the data.
TEST_P(StalledTransfer, FailsWithinASecondOfTheTimeSet)
{
    const StalledLine &line = GetParam();
    const std::string folder = "stalled" + std::to_string(line.protocol) + (line.download ? "get" : "put");
    const std::string remote = RemoteFolder(folder);
    const std::string bytes = RandomBytes(4 << 20, 9);
    WriteFile(remote + "/big.bin", bytes, true);
    // A busy machine may keep the line quiet for a while before the silence: the short limit
    // holds from it.
    const int stall = 2;
    engine.SetStallTimeout(int(ScaledMillis(kEventWaitMillis) / 1000));
    LineCutter relay(ServerPort(line.protocol), LineCutter::Stall, line.after, [&] { engine.SetStallTimeout(stall); });
    ftpWorkerMsg *job;
    if (line.download) {
        job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
        job->type = JobGet;
        job->protocol = line.protocol;
        job->SetRemotePath(FolderUrl(line.protocol, folder));
        job->fileName = "big.bin";
        job->localPath = local.File("big.bin");
    } else {
        job = PutJob(engine, &recorder, line.protocol, folder, local.Write("up.bin", bytes), "up.bin");
    }
    ThroughRelay(engine, job, relay, keys);
    ExpectStalled(engine, recorder, job, relay, stall);
}

INSTANTIATE_TEST_SUITE_P(Lines, StalledTransfer,
                         ::testing::Values(StalledLine{"SftpGet", TP_SFTP, true, 64 << 10},
                                           StalledLine{"SftpPut", TP_SFTP, false, 64 << 10},
                                           StalledLine{"SftpLogIn", TP_SFTP, true, 600},
                                           StalledLine{"FtpGet", TP_FTP, true, 200},
                                           StalledLine{"FtpPut", TP_FTP, false, 200}),
                         [](const auto &info) { return std::string(info.param.what); });

// A line that passes one byte a second each way once the file is under way: bytes of the line
// that are not the file's are no progress. The transfer fails within a second of the time set
// after the file's bytes stopped, and says how long it really waited.
TEST(TrickledTransfer, BytesThatAreNotTheFilesDoNotHoldOffTheStallCheck)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local, keys;
    const std::string folder = "trickled";
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/big.bin", RandomBytes(4 << 20, 13), true);
    const int stall = 3;
    engine.SetStallTimeout(int(ScaledMillis(kEventWaitMillis) / 1000));
    LineCutter relay(ServerPort(TP_SFTP), LineCutter::Trickle, 256 << 10, [&] { engine.SetStallTimeout(stall); });
    ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
    job->type = JobGet;
    job->protocol = TP_SFTP;
    job->SetRemotePath(FolderUrl(TP_SFTP, folder));
    job->fileName = "big.bin";
    job->localPath = local.File("big.bin");
    ThroughRelay(engine, job, relay, keys);
    ExpectStalled(engine, recorder, job, relay, stall);
}
