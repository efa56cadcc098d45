// The products grid over a started core with 1,000 and 10,000 products in 20 categories: a refresh
// followed by scrolling page by page to the last row, against a bare wxGrid over a plain table of
// the same number of rows and 38 texts a row doing the same. Goal: at most 1.5 times, and the same
// time per page at both sizes. Also a sort by Category and one value pasted into 1,000 cells.
// Needs a display and the data archive beside it: run under xvfb-run from the build's bin folder.
#include "GuiBench.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"
#include "support/FakeCatalogueWindow.h"
#include "views/ItemsGrid.h"
#include "views/ItemsGridTable.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <cstdio>

namespace {
// MakeStore spreads its products over this many categories, so 1,000 products give 50 in each and
// 10,000 give 500.
const int kCategories = 20;
const int kColumns = 38;

// Builds a store of that many products (none before).
void MakeStore(int products)
{
    ProjectManager::GetInstance()->NewProject(true);
    // Registration stays off while the store is built, so the set-up adds nothing to the undo
    // history. It is switched on again at the end, before a benchmark changes anything.
    CUndoRedoManager::GetInstance()->EnableRegisterActions(false);
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    std::vector<int> categories;
    for (int i = 0; i < kCategories; ++i) {
        int id = -1;
        cm->GetNextFreeId(id);
        // As 7 and 20 share no factor, each name occurs once, out of order: 0, 7, 14, 1, 8 and so
        // on. Every fourth category is a main one and the others go under the first. Index 0 takes
        // the -1 branch, so categories[0] is not read while the vector is empty.
        cm->AddCategory(id, wxString::Format("Category %d", (i * 7) % kCategories), i % 4 == 0 ? -1 : categories[0]);
        categories.push_back(id);
    }
    for (int i = 0; i < products; ++i) {
        ProductRecord r;
        pm->GetNextFreeId(r.id);
        pm->GetNextFreeSKU(r.sku);
        r.title = wxString::Format("Product %d", i);
        r.mainheaderisset = true;
        r.status = 1;
        r.retailprice = i * 10;
        r.longdescription = "A product with a long description that the grid shows in one line.";
        // Products are dealt out in turn: 0, 20 and 40 share a category and neighbours differ,
        // which leaves a sort by category real work.
        pm->AddProduct(categories[size_t(i % kCategories)], r.id, r);
    }
    CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
}

// Scrolls from the first row to the last, a page at a time, each page painted; the page count.
int ScrollPages(wxGrid *grid)
{
    const int rows = grid->GetNumberRows();
    // One row less than fits, so successive pages overlap and no row is passed over. The minimum
    // of 1 keeps the loop advancing in a very low window. With 700 pixels and rows of 20, a page
    // is 34 rows and 1,000 rows take 30 pages.
    const int perPage = std::max(1, grid->GetGridWindow()->GetClientSize().y / grid->GetDefaultRowSize() - 1);
    int pages = 0;
    for (int row = 0; row < rows; row += perPage, ++pages) {
        // Aiming at the page's last row makes the grid scroll down by a page. The last page is cut
        // to the final row: from row 986 the target is 999, not 1019.
        grid->MakeCellVisible(std::min(rows - 1, row + perPage - 1), 0);
        // Paints at once; otherwise the pending repaints would merge and the pages between would
        // cost nothing.
        grid->Update();
    }
    return pages;
}

wxFrame *NewFrame()
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1200, 800));
    frame->Show();
    return frame;
}

