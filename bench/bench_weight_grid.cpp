// The weight-based shipping grid of a method with 10 ranges in a shop with 250 locations: one
// refresh (rebuilt from the project and drawn), against a bare wxGrid over a wxGridStringTable of
// the same size emptied, refilled and drawn. Goal: within 2 times.
// Needs a display and the data archive beside it: run under xvfb-run from the build's bin folder.
#include "GuiBench.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "editors/WeightShipGrid.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"
#include "support/FakeCatalogueWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>

namespace {
const int kLocations = 250;
const int kRanges = 10;
const char *const kMethod = "Normal Shipping";

// Empties the grid and fills it again from its table, as a refresh does.
void Rebuild(wxGrid *grid, int rows, int cols)
{
    wxGridTableBase *table = grid->GetTable();
    wxGridTableMessage messages[] = {
        {table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, grid->GetNumberRows()},
        {table, wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, grid->GetNumberCols()},
        {table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows},
        {table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols},
    };
    for (wxGridTableMessage &message : messages)
        grid->ProcessTableMessage(message);
}

void WeightGridRefresh(benchmark::State &state)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1200, 900));
    auto *grid = new WeightShipGrid(frame);
    frame->Show();
    for (auto _ : state) {
        grid->RefreshGrid(kMethod);
        grid->Update();
    }
    if (grid->GetNumberRows() != kLocations + 1 || grid->GetNumberCols() != kRanges + 1)
        state.SkipWithError("the grid does not show the method");
    frame->Destroy();
}
BENCHMARK(WeightGridRefresh)->Unit(benchmark::kMillisecond);

void BareStringGrid(benchmark::State &state)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1200, 900));
    auto *grid = new wxGrid(frame, wxID_ANY);
    auto *table = new wxGridStringTable(kLocations + 1, kRanges + 1);
    grid->SetTable(table, true);
    frame->Show();
    for (auto _ : state) {
        wxGridUpdateLocker batch(grid);
        Rebuild(grid, kLocations + 1, kRanges + 1);
        for (int row = 0; row < kLocations; ++row)
            for (int col = 0; col < kRanges; ++col)
                table->SetValue(row, col, "0.00");
        grid->ForceRefresh();
        grid->Update();
    }
    frame->Destroy();
}
BENCHMARK(BareStringGrid)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    ConfigFolders folders;
    FakeCatalogueWindow window;
    CUndoRedoManager::GetInstance()->Init();
    CCore *core = CCore::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
    if (!ConfigWLM::GetInstance()->OpenSettings() || core->Init() != 0 || core->SetInterfacePointer(&window) != 0 ||
        project->NewProject(true) != 0) {
        std::fprintf(stderr, "the core does not start: run from the build's bin folder\n");
        return 2;
    }
    std::vector<wxString> locations;
    for (int i = 0; i < kLocations; ++i)
        locations.push_back(wxString::Format("Location %d", i));
    std::vector<FixedDecimal> ranges;
    for (int k = 1; k < kRanges; ++k)
        ranges.emplace_back(k * 1000, 3);
    ranges.emplace_back(-1, 3);
    project->UpdateLocations(locations);
    project->SetRangeForMethod(kMethod, ranges);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "WeightGridRefresh", "BareStringGrid",
               "A refresh of the weight grid against the bare string grid's", 2);
    delete core;
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
    wxEntryCleanup();
    return 0;
}
