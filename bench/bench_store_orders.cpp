// The own-server store's orders under Apache: a 10,000-product store with stock tracking and the
// transaction log, 10,000 paid orders recorded by the store's own order code (record_orders.php),
// then per request (median and 95th percentile beside a script that does nothing):
// - the program's stock fetch (stocklogwlm.php with the key in the query);
// - the transaction log's first page, logged in;
// - the whole log as CSV.
// Goals: under 100 ms per request, the CSV under one second. Checks too that recording one more
// order rewrites no other order. Needs WL_TESTS (the Apache fixture, run as root) and php.
#include "foundation/Md5Digest.h"
#include "support/ApacheServer.h"
#include "support/PhpServer.h"
#include "support/SourceTree.h"

#include "RatioReporter.h"
#include "RunProgram.h"
#include "ServerStoreBench.h"
#include "StoreRequests.h"

#include <benchmark/benchmark.h>
#include <wx/dir.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

namespace {
constexpr int kCategories = 20;
constexpr int kProducts = 10000;
constexpr int kOrders = 10000;
constexpr const char *kOwner = "owner";
constexpr const char *kPassword = "bench pass";
BenchFolder g_folder;
std::unique_ptr<ApacheServer> g_apache;
std::string g_stockKey;
RequestTimes g_floor, g_stock, g_log, g_csv;

// Orders recorded in the store under Apache's folder, by the store's code under the PHP command line.
bool RecordOrders(int firstProduct, int count)
{
    const bool recorded = RunProgram({PhpServer::Php(), "-d", "memory_limit=-1", "-d", "opcache.enable_cli=0", "-d",
                                      "session.save_path=" + g_folder.Path(""), "-d", "sendmail_path=/bin/true",
                                      SourcePath("bench/record_orders.php").utf8_string(), g_apache->Root(),
                                      std::to_string(firstProduct), std::to_string(count)});
    if (!recorded)
        std::fprintf(stderr, "the orders could not be recorded\n");
    return recorded;
}

// Each order file by name: its inode, change time and size, which any rewrite changes.
std::map<std::string, std::string> OrderFiles()
{
    std::map<std::string, std::string> files;
    wxArrayString found;
    wxDir::GetAllFiles(wxString::FromUTF8(g_apache->Root() + "/vtdata/store/orders"), &found, "*.php", wxDIR_FILES);
    for (const wxString &file : found) {
        struct stat st = {};
        stat(file.utf8_str(), &st);
        files[file.utf8_string()] = std::to_string(st.st_ino) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
                                    std::to_string(st.st_ctim.tv_nsec) + ":" + std::to_string(st.st_size);
    }
    return files;
}

bool Contains(const std::string &body, const std::string &text)
{
    return body.find(text) != std::string::npos;
}

void EmptyScript(benchmark::State &state)
{
    std::ofstream(g_apache->Root() + "/bench-empty.php") << "<?php\n";
    WebClient client;
    g_floor = ReportRequests(state, [&] {
        return TimeRequests(client, g_apache->Url("bench-empty.php"), 100, g_apache->ErrorLog());
    });
}
BENCHMARK(EmptyScript)->Iterations(1);

void StockFetch(benchmark::State &state)
{
    WebClient program;
    g_stock = ReportRequests(state, [&] {
        return TimeRequests(program, g_apache->Url("stocklogwlm.php?get&key=" + g_stockKey), 50, g_apache->ErrorLog(),
                            3, [](const std::string &body) { return body.rfind("productid\tstock\tsold\n", 0) == 0; });
    });
}
BENCHMARK(StockFetch)->Iterations(1);

// The owner's browser, logged in to the transaction log; empty failure text when it is.
std::string LogIn(WebClient &owner)
{
    const std::string url = g_apache->Url("transactionlog.php");
    WebClient::Fields fields = WebClient::FormFields(owner.Get(url).body, "transactionlog");
    fields["user"] = kOwner;
    fields["password"] = kPassword;
    const WebClient::Reply reply = owner.Post(url, fields);
    return reply.status == 303 ? "" : "the log-in answered " + std::to_string(reply.status) + ": " + reply.body;
}

bool ListsOrders(const std::string &body)
{
    return Contains(body, "transactionlog.php?order=");
}

// A record per order line, one line each: the head and every order.
bool HoldsEveryOrder(const std::string &body)
{
    return std::count(body.begin(), body.end(), '\n') == kOrders + 1;
}

// A page of the transaction log, requested count times by the owner logged in.
void Log(benchmark::State &state, RequestTimes *times, const char *path, int count, bool (*check)(const std::string &))
{
    WebClient owner;
    const std::string refused = LogIn(owner);
    *times = ReportRequests(state, [&] {
        if (!refused.empty())
            return RequestTimes{0, 0, refused};
        return TimeRequests(owner, g_apache->Url(path), count, g_apache->ErrorLog(), 1, check);
    });
}
BENCHMARK_CAPTURE(Log, FirstPage, &g_log, "transactionlog.php", 100, ListsOrders)->Iterations(1);
BENCHMARK_CAPTURE(Log, Csv, &g_csv, "transactionlog.php?csv=1", 20, HoldsEveryOrder)->Iterations(1);
} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    if (!g_folder.Make() || !ConfigWLM::GetInstance()->OpenSettings() ||
        !SetUpLargeShop(g_folder, kCategories, kProducts))
        return 1;
    // Two of each in stock: the orders buy one each, the order of the rewrite check one more.
    CProductManager *products = CProductManager::GetInstance();
    for (int p = 0; p < kProducts; ++p) {
        ProductRecord product;
        products->GetProduct(p % kCategories, p, product);
        product.stockunits = 2;
        products->SetProduct(p % kCategories, p, product);
    }
    const wxString hint = "bench-hint";
    const bool generated = GenerateServerStore(WebManager::ServerStore, [&hint](ShopSettingsRecord &s) {
        s.showaddcart = true;
        s.usestocks = true;
        s.stockshint = hint;
        s.usetransaction = true;
        s.serverloginuser = kOwner;
        s.serverloginpassword = kPassword;
        s.apachesecurity = true;
    });
    if (!generated)
        return 1;
    g_stockKey = Md5HexText((ConfigWLM::GetInstance()->GetStockKeyWord() + hint).utf8_string());
    g_apache = std::make_unique<ApacheServer>();
    if (!RunProgram({"/bin/cp", "-a", WebManager::GetInstance()->GetPaths().files.utf8_string() + "/.",
                     g_apache->Root()}))
        return 1;
    wxStopWatch recording;
    if (!RecordOrders(0, kOrders))
        return 1;
    const long recordingMs = recording.Time();
    g_apache->HandOver();
    const std::string opcache = OpcacheState(g_apache->Root(), g_apache->Url());

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // One more order, while the store holds all the others: none of theirs may change.
    const std::map<std::string, std::string> before = OrderFiles();
    const bool recorded = RecordOrders(0, 1);
    const std::map<std::string, std::string> after = OrderFiles();
    int changed = 0;
    for (const auto &[file, state] : before) {
        const auto found = after.find(file);
        changed += found == after.end() || found->second != state;
    }

    std::printf("\n%d orders recorded by the store's code in %ld ms (%.2f ms each)\n", kOrders, recordingMs,
                static_cast<double>(recordingMs) / kOrders);
    std::printf("recording one more order: %s; %zu orders before, %zu after, %d of the earlier ones changed "
                "(goal: none)\n",
                recorded ? "recorded" : "FAILED", before.size(), after.size(), changed);
    std::printf("\nown-server store of %d products and %d orders under Apache with mod_php, OPcache %s:\n", kProducts,
                kOrders, opcache.c_str());
    PrintFiguresHeader("empty script");
    PrintFigure("stock fetch (key in the query)", g_stock, g_floor.median, 100);
    PrintFigure("transaction log, first page", g_log, g_floor.median, 100);
    PrintFigure("transaction log as CSV", g_csv, g_floor.median, 1000);
    g_apache.reset();
    TearDownShop();
    return 0;
}