void ItemsGridRefreshAndScroll(benchmark::State &state)
{
    const int products = int(state.range(0));
    MakeStore(products);
    wxFrame *frame = NewFrame();
    auto *grid = new ItemsGrid(frame, "panel");
    // Makes the frame fit the grid to its client area, on which the rows per page depend.
    frame->SendSizeEvent();
    int pages = 0;
    for (auto _ : state) {
        if (grid->RefreshGrid() != products)
            state.SkipWithError("the grid does not show every product");
        // The previous iteration ended at the bottom, so each one returns to the top to scroll the
        // same distance.
        grid->MakeCellVisible(0, 0);
        pages = ScrollPages(grid);
    }
    state.counters["pages"] = pages;
    // The flags multiply the pages by the iterations and invert the rate, giving seconds per page:
    // 30 pages, 10 iterations and 3 s give 0.01.
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    frame->Destroy();
    // Destroy only queues a top-level window for deletion; idle processing deletes it before the
    // next benchmark opens its own.
    wxTheApp->ProcessIdle();
}
BENCHMARK(ItemsGridRefreshAndScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BareGridRefreshAndScroll(benchmark::State &state)
{
    const int rows = int(state.range(0));
    wxFrame *frame = NewFrame();
    auto *grid = new wxGrid(frame, wxID_ANY);
    auto *table = new wxGridStringTable(rows, kColumns);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < kColumns; ++col)
            table->SetValue(row, col, wxString::Format("Text %d %d", row, col));
    // True hands the table to the grid, which deletes it.
    grid->SetTable(table, true);
    grid->SetRowLabelSize(0);
    frame->SendSizeEvent();
    int pages = 0;
    for (auto _ : state) {
        grid->ForceRefresh();
        grid->MakeCellVisible(0, 0);
        pages = ScrollPages(grid);
    }
    state.counters["pages"] = pages;
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BareGridRefreshAndScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void SortByCategory(benchmark::State &state)
{
    MakeStore(int(state.range(0)));
    ItemsGridTable table;
    table.LoadRows();
    bool descending = false;
    for (auto _ : state) {
        table.SortByColumn(ItemsGridTable::kCategory, descending);
        // Turning the direction round each time keeps a later iteration from sorting rows already
        // in order.
        descending = !descending;
    }
    // The loop may end in either direction, so an untimed ascending sort fixes the order before
    // the check. The check compares only the two end rows: the last must not come before the
    // first.
    table.SortByColumn(ItemsGridTable::kCategory, false);
    if (table.CompareRows(table.GetNumberRows() - 1, 0, ItemsGridTable::kCategory, false))
        state.SkipWithError("not sorted");
}
BENCHMARK(SortByCategory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void PasteInto1000Cells(benchmark::State &state)
{
    MakeStore(int(state.range(0)));
    ItemsGridTable table;
    table.LoadRows();
    wxGridCellCoordsArray cells;
    for (int row = 0; row < 1000; ++row)
        cells.Add(wxGridCellCoords(row, ItemsGridTable::kMetaKeywords));
    int round = 0;
    // The text changes with each round, so every paste alters the cells. After the loop, round is
    // one past the last number pasted, hence round - 1 below.
    for (auto _ : state)
        table.PasteText(cells, wxString::Format("keyword %d", round++));
    if (table.GetValue(999, ItemsGridTable::kMetaKeywords) != wxString::Format("keyword %d", round - 1))
        state.SkipWithError("the paste did not reach the last cell");
    // Drops whatever the pastes recorded, so that it does not pile up across runs.
    CUndoRedoManager::GetInstance()->ClearActions();
}
BENCHMARK(PasteInto1000Cells)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    ConfigFolders folders;
    FakeCatalogueWindow window;
    CUndoRedoManager::GetInstance()->Init();
    CCore *core = CCore::GetInstance();
    // The steps run from left to right and stop at the first failure: settings, core, then the
    // window the core is given.
    if (!ConfigWLM::GetInstance()->OpenSettings() || core->Init() != 0 || core->SetInterfacePointer(&window) != 0) {
        std::fprintf(stderr, "the core does not start: run from the build's bin folder\n");
        return 2;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The names must match the registered functions and their Arg values, since the results are
    // looked up by them.
    PrintRatio(reporter, "ItemsGridRefreshAndScroll/1000", "BareGridRefreshAndScroll/1000",
               "A refresh and scroll of the products grid of 1,000 products against the bare grid's", 1.5);
    PrintRatio(reporter, "ItemsGridRefreshAndScroll/10000", "BareGridRefreshAndScroll/10000",
               "A refresh and scroll of the products grid of 10,000 products against the bare grid's", 1.5);
    // The core goes first, while the undo manager and settings it was started with still exist;
    // the toolkit is closed last.
    delete core;
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
    wxEntryCleanup();
    return 0;
}
