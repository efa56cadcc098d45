// The main window's editing road and progress window, over the real core and managers:
// - a keystroke in the title field with 1, 100 and 10,000 selected products (the multi-selection
//   question answered Yes), against the products manager's own title change for the same
//   selection; goal: within 1.2 times;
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

namespace {
CInterfaz *g_window = nullptr;

class AlwaysYes : public UserPrompt
{
public:
    Answer Ask(const wxString &, const wxString &, Buttons buttons) override { return buttons == OkOnly ? Ok : Yes; }
};

// A new store with one category of count products, all selected.
bool SelectProducts(int count)
{
    return NewStoreOfShirts(count, [](int category, int id) {
        return CProductManager::GetInstance()->AddSelectedProduct(category, id) == 0;
    });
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
BENCHMARK(TitleKeystroke)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(ManagerTitleChange)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char *n : {"1", "100", "10000"}) {
        const std::string ours = std::string("TitleKeystroke/") + n, alone = std::string("ManagerTitleChange/") + n;
        PrintRatio(reporter, ours.c_str(), alone.c_str(), ("A title keystroke with " + std::string(n) +
                                                           " selected products").c_str(), 1.2);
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
