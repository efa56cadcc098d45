#pragma once
// What the transfer engine's tests against the suite's servers share: an engine that trusts the
// servers, jobs of the usual kinds, bounded waits for their end, files of the user's home, and a
// job callback that acts once bytes travel.
#include "settings/TransferProtocol.h"
#include "support/LineCutter.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"
#include "transfer/FtpWorkerBase.h"
#include "transfer/JobRecorder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

inline ServerSuite &S()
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

inline wxString FolderUrl(int protocol, const std::string &folder)
{
    return S().FolderUrl(protocol, folder);
}

inline std::string Home(const std::string &folder)
{
    return S().Home(folder);
}

// A folder of the user's home, owned by the user, made afresh.
inline std::string RemoteFolder(const std::string &name)
{
    return S().FreshFolder(name);
}

inline void WriteFile(const std::string &path, const std::string &bytes, bool asUser = false)
{
    if (asUser)
        S().WriteUserFile(path, bytes);
    else
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::string &path)
{
    return TempDir::Read(wxString::FromUTF8(path));
}

inline bool Exists(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

// The names of a remote folder that uploads leave only while they run (temporary and backup
// names), sorted.
inline std::vector<std::string> Leftovers(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir))
            if (std::string(entry->d_name).rfind(".#v", 0) == 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Four bytes a draw: tens of megabytes are made in a moment, sanitizers included.
inline std::string RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; i += 4) {
        const uint32_t word = gen();
        memcpy(&bytes[i], &word, std::min<size_t>(4, size - i));
    }
    return bytes;
}

inline ftpWorkerMsg *PutJob(TestEngine &engine, wxEvtHandler *handler, int protocol, const std::string &folder,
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

inline ftpWorkerMsg *InfoJob(TestEngine &engine, wxEvtHandler *handler, int protocol, const std::string &folder,
                             const wxString &name)
{
    ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), handler, FLAG_PASSIVE);
    job->type = JobInfo;
    job->protocol = protocol;
    job->SetRemotePath(FolderUrl(protocol, folder));
    job->fileName = name;
    return job;
}

inline int RunJob(TestEngine &engine, JobRecorder &recorder, ftpWorkerMsg *job, int seconds = 30)
{
    const unsigned number = job->jobNum;
    engine.AddJob(job);
    return recorder.WaitForEnd(engine, number, seconds);
}

// The port of the suite's server of a protocol.
inline int ServerPort(int protocol)
{
    return protocol == TP_SFTP ? S().Sftp().Port() : protocol == TP_FTP ? S().Ftp().Port() : S().Ftps().Port();
}

// Sends the job through a relay in front of its server: its address names the relay's port, and
// over SFTP the engine knows the server's key under that port (in a file of keys).
inline void ThroughRelay(TestEngine &engine, ftpWorkerMsg *job, const LineCutter &relay, const TempDir &keys)
{
    wxString url = job->remoteUrl;
    url.Replace(wxString::Format(":%d/", ServerPort(job->protocol)), wxString::Format(":%d/", relay.Port()));
    job->SetRemotePath(url);
    if (job->protocol != TP_SFTP)
        return;
    const std::string line = S().Sftp().KnownHostsLine();
    keys.Write("known_hosts", "[127.0.0.1]:" + std::to_string(relay.Port()) + line.substr(line.find(' ')) + "\n");
    TransferTrust trust = engine.GetTrust();
    trust.knownHostsFile = keys.File("known_hosts");
    engine.SetTrust(trust);
}

inline wxString ResultOf(TestEngine &engine, unsigned job)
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

inline int WatchCallback(unsigned number, void *data)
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

inline const Target kTargets[] = {{"Ftp", TP_FTP}, {"Ftps", TP_FTPS_EXPLICIT_TLS}, {"Sftp", TP_SFTP}};

inline std::string TargetName(const ::testing::TestParamInfo<Target> &info)
{
    return info.param.name;
}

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
