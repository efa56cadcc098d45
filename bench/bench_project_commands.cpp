// The window's Save Shop and Recent Shops commands on a 10,000-product store, against the project
// manager's own save and load of the same store with the same window installed; goal: within 1.1
// times (the commands add no work per product).
// Needs a display: run under xvfb-run from the build's bin folder (the data archive beside it).
#include "GuiBench.h"
#include "ProjectBench.h"
#include "RatioReporter.h"
#include "WindowBench.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "mainwindow/CInterfaz.h"
#include "settings/ConfigWLM.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <cstdio>
#include <string>

namespace {
constexpr int kProducts = 10000;
constexpr int kSaveShop = 14, kFirstRecentShop = 23;

CInterfaz *g_window = nullptr;
wxString g_path;

bool MakeStore()
{
    return NewStoreOfShirts(kProducts) && ProjectManager::GetInstance()->SaveProject(g_path) == 0;
}

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    g_window->ProcessWindowEvent(event);
}

bool Saved()
{
    return !ProjectManager::GetInstance()->IsProjectModified() &&
           ProjectManager::GetInstance()->GetProjectFilePath() == g_path;
}

void SaveCommand(benchmark::State &state)
{
    for (auto _ : state)
        Command(kSaveShop);
    if (!Saved())
        state.SkipWithError("not saved");
}
BENCHMARK(SaveCommand)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

void ManagerSave(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectManager::GetInstance()->SaveProject(g_path));
    if (!Saved())
        state.SkipWithError("not saved");
}
BENCHMARK(ManagerSave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

bool Loaded()
{
    int count = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(count);
    return count == kProducts && Saved();
}

void OpenRecentCommand(benchmark::State &state)
{
    for (auto _ : state)
        Command(kFirstRecentShop);
    if (!Loaded())
        state.SkipWithError("not loaded");
}
BENCHMARK(OpenRecentCommand)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

void ManagerLoad(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectManager::GetInstance()->LoadProject(g_path));
    if (!Loaded())
        state.SkipWithError("not loaded");
}
BENCHMARK(ManagerLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

int Run(BenchFolder &folder)
{
    wxInitAllImageHandlers();
    if (!folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    ConfigWLM::GetInstance()->SetShowSaveProject(false);
    g_window = OpenBenchWindow();
    if (!g_window)
        return 1;
    g_path = wxString::FromUTF8(folder.Path("Bench.wlm"));
    if (!MakeStore()) {
        std::fprintf(stderr, "no store\n");
        return 1;
    }
    // The store opened once through the window: it heads the Recent Shops list.
    Command(kSaveShop);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Medians of seven runs each.
    const auto median = [](const char *name) { return std::string(name) + "/iterations:1/repeats:7_median"; };
    PrintRatio(reporter, median("SaveCommand").c_str(), median("ManagerSave").c_str(), "Save Shop on 10,000 products",
               1.1);
    PrintRatio(reporter, median("OpenRecentCommand").c_str(), median("ManagerLoad").c_str(),
               "Opening a recent 10,000-product shop", 1.1);
    CloseBenchWindow(g_window);
    return 0;
}
}

int main(int argc, char **argv)
{
    return RunGuiBench<BenchFolder>(argc, argv, Run);
}
