// The category list view over the real catalogue managers with one category of 1,000 and of
// 10,000 products: loading the tiles, scrolling the list page by page from top to bottom, a search
// and its end, and deleting 1,000 selected products. Scrolling is measured per page against a
// bare virtual report-mode list control of as many rows scrolled the same way. Goals: a page of
// the list costs at most 2 times a page of the bare control, the same at 1,000 and 10,000; the
// other figures grow linearly (compare the two sizes). A store loaded past the product limit warns
// once; the bench answers the warning at once, as a person would, and counts it.
// Needs a display and the data archive beside it: run under xvfb-run from the build's bin folder.
#include "AnswerDialogs.h"
#include "DefaultSkin.h"
#include "GuiBench.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/CategoryRecord.h"
#include "foundation/UndoRedoManager.h"
#include "views/CCategoriesCollection.h"
#include "views/CategoryListCanvas.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {
class VirtualRows : public wxListCtrl
{
public:
    VirtualRows(wxWindow *parent, long rows)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(1000, 700), wxLC_REPORT | wxLC_VIRTUAL)
    {
        AppendColumn("Title", wxLIST_FORMAT_LEFT, 300);
        AppendColumn("Short description", wxLIST_FORMAT_LEFT, 500);
        SetItemCount(rows);
    }
    wxString OnGetItemText(long item, long column) const override
    {
        return column == 0 ? wxString::Format("Red shoes %ld", item) : wxString("Soft leather, all sizes");
    }
};

AnswerDialogs *g_dialogs = nullptr;

void Settle()
{
    wxStopWatch watch;
    while (watch.Time() < 200) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// The managers emptied and a store of one main category.
void FreshStore()
{
    CUndoRedoManager::GetInstance()->Init();
    CUndoRedoManager::GetInstance()->EnableRegisterActions(false);
    CCategoriesManager::GetInstance()->Init();
    CProductManager::GetInstance()->Init();
    CCategoriesManager::GetInstance()->AddCategory(0, "Shoes", -1);
}

// The list view on a frame of the bench's size, with the category's pane and its products loaded
// as a project loads them; the products' records are made outside what is timed.
struct ListBench
{
    explicit ListBench(int products)
    {
        FreshStore();
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(1000, 700));
        canvas = new CategoryListCanvas(frame);
        canvas->SetSize(frame->GetClientSize());
        frame->Show();
        list.Init(canvas);
        CategoryRecord category;
        CCategoriesManager::GetInstance()->GetCategory(0, category);
        list.OnLoadCategory(category, 0, products);
        records.resize(products);
        for (int i = 0; i < products; ++i) {
            ProductRecord &r = records[i];
            r.id = i;
            r.sku = wxString::Format("SKU%d", i);
            r.title = wxString::Format("Red shoes %d", i);
            r.shortdescription = "Soft leather, all sizes";
            r.retailprice = 1250;
            r.status = r.prevstatus = 1;
            CProductManager::GetInstance()->AddProduct(0, i, r);
        }
    }
    void Load()
    {
        canvas->Freeze();
        for (const ProductRecord &r : records)
            list.OnLoadProduct(0, r.id, r, false, -1, {});
        canvas->Thaw();
    }
    ~ListBench()
    {
        list.Clear();
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxFrame *frame = nullptr;
    CategoryListCanvas *canvas = nullptr;
    CCategoriesCollection list;
    std::vector<ProductRecord> records;
};

void LoadList(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<ListBench>(int(state.range(0)));
        state.ResumeTiming();
        const int answered = g_dialogs->answered;
        bench->Load();
        bench->canvas->Update();
        state.PauseTiming();
        state.counters["warnings"] = g_dialogs->answered - answered;
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Scrolled a page at a time through the whole list; the time per page.
template <class Window>
void ScrollPages(benchmark::State &state, Window *window, int pageUnits, int pages)
{
    Settle();
    int page = 0;
    for (auto _ : state) {
        window->Scroll(0, (page++ % pages) * pageUnits);
        window->Update();
    }
}

void ScrollList(benchmark::State &state)
{
    ListBench bench(int(state.range(0)));
    bench.Load();
    const int page = bench.canvas->GetClientSize().y / CategoryListCanvas::kScrollUnit;
    const int pages = bench.canvas->GetVirtualSize().y / CategoryListCanvas::kScrollUnit / page;
    ScrollPages(state, bench.canvas, page, pages);
    state.counters["items painted"] = bench.canvas->GetPaintedItems();
}
BENCHMARK(ScrollList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class ScrolledRows
{
public:
    explicit ScrolledRows(VirtualRows *rows) : m_rows(rows) {}
    void Scroll(int, int top)
    {
        m_rows->EnsureVisible(std::min<long>(top + m_rows->GetCountPerPage() - 1, m_rows->GetItemCount() - 1));
        m_rows->EnsureVisible(top);
    }
    void Update() { m_rows->Update(); }

private:
    VirtualRows *m_rows;
};

void ScrollBareList(benchmark::State &state)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(1000, 700));
    auto *rows = new VirtualRows(frame, state.range(0));
    rows->SetSize(frame->GetClientSize());
    frame->Show();
    Settle();
    ScrolledRows scrolled(rows);
    const int page = std::max(1, rows->GetCountPerPage());
    ScrollPages(state, &scrolled, page, int(state.range(0)) / page);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(ScrollBareList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SearchAndClear(benchmark::State &state)
{
    ListBench bench(int(state.range(0)));
    bench.Load();
    CProductManager *products = CProductManager::GetInstance();
    for (auto _ : state) {
        CProductManager::SearchResult found;
        products->SearchProducts("7", 1, found, false);
        bench.list.FilterProducts(found);
        bench.list.ShowAllCategories();
        bench.canvas->Update();
    }
}
BENCHMARK(SearchAndClear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void DeleteSelected(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<ListBench>(count);
        bench->Load();
        for (int i = 0; i < count; i += count / 1000)
            CProductManager::GetInstance()->AddSelectedProduct(0, i);
        state.ResumeTiming();
        bench->list.EraseProducts();
        bench->canvas->Update();
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DeleteSelected)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The benchmarks and their ratios, with the skin installed.
int RunBenchmarks()
{
    DefaultSkin skin;
    if (!skin.IsReady())
        return 2;
    AnswerDialogs dialogs;
    g_dialogs = &dialogs;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_dialogs = nullptr;
    benchmark::Shutdown();
    PrintRatio(reporter, "ScrollList/1000", "ScrollBareList/1000", "A page of a 1,000-product list", 2);
    PrintRatio(reporter, "ScrollList/10000", "ScrollBareList/10000", "A page of a 10,000-product list", 2);
    PrintRatio(reporter, "ScrollList/10000", "ScrollList/1000", "A page at 10,000 against 1,000 products", 1.2);
    // A benchmark of a fixed number of iterations carries that number in its name.
    const std::pair<std::string, std::string> grown[] = {
        {"LoadList", "/iterations:3"}, {"SearchAndClear", ""}, {"DeleteSelected", "/iterations:3"}};
    for (const auto &[what, runs] : grown)
        PrintRatio(reporter, (what + "/10000" + runs).c_str(), (what + "/1000" + runs).c_str(),
                   (what + " at 10,000 against 1,000 products").c_str(), 10);
    delete CProductManager::GetInstance();
    delete CCategoriesManager::GetInstance();
    delete CUndoRedoManager::GetInstance();
    return 0;
}
}

int main(int argc, char **argv)
{
    return RunPictureBench(argc, argv, RunBenchmarks);
}
