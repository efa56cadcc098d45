// The server store of a 10,000-product store:
// - "data.php" made by the program's processor beside xsltproc running the same stylesheet on the
//   same files (goal: within 1.5 times);
// - home, category, product and search requests of the generated store under PHP's web server
//   with OPcache (goal: under 100 ms each).
// Needs the data archive and the Tessaly theme beside it, xsltproc and php (WL_TESTS for the
// server fixture). Prints the ratio and the times per request at the end.
#include "catalogue/SkinPictures.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/DataArchive.h"
#include "foundation/LanguageManager.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/ZipExtractor.h"
#include "settings/ConfigWLM.h"
#include "site/WebManager.h"
#include "support/PhpServer.h"
#include "support/TessalyTheme.h"

#include "ProjectBench.h"
#include "RunProgram.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <wx/init.h>

#include <memory>

namespace {
constexpr int kCategories = 20;
constexpr int kProducts = 10000;
BenchFolder g_folder;
std::unique_ptr<PhpServer> g_server;

// The skin's placeholder picture, which a run needs for the store's logo and products without one.
class PlaceholderSkin : public SkinPictures
{
public:
    bool GetSkinImage(const wxString &name, wxImage &image) override
    {
        image = wxImage(64, 64);
        return name == "NoImageLarge.png";
    }
};
PlaceholderSkin g_skin;

std::string Xml(const char *name)
{
    return WebManager::GetInstance()->GetPaths().xml.utf8_string() + "/" + name;
}

void DataFileByTheProgram(benchmark::State &state)
{
    for (auto _ : state)
        if (WebManager::GetInstance()->GenerateServerDataFile() != 0)
            state.SkipWithError("data.php failed");
}
BENCHMARK(DataFileByTheProgram)->Unit(benchmark::kMillisecond);

void DataFileByXsltproc(benchmark::State &state)
{
    const std::string out = g_folder.Path("data-xsltproc.php");
    for (auto _ : state)
        if (!RunProgram({"xsltproc", "-o", out, Xml("DataGen/data_php.xslt"), Xml("products.xml")}))
            state.SkipWithError("xsltproc failed");
}
BENCHMARK(DataFileByXsltproc)->Unit(benchmark::kMillisecond);

size_t Discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

void Request(benchmark::State &state, const char *path)
{
    CURL *curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, g_server->Url(path).c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    for (auto _ : state) {
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK
            || curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            state.SkipWithError("the request failed");
    }
    curl_easy_cleanup(curl);
}
BENCHMARK_CAPTURE(Request, Home, "index.php")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Request, Category, "viewcategory.php?id=3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Request, Product, "viewitem.php?id=4321")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Request, Search, "searchproducts.php?search=Product+4321")->Unit(benchmark::kMillisecond);

// The store's XML files and the whole server store with Tessaly's templates.
bool GenerateStore()
{
    WebManager *web = WebManager::GetInstance();
    ShopSettingsRecord settings;
    ProjectManager::GetInstance()->GetProject(settings);
    settings.showaddcart = true;
    web->SetMode(WebManager::ServerStore);
    if (web->Init() != 0 || web->SetProject(settings) != 0 || web->GeneratePaths(web->GetShopWorkFolder(), false) != 0)
        return false;
    if (web->SaveShopFile() != 0 || web->SaveProducts(-1, -1) != 0 || web->SaveCategories() != 0 || web->SavePages() != 0) {
        std::fprintf(stderr, "the store's XML files: %s\n", web->GetLastError().utf8_str().data());
        return false;
    }
    if (!UseTessaly(*web))
        return false;
    return web->GenerateServerFiles() == 0;
}
} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    if (!g_folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    SkinPictures::Set(&g_skin);
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(false) != 0
        || CLanguageManager::GetInstance()->Init(wxString::FromUTF8(g_folder.Path("")), "English", {}) != 0)
        return 1;
    const wxString images = wxString::FromUTF8(g_folder.Path("images/"));
    wxFileName::Mkdir(images, 0700);
    AddLargeCatalogue(kCategories, kProducts, images);
    for (int p = 0; p < kProducts; ++p)
        CProductManager::GetInstance()->SetUpload(p % kCategories, p, true);
    if (!GenerateStore()) {
        std::fprintf(stderr, "the store could not be generated: %s\n",
                     WebManager::GetInstance()->GetServerMessage().utf8_str().data());
        return 1;
    }
    g_server = std::make_unique<PhpServer>(WebManager::GetInstance()->GetPaths().files.utf8_string(), true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto time = [&reporter](const char *name) { return reporter.times[name]; };
    std::printf("data.php of %d products: %.2f times xsltproc (goal 1.5)\n", kProducts,
                time("DataFileByTheProgram") / time("DataFileByXsltproc"));
    std::printf("own-server store under php -S with OPcache, ms per request: home %.1f, category %.1f, product %.1f, "
                "search %.1f (goal 100)\n",
                time("Request/Home"), time("Request/Category"), time("Request/Product"), time("Request/Search"));
    g_server.reset();
    delete WebManager::GetInstance();
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
    return 0;
}
