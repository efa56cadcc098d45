// The conversion of a project saved by version 3.1.0 with 10,000 products in 20 categories (flat
// taxes, publish marks, meta texts, default shipping, category pictures), as the project's load
// runs it, without a main window: the window's share is left aside. No other tool does this work,
// so the time is reported against its goal of half a second.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include "ProjectBench.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kCategories = 20;
constexpr int kProducts = 10000;
BenchFolder g_folder;

// The settings of an older store: each run starts from them again.
ShopSettingsRecord OlderSettings()
{
    ShopSettingsRecord s;
    s.applicationversion = "3.1.0";
    s.footer = "1";
    s.taxcategories = {"Food", "Books", "Wine", "None"};
    s.oldtaxamounts = {FixedDecimal(725, 4), FixedDecimal(0, 4), FixedDecimal(1900, 4)};
    s.defaultshipprod = 250;
    s.defaulthandprod = 75;
    return s;
}

void FillCatalogue()
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    for (int c = 0; c < kCategories; ++c) {
        categories->AddCategory(c, wxString::Format("Category %d", c), -1);
        categories->SetFullDescription(c, "Everything of this kind, described at length.");
    }
    for (int p = 0; p < kProducts; ++p) {
        ProductRecord r;
        r.title = wxString::Format("Product %d", p);
        r.shortdescription = "One of the many products of an older store";
        r.longdescription = "Its long description,\nover two lines.";
        r.sku = wxString::Format("SKU-%d", p);
        r.status = 1;
        r.flags = p % 3 ? ProductRecord::kUploaded : 0;
        r.defaultshipping = p % 2 == 0;
        products->AddProduct(p % kCategories, p, r);
    }
}

void ConvertFirstRelease(benchmark::State &state)
{
    ProjectManager *project = ProjectManager::GetInstance();
    const ShopSettingsRecord older = OlderSettings();
    for (auto _ : state) {
        state.PauseTiming();
        project->SetProject(older);
        state.ResumeTiming();
        if (project->BackwardsProjectConsistency() != 0)
            state.SkipWithError("the conversion failed");
    }
}
BENCHMARK(ConvertFirstRelease)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!g_folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0)
        return 1;
    FillCatalogue();
    int stored = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(stored);
    if (stored != kProducts) {
        std::fprintf(stderr, "the catalogue holds %d products, not %d\n", stored, kProducts);
        return 1;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double convert = reporter.times["ConvertFirstRelease"];
    std::printf("converting a 3.1.0 project of %d products takes %.1f ms (goal: under 500 ms)\n", kProducts, convert);
    delete CCore::GetInstance();
    ConfigWLM::DeleteInstance();
    delete CUndoRedoManager::GetInstance();
    return 0;
}
