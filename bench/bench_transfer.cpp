// Uploads of 2,000 files of 1 KiB to vsftpd on loopback: this engine against lftp's
// "mirror -R --parallel=N" on the same tree and server, with 1 and 4 connections; files per second
// for each and their ratio. Needs root (a throwaway user logs in), vsftpd and lftp. Not run in CI.
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "support/FtpServer.h"
#include "support/TempDir.h"
#include "support/TestUser.h"
#include "transfer/FtpWorkerBase.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
constexpr int kFiles = 2000;

struct Fixture
{
    TestUser user;
    FtpServer server{FtpServer::Plain};
    TempDir tree;
    std::vector<wxString> files;

    Fixture()
    {
        const std::string kib(1024, 'x');
        for (int i = 0; i < kFiles; ++i)
            files.push_back(tree.Write(wxString::Format("site/f%04d.html", i), kib));
    }

    // An empty folder "bench" in the user's home, owned by the user.
    void FreshRemoteFolder() const
    {
        const std::string path = user.Home() + "/bench";
        wxFileName::Rmdir(wxString::FromUTF8(path), wxPATH_RMDIR_RECURSIVE);
        mkdir(path.c_str(), 0755);
        const passwd *pw = getpwnam(user.Name().c_str());
        if (pw && chown(path.c_str(), pw->pw_uid, pw->pw_gid) != 0)
            perror("chown");
    }
};

Fixture &Servers()
{
    static Fixture fixture;
    return fixture;
}

// Seconds per run of each tool, by connections, for the ratio at the end.
std::map<std::pair<std::string, int>, double> g_seconds;

struct Finished
{
    std::mutex lock;
    std::condition_variable changed;
    int done = 0;
    int failed = 0;
};

void BM_EngineUpload(benchmark::State &state)
{
    Fixture &f = Servers();
    const int connections = int(state.range(0));
    const wxString folder = wxString::FromUTF8("ftp://" + EscapeUrlCredential(wxString::FromUTF8(f.user.Name())).utf8_string() +
                                               ":" + EscapeUrlCredential(wxString::FromUTF8(f.user.Password())).utf8_string() +
                                               "@127.0.0.1:" + std::to_string(f.server.Port()) + "/bench/");
    for (auto _ : state) {
        state.PauseTiming();
        f.FreshRemoteFolder();
        Finished finished;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            FtpWorkerBase engine;
            engine.SetMaxConnections(connections);
            std::vector<ftpWorkerMsg *> jobs;
            for (const wxString &file : f.files) {
                ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), nullptr, FLAG_PASSIVE);
                job->type = JobPut;
                job->protocol = TP_FTP;
                job->localPath = file;
                job->SetRemotePath(folder);
                job->fileName = wxFileName(file).GetFullName();
                job->userData = &finished;
                job->callback = [](unsigned number, void *data) {
                    Finished *fin = static_cast<Finished *>(data);
                    (void)number;
                    std::lock_guard<std::mutex> l(fin->lock);
                    fin->changed.notify_all();
                    return 0;
                };
                jobs.push_back(job);
                engine.AddJob(job);
            }
            std::unique_lock<std::mutex> l(finished.lock);
            finished.changed.wait(l, [&] {
                int ended = 0, failed = 0;
                for (ftpWorkerMsg *job : jobs) {
                    ended += job->State() >= StateDone;
                    failed += job->State() > StateDone;
                }
                finished.failed = failed;
                return ended == kFiles;
            });
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_seconds[{"engine", connections}] = seconds;
        if (finished.failed)
            state.SkipWithError("some uploads failed");
    }
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LftpMirror(benchmark::State &state)
{
    Fixture &f = Servers();
    const int connections = int(state.range(0));
    const std::string site = f.tree.File("site").utf8_string();
    for (auto _ : state) {
        state.PauseTiming();
        f.FreshRemoteFolder();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ServerProcess::Run({"/usr/bin/lftp", "-u", f.user.Name() + "," + f.user.Password(), "-e",
                            "set ftp:ssl-allow no; set ftp:passive-mode yes; mirror -R --parallel=" +
                                std::to_string(connections) + " " + site + " bench; quit",
                            "ftp://127.0.0.1:" + std::to_string(f.server.Port())},
                           f.tree.File("lftp.log").utf8_string());
        g_seconds[{"lftp", connections}] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_EngineUpload)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_LftpMirror)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (int connections : {1, 4}) {
        const double engine = g_seconds[{"engine", connections}];
        const double lftp = g_seconds[{"lftp", connections}];
        if (engine > 0 && lftp > 0)
            printf("%d connection(s): engine %.0f files/s, lftp %.0f files/s, ratio engine/lftp %.2f\n", connections,
                   kFiles / engine, kFiles / lftp, lftp / engine);
    }
    benchmark::Shutdown();
    return 0;
}
