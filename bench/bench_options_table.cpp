// The options table pasting 20 lines into a list shared by a category of 3,000 products, against
// one SetProductOptionList and one SetOptionListToCategorySelected of the same list: the paste is
// one store and one copy to the category. Goal: within 2 times.
#include "GuiBench.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "editors/OptionsTable.h"
#include "foundation/UndoRedoManager.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdio>

namespace {
const int kProducts = 3000;
const int kLines = 20;

// The fixture of both sides: category 0 with 3,000 products that each carry an empty "Size" list,
// and the same 20 options once as text and once as values.
struct SharedList
{
    SharedList()
    {
        undo->Init();
        cm->Init();
        pm->Init();
        cm->AddCategory(0, "Big", -1);
        for (int i = 0; i < kProducts; ++i) {
            ProductRecord r;
            int id = 0;
            pm->GetNextFreeId(id);
            pm->GetNextFreeSKU(r.sku);
            r.title = wxString::Format("Shirt %d", i);
            r.mainheaderisset = true;
            r.status = 1;
            pm->AddProduct(0, id, r);
            pm->SetProductOptionList(0, id, "Size", {}, -1);
        }
        cm->AddSharedOptionList(0, "Size");
        // SetOptionListToCategorySelected names neither category nor product, so product 0 is
        // selected here, the one both sides edit.
        pm->AddSelectedProduct(0, 0);
        for (int i = 0; i < kLines; ++i) {
            // Each text line and its value must say the same, or the sides store different lists:
            // i = 3 gives "Size 3[3.50]" and the value 350.
            text += wxString::Format("Size %d[%d.50]\n", i, i);
            values.emplace_back(wxString::Format("Size %d", i), i * 100 + 50);
        }
    }
    // The benchmark library may call a benchmark function several times to settle its iteration
    // count. Each call builds its own store, so the managers are deleted here for the next one to
    // start anew.
    ~SharedList()
    {
        delete cm;
        delete pm;
        delete undo;
    }
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    wxString text;
    std::vector<OptionValue> values;
};

void PasteIntoSharedList(benchmark::State &state)
{
    SharedList list;
    OptionsTable table;
    for (auto _ : state) {
        // Resets the table to an empty list, so that each paste starts from the same state and not
        // from the 20 lines pasted before.
        table.SetList(0, 0, "Size", {});
        table.PasteText({0}, list.text);
    }
}

void StoreAndShareOnce(benchmark::State &state)
{
    SharedList list;
    for (auto _ : state) {
        list.pm->SetProductOptionList(0, 0, "Size", list.values, -1);
        list.pm->SetOptionListToCategorySelected("Size");
    }
}
}

BENCHMARK(PasteIntoSharedList)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreAndShareOnce)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The names must match the registered functions. The ratio is only printed: the exit code
    // stays 0 when the goal is missed.
    PrintRatio(reporter, "PasteIntoSharedList", "StoreAndShareOnce",
               "Pasting 20 lines into a shared list against one store and share", 2);
    return 0;
}
