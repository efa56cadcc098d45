// The project file of a large store (250 locations, 20 tax categories, 10 weight-shipping methods
// of 10 ranges) saved and loaded by the project manager: the save against Python's ElementTree
// writing the same file's tree, the load against `xmllint --noout` reading it; and the core's
// start-up with the real catalogue managers, the program's "locations" and its "Languages". Prints
// median, spread and ratios at the end.
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/LanguageManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include "ProjectBench.h"
#include "SideReporter.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {
// Shared by all the benchmarks and filled in by main before they run. SaveProjectFile leaves
// Large.wlm here, which the load, xmllint and ElementTree sides then read, so it has to stay
// registered first.
BenchFolder g_folder;

std::string Path(const char *name)
{
    return g_folder.Path(name);
}

// Builds 250 x 20 = 5,000 tax values, 250 shipping taxes and 10 x 10 x 250 = 25,000 weight prices.
// The numbers vary with their indexes, so entries are not all alike: location 3 with category 2
// gets 505.
ShopSettingsRecord LargeStore()
{
    ShopSettingsRecord s;
    s.name = "Large Store";
    // Emptied first, so that the counts are exactly those of the loops below, whatever a default
    // record holds.
    s.taxlocations.clear();
    s.taxcategories.clear();
    s.taxvalues.clear();
    s.shippingtax.clear();
    s.weightranges.clear();
    s.weightprices.clear();
    for (int c = 0; c < 20; ++c)
        s.taxcategories.push_back(wxString::Format("Category %d", c));
    for (int m = 0; m < 10; ++m)
        for (int r = 0; r < 10; ++r)
            s.weightranges[wxString::Format("Method %d", m)].emplace_back(500 * (r + 1), 3);
    for (int l = 0; l < 250; ++l) {
        const wxString location = wxString::Format("Location %d", l);
        s.taxlocations.push_back(location);
        for (int c = 0; c < 20; ++c)
            s.taxvalues[location][s.taxcategories[c]] = FixedDecimal(500 + l + c, 4);
        s.shippingtax[location] = FixedDecimal(l, 4);
        // Prices are added in the order of the ranges above, so the price at position r belongs to
        // range r: range 2 at location 7 costs 207.
        for (int m = 0; m < 10; ++m)
            for (int r = 0; r < 10; ++r)
                s.weightprices[wxString::Format("Method %d", m)][location].emplace_back(100 * r + l, 2);
    }
    return s;
}

// Aborts on failure, since without a core the timings would mean nothing. The caller deletes the
// core when done; the undo manager lives until the end of main.
void StartCore()
{
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0)
        std::abort();
}

// Runs once per repetition, each time with a new core. Building the store stays outside the timed
// loop, and each iteration overwrites the same file.
void SaveProjectFile(benchmark::State &state)
{
    StartCore();
    ProjectManager *project = ProjectManager::GetInstance();
    project->SetProject(LargeStore());
    for (auto _ : state)
        if (project->SaveProjectFile(Path("Large.wlm"), Path("Large_files/images/"), false) != 0)
            state.SkipWithError("the project file could not be written");
    delete CCore::GetInstance();
}
BENCHMARK(SaveProjectFile)->Unit(benchmark::kMillisecond)->Repetitions(3);

void LoadProjectFile(benchmark::State &state)
{
    StartCore();
    ProjectManager *project = ProjectManager::GetInstance();
    for (auto _ : state)
        if (project->LoadProjectFile(Path("Large.wlm")) != 0)
            state.SkipWithError("the project file could not be read");
    // Still reached after a failed load, because SkipWithError ends the timed loop but does not
    // leave the function.
    delete CCore::GetInstance();
}
BENCHMARK(LoadProjectFile)->Unit(benchmark::kMillisecond)->Repetitions(3);

void XmllintNoout(benchmark::State &state)
{
    // xmllint works in a child process, whose CPU time the benchmark's own process clock would
    // miss.
    ChildCpu cpu(state);
    const std::string file = Path("Large.wlm");
    for (auto _ : state)
        if (!XmllintReads(file))
            state.SkipWithError("xmllint failed (is libxml2-utils installed?)");
}
BENCHMARK(XmllintNoout)->Unit(benchmark::kMillisecond)->Repetitions(3);

void ElementTreeWrite(benchmark::State &state)
{
    ElementTreeWrites(state, {Path("Large.wlm")}, Path("etree"));
}
// With UseManualTime the library reports the times that the helper hands to the state, not those
// of its own clock.
BENCHMARK(ElementTreeWrite)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->UseManualTime();

void CoreInit(benchmark::State &state)
{
    const wxString languages = ConfigWLM::GetProgramFolder() + "Languages";
    CUndoRedoManager::GetInstance()->Init();
    for (auto _ : state) {
        if (CCore::GetInstance()->Init() != 0)
            state.SkipWithError("the core did not start");
        CLanguageManager::GetInstance()->Init(languages, "German", nullptr);
        // Part of the measured time: every Init is paired with a Done, so the one core instance
        // can be started again in the next iteration.
        CCore::GetInstance()->Done();
    }
    delete CCore::GetInstance();
}
BENCHMARK(CoreInit)->Unit(benchmark::kMillisecond)->Repetitions(3);
}

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The key of sealed secrets and the settings file go to folders of the run's own.
    if (!g_folder.Make())
        return 1;
    // The images folder that SaveProjectFile passes on; the full flag also creates Large_files
    // above it.
    wxFileName::Mkdir(wxString::FromUTF8(Path("Large_files/images")), 0700, wxPATH_MKDIR_FULL);
    if (!ConfigWLM::GetInstance()->OpenSettings())
        return 1;

    SideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Read after the run, as the file exists only once the save benchmark has written it.
    std::printf("project file: %llu bytes\n",
                static_cast<unsigned long long>(wxFileName::GetSize(wxString::FromUTF8(Path("Large.wlm"))).GetValue()));
    reporter.Compare("project file save against ElementTree writing it", "SaveProjectFile", "ElementTreeWrite");
    reporter.Compare("project file load against xmllint --noout reading it", "LoadProjectFile", "XmllintNoout");
    ConfigWLM::DeleteInstance();
    // Deleted last, after the benchmarks have deleted their cores.
    delete CUndoRedoManager::GetInstance();
    return 0;
}
