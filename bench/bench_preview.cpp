// The preview's generation of a store that make_store's maker saves (10,000 products unless told
// otherwise; two pictures each when asked, else the skin's placeholder) with the default theme, as
// Preview Shop runs it up to the browser: the store's HTML pages into the shop's kept work folder,
// the pictures kept from the first run. Three sides, each three times in turn:
// - every page written: the record of the kept pages removed before each run, as every preview
//   ran before pages were kept;
// - after one changed price: the first product's price edited in the catalogue before each run;
// - xsltproc writing the pages that the price changes (the product's page and its category's)
//   from the run's own XML files and generators, the least a run of another tool would write.
// Prints median and spread of wall and CPU time (ours: the whole process, threads included;
// xsltproc's: its own) and the ratios; the goal is the run after one price under 2 s wall. Each
// run after a price is checked: the product's page shows the new price.
// Needs the themes and data archive beside it and xsltproc.
// Usage: bench_preview [products] [pictures]
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "support/NoImageSkin.h"
#include "support/StoreMaker.h"

#include "PreviewBench.h"
#include "WallAndCpu.h"
#include "XsltprocPages.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;
constexpr int kRounds = 3;
using PreviewBench::kPreviewMessage;
using PreviewBench::Preview;

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The first product of the first category that has one, with its category.
bool FirstProduct(int &category, int &product)
{
    std::map<int, std::list<int>> order;
    CProductManager::GetInstance()->GetProductsOrder(order);
    for (const auto &[id, products] : order)
        if (!products.empty()) {
            category = id;
            product = products.front();
            return true;
        }
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    wxInitAllImageHandlers();
    const int products = argc > 1 ? std::atoi(argv[1]) : 10000;
    const bool pictures = argc > 2 && std::string(argv[2]) == "pictures";
    BenchFolder folder;
    NoImageSkin skin(wxSize(240, 120), wxColour(10, 200, 10));
    if (!folder.Make())
        return 1;
    wxString project, error;
    if (!PreviewBench::Prepare(folder, project) || !MakeStore(project, "Bench Store", false, products, error, pictures)) {
        std::fprintf(stderr, "the store could not be made: %s\n", error.utf8_string().c_str());
        return 1;
    }
    WebManager *web = WebManager::GetInstance();
    int category = -1, product = -1;
    if (!PreviewBench::Open(project) || !FirstProduct(category, product))
        return 1;

    // The first run, untimed, warms the caches and leaves the kept store.
    if (!Preview())
        return 1;
    const std::string store = web->GetPaths().files.utf8_string();
    const std::string page = store + "/product" + std::to_string(product) + ".html";
    const std::string xml = folder.Path("xml"), pages = folder.Path("xsltproc");
    fs::create_directories(pages);
    if (!PreviewBench::CopyRunFiles(xml))
        return 1;
    if (!Preview())
        return 1;

    Side everyPage, afterPrice, xsltproc;
    for (int round = 0; round < kRounds; ++round) {
        fs::remove(store + ".pages");
        everyPage.Add(Measure(RUSAGE_SELF, [] { Preview(); }));

        ProductRecord record;
        CProductManager::GetInstance()->GetProduct(category, product, record);
        record.yourprice = record.retailprice = 40000 + round * 100 + 25;
        CProductManager::GetInstance()->SetProduct(category, product, record);
        bool done = false;
        afterPrice.Add(Measure(RUSAGE_SELF, [&] { done = Preview(); }));
        const std::string price = "data-amount=\"" + std::to_string(record.yourprice) + "\"";
        if (!done || ReadFile(page).find(price) == std::string::npos) {
            std::fprintf(stderr, "the preview after a price does not show it on %s\n", page.c_str());
            return 1;
        }

        const std::string group = std::to_string(category), id = std::to_string(product);
        done = false;
        xsltproc.Add(Measure(RUSAGE_CHILDREN, [&] {
            done = XsltprocPages::Run(xml + "/product.xslt", xml + "/products.xml", pages + "/product" + id + ".html",
                                      kPreviewMessage, {{"groupID", group}, {"productID", id}}) == 0
                   && XsltprocPages::Run(xml + "/group.xslt", xml + "/products.xml", pages + "/group" + group + ".html",
                                         kPreviewMessage, {{"groupID", group}}) == 0;
        }));
        if (!done) {
            std::fprintf(stderr, "xsltproc failed\n");
            return 1;
        }
    }

    std::printf("%d products%s, %d runs a side in turn; medians (lowest-highest); build: %s\n", products,
                pictures ? " with pictures" : "", kRounds, WL_BENCH_BUILD_TYPE);
    everyPage.Print("preview, every page written");
    Side::Compare("preview after one price (goal: under 2 s wall)", "preview after one price", afterPrice,
                  "xsltproc, the two pages it changes", xsltproc);
    PreviewBench::Close();
    return 0;
}
