// The catalogue of a large store on disk: 10,000 products in 20 categories, each with two option
// lists and two pictures already in the images folder, saved to and loaded from "categories.xml"
// and "products.xml", against `xmllint --noout` reading the same two files. A save must decode
// no picture that already is its target. Prints the ratios at the end.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include "ProjectBench.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

namespace {
constexpr int kCategories = 20;
constexpr int kProducts = 10000;
BenchFolder g_folder;
wxString g_projectFolder;

void BuildLargeStore()
{
    AddLargeCatalogue(kCategories, kProducts, g_projectFolder + "/images/");
}

void StartCore()
{
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0)
        std::abort();
}

void SaveCatalogue(benchmark::State &state)
{
    StartCore();
    BuildLargeStore();
    ProjectManager *project = ProjectManager::GetInstance();
    for (auto _ : state)
        if (project->SaveCategories(g_projectFolder + "/categories.xml", false) != 0 ||
            project->SaveProducts(g_projectFolder, false) != 0 || !project->TakePictureProblems().empty())
            state.SkipWithError("the catalogue could not be written");
    delete CCore::GetInstance();
}
BENCHMARK(SaveCatalogue)->Unit(benchmark::kMillisecond);

void LoadCatalogue(benchmark::State &state)
{
    StartCore();
    ProjectManager *project = ProjectManager::GetInstance();
    for (auto _ : state) {
        project->NewProject(false);
        if (project->LoadCategories(g_projectFolder + "/categories.xml") != 0 ||
            project->GetMaxLoadedProductId() != kProducts - 1)
            state.SkipWithError("the catalogue could not be read");
    }
    delete CCore::GetInstance();
}
BENCHMARK(LoadCatalogue)->Unit(benchmark::kMillisecond);

void XmllintNoout(benchmark::State &state)
{
    const std::string categories = g_folder.Path("Large_files/categories.xml"),
                      products = g_folder.Path("Large_files/products.xml");
    for (auto _ : state)
        if (!XmllintReads(categories) || !XmllintReads(products))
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
    g_projectFolder = wxString::FromUTF8(g_folder.Path("Large_files"));
    wxFileName::Mkdir(g_projectFolder + "/images", 0700, wxPATH_MKDIR_FULL);
    if (!ConfigWLM::GetInstance()->OpenSettings())
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double save = reporter.times["SaveCatalogue"], load = reporter.times["LoadCatalogue"],
                 lint = reporter.times["XmllintNoout"];
    if (lint > 0)
        std::printf("saving takes %.2f and loading %.2f times as long as xmllint --noout reading the two files\n",
                    save / lint, load / lint);
    ConfigWLM::DeleteInstance();
    delete CUndoRedoManager::GetInstance();
    return 0;
}
