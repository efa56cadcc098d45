// Publishing a generated store of 20,000 files of 1 to 40 KiB in sub-folders to vsftpd on loopback:
// WLMNetManager against lftp's "mirror -R --parallel=N --only-newer" on the same tree and server,
// with 1 and 4 connections. First into an empty folder, then three rounds of a small change (twenty
// pages edited, five pictures added, five removed; lftp with --delete) followed by a run over the
// unchanged tree, each side in turn. Every run must succeed and leave the server's folder the same
// as the store (the publication's own lists aside). Prints median and spread of CPU and wall time
// of each side and the ratios of the medians; the machine may be shared, so judge by CPU time
// (ours: the whole process; lftp's: its own). Then the local part of an unchanged run alone, from
// nothing and with the lists and digests of the run before kept in the same process. The
// folders are compared by diff, a process of its own, so that a profile of this program holds only
// the engine's work.
// Needs root (a throwaway user logs in), vsftpd and lftp. Not run in CI.
#include "publish/CSyncXml.h"
#include "publish/WLMNetManager.h"
#include "settings/ServerRecord.h"
#include "settings/TransferProtocol.h"
#include "support/ServerProcess.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"

#include "RunProgram.h"
#include "WallAndCpu.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/unix/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{
// Folders of 100 files; WL_BENCH_FOLDERS sets fewer for a quick look.
const int kFolders = getenv("WL_BENCH_FOLDERS") ? atoi(getenv("WL_BENCH_FOLDERS")) : 200;
constexpr int kFilesPerFolder = 100;

void WriteBytes(const std::string &path, size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    std::mt19937 gen(seed);
    for (char &c : bytes)
        c = char('a' + gen() % 26);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Handles the manager's events as they arrive and sleeps in between: a poll between them would
// count its own turns against the engine. The console's loop, which an event queued from any
// thread wakes (the toolkit's own loop is not running in this program).
void WaitUntilFinished(const WLMNetManager &manager)
{
    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (;;) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        if (manager.GetPhase() == WLMNetManager::Finished)
            return;
        loop.DispatchTimeout(100);
    }
}

struct Bench
{
    const TestUser &user = ServerSuite::Get().User();
    FtpServer &server = ServerSuite::Get().Ftp();
    TempDir work;
    std::string store = work.File("store").utf8_string();

    Bench()
    {
        std::mt19937 gen(7);
        for (int d = 0; d < kFolders; ++d) {
            const std::string folder = store + (d % 2 ? "/img/" : "/pages/") + "d" + std::to_string(d);
            wxFileName::Mkdir(wxString::FromUTF8(folder), 0755, wxPATH_MKDIR_FULL);
            for (int f = 0; f < kFilesPerFolder; ++f)
                WriteBytes(folder + "/f" + std::to_string(f) + (d % 2 ? ".png" : ".html"), 1024 + gen() % (39 * 1024),
                           unsigned(d * 1000 + f));
        }
    }

    void FreshRemote(const std::string &name) const { ServerSuite::Get().FreshFolder(name); }

    // Twenty pages edited, five pictures added and five removed; the modification times move on so
    // that lftp's --only-newer sees the edits.
    void SmallChange(int round) const
    {
        for (int i = 0; i < 20; ++i)
            WriteBytes(store + "/pages/d" + std::to_string(2 * i) + "/f" + std::to_string(round) + ".html", 2048,
                       unsigned(round * 100 + i));
        for (int i = 0; i < 5; ++i) {
            WriteBytes(store + "/img/d1/new" + std::to_string(round) + "-" + std::to_string(i) + ".png", 4096, unsigned(i));
            unlink((store + "/img/d3/f" + std::to_string(round * 5 + i) + ".png").c_str());
        }
    }

    // Throws when the server's folder differs from the store. diff compares them in a process of
    // its own: read here, 40,000 files would fill a profile of this program.
    void CheckArrived(const std::string &remote, const char *by) const
    {
        if (!RunProgram({"diff", "-rq", "--exclude=sync.xml", "--exclude=remoteSync.xml", store,
                         ServerSuite::Get().Home(remote)}))
            throw std::runtime_error(std::string("the server's folder differs from the store after ") + by);
    }

