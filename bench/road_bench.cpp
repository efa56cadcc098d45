// Steps 5 to 7 of the shop owner's road on a store that make_store saved (10,000 products unless
// told otherwise, two pictures each: small PNGs, every tenth a camera's 2000 x 1500 JPEG), driven
// through the real program's windows with the road's harness, beside the reference tools in the
// same run, each side three times in turn:
// - the whole store as HTML pages (Actions → Preview Shop, up to the browser's launch) against
//   xsltproc writing the same category and product pages from the run's own XML files and
//   generators, one run per generator; then the preview after one changed price, on its own;
// - the first publication to vsftpd over FTP into an empty folder, the program's kept store
//   removed before, against `lftp mirror -R --parallel=N` of that store into another folder plus
//   ImageMagick's mogrify making the same full-size pictures and thumbnails, one run per size,
//   N being the connection count typed into the server profile;
// - the publication after one changed price against `lftp mirror -R --only-newer` over the
//   program's own kept store, whose times show lftp the same change, to vsftpd over FTP and to
//   sshd over SFTP (lftp over sftp://);
// - the publication with nothing changed, on its own, over both (what it sends is counted).
// The timed generation writes every page: the pages that a run keeps and their record are removed
// before it; the preview that keeps them is timed on its own beside it.
// Every run is checked: the browser's launch and every product's page; the server's folder against
// the generated store; lftp's folder against the store; sampled pages of both generations against
// each other. Wall time, and CPU time: the program's own (its threads and the children it waited
// for, from /proc), the tools' as this program's children. The program's figures hold what a
// person meets besides the work: the warnings before a preview, the save before a publication,
// the progress window; the harness waits for the publication's end in one blocking request.
// Needs root (the servers' throwaway user), a display of its own, xsltproc, xmllint, lftp, ssh and
// ImageMagick.
// With WL_ROAD_SMALL_CHANGES set, only the runs after a small change are timed (the first preview
// and publication run once, untimed, without their reference tools); with WL_ROAD_PERF=PREFIX set,
// `perf record` samples the program during each timed side into PREFIX.<side>.
// Usage: road_bench <make_store> [products] [connections]
#include "road/FileTree.h"
#include "road/Preview.h"
#include "road/ProductsGrid.h"
#include "road/Publishing.h"
#include "road/RoadSteps.h"
#include "road/StoreRulesView.h"
#include "support/ServerProcess.h"
#include "support/ServerSuite.h"

#include "RunProgram.h"
#include "WallAndCpu.h"
#include "XsltprocPages.h"

#include <wx/init.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 3;
// A large store's generation or publication takes minutes on a loaded machine.
constexpr int kLongWait = 30 * 60 * 1000;
const std::set<std::string> kLocalOnly = {"remoteSync.xml"};
// The preview's message, which the program makes its generators with.
const wxString kPreviewMessage = "This is for previewing only. The shopping cart will not be functional.";

// The CPU seconds of a process so far: its threads and the children it waited for.
double ProcessCpu(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // After the name: state is the 3rd field; utime, stime, cutime and cstime the 14th to 17th.
    for (int number = 3; number <= 17 && fields >> field; ++number)
        if (number >= 14)
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// Times work done by the program through its windows.
Interval OnProgram(Road &road, const std::function<void()> &work)
{
    const int pid = road.Pid();
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessCpu(pid);
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ProcessCpu(pid) - cpu};
}

