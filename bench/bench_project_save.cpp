// The whole project of a large store: 10,000 products (or WL_BENCH_PRODUCTS) in 200 categories
// (two option lists, two pictures already in the images folder), 50 static pages and the field
// sets. The save and the auto-save against Python's ElementTree writing the same six files' trees;
// the load against `xmllint --noout` reading them. A load and a second save must give the same
// bytes (but for the moment of the save in the stocks file). Also an auto-save tick with nothing
// changed since the last one, which must write nothing, and the store's stock counts read back
// from the store for every product, which finds each product's category through an index. Prints
// median, spread and ratios at the end.
#include "catalogue/CategoriesManager.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include "ProjectBench.h"
#include "SideReporter.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
constexpr int kCategories = 200;
const int kProducts =
    std::getenv("WL_BENCH_PRODUCTS") ? std::max(1, std::atoi(std::getenv("WL_BENCH_PRODUCTS"))) : 10000;
constexpr int kStaticPages = 50;
BenchFolder g_folder;
wxString g_project;
std::string g_roundTrip = "not tried";

std::vector<std::string> ProjectFiles()
{
    const std::string folder = g_folder.Path("Large_files/");
    return {g_folder.Path("Large.wlm"),   folder + "categories.xml", folder + "products.xml",
            folder + "pages.xml", folder + "stocks.xml",      folder + "reports.xml"};
}

std::vector<std::string> AllBytes()
{
    std::vector<std::string> all;
    for (const std::string &file : ProjectFiles()) {
        std::ostringstream bytes;
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
        // The stocks file holds the moment of its save.
        std::string text = bytes.str();
        const size_t date = text.find("<datesync>"), end = text.find("</datesync>");
        if (date != std::string::npos && end != std::string::npos)
            text.erase(date, end - date);
        all.push_back(text);
    }
    return all;
}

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
BENCHMARK(FullSave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Then a save of what was loaded must write the same bytes again.
void FullLoad(benchmark::State &state)
{
    const std::vector<std::string> saved = AllBytes();
    for (auto _ : state)
        if (ProjectManager::GetInstance()->LoadProject(g_project) != 0)
            state.SkipWithError("the project could not be loaded");
    if (ProjectManager::GetInstance()->SaveProject(g_project) != 0) {
        g_roundTrip = "no second save";
        return;
    }
    const std::vector<std::string> again = AllBytes();
    g_roundTrip.clear();
    for (size_t i = 0; i < saved.size(); ++i)
        if (again[i] != saved[i])
            g_roundTrip += " " + ProjectFiles()[i];
    g_roundTrip = g_roundTrip.empty() ? "the same bytes" : "other bytes in" + g_roundTrip;
}
BENCHMARK(FullLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void AutoSave(benchmark::State &state)
{
    static int round = 0;
    for (auto _ : state) {
        // One change, so that every tick writes the whole copy.
        CPagesManager::GetInstance()->SetContentById(4, wxString::Format("%d", ++round));
        if (ProjectManager::GetInstance()->AutoSaveProject() != 0)
            state.SkipWithError("the auto-save failed");
    }
}
BENCHMARK(AutoSave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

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
    ChildCpu cpu(state);
    for (auto _ : state)
        for (const std::string &file : ProjectFiles())
            if (!XmllintReads(file))
                state.SkipWithError("xmllint failed (is libxml2-utils installed?)");
}
BENCHMARK(XmllintNoout)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void ElementTreeWrite(benchmark::State &state)
{
    ElementTreeWrites(state, ProjectFiles(), g_folder.Path("etree"));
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
    g_project = wxString::FromUTF8(g_folder.Path("Large.wlm"));
    if (!ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    BuildLargeStore();

    SideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.Compare("whole save against ElementTree writing the six files", "FullSave", "ElementTreeWrite");
    reporter.Compare("auto-save against the same", "AutoSave", "ElementTreeWrite");
    reporter.Compare("load against xmllint --noout reading the six files", "FullLoad", "XmllintNoout");
    if (reporter.Has("FullLoad"))
        std::printf("a load and a save give %s\n", g_roundTrip.c_str());
    delete CCore::GetInstance();
    ConfigWLM::DeleteInstance();
    delete CUndoRedoManager::GetInstance();
    return 0;
}
