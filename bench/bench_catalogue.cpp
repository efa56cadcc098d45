// The catalogue model with 10,000 products in one category: adding, selecting all, deleting one,
// deleting the category and undoing and redoing that deletion; the published positions of 10,000
// products in 100 categories, built once for a generation run; one change to 10,000 selected
// products, undone and redone. Each must stay far below a second. A search of all fields of
// 10,000 products with 1 KB descriptions and two option lists each must stay well under 16 ms;
// sharing a list with a category of 10,000 products and pasting 1,000 copies grow linearly, with
// one view refresh each.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/UserPrompt.h"
#include "support/FakeCatalogueWindow.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

namespace {
// Times the catalogue managers through Google Benchmark, with no real window. Every benchmark
// works on a Store, which sets up the shared manager objects and deletes them again, so runs must
// not overlap. Benchmarks that change the catalogue build a new Store in each iteration, with the
// timer paused for the filling unless the filling is what is measured. The two that only query it
// build one Store before their loop. The registrations near the end hand the functions to the
// library, and main runs them.
const int kProducts = 10000;

// Owns the singletons for its lifetime: a second Store alive at the same time would share these
// pointers, and both destructors would delete them.
struct Store
{
    Store()
    {
        undo->Init();
        undo->EnableRegisterActions(true);
        cm->Init();
        pm->Init();
        cm->AddCategory(0, "Big", -1);
    }
    ~Store()
    {
        delete cm;
        delete pm;
        delete undo;
    }
    // Puts kProducts products into category 0. Id and SKU are asked for anew on each turn, after
    // the previous product has been added, so that both are free. The benchmarks below address
    // these products as 0 to kProducts - 1.
    void Fill()
    {
        for (int i = 0; i < kProducts; ++i) {
            ProductRecord r;
            int id = 0;
            pm->GetNextFreeId(id);
            pm->GetNextFreeSKU(r.sku);
            r.status = 1;
            pm->AddProduct(0, id, r);
        }
    }
    // These initialisers run before the constructor's body, which already uses the pointers. Each
    // new Store asks for the instances again, since the previous one deleted them.
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
};

// Nothing is paused here, so the figure covers setting up the managers, the filling and the
// teardown.
void AddProducts(benchmark::State &state)
{
    for (auto _ : state) {
        Store store;
        store.Fill();
    }
}

void SelectAll(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        store.Fill();
        state.ResumeTiming();
        for (int i = 0; i < kProducts; ++i)
            store.pm->AddSelectedProduct(0, i);
        store.pm->ClearSelectedProducts(0);
    }
}

void DeleteProducts(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        store.Fill();
        state.ResumeTiming();
        int position = 0;
        // Deletes 100 products from the middle, 5000 to 5099, so the reported time is for a
        // hundred deletions, not one.
        for (int i = kProducts / 2; i < kProducts / 2 + 100; ++i) {
            std::vector<int> following;
            store.pm->DelProduct(0, i, position, following);
        }
    }
}

void DeleteCategoryUndoRedo(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        store.Fill();
        state.ResumeTiming();
        store.cm->DelCategory(0, false);
        store.undo->Undo();
        store.undo->Redo();
        store.undo->Undo();
    }
}
}

void PublishPositions(benchmark::State &state)
{
    Store store;
    // 10 top-level categories with 9 subcategories each, 100 published products in every one.
    int category = 1;
    // Category 0 is taken by the Store's constructor, so ids start at 1. The first parent gets 1
    // and its subcategories 2 to 10, the next parent 11, and the last subcategory 100.
    for (int top = 0; top < 10; ++top) {
        const int parent = category++;
        store.cm->AddCategory(parent, wxString::Format("T%d", top), -1);
        for (int sub = 0; sub < 9; ++sub)
            store.cm->AddCategory(category++, wxString::Format("S%d-%d", top, sub), parent);
    }
    for (int i = 0; i < kProducts; ++i) {
        ProductRecord r;
        r.sku = wxString::Format("P%d", i);
        r.status = 1;
        r.flags = ProductRecord::kUploaded;
        // The remainder spreads the products evenly: 0 and 100 go to category 1, 99 goes to
        // category 100, and category 0 stays empty.
        store.pm->AddProduct(1 + i % 100, i, r);
    }
    for (auto _ : state) {
        std::unordered_map<int, CProductManager::PublishPosition> positions;
        store.pm->GetPublishPositions(positions);
        benchmark::DoNotOptimize(positions.size());
    }
}

