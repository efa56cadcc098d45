// The Your Shop page filled for a store of 3,000 categories (300 top-level ones with nine
// subcategories each), whose Shop Home list names every category, against a bare choice control
// given the same 3,000 texts. Goal: the page's fill within 3 times the bare choice (the list reads
// each category's label and parent, nothing more).
// Needs a display: run under xvfb-run from the build's bin folder.
#include "GuiBench.h"
#include "ProjectBench.h"
#include "RatioReporter.h"
#include "catalogue/CategoriesManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/PagesTab.h"
#include "shopsettings/YourShopPage.h"

#include <benchmark/benchmark.h>
#include <wx/choice.h>
#include <wx/image.h>

#include <cstdio>

namespace {
constexpr int kTopLevel = 300;
constexpr int kPerTopLevel = 9;
CShopSettings *g_dialog = nullptr;
wxArrayString g_texts;

bool AddCategories()
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    if (categories->Clear() != 0)
        return false;
    int id = 0;
    for (int t = 0; t < kTopLevel; ++t) {
        const int parent = id++;
        const wxString label = wxString::Format("Category %d", t);
        if (categories->AddCategory(parent, label, -1) != 0)
            return false;
        g_texts.push_back(PagesTab::CategoryEntry(label, true));
        for (int s = 1; s < kPerTopLevel; ++s) {
            const wxString sub = wxString::Format("Category %d.%d", t, s);
            if (categories->AddCategory(id++, sub, parent) != 0)
                return false;
            g_texts.push_back(PagesTab::CategoryEntry(sub, false));
        }
    }
    return true;
}

void YourShopFill(benchmark::State &state)
{
    ShopSettingsRecord record;
    ProjectManager::GetInstance()->GetProject(record);
    YourShopPage *page = g_dialog->GetShopPage();
    for (auto _ : state)
        page->Fill(record);
}
BENCHMARK(YourShopFill)->Unit(benchmark::kMillisecond);

void BareChoice(benchmark::State &state)
{
    wxChoice choice(g_dialog, wxID_ANY);
    for (auto _ : state) {
        choice.Clear();
        choice.Append(g_texts);
        choice.SetSelection(0);
    }
}
BENCHMARK(BareChoice)->Unit(benchmark::kMillisecond);

int Run(BenchFolder &folder)
{
    wxInitAllImageHandlers();
    if (!folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(true) != 0 || !AddCategories()) {
        std::fprintf(stderr, "the store did not start\n");
        return 1;
    }
    g_dialog = new CShopSettings(nullptr, "Shop Settings");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "YourShopFill", "BareChoice", "Filling the Your Shop page with 3,000 categories", 3);
    g_dialog->Destroy();
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
    return reporter.times.empty() ? 1 : 0;
}
}

int main(int argc, char **argv)
{
    return RunGuiBench<BenchFolder>(argc, argv, Run);
}
