// Publishing a generated store of 20,000 files of 1 to 40 KiB in sub-folders to vsftpd on loopback:
// WLMNetManager against lftp's "mirror -R --parallel=N --only-newer" on the same tree and server,
// with 1 and 4 connections. First into an empty folder, then after a small change (twenty pages
// edited, five pictures added, five removed; lftp with --delete), then once more unchanged. Prints
// seconds for each and the ratios. Needs root (a throwaway user logs in), vsftpd and lftp. Not run
// in CI.
#include "publish/CSyncXml.h"
#include "publish/WLMNetManager.h"
#include "settings/ServerRecord.h"
#include "settings/TransferProtocol.h"
#include "support/ServerProcess.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace
{
// Folders of 100 files; WL_BENCH_FOLDERS sets fewer for a quick look.
const int kFolders = getenv("WL_BENCH_FOLDERS") ? atoi(getenv("WL_BENCH_FOLDERS")) : 200;
constexpr int kFilesPerFolder = 100;

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriteBytes(const std::string &path, size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    std::mt19937 gen(seed);
    for (char &c : bytes)
        c = char('a' + gen() % 26);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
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

    double Publish(WLMNetManager &manager, int connections, const std::string &remote) const
    {
        ServerRecord record;
        record.SetData(1, "bench", "127.0.0.1", wxString::FromUTF8(user.Name()), wxString::FromUTF8(user.Password()),
                       TP_FTP, true, wxString(), wxString::FromUTF8(remote + "/"), server.Port(), wxString());
        record.PassiveMode = true;
        record.connections = connections;
        const auto start = std::chrono::steady_clock::now();
        manager.StartSynchronization(
            {wxString::FromUTF8(store), record, false, wxString(), false, {"sync.xml", "remoteSync.xml"}});
        while (manager.GetPhase() != WLMNetManager::Finished) {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return Since(start);
    }

    double Lftp(int connections, const std::string &remote, bool remove) const
    {
        const auto start = std::chrono::steady_clock::now();
        ServerProcess::Run({"/usr/bin/lftp", "-u", user.Name() + "," + user.Password(), "-e",
                            "set ftp:ssl-allow no; set ftp:passive-mode yes; mirror -R --parallel=" +
                                std::to_string(connections) + " --only-newer " + (remove ? "--delete " : "") +
                                "--exclude-glob sync.xml --exclude-glob remoteSync.xml " + store + " " + remote +
                                "; quit",
                            "ftp://127.0.0.1:" + std::to_string(server.Port())},
                           work.File("lftp.log").utf8_string());
        return Since(start);
    }
};
} // namespace

int main(int argc, char **argv)
{
    wxApp::SetInstance(new wxAppConsole);
    wxInitializer init(argc, argv);
    Bench bench;
    WLMNetManager *manager = WLMNetManager::GetInstance();
    manager->Init();
    int round = 0;
    for (int connections : {1, 4}) {
        bench.FreshRemote("pub");
        bench.FreshRemote("mirror");
        const double first = bench.Publish(*manager, connections, "pub");
        const double lftpFirst = bench.Lftp(connections, "mirror", false);
        bench.SmallChange(++round);
        const double second = bench.Publish(*manager, connections, "pub");
        const double lftpSecond = bench.Lftp(connections, "mirror", true);
        const double unchanged = bench.Publish(*manager, connections, "pub");
        // The local part of an unchanged run: listing and hashing the store, comparing, writing the list.
        const auto local = std::chrono::steady_clock::now();
        CSyncXml lists;
        lists.Init();
        lists.CreateLocalXml(wxString::FromUTF8(bench.store), bench.work.File("local.xml"), {}, true, "");
        lists.LoadRemoteXml(wxString::FromUTF8(bench.store + "/sync.xml"));
        std::vector<wxString> upload, remove;
        lists.GetSyncList(upload, remove);
        CSyncXml::WriteXml(bench.work.File("again.xml"), lists.LocalFiles());
        const double localWork = Since(local);
        printf("%d connection(s): first run %.2f s (lftp %.2f s, ratio %.2f); after a small change %.2f s "
               "(lftp %.2f s, ratio %.2f); unchanged %.2f s, of which local work %.2f s (%zu to send)\n",
               connections, first, lftpFirst, first / lftpFirst, second, lftpSecond, second / lftpSecond, unchanged,
               localWork, upload.size());
        fflush(stdout);
    }
    delete manager;
    ServerSuite::Shutdown();
    return 0;
}
