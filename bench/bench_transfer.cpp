// Folder uploads of 2,000 files of 1 KiB to vsftpd on loopback: this engine's folder upload
// (putFolder's job) against lftp's "mirror -R --parallel=N" on the same tree and server, with 1, 4
// and 8 connections; files per second and CPU seconds for each, and their ratios. The servers come
// from the test suite (support/ServerSuite.h): needs root, vsftpd and lftp. A failed run is
// reported as an error of its benchmark, and the servers, the user and the folders go however the
// program ends. Not run in CI.
#include "settings/TransferProtocol.h"
#include "support/CleanupGuard.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"
#include "transfer/FtpWorkerBase.h"

#include <benchmark/benchmark.h>
#include <wx/dir.h>
#include <wx/init.h>

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

namespace
{
constexpr int kFiles = 2000;

std::unique_ptr<TempDir> g_tree;

// The tree to upload, made once, and removed by the suite's cleanup guard however the program ends.
const TempDir &Tree()
{
    if (!g_tree) {
        g_tree = std::make_unique<TempDir>();
        CleanupGuard::Watch(CleanupGuard::Folder, g_tree->Path().utf8_string());
        const std::string kib(1024, 'x');
        for (int i = 0; i < kFiles; ++i)
            g_tree->Write(wxString::Format("site/f%04d.html", i), kib);
    }
    return *g_tree;
}

void RemoveTree()
{
    if (!g_tree)
        return;
    CleanupGuard::Forget(CleanupGuard::Folder, g_tree->Path().utf8_string());
    g_tree.reset();
}

// An empty folder "bench" in the user's home; the number of files that arrived in its "site".
void FreshRemoteFolder()
{
    ServerSuite::Get().FreshFolder("bench");
}

int ArrivedFiles()
{
    wxArrayString files;
    return int(wxDir::GetAllFiles(wxString::FromUTF8(ServerSuite::Get().Home("bench/site")), &files));
}

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Figures
{
    double seconds = 0;
    double cpu = 0;
};
// By tool and connections, for the table at the end.
std::map<std::pair<std::string, int>, Figures> g_figures;

// What the folder job and the file jobs it adds tell, counted on the workers' threads.
struct Progress
{
    FtpWorkerEngine *engine = nullptr;
    std::mutex lock;
    std::condition_variable changed;
    std::set<unsigned> ended;
    int failed = 0;
    bool folderEnded = false;
    wxString failure;
};

int OnJob(unsigned number, void *data)
{
    Progress *progress = static_cast<Progress *>(data);
    int state = StateNone;
    bool folder = false;
    wxString text;
    progress->engine->WithJob(number, [&](ftpWorkerMsg &job) {
        state = job.State();
        folder = job.type == JobPutFolder;
        text = job.resultText;
    });
    if (state < StateDone)
        return 0;
    std::lock_guard<std::mutex> lock(progress->lock);
    if (folder)
        progress->folderEnded = true;
    else if (!progress->ended.insert(number).second)
        return 0;
    if (state > StateDone) {
        progress->failed += folder ? 0 : 1;
        if (progress->failure.empty())
            progress->failure = text;
    }
    progress->changed.notify_all();
    return 0;
}

// Runs one folder upload with the engine; throws std::runtime_error with the reason when it fails.
void EngineUpload(int connections)
{
    FtpWorkerBase engine;
    Progress progress;
    progress.engine = &engine;
    engine.SetMaxConnections(connections);
    ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), nullptr, FLAG_PASSIVE);
    job->type = JobPutFolder;
    job->confirm = ConfirmNone;
    job->protocol = TP_FTP;
    job->localPath = Tree().File("site");
    job->SetRemotePath(ServerSuite::Get().FolderUrl(TP_FTP, "bench"));
    job->fileName = "site";
    job->userData = &progress;
    job->callback = &OnJob;
    engine.QueueJob(job, -1);
    std::unique_lock<std::mutex> wait(progress.lock);
    const bool over = progress.changed.wait_for(wait, std::chrono::minutes(5), [&] {
        return progress.folderEnded && (!progress.failure.empty() || int(progress.ended.size()) == kFiles);
    });
    if (!over)
        throw std::runtime_error("the folder upload did not end within five minutes");
    if (!progress.failure.empty())
        throw std::runtime_error(std::to_string(progress.failed) + " uploads failed: " + progress.failure.utf8_string());
}

void LftpMirror(int connections)
{
    ServerSuite &servers = ServerSuite::Get();
    ServerProcess::Run({"/usr/bin/lftp", "-u", servers.User().Name() + "," + servers.User().Password(), "-e",
                        "set ftp:ssl-allow no; set ftp:passive-mode yes; mirror -R --parallel=" +
                            std::to_string(connections) + " " + Tree().File("site").utf8_string() + " bench/site; quit",
                        servers.Ftp().Url()},
                       Tree().File("lftp.log").utf8_string());
}

// Times one upload of the tree with a tool; a failure or a missing file is the benchmark's error.
template <void (*Upload)(int)> void BM_Upload(benchmark::State &state, const char *tool)
{
    const int connections = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        try {
            FreshRemoteFolder();
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
        const int cpuOf = std::string(tool) == "lftp" ? RUSAGE_CHILDREN : RUSAGE_SELF;
        const double cpuBefore = CpuSeconds(cpuOf);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        try {
            Upload(connections);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
        Figures &figures = g_figures[{tool, connections}];
        figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.cpu = CpuSeconds(cpuOf) - cpuBefore;
        state.counters["cpu_s"] = figures.cpu;
        if (ArrivedFiles() != kFiles) {
            state.SkipWithError(("only " + std::to_string(ArrivedFiles()) + " files arrived").c_str());
            break;
        }
    }
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EngineFolderUpload(benchmark::State &state)
{
    BM_Upload<&EngineUpload>(state, "engine");
}

void BM_LftpMirror(benchmark::State &state)
{
    BM_Upload<&LftpMirror>(state, "lftp");
}

BENCHMARK(BM_EngineFolderUpload)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LftpMirror)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        ServerSuite::Get();
    } catch (const std::exception &e) {
        fprintf(stderr, "the test servers cannot start: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    for (int connections : {1, 4, 8}) {
        const Figures engine = g_figures[{"engine", connections}];
        const Figures lftp = g_figures[{"lftp", connections}];
        if (engine.seconds > 0 && lftp.seconds > 0)
            printf("%d connection(s): engine %.0f files/s (%.2f s CPU), lftp %.0f files/s (%.2f s CPU); speed "
                   "engine/lftp %.2f, CPU engine/lftp %.2f\n",
                   connections, kFiles / engine.seconds, engine.cpu, kFiles / lftp.seconds, lftp.cpu,
                   lftp.seconds / engine.seconds, lftp.cpu > 0 ? engine.cpu / lftp.cpu : 0.0);
    }
    benchmark::Shutdown();
    RemoveTree();
    ServerSuite::Shutdown();
    return 0;
}
