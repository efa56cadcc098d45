// The whole project of a large store: 10,000 products in 200 categories (two option lists, two
// pictures already in the images folder), 50 static pages and the field sets, saved,
// loaded and auto-saved, against `xmllint --noout` reading the same six files. Also an auto-save
// tick with nothing changed since the last one, which must write nothing, and the store's stock
// counts read back from the store for every product, which finds each product's category through
// an index. Prints the ratios at the end.
#include "catalogue/CategoriesManager.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include "ProjectBench.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

namespace {
constexpr int kCategories = 200;
constexpr int kProducts = 10000;
constexpr int kStaticPages = 50;
BenchFolder g_folder;
wxString g_project;

void BuildLargeStore()
{
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(true) != 0)
        std::abort();
    const wxString images = wxFileName(g_project).GetPathWithSep() + "Large_files/images/";
    wxFileName::Mkdir(images, 0700, wxPATH_MKDIR_FULL);
    AddLargeCatalogue(kCategories, kProducts, images);
    CPagesManager *pages = CPagesManager::GetInstance();
    for (int i = 0; i < kStaticPages; ++i) {
        int id = -1;
        pages->AddStaticPage(wxString::Format("Page %d", i), id);
        pages->SetContentById(id, wxString('x', 2000));
    }
}

void FullSave(benchmark::State &state)
{
    for (auto _ : state)
        if (ProjectManager::GetInstance()->SaveProject(g_project) != 0)
            state.SkipWithError("the project could not be saved");
}
BENCHMARK(FullSave)->Unit(benchmark::kMillisecond);

void FullLoad(benchmark::State &state)
{
    for (auto _ : state)
        if (ProjectManager::GetInstance()->LoadProject(g_project) != 0)
            state.SkipWithError("the project could not be loaded");
}
BENCHMARK(FullLoad)->Unit(benchmark::kMillisecond);

void AutoSave(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        // One change, so that every tick writes the whole copy.
        CPagesManager::GetInstance()->SetContentById(4, wxString::Format("%d", ++round));
        if (ProjectManager::GetInstance()->AutoSaveProject() != 0)
            state.SkipWithError("the auto-save failed");
    }
}
BENCHMARK(AutoSave)->Unit(benchmark::kMillisecond);

void AutoSaveWithoutChange(benchmark::State &state)
{
    ProjectManager::GetInstance()->AutoSaveProject();
    for (auto _ : state)
        if (ProjectManager::GetInstance()->AutoSaveProject() != 0)
            state.SkipWithError("the auto-save failed");
}
BENCHMARK(AutoSaveWithoutChange)->Unit(benchmark::kMicrosecond);

void StoreCountsOfEveryProduct(benchmark::State &state)
{
    CProductManager *products = CProductManager::GetInstance();
    for (auto _ : state)
        for (int p = 0; p < kProducts; ++p) {
            int category = -1, units = p % 7;
            products->SetSoldUnitStock(p, category, units, true, true);
        }
}
BENCHMARK(StoreCountsOfEveryProduct)->Unit(benchmark::kMillisecond);

void XmllintNoout(benchmark::State &state)
{
    const std::string folder = g_folder.Path("Large_files/");
    for (auto _ : state)
        for (const std::string &file : {g_folder.Path("Large.wlm"), folder + "categories.xml", folder + "products.xml",
                                        folder + "pages.xml", folder + "stocks.xml", folder + "reports.xml"})
            if (!XmllintReads(file))
                state.SkipWithError("xmllint failed (is libxml2-utils installed?)");
}
BENCHMARK(XmllintNoout)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    if (!g_folder.Make())
        return 1;
    g_project = wxString::FromUTF8(g_folder.Path("Large.wlm"));
    if (!ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    BuildLargeStore();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double lint = reporter.times["XmllintNoout"];
    if (lint > 0)
        std::printf("save %.2f, load %.2f and auto-save %.2f times as long as xmllint --noout reading the six files\n",
                    reporter.times["FullSave"] / lint, reporter.times["FullLoad"] / lint,
                    reporter.times["AutoSave"] / lint);
    delete CCore::GetInstance();
    ConfigWLM::DeleteInstance();
    delete CUndoRedoManager::GetInstance();
    return 0;
}
