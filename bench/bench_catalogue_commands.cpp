// The main window's catalogue commands over the real core, managers and list view:
// - the product pop-up menu's "Move to Category" submenu for 1,000 categories, rebuilt as each
//   opening does, against appending 1,000 plain items to a bare menu (and dropping it); goal:
//   within 1.5 times;
// - a keystroke in the search field over 10,000 products (one search, the list filtered, the
//   arrows set), against the products manager's search alone; goal: within 1.2 times.
// Needs a display: run under xvfb-run from the build's bin folder (the data archive beside it).
#include "AnswerDialogs.h"
#include "GuiBench.h"
#include "ProjectBench.h"
#include "RatioReporter.h"
#include "WindowBench.h"
#include "core/ProjectManager.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomTextCtrl.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/menu.h>

namespace {
CInterfaz *g_window = nullptr;
constexpr int kCategories = 1000;
constexpr int kProducts = 10000;

// A new store of count more categories, the first of them holding one product; its ids.
bool StoreOfCategories(int count, int &category, int &product)
{
    if (ProjectManager::GetInstance()->NewProject(true) != 0)
        return false;
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    for (int i = 0; i < count; ++i) {
        int id = -1;
        cm->GetNextFreeId(id);
        if (cm->AddCategory(id, wxString::Format("Category %d", i), -1) != 0)
            return false;
        if (i == 0)
            category = id;
    }
    ProductRecord r;
    r.title = "Shirt";
    r.status = 1;
    CProductManager::GetInstance()->GetNextFreeId(product);
    CProductManager::GetInstance()->GetNextFreeSKU(r.sku);
    return CProductManager::GetInstance()->AddProduct(category, product, r) == 0;
}

void ProductMoveMenu(benchmark::State &state)
{
    int category = -1, product = -1;
    if (!StoreOfCategories(kCategories, category, product)) {
        state.SkipWithError("no store");
        return;
    }
    g_window->SetMenuPopper([](wxMenu *, const wxPoint &) {});
    for (auto _ : state) {
        g_window->PopupWLMMenuForProducts(product, category);
        if (int(g_window->GetProductMoveMenu()->GetMenuItemCount()) < kCategories)
            state.SkipWithError("targets missing");
    }
    g_window->SetMenuPopper(nullptr);
}
BENCHMARK(ProductMoveMenu)->Unit(benchmark::kMillisecond);

void BareMenu(benchmark::State &state)
{
    for (auto _ : state) {
        auto *menu = new wxMenu;
        for (int i = 0; i < kCategories; ++i)
            menu->Append(21000 + i, wxString::Format("Category %d", i));
        benchmark::DoNotOptimize(menu->GetMenuItemCount());
        delete menu;
    }
}
BENCHMARK(BareMenu)->Unit(benchmark::kMillisecond);

// The store of 10,000 shirts, saved and opened again so that the list shows every product.
bool OpenStoreOfShirts(const std::string &path)
{
    static bool opened = false;
    if (opened)
        return true;
    opened = NewStoreOfShirts(kProducts) && ProjectManager::GetInstance()->SaveProject(path) == 0 &&
             ProjectManager::GetInstance()->LoadProject(path) == 0;
    return opened;
}

std::string g_storePath;
// Alternately a text that finds one product in ten and one that finds one in a hundred.
const char *const kSearches[] = {"Shirt 12", "Shirt 345"};

void SearchKeystroke(benchmark::State &state)
{
    if (!OpenStoreOfShirts(g_storePath)) {
        state.SkipWithError("no store");
        return;
    }
    CCustomTextCtrl *field = g_window->Frame().searchText;
    size_t i = 0;
    for (auto _ : state)
        field->SetValue(kSearches[i++ % 2]);
    field->SetValue(wxEmptyString);
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);

void ManagerSearch(benchmark::State &state)
{
    if (!OpenStoreOfShirts(g_storePath)) {
        state.SkipWithError("no store");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        CProductManager::SearchResult found;
        CProductManager::GetInstance()->SearchProducts(kSearches[i++ % 2], 0, found, false);
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(ManagerSearch)->Unit(benchmark::kMillisecond);

int Run(BenchFolder &folder)
{
    wxInitAllImageHandlers();
    if (!folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    g_storePath = folder.Path("shirts.wlm");
    g_window = OpenBenchWindow();
    if (!g_window)
        return 1;

    // 10,000 products are past the list's limit: it warns once when the store opens.
    AnswerDialogs dialogs;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "SearchKeystroke", "ManagerSearch", "A search keystroke over 10000 products", 1.2);
    PrintRatio(reporter, "ProductMoveMenu", "BareMenu", "The Move to Category submenu for 1000 categories", 1.5);
    CloseBenchWindow(g_window);
    return 0;
}
}

int main(int argc, char **argv)
{
    return RunGuiBench<BenchFolder>(argc, argv, Run);
}
