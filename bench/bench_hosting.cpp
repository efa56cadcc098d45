// The hosting-service client against its stand-in on loopback (TLS): the whole upload dialogue of
// a store of 20,000 items (200 folders of 99 small files) that the service already holds (the list, every digest, 1,334
// manifest pages and the close) against curl sending the same captured request bodies over one
// connection; and the digests of a 1 GiB tree against md5sum. Prints median and spread of three
// runs and the ratios (goals: 1.5 and 1.2). WL_BENCH_FILES and WL_BENCH_MD5_MIB make it smaller.
// Needs python3, openssl and curl. Not run in CI.
#include "RunProgram.h"
#include "publish/FileItem.h"
#include "publish/NLKFileList.h"
#include "publish/Netlocker.h"
#include "support/HostingStandIn.h"
#include "support/TempDir.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace
{
const int kFiles = getenv("WL_BENCH_FILES") ? atoi(getenv("WL_BENCH_FILES")) : 20000;
const int kMd5Mib = getenv("WL_BENCH_MD5_MIB") ? atoi(getenv("WL_BENCH_MD5_MIB")) : 1024;

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Median and spread (largest less smallest) of runs.
struct Timing
{
    double median;
    double spread;
};

template <class Run>
Timing Measure(Run run)
{
    std::vector<double> times;
    for (int i = 0; i < 3; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return {times[1], times[2] - times[0]};
}

// Waits for the client's close answer (onFatal) or a failed login.
class Waiter
{
public:
    static void OnEnd(int code, int, const wxString &text, void *self)
    {
        Waiter *waiter = static_cast<Waiter *>(self);
        std::lock_guard<std::mutex> lock(waiter->m_lock);
        waiter->m_code = code;
        waiter->m_done = true;
        waiter->m_signal.notify_all();
    }
    static void OnConnect(int code, int job, const wxString &text, void *self) { OnEnd(code == 0 ? 0 : -code, job, text, self); }
    static void Ignore(int, int, const wxString &, void *) {}

    int Wait()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_signal.wait(lock, [this] { return m_done; });
        m_done = false;
        return m_code;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_signal;
    bool m_done = false;
    int m_code = 0;
};

struct Bench
{
    HostingStandIn service;
    TempDir work;
    wxString store = work.File("store");

    // kFiles items in all: folders of a folder item and 99 files each.
    Bench()
    {
        for (int d = 0; d < kFiles / 100; ++d) {
            const wxString folder = wxString::Format("%s/d%d", store, d);
            wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
            for (int f = 0; f < 99; ++f)
                std::ofstream(wxString::Format("%s/f%d.html", folder, f).utf8_string(), std::ios::binary)
                    << std::string(size_t(1024 + (d * 99 + f) * 37 % 3072), char('a' + f % 26));
        }
    }

    // The owner's list of the store: a folder item per folder, a file item per file.
    static void Fill(NLKFileList &list, const wxString &root, const wxString &relative)
    {
        wxDir dir(relative.empty() ? root : root + "/" + relative);
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
            const wxString path = dir.GetNameWithSep() + name;
            const bool folder = wxDirExists(path);
            auto item = std::make_unique<FileItem>(FileItem::NextId(),
                                                   folder ? wxFileName::DirName(path) : wxFileName(path),
                                                   folder ? ItemFolder : ItemLocalFile, std::string());
            item->SetRemoteFolder(wxString(), relative);
            if (!folder)
                list.AddBytes(item->GetSize());
            list.Add(std::move(item));
            if (folder)
                Fill(list, root, relative.empty() ? name : relative + "/" + name);
        }
    }

    // Logs in, then times the list, its digests, its pages and the close.
    double Publish()
    {
        Waiter waiter;
        Netlocker client;
        TransferTrust trust;
        trust.caFile = service.CaFile();
        client.SetTrust(trust);
        client.SetApplicationId("WLMPRO");
        client.SetAuthMethod("basic");
        client.SetCallbacks(&waiter, Waiter::OnConnect, Waiter::Ignore, Waiter::OnEnd, nullptr, nullptr);
        client.SetCredentials("bench", "pw");
        client.Connect(wxString::FromUTF8(service.ApiUrl()));
        if (waiter.Wait() != 0)
            return -1;
        const auto start = std::chrono::steady_clock::now();
        NLKFileList *list = client.GetFileList();
        Fill(*list, store, wxString());
        list->BuildPositions();
        TransferRequest request;
        request.accountId = 7;
        request.options = TRANSFER_SYNC;
        request.kind = KindOwnerFilled;
        request.folder = store;
        request.target = "/bench";
        if (client.Synchronize(request) <= 0 || waiter.Wait() != 1)
            return -1;
        return Since(start);
    }

    // The local part of the dialogue: the list and every digest.
    double ListAndDigests()
    {
        const auto start = std::chrono::steady_clock::now();
        NLKFileList list;
        Fill(list, store, wxString());
        list.BuildPositions();
        for (FileItem *item : list.Items())
            item->GetDigest();
        return Since(start);
    }

    // curl posts the captured bodies of one dialogue, one after the other on one connection.
    double Curl(const std::vector<std::string> &bodies)
    {
        std::ofstream config(work.File("curl.conf").utf8_string(), std::ios::trunc);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const std::string file = work.File(wxString::Format("body%zu", i)).utf8_string();
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bodies[i];
            config << (i ? "next\n" : "") << "url = \"" << service.ApiUrl() << "transaction.json\"\n"
                   << "data-binary = \"@" << file << "\"\nuser = \"bench:pw\"\ncacert = \"" << service.CaFile()
                   << "\"\noutput = \"/dev/null\"\nsilent\n";
        }
        config.close();
        const auto start = std::chrono::steady_clock::now();
        if (!RunProgram({"curl", "-K", work.File("curl.conf").utf8_string()}))
            return -1;
        return Since(start);
    }
};

