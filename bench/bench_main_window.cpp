// The main window's editing road and progress window, over the real core and managers:
// - a keystroke in the title field with 1, 100 and 10,000 selected products (the multi-selection
//   question answered Yes), against the products manager's own title change for the same
//   selection; goal: within 1.2 times. Both sides run the same number of steps on a store of their
//   own, one after the other for each size, and are compared by the median of five runs, CPU time
//   beside wall time (the machine may be shared);
// - 10,000 steps of the shown progress window, repainted at most every 50 ms, against the same
//   steps repainted each time (reported, no goal).
// Needs a display: run under xvfb-run from the build's bin folder (the data archive beside it).
#include "GuiBench.h"
#include "ProjectBench.h"
#include "RatioReporter.h"
#include "WindowBench.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/UserPrompt.h"
#include "mainwindow/CInterfaz.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CWLMGaugeDlg.h"

#include <benchmark/benchmark.h>
#include <wx/gauge.h>
#include <wx/image.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
CInterfaz *g_window = nullptr;

class AlwaysYes : public UserPrompt
{
public:
    Answer Ask(const wxString &, const wxString &, Buttons buttons) override { return buttons == OkOnly ? Ok : Yes; }
};

// A new store with one category of count products, only these selected (the new store comes with
// a selected product of its own).
bool SelectProducts(int count)
{
    CProductManager *products = CProductManager::GetInstance();
    int shirts = -1;
    std::vector<int> ids;
    if (!NewStoreOfShirts(count, [&](int category, int id) {
            shirts = category;
            ids.push_back(id);
            return true;
        }))
        return false;
    std::map<int, std::vector<int>> selected;
    products->GetSelectedProducts(selected);
    for (const auto &category : selected)
        if (products->ClearSelectedProducts(category.first) != 0)
            return false;
    for (int id : ids)
        if (products->AddSelectedProduct(shirts, id) != 0)
            return false;
    int n = 0;
    return products->GetNumSelectedProducts(n) == 0 && n == count;
}

void TitleKeystroke(benchmark::State &state)
{
    if (!SelectProducts(int(state.range(0)))) {
        state.SkipWithError("no store");
        return;
    }
    CCustomTextCtrl *title = g_window->Properties().title;
    int i = 0;
    for (auto _ : state)
        title->SetValue(i++ % 2 ? "Shirt" : "T-Shirt");
}

void ManagerTitleChange(benchmark::State &state)
{
    if (!SelectProducts(int(state.range(0)))) {
        state.SkipWithError("no store");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        wxString text = i++ % 2 ? "Shirt" : "T-Shirt";
        benchmark::DoNotOptimize(CProductManager::GetInstance()->SetMainHeaderToAllSelectedProducts(text));
    }
}

// The steps of each side at a size: enough for a stable time, few enough that the undo steps of
// the large selections stay within memory.
int64_t StepsFor(int products)
{
    return products == 1 ? 4000 : products == 100 ? 400 : 6;
}

void RegisterTitleBenchmarks()
{
    for (int products : {1, 100, 10000})
        for (auto side : {std::make_pair("TitleKeystroke", &TitleKeystroke),
                          std::make_pair("ManagerTitleChange", &ManagerTitleChange)})
            benchmark::RegisterBenchmark(side.first, side.second)
                ->Arg(products)
                ->Iterations(StepsFor(products))
                ->Repetitions(5)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMicrosecond);
}

// Keeps the median wall and CPU time of each repeated benchmark by its name and argument.
class MedianReporter : public RatioReporter
{
public:
    struct Times
    {
        double wall = 0, cpu = 0;
    };
    std::map<std::string, Times> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (!run.error_occurred && run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] = {run.GetAdjustedRealTime(),
                                                                                 run.GetAdjustedCPUTime()};
        RatioReporter::ReportRuns(runs);
    }

    void PrintRatio(const std::string &ours, const std::string &alone, const std::string &what, double goal)
    {
        const Times a = medians[ours], b = medians[alone];
        if (a.cpu > 0 && b.cpu > 0)
            std::printf("%s takes %.2f times as long in CPU, %.2f in wall time (goal: at most %.1f)\n", what.c_str(),
                        a.cpu / b.cpu, a.wall / b.wall, goal);
    }
};

constexpr int kSteps = 10000;

void StepGaugeThrottled(benchmark::State &state)
{
    CWLMGaugeDlg *gauge = g_window->GetGaugeDialog();
    for (auto _ : state) {
        g_window->StartProgress(kSteps, "Saving", "Progress");
        for (int i = 0; i < kSteps; ++i)
            g_window->StepGauge(wxEmptyString);
        if (gauge->Gauge()->GetValue() != kSteps)
            state.SkipWithError("a step was lost");
        g_window->FinishGauge();
    }
}
BENCHMARK(StepGaugeThrottled)->Unit(benchmark::kMillisecond);

void StepGaugeRepaintEach(benchmark::State &state)
{
    CWLMGaugeDlg *gauge = g_window->GetGaugeDialog();
    for (auto _ : state) {
        g_window->StartProgress(kSteps, "Saving", "Progress");
        for (int i = 0; i < kSteps; ++i) {
            gauge->Step(wxEmptyString);
            gauge->Update();
        }
        if (gauge->Gauge()->GetValue() != kSteps)
            state.SkipWithError("a step was lost");
        g_window->FinishGauge();
    }
}
BENCHMARK(StepGaugeRepaintEach)->Unit(benchmark::kMillisecond);

int Run(BenchFolder &folder)
{
    wxInitAllImageHandlers();
    if (!folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    g_window = OpenBenchWindow();
    if (!g_window)
        return 1;
    AlwaysYes yes;
    UserPrompt *old = UserPrompt::Set(&yes);

    RegisterTitleBenchmarks();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char *n : {"1", "100", "10000"}) {
        reporter.PrintRatio(std::string("TitleKeystroke/") + n, std::string("ManagerTitleChange/") + n,
                            "A title keystroke with " + std::string(n) + " selected products", 1.2);
    }
    std::printf("10000 steps: %.1f ms repainting at most every 50 ms, %.1f ms repainting each step\n",
                reporter.times["StepGaugeThrottled"], reporter.times["StepGaugeRepaintEach"]);
    UserPrompt::Set(old);
    CloseBenchWindow(g_window);
    return 0;
}
}

int main(int argc, char **argv)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    int rc = 0;
    {
        BenchFolder folder;
        rc = Run(folder);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
