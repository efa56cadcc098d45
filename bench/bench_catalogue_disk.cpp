// The catalogue of a large store on disk: 10,000 products in 20 categories, each with two option
// lists and two pictures already in the images folder, saved to and loaded from "categories.xml"
// and "products.xml": the save against Python's ElementTree writing the same two files' trees, the
// load against `xmllint --noout` reading them. A save must decode no picture that already is its
// target. Prints median, spread and ratios at the end.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include "ProjectBench.h"
#include "SideReporter.h"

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
BENCHMARK(SaveCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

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
BENCHMARK(LoadCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

std::vector<std::string> CatalogueFiles()
{
    return {g_folder.Path("Large_files/categories.xml"), g_folder.Path("Large_files/products.xml")};
}

void XmllintNoout(benchmark::State &state)
{
    ChildCpu cpu(state);
    for (auto _ : state)
        for (const std::string &file : CatalogueFiles())
            if (!XmllintReads(file))
                state.SkipWithError("xmllint failed (is libxml2-utils installed?)");
}
BENCHMARK(XmllintNoout)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void ElementTreeWrite(benchmark::State &state)
{
    ElementTreeWrites(state, CatalogueFiles(), g_folder.Path("etree"));
}
BENCHMARK(ElementTreeWrite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseManualTime();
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

    SideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.Compare("catalogue save against ElementTree writing the two files", "SaveCatalogue", "ElementTreeWrite");
    reporter.Compare("catalogue load against xmllint --noout reading them", "LoadCatalogue", "XmllintNoout");
    ConfigWLM::DeleteInstance();
    delete CUndoRedoManager::GetInstance();
    return 0;
}