// Answers Yes to every question, so a command that asks for confirmation goes on without a user.
struct YesPrompt : UserPrompt
{
    Answer Ask(const wxString &, const wxString &, Buttons) override { return Yes; }
};

void ChangeAllSelected(benchmark::State &state)
{
    YesPrompt yes;
    UserPrompt *old = UserPrompt::Set(&yes);
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        store.Fill();
        for (int i = 0; i < kProducts; ++i)
            store.pm->AddSelectedProduct(0, i);
        state.ResumeTiming();
        store.pm->SetPriceToAllSelectedProducts("12.50");
        store.undo->Undo();
        store.undo->Redo();
    }
    // The prompt is a local object, so the earlier one must be put back before the function
    // returns, or a dangling pointer would stay installed.
    UserPrompt::Set(old);
}

// Products with a title, a 1 KB description and two option lists, as a store of clothes has them.
void FillDescribed(Store &store, int count)
{
    wxString description;
    // The length is tested before each append, so the text ends past the limit: 14 copies of 76
    // characters make 1,064.
    while (description.length() < 1024)
        description += "Soft cotton shirt with a classic collar, machine washable at forty degrees. ";
    for (int i = 0; i < count; ++i) {
        ProductRecord r;
        int id = 0;
        store.pm->GetNextFreeId(id);
        store.pm->GetNextFreeSKU(r.sku);
        r.status = 1;
        r.title = wxString::Format("Shirt %d", i);
        r.longdescription = description;
        r.options["Size"] = {{"S", 0}, {"M", 0}, {"L", 200}};
        r.options["Colour"] = {{"White", 0}, {"Blue", 0}};
        // The slots name keys of the options map above, so the spellings must match.
        r.optionslots[0] = "Size";
        r.optionslots[1] = "Colour";
        store.pm->AddProduct(0, id, r);
    }
}

void SearchAllFields(benchmark::State &state)
{
    Store store;
    FillDescribed(store, kProducts);
    CProductManager::SearchResult result;
    for (auto _ : state) {
        // The word occurs in none of the texts that FillDescribed sets, so no hit there can
        // shorten the work on a product.
        store.pm->SearchProducts("Linen", 0, result, false);
        benchmark::DoNotOptimize(result.size());
    }
}

void ShareListWithCategory(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        FakeCatalogueWindow window;
        FillDescribed(store, int(state.range(0)));
        // Only product 0 gets this third list, so the other products still lack it when the timed
        // call starts.
        store.pm->SetProductOptionList(0, 0, "Fit", {{"Slim", 0}, {"Regular", 0}}, -1);
        state.ResumeTiming();
        store.pm->SetOptionListToCategory(0, 0, "Fit");
        // Assigned, not added up, so the counter shows the last iteration's number of calls.
        state.counters["refreshes"] = double(window.Calls("ModifyProducts").size());
    }
    // Tells the library the problem size of this run, which Complexity() needs to fit the growth
    // curve.
    state.SetComplexityN(state.range(0));
}

void PasteCopies(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        FakeCatalogueWindow window;
        FillDescribed(store, int(state.range(0)));
        store.cm->AddCategory(1, "Target", -1);
        for (int i = 0; i < state.range(0); ++i)
            store.pm->AddSelectedProduct(0, i);
        // The paste takes no arguments, so selecting, copying and highlighting the target category
        // must come before it, in this order.
        store.pm->CopySelectedProducts();
        store.cm->AddHighLightCategory(1);
        // Drops the calls recorded during the preparation, so that both counters tell of the paste
        // alone.
        window.calls.clear();
        state.ResumeTiming();
        store.pm->PasteCopiedProducts();
        // One tile added per copy, and nothing refreshed besides.
        state.counters["tiles"] = double(window.Calls("AddCopyProduct").size());
        state.counters["refreshes"] = double(window.Calls("ModifyProducts").size());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(AddProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteCategoryUndoRedo)->Unit(benchmark::kMillisecond);
BENCHMARK(PublishPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeAllSelected)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchAllFields)->Unit(benchmark::kMillisecond);
// Each size doubles the one before, so linear growth shows as doubled times.
BENCHMARK(ShareListWithCategory)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(PasteCopies)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    // Keeps wxWidgets initialised until main returns, as no application object is started here.
    wxInitializer init(argc, argv);
    // Takes the address of argc because the library removes the flags it recognises from the
    // arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