// Digests of every file below a folder, ours one by one.
double OurDigests(const std::vector<wxString> &files)
{
    const auto start = std::chrono::steady_clock::now();
    for (const wxString &file : files)
        if (FileItem::CalculateMD5(file).empty())
            return -1;
    return Since(start);
}

double Md5sum(const std::vector<wxString> &files)
{
    std::vector<std::string> args = {"md5sum"};
    for (const wxString &file : files)
        args.push_back(file.utf8_string());
    const auto start = std::chrono::steady_clock::now();
    // md5sum writes its lines to standard output; they go with the benchmark's.
    if (!RunProgram(args))
        return -1;
    return Since(start);
}
} // namespace

int main(int argc, char **argv)
{
    wxApp::SetInstance(new wxAppConsole);
    wxInitializer init(argc, argv);
    Bench bench;
    bench.service.Configure(R"({"users": {"bench": "pw"}, "hold_all": true, "capture_bodies": true})");
    const size_t mark = bench.service.LogMark();
    if (bench.Publish() < 0) {
        fprintf(stderr, "The first run failed.\n");
        return 1;
    }
    bench.service.Configure(R"({"users": {"bench": "pw"}, "hold_all": true})");
    // The transaction's bodies: the pages and the close, not the log-in.
    std::vector<std::string> bodies;
    std::istringstream lines(bench.service.CapturedBodies());
    for (std::string line; std::getline(lines, line);)
        if (line.find("message%5fid%22%3a200000") != std::string::npos ||
            line.find("message%5fid%22%3a400000") != std::string::npos)
            bodies.push_back(line);
    const size_t pages = bodies.size() - 1;
    printf("%zu requests logged, %zu manifest pages captured\n", bench.service.LogMark() - mark, pages);
    const Timing ours = Measure([&] { return bench.Publish(); });
    const Timing curl = Measure([&] { return bench.Curl(bodies); });
    const Timing local = Measure([&] { return bench.ListAndDigests(); });
    printf("dialogue of %d items: %.2f s (spread %.2f), of which list and digests %.2f s; curl %.2f s (spread "
           "%.2f); ratio %.2f (goal 1.5)\n",
           kFiles, ours.median, ours.spread, local.median, curl.median, curl.spread, ours.median / curl.median);

    std::vector<wxString> files;
    const wxString tree = bench.work.File("md5");
    wxFileName::Mkdir(tree, 0755);
    const std::string block(1 << 20, 'm');
    for (int i = 0; i < kMd5Mib / 16; ++i) {
        files.push_back(wxString::Format("%s/part%d", tree, i));
        std::ofstream out(files.back().utf8_string(), std::ios::binary);
        for (int m = 0; m < 16; ++m)
            out << block << char('0' + i % 10);
    }
    const Timing digests = Measure([&] { return OurDigests(files); });
    const Timing md5sum = Measure([&] { return Md5sum(files); });
    printf("digests of %d MiB: %.2f s (spread %.2f), md5sum %.2f s (spread %.2f), ratio %.2f (goal 1.2)\n", kMd5Mib,
           digests.median, digests.spread, md5sum.median, md5sum.spread, digests.median / md5sum.median);
    return 0;
}
