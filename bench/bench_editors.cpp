// The tax matrix of 250 locations and 20 tax categories rebuilt from the project (TaxesTable::Update
// and TaxesGrid::RefreshGrid, cell kinds included), against a bare grid given a new string table of
// the same size filled with the same texts. Neither is drawn. Goal: within 2 times.
// Needs a display: run under xvfb-run from the build's bin folder.
#include "ProjectBench.h"
#include "GuiBench.h"
#include "RatioReporter.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "editors/TaxesGrid.h"
#include "editors/TaxesTable.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <cstdio>
#include <vector>

namespace {
// FillTaxes adds a "None" category after these 20, so every location gets 21 values and the
// project holds 250 x 21 = 5250 of them.
constexpr int kLocations = 250;
constexpr int kCategories = 20;
// Parent window of both benchmarked grids. Run creates it before the benchmarks start and deletes
// it after they end, so it is null outside that span.
wxFrame *g_frame = nullptr;

// Reads the whole settings record, replaces only its tax fields and writes it back, so the
// project's other settings stay as they were. True when SetProject returns 0.
bool FillTaxes()
{
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord s;
    project->GetProject(s);
    s.taxcategories.clear();
    for (int c = 0; c < kCategories; ++c)
        s.taxcategories.push_back(wxString::Format("Category %d", c));
    s.taxcategories.push_back("None");
    s.taxlocations.clear();
    s.taxvalues.clear();
    s.shippingtax.clear();
    // Both values given to the cells below are in this list: odd locations take 82500 and even
    // ones 0, so "Location 1" is taxed in every category and "Location 0" in none.
    s.taxrates = {FixedDecimal(82500, 4), FixedDecimal(0, 4)};
    for (int l = 0; l < kLocations; ++l) {
        const wxString location = wxString::Format("Location %d", l);
        s.taxlocations.push_back(location);
        for (const wxString &category : s.taxcategories)
            s.taxvalues[location][category] = FixedDecimal(l % 2 ? 82500 : 0, 4);
        s.shippingtax[location] = FixedDecimal(0, 4);
    }
    return project->SetProject(s) == 0;
}

// The grid is built before the loop, so only RefreshGrid is timed. Run looks the result up by this
// function's name, so a rename must be made there too.
void TaxesGridRefresh(benchmark::State &state)
{
    TaxesGrid grid(g_frame, "panel", ProjectManager::GetInstance());
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.RefreshGrid(true));
}
BENCHMARK(TaxesGridRefresh)->Unit(benchmark::kMillisecond);

// The part of the rebuild that reads the project.
void TaxesTableUpdate(benchmark::State &state)
{
    TaxesTable table(ProjectManager::GetInstance());
    for (auto _ : state)
        table.Update(true);
}
BENCHMARK(TaxesTableUpdate)->Unit(benchmark::kMillisecond);

// The texts are copied out of a filled TaxesTable before the loop, so the timed part is only
// making a string table, filling it and handing it to the grid.
void BareStringGrid(benchmark::State &state)
{
    TaxesTable texts(ProjectManager::GetInstance());
    texts.Update(true);
    const int rows = texts.GetNumberRows();
    const int cols = texts.GetNumberCols();
    std::vector<wxString> cells;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            cells.push_back(texts.GetValue(row, col));
    wxGrid grid(g_frame, wxID_ANY);
    for (auto _ : state) {
        // SetTable with true gives the table to the grid, which deletes it when the next one
        // arrives or when the grid itself goes. It must therefore come from new, a fresh one each
        // time.
        auto *table = new wxGridStringTable(rows, cols);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                table->SetValue(row, col, cells[static_cast<size_t>(row * cols + col)]);
        grid.SetTable(table, true);
    }
}
BENCHMARK(BareStringGrid)->Unit(benchmark::kMillisecond);

// The run's folder is removed before the toolkit stops.
int Run(BenchFolder &folder)
{
    if (!folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(true) != 0 || !FillTaxes()) {
        std::fprintf(stderr, "the core did not start\n");
        return 1;
    }
    g_frame = new wxFrame(nullptr, wxID_ANY, "taxes");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The keys are the benchmark functions' names. The ratio is printed only when both times are
    // above zero, which also keeps the division valid.
    const double ours = reporter.times["TaxesGridRefresh"], bare = reporter.times["BareStringGrid"];
    if (ours > 0 && bare > 0)
        std::printf("Rebuilding the tax matrix takes %.2f times as long as a bare string grid (goal: at most 2)\n",
                    ours / bare);
    // Deleted directly, so the window is gone before the managers below it are.
    delete g_frame;
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
    return 0;
}
}

int main(int argc, char **argv)
{
    return RunGuiBench<BenchFolder>(argc, argv, Run);
}
