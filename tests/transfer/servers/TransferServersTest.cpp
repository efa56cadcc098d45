// The engine against the real servers of the suite (support/ServerSuite.h): vsftpd for FTP and
// explicit FTPS (a certificate made at start, trusted through a CA file) and sshd for SFTP (host key
// in a known-hosts file), all logging in as one throwaway user.
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerBase.h"
#include "transfer/JobRecorder.h"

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

namespace
{
ServerSuite &S()
{
    return ServerSuite::Get();
}

class TestEngine : public CountingHandler<FtpWorkerBase>
{
public:
    TestEngine()
    {
        TransferTrust trust;
        trust.caFile = wxString::FromUTF8(S().CaFile());
        trust.knownHostsFile = wxString::FromUTF8(S().KnownHostsFile());
        SetTrust(trust);
    }
};

struct Target
{
    const char *name;
    int protocol;
};

wxString FolderUrl(int protocol, const std::string &folder)
{
    return S().FolderUrl(protocol, folder);
}

std::string Home(const std::string &folder)
{
    return S().Home(folder);
}

// A folder of the user's home, owned by the user, made afresh.
std::string RemoteFolder(const std::string &name)
{
    return S().FreshFolder(name);
}

void WriteFile(const std::string &path, const std::string &bytes, bool asUser = false)
{
    if (asUser)
        S().WriteUserFile(path, bytes);
    else
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string &path)
{
    return TempDir::Read(wxString::FromUTF8(path));
}

bool Exists(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

std::string RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string bytes(size, '\0');
    for (char &c : bytes)
        c = char(gen());
    return bytes;
}

ftpWorkerMsg *PutJob(TestEngine &engine, wxEvtHandler *handler, int protocol, const std::string &folder,
                     const wxString &local, const wxString &name, int flags = FLAG_PASSIVE)
{
    ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), handler, flags);
    job->type = JobPut;
    job->protocol = protocol;
    job->localPath = local;
    job->SetRemotePath(FolderUrl(protocol, folder));
    job->fileName = name;
    return job;
}

ftpWorkerMsg *InfoJob(TestEngine &engine, wxEvtHandler *handler, int protocol, const std::string &folder,
                      const wxString &name)
{
    ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), handler, FLAG_PASSIVE);
    job->type = JobInfo;
    job->protocol = protocol;
    job->SetRemotePath(FolderUrl(protocol, folder));
    job->fileName = name;
    return job;
}

int RunJob(TestEngine &engine, JobRecorder &recorder, ftpWorkerMsg *job, int seconds = 30)
{
    const unsigned number = job->jobNum;
    engine.AddJob(job);
    return recorder.WaitForEnd(engine, number, seconds);
}

wxString ResultOf(TestEngine &engine, unsigned job)
{
    std::lock_guard<std::recursive_mutex> lock(engine.JobLock());
    ftpWorkerMsg *j = engine.GetJob(job);
    return j ? j->resultText : wxString("(gone)");
}

// What a job's callback sees: it runs on the worker thread.
struct Watch
{
    TestEngine *engine = nullptr;
    std::function<void(ftpWorkerMsg &)> onBytes;
    std::atomic<bool> fired{false};
    std::set<std::thread::id> threads;
    std::mutex lock;
};

int WatchCallback(unsigned number, void *data)
{
    Watch *watch = static_cast<Watch *>(data);
    {
        std::lock_guard<std::mutex> l(watch->lock);
        watch->threads.insert(std::this_thread::get_id());
    }
    ftpWorkerMsg *job = watch->engine->GetJob(number);
    if (!job || !watch->onBytes || job->State() != StateTransferring || watch->fired)
        return 0;
    // Progress is told at most every 300 ms: holding the worker a little longer makes sure the
    // next report comes while data travels, however fast the loopback is.
    if (job->bytesDone <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(320));
    else if (!watch->fired.exchange(true))
        watch->onBytes(*job);
    return 0;
}

const Target kTargets[] = {{"Ftp", TP_FTP}, {"Ftps", TP_FTPS_EXPLICIT_TLS}, {"Sftp", TP_SFTP}};

class EveryServer : public ::testing::TestWithParam<Target>
{
protected:
    int Protocol() const { return GetParam().protocol; }
    std::string Folder(const std::string &base) const { return base + GetParam().name; }

    EveryServer() { watch.engine = &engine; }

    Watch watch;
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
};

std::string TargetName(const ::testing::TestParamInfo<Target> &info)
{
    return info.param.name;
}
} // namespace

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
    EXPECT_FALSE(Exists(remote + "/.#vt#a b#c.txt"));
    if (Protocol() != TP_SFTP) {
        EXPECT_EQ(ReadFile(logFile).find("\"DELE", logStart), std::string::npos);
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
        tempSeen = Exists(remote + "/.#vt#site.bin");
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
    EXPECT_FALSE(Exists(remote + "/.#vt#big.bin"));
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
    WriteFile(target, bytes.substr(0, 300000));
    ftpWorkerMsg *resumed = getJob(300000, s.st_mtime);
    const unsigned resumedNumber = resumed->jobNum;
    ASSERT_EQ(RunJob(engine, recorder, resumed), StateDone) << ResultOf(engine, resumedNumber);
    EXPECT_TRUE(ReadFile(target) == bytes);
    EXPECT_EQ(engine.GetJob(resumedNumber)->bytesTransferred, double(bytes.size() - 300000));

    // The remote file is not the one recorded: start again from the first byte.
    WriteFile(target, std::string(300000, 'x'));
    ASSERT_EQ(RunJob(engine, recorder, getJob(300000, s.st_mtime - 3600)), StateDone);
    EXPECT_TRUE(ReadFile(target) == bytes);
    // The local part is not of the recorded size: the same.
    WriteFile(target, std::string(1000, 'x'));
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
    mkdir((remote + "/pics").c_str(), 0755);
    ftpWorkerMsg *job =
        engine.getDirListing(FolderUrl(Protocol(), folder), Protocol(), &recorder, wxString(), FLAG_PASSIVE,
                             wxString(), 0, nullptr, 1, nullptr);
    const unsigned number = job->jobNum;
    ASSERT_EQ(recorder.WaitForEnd(engine, number), StateDone);
    std::vector<ListingEntry> entries;
    FolderHelper::GetInstance()->parseFtp(engine.GetJob(number)->resultText, entries, false);
    std::map<wxString, bool> names;
    for (const ListingEntry &e : entries)
        names[e.name] = e.isFolder;
    EXPECT_EQ(names, (std::map<wxString, bool>{{"one.txt", false}, {"pics", true}}));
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
    // The partial file holds exactly the recorded bytes: the upload appends the rest.
    WriteFile(remote + "/.#vt#r.bin", bytes.substr(0, 200000), true);
    ftpWorkerMsg *job = resumeJob(200000);
    const unsigned number = job->jobNum;
    ASSERT_EQ(RunJob(engine, recorder, job), StateDone) << ResultOf(engine, number);
    EXPECT_TRUE(ReadFile(remote + "/r.bin") == bytes);
    EXPECT_EQ(engine.GetJob(number)->bytesTransferred, double(bytes.size() - 200000));
    // A leftover of another size (an old attempt): the upload starts from the first byte.
    WriteFile(remote + "/.#vt#r.bin", std::string(150000, 'x'), true);
    ASSERT_EQ(RunJob(engine, recorder, resumeJob(200000)), StateDone);
    EXPECT_TRUE(ReadFile(remote + "/r.bin") == bytes);
    EXPECT_FALSE(Exists(remote + "/.#vt#r.bin"));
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
}
