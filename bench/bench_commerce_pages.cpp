// The shop settings dialog's Taxes and Shipping pages: opening the dialog (every page filled) and
// switching to the page, on a shop of 250 tax locations and 10 tax categories, and on one of 20
// weight-based methods and 250 locations, each against its grid's RefreshGrid alone on a window
// of its own, and the same opening without the switch (FillOnly). An opening rebuilds each grid
// once: the switch finds its grid current and costs only the dialog's refit.
// Needs a display and the data archive beside it: run under xvfb-run from the build's bin folder.
#include "GuiBench.h"
#include "ProjectBench.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "editors/TaxesGrid.h"
#include "editors/WeightShipGrid.h"
#include "foundation/EventTypes.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "widgets/vtToolBarBook.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <cstdio>

namespace {
constexpr int kLocations = 250;
constexpr int kCategories = 10;
constexpr int kMethods = 20;
CShopSettings *g_dialog = nullptr;

bool AddShop()
{
    ProjectManager *project = ProjectManager::GetInstance();
    std::vector<wxString> locations, categories;
    for (int i = 0; i < kLocations; ++i)
        locations.push_back(wxString::Format("Location %d", i));
    for (int i = 0; i < kCategories; ++i)
        categories.push_back(wxString::Format("Category %d", i));
    if (project->UpdateLocations(locations) != 0 || project->UpdateTaxCategory(categories) != 0)
        return false;
    for (int m = 1; m < kMethods; ++m)
        if (project->SetNewMethod(wxString::Format("Method %02d", m)) != 0)
            return false;
    return true;
}

// The page chosen as a click on its button does: the book shows it and tells the dialog.
void SwitchTo(CShopSettings::Page page)
{
    vtToolBarBook *book = g_dialog->Book();
    book->SelectPage(book->GetPage(page)->buttonId);
    wxCommandEvent changed(wxEVT_TOOLBARBOOK_PAGE_CHANGED);
    changed.SetInt(page);
    g_dialog->ProcessWindowEvent(changed);
}

void OpenOnTaxes(benchmark::State &state)
{
    for (auto _ : state) {
        g_dialog->FillData();
        SwitchTo(CShopSettings::PageTaxes);
    }
}
BENCHMARK(OpenOnTaxes)->Unit(benchmark::kMillisecond);

void OpenOnShipping(benchmark::State &state)
{
    for (auto _ : state) {
        g_dialog->FillData();
        SwitchTo(CShopSettings::PageShipping);
    }
}
BENCHMARK(OpenOnShipping)->Unit(benchmark::kMillisecond);

// An opening without a switch: each grid rebuilt once by its page's filling.
void FillOnly(benchmark::State &state)
{
    for (auto _ : state)
        g_dialog->FillData();
}
BENCHMARK(FillOnly)->Unit(benchmark::kMillisecond);

void TaxesGridAlone(benchmark::State &state)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
    auto *grid = new TaxesGrid(frame, "TaxesGrid", ProjectManager::GetInstance());
    frame->Show();
    for (auto _ : state)
        grid->RefreshGrid(true);
    if (grid->GetNumberRows() < kLocations)
        state.SkipWithError("the grid does not show the locations");
    frame->Destroy();
}
BENCHMARK(TaxesGridAlone)->Unit(benchmark::kMillisecond);

void WeightGridAlone(benchmark::State &state)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
    auto *grid = new WeightShipGrid(frame);
    frame->Show();
    for (auto _ : state)
        grid->RefreshGrid("Method 01");
    if (grid->GetNumberRows() != kLocations + 1)
        state.SkipWithError("the grid does not show the method");
    frame->Destroy();
}
BENCHMARK(WeightGridAlone)->Unit(benchmark::kMillisecond);

int Run(BenchFolder &folder)
{
    wxInitAllImageHandlers();
    if (!folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(true) != 0 || !AddShop()) {
        std::fprintf(stderr, "the shop did not start\n");
        return 1;
    }
    ShopSettingsRecord record;
    ProjectManager::GetInstance()->GetProject(record);
    record.weightmanual = 1;
    ProjectManager::GetInstance()->SetProject(record);
    g_dialog = new CShopSettings(nullptr, "Shop Settings");
    g_dialog->Show();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Medians when run with --benchmark_repetitions, else the single runs.
    const auto time = [&reporter](const std::string &name) {
        const auto median = reporter.times.find(name + "_median");
        return median != reporter.times.end() ? median->second : reporter.times[name];
    };
    const double grids = time("TaxesGridAlone") + time("WeightGridAlone");
    for (const char *opening : {"OpenOnTaxes", "OpenOnShipping"})
        if (time(opening) > 0 && time("FillOnly") > 0 && grids > 0)
            std::printf("%s: %.2f ms, of which the switch to the page %.2f ms; the two grids' refreshes alone "
                        "%.2f ms (the opening takes %.2f times them)\n",
                        opening, time(opening), time(opening) - time("FillOnly"), grids, time(opening) / grids);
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