// `perf record` on the program while a side runs, when WL_ROAD_PERF names the files' prefix.
class PerfRecord
{
public:
    PerfRecord(int pid, const std::string &side)
    {
        const char *prefix = std::getenv("WL_ROAD_PERF");
        if (!prefix || !*prefix)
            return;
        const std::string file = std::string(prefix) + "." + side, target = std::to_string(pid);
        // DWARF call graphs: the toolkit and the system libraries are built without frame pointers.
        const char *argv[] = {"perf", "record", "-q", "-F", "299", "--call-graph", "dwarf,32768", "-p", target.c_str(),
                              "-o", file.c_str(), nullptr};
        if (posix_spawnp(&m_perf, argv[0], nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
            m_perf = -1;
    }
    ~PerfRecord()
    {
        if (m_perf <= 0)
            return;
        kill(m_perf, SIGINT);
        int status = 0;
        waitpid(m_perf, &status, 0);
    }

private:
    pid_t m_perf = -1;
};

bool SmallChangesOnly()
{
    const char *only = std::getenv("WL_ROAD_SMALL_CHANGES");
    return only && *only;
}

void Require(bool holds, const std::string &what)
{
    if (!holds)
        throw RoadError(what);
}

size_t ProductPages(const std::string &folder)
{
    size_t pages = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        pages += name.rfind("product", 0) == 0 && entry.path().extension() == ".html";
    }
    return pages;
}

// The store of that many products saved by make_store, then opened with File → Open Shop by a
// fresh user; the warning that it passes the lists' limit is answered with OK.
void OpenLargeStore(Road &road, const std::string &makeStore, int products)
{
    const std::string project = road.File(RoadStore::ProjectFile);
    // Its own settings: the user's first start stays the program's.
    const std::string settings = road.Home() + "/make-store";
    Require(RunProgram({"env", "XDG_CONFIG_HOME=" + settings, "XDG_DATA_HOME=" + settings, makeStore, project,
                        RoadStore::Name, "pictures", std::to_string(products)}),
            "make_store could not save the store");
    const std::string title = road.Start();
    if (road.HasWindow("Tips Of The Day")) {
        road.Click("Tips Of The Day", "=Close");
        road.WaitGone("Tips Of The Day");
    }
    road.Menu(title, "File/Open Shop");
    road.ChooseFile("Choose a File to Open", project);
    road.WaitUntil(
        [&] {
            if (road.HasWindow("Warning"))
                road.Click("Warning", "=OK");
            return road.HasWindow(RoadStore::MainTitle);
        },
        "the store to open", kLongWait);
}

// A payment provider and the FTP profile: what a publication asks for first.
void ReadyToPublish(Road &road, const RoadStore::ServerProfile &profile)
{
    StoreRulesView view(road);
    view.Open("Payment...");
    view.TypePayment();
    view.Close(true);
    Publishing::ChooseServer(road, profile, ServerSuite::Get().Ftp().Port());
}

// Actions → Preview Shop → Default Browser, its warnings passed, until the browser is asked to
// open the store's first page.
void PreviewStore(Road &road)
{
    const std::string launch = Preview::Launch(road, "Actions/Preview Shop/Default Browser", true, kLongWait);
    Require(launch.find("/index.html") != std::string::npos, "the browser was asked to open " + launch);
}

// The run's XML folder with its generators, copied while the pages are written: the program
// removes it at the end of a run. The pages of the categories come first, after every XML file
// and generator is in place.
class XmlCapture
{
public:
    XmlCapture(const std::string &data, const std::string &copy)
        : m_watcher([this, data, copy] { Watch(data, copy); })
    {
    }
    ~XmlCapture()
    {
        m_stop = true;
        m_watcher.join();
    }
    bool Taken() const { return m_taken; }

private:
    void Watch(const std::string &data, const std::string &copy)
    {
        while (!m_stop && !m_taken) {
            std::error_code error;
            const fs::path files = ShopFiles(data), xml = files / "tempXML";
            if (!files.empty() && fs::exists(xml / "product.xslt", error) && fs::exists(xml / "group.xslt", error)) {
                for (const fs::directory_entry &entry : fs::directory_iterator(files, error))
                    if (entry.path().extension() == ".html") {
                        fs::copy(xml, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
                        m_taken = !error && fs::exists(fs::path(copy) / "products.xml");
                        break;
                    }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The output folder of the runs, a few levels below the data folder; empty before the first.
    static fs::path ShopFiles(const std::string &data)
    {
        std::error_code error;
        for (fs::recursive_directory_iterator at(data, error), end; !error && at != end; at.increment(error)) {
            if (at->path().filename() == "shop_files")
                return at->path();
            if (at.depth() >= 3 || !at->is_directory(error))
                at.disable_recursion_pending();
        }
        return {};
    }

    std::atomic<bool> m_stop{false}, m_taken{false};
    std::thread m_watcher;
};

// Types the price over the first product's retail price in the products grid. The browser's
// launch comes before the preview's progress window has gone, which may take the first click:
// the price is typed again when it does not show.
void ChangeFirstPrice(Road &road, const std::string &price)
{
    ProductsGrid grid(road, RoadStore::MainTitle);
    for (int attempt = 1;; ++attempt) {
        grid.Type(0, grid.ColumnOf("Retail Price"), price);
        try {
            road.WaitUntil([&] { return grid.Rows().front().find('\t' + price) != std::string::npos; },
                           "the new price in the grid", 10000);
            return;
        } catch (const RoadError &) {
            if (attempt == 3)
                throw;
        }
    }
}

// The files the publication's progress window says it sent.
size_t UploadedFiles(Road &road)
{
    size_t sent = 0;
    for (const std::string &line : Publishing::ProgressMessages(road))
        sent += line.rfind("Uploaded file: ", 0) == 0;
    return sent;
}

// Publishes through the windows and expects the server's folder to hold the generated store.
Interval PublishChecked(Road &road, const RoadStore::ServerProfile &profile, size_t *uploaded = nullptr)
{
    std::string end;
    const Interval run = OnProgram(road, [&] { end = Publishing::Publish(road, kLongWait); });
    std::string messages;
    for (const std::string &line : Publishing::ProgressMessages(road))
        messages += "\n  " + line;
    if (uploaded)
        *uploaded = UploadedFiles(road);
    Publishing::CloseProgress(road);
    Require(end == Publishing::Succeeded, "the publication ended with \"" + end + "\":" + messages);
    const FileTree generated(Publishing::GeneratedStore(road), kLocalOnly);
    const FileTree served(ServerSuite::Get().Home(profile.homeFolder));
    Require(served.Files() == generated.Files(),
            "the server's folder differs from the store:\n" + served.Differences(generated));
    return run;
}

// The program's kept store and what it keeps beside it, removed so that the next run starts from
// nothing, as a first publication does.
void ForgetGeneratedStore(Road &road)
{
    const std::string store = Publishing::GeneratedStore(road);
    if (store.empty())
        return;
    for (const std::string &kept : {store, store + ".pictures", store + ".pages", store + ".digests"})
        fs::remove_all(kept);
}

// A way to publish: the program's server profile and lftp's folder and address on the same server.
struct Route
{
    std::string name;
    RoadStore::ServerProfile profile;
    std::string lftpFolder; // below the server user's home
    std::string scheme;     // lftp's: "ftp" or "sftp"
    int port;
};

// lftp's side: the program's own store mirrored into lftp's folder on the route's server.
class LftpSide
{
public:
    explicit LftpSide(int connections) : m_connections(connections) {}

    Interval Mirror(const Route &route, const std::string &store, bool onlyNewer, const std::string &log) const
    {
        ServerSuite &servers = ServerSuite::Get();
        if (!onlyNewer)
            servers.FreshFolder(route.lftpFolder);
        std::string options = onlyNewer ? " --only-newer --delete " : " ";
        for (const std::string &name : kLocalOnly)
            options += "--exclude-glob " + name + " ";
        // Over SFTP lftp runs ssh, which knows the server's key from the suite's known-hosts file.
        const std::string settings =
            route.scheme == "sftp"
                ? "set sftp:connect-program \"ssh -a -x -o StrictHostKeyChecking=yes -o UserKnownHostsFile=" +
                      servers.KnownHostsFile() + " -o PreferredAuthentications=password,keyboard-interactive\"; "
                : "set ftp:ssl-allow no; set ftp:passive-mode yes; ";
        // Under a reaper of whatever lftp leaves: ssh's time counts as lftp's whether lftp waits
        // for it or not.
        const Interval run = Measure(RUSAGE_CHILDREN, [&] {
            ServerProcess::Run({WL_REAP_CHILDREN, "/usr/bin/lftp", "-u",
                                servers.User().Name() + "," + servers.User().Password(), "-e",
                                settings + "mirror -R --parallel=" + std::to_string(m_connections) + options + store +
                                    " " + route.lftpFolder + "; quit",
                                route.scheme + "://127.0.0.1:" + std::to_string(route.port)},
                               log);
        });
        const FileTree served(servers.Home(route.lftpFolder)), local(store, kLocalOnly);
        Require(served.Files() == local.Files(), "lftp's folder differs from the store:\n" + served.Differences(local));
        return run;
    }

private:
    int m_connections;
};

// ImageMagick making what the program makes of the project's pictures: the full-size pictures
// (larger ones scaled into 1024 x 768) and the thumbnails on white in the theme's box, one
// mogrify run each.
Interval Mogrify(const std::string &pictures, const std::string &folder, const std::string &box)
{
    fs::remove_all(folder);
    fs::create_directories(folder + "/full");
    fs::create_directories(folder + "/thumbs");
    return Measure(RUSAGE_CHILDREN, [&] {
        Require(RunProgram({"mogrify", "-path", folder + "/full", "-resize", "1024x768>", pictures + "/*"}),
                "mogrify could not make the full-size pictures");
        Require(RunProgram({"mogrify", "-path", folder + "/thumbs", "-resize", box + ">", "-background", "white",
                            "-gravity", "center", "-extent", box, pictures + "/*"}),
                "mogrify could not make the thumbnails");
    });
}

// The pages of the kept store and the record of them, removed so that the next run writes every
// page, as xsltproc does.
void ForgetPages(const std::string &store)
{
    fs::remove(store + ".pages");
    for (const fs::directory_entry &entry : fs::directory_iterator(store))
        if (entry.path().extension() == ".html")
            fs::remove(entry.path());
}

// The whole store as HTML pages, every page written (the pages of the run before and their record
// removed first), against xsltproc writing every page; sampled pages of both are held against each
// other. Then the same preview with the pages of the run before kept, on its own: the figure of a
// second preview of an unchanged store.
void CompareGeneration(Road &road, const std::string &xml, const std::string &pages, int products)
{
    XsltprocPages::WriteDrivers(xml, pages);
    Side generated, xsltproc, kept;
    for (int round = 0; round < kRounds; ++round) {
        ForgetPages(Publishing::GeneratedStore(road));
        generated.Add(OnProgram(road, [&] { PreviewStore(road); }));
        const std::string store = Publishing::GeneratedStore(road);
        Require(ProductPages(store) == size_t(products),
                "the preview wrote " + std::to_string(ProductPages(store)) + " product pages");
        bool written = false;
        xsltproc.Add(Measure(RUSAGE_CHILDREN, [&] { written = XsltprocPages::WriteAll(xml, kPreviewMessage); }));
        Require(written && ProductPages(pages) == size_t(products), "xsltproc did not write every page");
        kept.Add(OnProgram(road, [&] { PreviewStore(road); }));
        Require(ProductPages(store) == size_t(products),
                "the preview kept " + std::to_string(ProductPages(store)) + " product pages");
    }
    const std::string store = Publishing::GeneratedStore(road);
    // Some twenty pages of each side, held against each other.
    int different = 0, compared = 0, seen = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(pages)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".html" || seen++ % std::max(1, products / 20) != 0)
            continue;
        ++compared;
        different += XsltprocPages::Canonical(store + "/" + name) != XsltprocPages::Canonical(pages + "/" + name);
    }
    Side::Compare("generation, HTML store, every page written", "Wareloom", generated, "xsltproc, a run a generator",
                  xsltproc);
    kept.Print("preview of an unchanged store, the pages of the run before kept");
    std::printf("  sampled pages compared: %d, different: %d\n", compared, different);
    Require(different == 0, "xsltproc's pages differ from the program's");
}

void RunBench(Road &road, const std::string &makeStore, int products, int connections)
{
    // One connection is what a new profile has, whose count the dialog does not show: only
    // another count is typed.
    const int typed = connections == 1 ? 0 : connections;
    ServerSuite &servers = ServerSuite::Get();
    const std::vector<Route> routes = {
        {"FTP", {"Bench FTP", "FTP", "bench-ftp", "bench-ftp", typed}, "bench-lftp", "ftp", servers.Ftp().Port()},
        {"SFTP",
         {"Bench SFTP", "SFTP over SSH, standard port is 22", "~/bench-sftp", "bench-sftp", typed},
         "bench-lftp-sftp",
         "sftp",
         servers.Sftp().Port()}};
    const Route &ftp = routes.front();
    const std::string work = road.Home() + "/bench", xml = work + "/xml", pages = work + "/xsltproc";
    fs::create_directories(pages);
    OpenLargeStore(road, makeStore, products);
    ReadyToPublish(road, ftp.profile);
    std::printf("%d products, %d runs a side in turn; medians (lowest-highest)\n", products, kRounds);

    // Generation. The first run, untimed, warms the caches and leaves the XML files to xsltproc.
    {
        XmlCapture capture(road.Home() + "/data", xml);
        PreviewStore(road);
        Require(capture.Taken(), "the run's XML files could not be copied");
    }
    if (!SmallChangesOnly())
        CompareGeneration(road, xml, pages, products);

    // The preview after one changed price, the pages of the last preview kept.
    Side previewChanged;
    {
        PerfRecord perf(road.Pid(), "preview");
        for (int round = 0; round < kRounds; ++round) {
            ChangeFirstPrice(road, std::to_string(400 + round) + ".25");
            previewChanged.Add(OnProgram(road, [&] { PreviewStore(road); }));
        }
    }
    previewChanged.Print("preview after one price");

    // The first publication over FTP: nothing kept by the program, an empty server folder each time.
    const std::string project = road.File(RoadStore::ProjectFile);
    const std::string pictures = project.substr(0, project.rfind('.')) + "_files/images";
    LftpSide lftp(connections);
    const std::string mirror = "lftp mirror -R --parallel=" + std::to_string(connections);
    if (!SmallChangesOnly()) {
        Side first, firstReference;
        for (int round = 0; round < kRounds; ++round) {
            ForgetGeneratedStore(road);
            servers.FreshFolder(ftp.profile.homeFolder);
            first.Add(PublishChecked(road, ftp.profile));
            const Interval mirrored = lftp.Mirror(ftp, Publishing::GeneratedStore(road), false, work + "/lftp.log");
            const Interval thumbs = Mogrify(pictures, work + "/mogrify", "100x100");
            firstReference.Add({mirrored.wall + thumbs.wall, mirrored.cpu + thumbs.cpu});
        }
        Side::Compare(("first publication, " + std::to_string(connections) + " connection(s)").c_str(), "Wareloom",
                      first, (mirror + " + mogrify").c_str(), firstReference);
    }

    int price = 500;
    for (const Route &route : routes) {
        // The whole store into each side's empty folder first, untimed, unless the timed first
        // publications above left it there.
        Publishing::ChooseServer(road, route.profile, route.port);
        if (SmallChangesOnly() || &route != &ftp) {
            servers.FreshFolder(route.profile.homeFolder);
            PublishChecked(road, route.profile);
            lftp.Mirror(route, Publishing::GeneratedStore(road), false, work + "/lftp.log");
        }

        // One price changed in the products grid before each publication; lftp mirrors the store
        // the program keeps, whose times show it what changed.
        Side changed, changedLftp;
        size_t sent = 0;
        {
            PerfRecord perf(road.Pid(), "changed-" + route.scheme);
            for (int round = 0; round < kRounds; ++round) {
                ChangeFirstPrice(road, std::to_string(price++) + ".25");
                changed.Add(PublishChecked(road, route.profile, &sent));
                changedLftp.Add(lftp.Mirror(route, Publishing::GeneratedStore(road), true, work + "/lftp.log"));
            }
        }
        Side::Compare(("publication after one price over " + route.name).c_str(), "Wareloom", changed,
                      (mirror + " --only-newer " + route.scheme + "://").c_str(), changedLftp);
        std::printf("  files sent after one price: %zu\n", sent);

        // Nothing changed at all.
        Side unchanged;
        {
            PerfRecord perf(road.Pid(), "unchanged-" + route.scheme);
            for (int round = 0; round < kRounds; ++round)
                unchanged.Add(PublishChecked(road, route.profile, &sent));
        }
        unchanged.Print(("publication, nothing changed, over " + route.name).c_str());
        std::printf("  files sent with nothing changed: %zu\n", sent);
    }
}

} // namespace

int main(int argc, char **argv)
{
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk() || argc < 2) {
        std::fprintf(stderr, "usage: road_bench <make_store> [products] [connections]\n");
        return 2;
    }
    const int products = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int connections = argc > 3 ? std::atoi(argv[3]) : 1;
    // Each line as soon as it is known: a run takes many minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int status = 0;
    try {
        Road &road = Road::Get();
        try {
            RunBench(road, argv[1], products, connections);
        } catch (const std::exception &) {
            std::fprintf(stderr, "screenshot: %s\n", road.Screenshot("road-bench-failed").c_str());
            throw;
        }
        road.Kill(SIGKILL);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "road_bench: %s\n", error.what());
        status = 1;
    }
    ServerSuite::Shutdown();
    return status;
}
