// One view of the category list (1000 x 700: a main bar and the tiles in view) repainted on the
// list window, with 1,000 and with 10,000 tiles in the pane, against a bare virtual report-mode
// list control of as many rows (a 65 x 65 picture and two texts a row) repainting a view of rows.
// Goal: at most 2 times as long, whatever the pane holds. The view is scrolled to the middle of
// the pane, so that only what is in view may cost.
// Needs a display and the data archive beside it: run under xvfb-run from the build's bin folder.
#include "DefaultSkin.h"
#include "GuiBench.h"
#include "foundation/ProductRecord.h"
#include "views/CCollapsable.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>

namespace {
class VirtualRows : public wxListCtrl
{
public:
    VirtualRows(wxWindow *parent, long rows)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(1000, 700), wxLC_REPORT | wxLC_VIRTUAL)
    {
        m_pictures.Create(65, 65);
        wxImage picture(65, 65);
        picture.SetRGB(wxRect(0, 0, 65, 65), 200, 120, 40);
        m_pictures.Add(wxBitmap(picture));
        SetImageList(&m_pictures, wxIMAGE_LIST_SMALL);
        AppendColumn("Title", wxLIST_FORMAT_LEFT, 300);
        AppendColumn("Short description", wxLIST_FORMAT_LEFT, 500);
        SetItemCount(rows);
        EnsureVisible(rows / 2);
    }
    wxString OnGetItemText(long item, long column) const override
    {
        return column == 0 ? wxString::Format("Red shoes %ld", item) : wxString("Soft leather, all sizes");
    }
    int OnGetItemImage(long) const override { return 0; }

private:
    wxImageList m_pictures;
};

constexpr int kColumns = 7;

// Lets the window be mapped and drawn once before it is timed.
void Settle()
{
    wxStopWatch watch;
    while (watch.Time() < 300) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

void Repaint(benchmark::State &state, wxWindow *window)
{
    Settle();
    window->Refresh();
    window->Update();
    for (auto _ : state) {
        window->Refresh();
        window->Update();
    }
}

void CategoryListView(benchmark::State &state)
{
    const int tiles = int(state.range(0));
    auto *frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(1000, 700));
    auto *canvas = new CategoryListCanvas(frame);
    canvas->SetSize(frame->GetClientSize());
    frame->Show();
    auto pane = std::make_unique<CCollapsable>();
    pane->Create(canvas, 0, -1, "Shoes", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 (tiles + kColumns - 1) / kColumns * 182);
    wxImage photo(300, 200);
    photo.SetRGB(wxRect(0, 0, 300, 200), 200, 120, 40);
    for (int i = 0; i < tiles; ++i) {
        ProductRecord record;
        record.id = i;
        record.sku = wxString::Format("SKU%d", i);
        record.title = wxString::Format("Red shoes %d", i);
        record.shortdescription = "Soft leather, all sizes";
        record.retailprice = 1250;
        record.status = CProduct::Populated;
        record.prevstatus = CProduct::Populated;
        record.images[0].image = photo;
        record.images[0].isset = true;
        auto tile = std::make_unique<CProduct>();
        tile->Create(canvas, 0, wxPoint(i % kColumns * 139, i / kColumns * 182), *wxWHITE, nullptr, nullptr,
                     nullptr, record);
        pane->AddTile(std::move(tile));
    }
    canvas->AddPane(std::move(pane));
    canvas->Scroll(0, (tiles / kColumns / 2 * 182) / CategoryListCanvas::kScrollUnit);
    Repaint(state, canvas);
    state.counters["items painted"] = canvas->GetPaintedItems();
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(CategoryListView)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void VirtualListView(benchmark::State &state)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(1000, 700));
    auto *rows = new VirtualRows(frame, state.range(0));
    rows->SetSize(frame->GetClientSize());
    frame->Show();
    Repaint(state, rows);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(VirtualListView)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The benchmarks and their ratios, with the skin installed.
int RunBenchmarks()
{
    DefaultSkin skin;
    if (!skin.IsReady())
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "CategoryListView/1000", "VirtualListView/1000", "A view of a 1,000-tile pane", 2);
    PrintRatio(reporter, "CategoryListView/10000", "VirtualListView/10000", "A view of a 10,000-tile pane", 2);
    return 0;
}
}

int main(int argc, char **argv)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    wxInitAllImageHandlers();
    const int rc = RunBenchmarks();
    wxEntryCleanup();
    return rc;
}
