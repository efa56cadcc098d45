// The server store of a 10,000-product store:
// - "data.php" written by the program from files it has not read yet, beside xsltproc running the
//   stylesheet that the file was made with before (bench/data_php.xslt) on the same files, both
//   checked to write the same bytes (goal: within 1.5 times; median and spread of CPU and wall time);
// - home, category, product and search requests of the store generated for the own server
//   (data.php) and for the hosting service (shop.dat), each under PHP's web server with OPcache:
//   median and 95th percentile per request beside a script that does nothing (goal: under 100 ms
//   each, a hosted search under 10 ms).
// Needs the data archive and the Tessaly theme beside it, xsltproc and php (WL_TESTS for the
// server fixture). Prints the ratio and a table of the times per request at the end.
#include "site/WebManager.h"
#include "support/PhpServer.h"
#include "support/SourceTree.h"

#include "ServerStoreBench.h"
#include "RunProgram.h"
#include "SideReporter.h"
#include "StoreRequests.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace {
constexpr int kCategories = 20;
constexpr int kProducts = 10000;
BenchFolder g_folder;
constexpr int kRequests = 100;

std::string Xml(const char *name)
{
    return WebManager::GetInstance()->GetPaths().xml.utf8_string() + "/" + name;
}

std::string DataFileOfXsltproc()
{
    return g_folder.Path("data-xsltproc.php");
}

void DataFileByTheProgram(benchmark::State &state)
{
    for (auto _ : state)
        if (WebManager::GetInstance()->GenerateServerDataFile() != 0)
            state.SkipWithError("data.php failed");
}
BENCHMARK(DataFileByTheProgram)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void DataFileByXsltproc(benchmark::State &state)
{
    ChildCpu children(state);
    for (auto _ : state)
        if (!RunProgram({"xsltproc", "--param", "proversion", "1", "-o", DataFileOfXsltproc(),
                         Xml("DataGen/data_php.xslt"), Xml("products.xml")}))
            state.SkipWithError("xsltproc failed");
}
BENCHMARK(DataFileByXsltproc)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

std::string Contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

const char *const kModes[] = {"own server (data.php)", "hosted (shop.dat)"};
std::unique_ptr<PhpServer> g_servers[2];
std::string g_roots[2];
RequestTimes g_floor[2];
RequestTimes g_first[2];
std::map<std::string, RequestTimes> g_times;

// A script that answers nothing: the server's own time per request, beside which the store's is read.
void EmptyScript(benchmark::State &state)
{
    const int mode = static_cast<int>(state.range(0));
    std::ofstream(g_roots[mode] + "/bench-empty.php") << "<?php\n";
    WebClient client;
    g_floor[mode] = ReportRequests(state, [&] {
        return TimeRequests(client, g_servers[mode]->Url("bench-empty.php"), kRequests, g_servers[mode]->ErrorLog());
    });
}
BENCHMARK(EmptyScript)->Arg(0)->Arg(1)->ArgName("mode")->Iterations(1);

// The first request after a publication, which compiles the store's data (data.php) into OPcache.
void FirstRequest(benchmark::State &state)
{
    const int mode = static_cast<int>(state.range(0));
    WebClient shopper;
    g_first[mode] = ReportRequests(state, [&] {
        return TimeRequests(shopper, g_servers[mode]->Url("viewitem.php?id=1"), 1, g_servers[mode]->ErrorLog(), 0);
    });
}
BENCHMARK(FirstRequest)->Arg(0)->Arg(1)->ArgName("mode")->Iterations(1);

// A store page in a mode: the time of each of kRequests GETs by one shopper; expect: a text the page shows.
void Page(benchmark::State &state, const char *name, const char *path, const char *expect)
{
    const int mode = static_cast<int>(state.range(0));
    WebClient shopper;
    const auto shows = [expect](const std::string &body) { return body.find(expect) != std::string::npos; };
    g_times[std::string(name) + "/" + std::to_string(mode)] = ReportRequests(state, [&] {
        return TimeRequests(shopper, g_servers[mode]->Url(path), kRequests, g_servers[mode]->ErrorLog(), 3, shows);
    });
}
BENCHMARK_CAPTURE(Page, Home, "home", "index.php", "Category 3")->Arg(0)->Arg(1)->ArgName("mode")->Iterations(1);
BENCHMARK_CAPTURE(Page, Category, "category", "viewcategory.php?id=3", "Product 4323")
    ->Arg(0)->Arg(1)->ArgName("mode")->Iterations(1);
BENCHMARK_CAPTURE(Page, Product, "product", "viewitem.php?id=4321", "Product 4321")
    ->Arg(0)->Arg(1)->ArgName("mode")->Iterations(1);
BENCHMARK_CAPTURE(Page, Search, "search", "searchproducts.php?search=Product+4321", "viewitem.php?id=4321")
    ->Arg(0)->Arg(1)->ArgName("mode")->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    if (!g_folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    if (!SetUpLargeShop(g_folder, kCategories, kProducts))
        return 1;
    // The hosted store moves out of the run's folder; the own-server one stays for the data file's runs.
    const auto settings = [](ShopSettingsRecord &s) {
        s.showaddcart = true;
        // Every product of a category on its page: the largest page a category can have.
        s.showcategoryproductlist = 2;
    };
    if (!GenerateServerStore(WebManager::HostedStore, settings))
        return 1;
    g_roots[1] = g_folder.Path("hosted");
    if (!wxRenameFile(WebManager::GetInstance()->GetPaths().files, wxString::FromUTF8(g_roots[1])) ||
        !GenerateServerStore(WebManager::ServerStore, settings))
        return 1;
    g_roots[0] = WebManager::GetInstance()->GetPaths().files.utf8_string();
    // The stylesheet reads the other files from the folder above its own.
    const wxString sheet = WebManager::GetInstance()->GetPaths().xml + "/DataGen/data_php.xslt";
    if (!wxFileName::Mkdir(WebManager::GetInstance()->GetPaths().xml + "/DataGen", 0700) ||
        !wxCopyFile(SourcePath("bench/data_php.xslt"), sheet))
        return 1;
    std::string opcache[2];
    for (int mode = 0; mode < 2; ++mode) {
        g_servers[mode] = std::make_unique<PhpServer>(g_roots[mode], true);
        opcache[mode] = OpcacheState(g_roots[mode], g_servers[mode]->Url());
    }

    SideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.Compare("data.php of 10,000 products against xsltproc (goal 1.5)", "DataFileByTheProgram",
                         "DataFileByXsltproc")) {
        const std::string ours = Contents(WebManager::GetInstance()->GetPaths().data.utf8_string() + "/data.php");
        std::printf("data.php: %s\n", !ours.empty() && ours == Contents(DataFileOfXsltproc())
                                          ? "the same bytes as xsltproc's"
                                          : "NOT the same as xsltproc's");
    }
    for (int mode = 0; mode < 2; ++mode) {
        std::printf("\n%s store of %d products under php -S, OPcache %s, %d requests each:\n", kModes[mode], kProducts,
                    opcache[mode].c_str(), kRequests);
        PrintFiguresHeader("empty script");
        PrintFigure("first request after publishing", g_first[mode], g_floor[mode].median, 100);
        for (const char *page : {"home", "category", "product", "search"}) {
            const auto found = g_times.find(std::string(page) + "/" + std::to_string(mode));
            if (found != g_times.end())
                PrintFigure(page, found->second, g_floor[mode].median, mode == 1 && std::string(page) == "search" ? 10 : 100);
        }
    }
    for (std::unique_ptr<PhpServer> &server : g_servers)
        server.reset();
    TearDownShop();
    return 0;
}