    // Throws when the run fails or leaves the server's folder other than the store.
    Interval Publish(WLMNetManager &manager, int connections, const std::string &remote) const
    {
        ServerRecord record;
        record.SetData(1, "bench", "127.0.0.1", wxString::FromUTF8(user.Name()), wxString::FromUTF8(user.Password()),
                       TP_FTP, true, wxString(), wxString::FromUTF8(remote + "/"), server.Port(), wxString());
        record.PassiveMode = true;
        record.connections = connections;
        const Interval run = Measure(RUSAGE_SELF, [&] {
            manager.StartSynchronization(
                {wxString::FromUTF8(store), record, false, wxString(), false, {"sync.xml", "remoteSync.xml"}});
            WaitUntilFinished(manager);
        });
        if (!manager.LastRunSucceeded())
            throw std::runtime_error("the publication failed");
        CheckArrived(remote, "the publication");
        return run;
    }

    // Throws when lftp fails or leaves the server's folder other than the store.
    Interval Lftp(int connections, const std::string &remote, bool remove) const
    {
        const Interval run = Measure(RUSAGE_CHILDREN, [&] {
            ServerProcess::Run({"/usr/bin/lftp", "-u", user.Name() + "," + user.Password(), "-e",
                            "set ftp:ssl-allow no; set ftp:passive-mode yes; mirror -R --parallel=" +
                                std::to_string(connections) + " --only-newer " + (remove ? "--delete " : "") +
                                "--exclude-glob sync.xml --exclude-glob remoteSync.xml " + store + " " + remote +
                                "; quit",
                            "ftp://127.0.0.1:" + std::to_string(server.Port())},
                               work.File("lftp.log").utf8_string());
        });
        CheckArrived(remote, "lftp");
        return run;
    }
};
} // namespace

// The local part of an unchanged run: listing and hashing the store, comparing, writing the list.
// lists: those of the run before, whose listing and digests a run in the same process keeps.
Interval LocalWork(const Bench &bench, CSyncXml &lists)
{
    return Measure(RUSAGE_SELF, [&] {
        lists.Init();
        lists.UseDigestCache(bench.work.File("local.digests"));
        lists.CreateLocalXml(wxString::FromUTF8(bench.store), bench.work.File("local.xml"), {"sync.xml", "remoteSync.xml"},
                             true, "");
        lists.LoadRemoteXml(wxString::FromUTF8(bench.store + "/sync.xml"));
        std::vector<wxString> upload, remove;
        lists.GetSyncList(upload, remove);
        if (!upload.empty() || !remove.empty())
            throw std::runtime_error("an unchanged store has files to send or remove");
        CSyncXml::WriteXml(bench.work.File("again.xml"), lists.LocalFiles());
    });
}

int main(int argc, char **argv)
{
    wxApp::SetInstance(new wxAppConsole);
    wxInitializer init(argc, argv);
    constexpr int kRounds = 3;
    try {
        Bench bench;
        WLMNetManager *manager = WLMNetManager::GetInstance();
        manager->Init();
        int round = 0;
        for (int connections : {1, 4}) {
            bench.FreshRemote("pub");
            bench.FreshRemote("mirror");
            Side first, firstLftp, changed, changedLftp, unchanged, unchangedLftp, local, kept;
            CSyncXml keptLists;
            first.Add(bench.Publish(*manager, connections, "pub"));
            firstLftp.Add(bench.Lftp(connections, "mirror", false));
            for (int r = 0; r < kRounds; ++r) {
                bench.SmallChange(++round);
                changed.Add(bench.Publish(*manager, connections, "pub"));
                changedLftp.Add(bench.Lftp(connections, "mirror", true));
                unchanged.Add(bench.Publish(*manager, connections, "pub"));
                unchangedLftp.Add(bench.Lftp(connections, "mirror", true));
                {
                    CSyncXml lists;
                    std::remove(bench.work.File("local.digests").utf8_str());
                    local.Add(LocalWork(bench, lists));
                }
                // The first sees this round's change; the second is the unchanged run.
                LocalWork(bench, keptLists);
                kept.Add(LocalWork(bench, keptLists));
            }
            std::printf("%d connection(s), %d files, every run checked:\n", connections, kFolders * kFilesPerFolder);
            const char *const ours = "WLMNetManager", *const lftp = "lftp mirror -R --only-newer";
            Side::Compare("first run", ours, first, lftp, firstLftp);
            Side::Compare("after a small change", ours, changed, lftp, changedLftp);
            Side::Compare("unchanged", ours, unchanged, lftp, unchangedLftp);
            local.Print("local work of an unchanged run");
            kept.Print("the same, lists and digests kept from the run before");
            std::fflush(stdout);
        }
        delete manager;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        ServerSuite::Shutdown();
        return 1;
    }
    ServerSuite::Shutdown();
    return 0;
}
