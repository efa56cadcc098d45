// The foundation's hot paths: a traced call while nothing is written or the log is off (every
// operation of the program pays it), money texts both ways, and product option texts.
#include "foundation/LanguageManager.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"
#include "foundation/TraceLog.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

namespace {
int TracedCall(int value)
{
    WL_TRACE_ENTRY();
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("value %d", value));
    WL_TRACE_RETURN(value, wxEmptyString);
    return value;
}

void TracedCallWithTracingOff(benchmark::State &state)
{
    if (state.thread_index() == 0)
        TraceLog::Get()->Start("Bench", wxEmptyString, true, false);
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(value = TracedCall(value + 1));
    if (state.thread_index() == 0)
        TraceLog::Get()->Stop();
}
BENCHMARK(TracedCallWithTracingOff)->ThreadRange(1, 4);

// Threads tracing while the log was never started take no lock: the time per call stays flat as
// threads are added.
void TracedCallWithTheLogNotStarted(benchmark::State &state)
{
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(value = TracedCall(value + 1));
}
BENCHMARK(TracedCallWithTheLogNotStarted)->ThreadRange(1, 4);

void FormatMoneyAmounts(benchmark::State &state)
{
    int64_t amount = 123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatMoney(amount));
        amount += 7919;
    }
}
BENCHMARK(FormatMoneyAmounts);

void ParseMoneyTexts(benchmark::State &state)
{
    const wxString texts[] = {"0.05", "1234567.89", "-42.5", "99"};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseMoneyText(texts[i++ % 4]));
}
BENCHMARK(ParseMoneyTexts);

void ParseOptionText(benchmark::State &state)
{
    const wxString text = "Size:Small[0.00]|Medium[1.25]|Large[2.50]|Extra Large[3.75]|Huge[10.00]";
    wxString name;
    std::vector<OptionValue> values;
    for (auto _ : state) {
        values.clear();
        benchmark::DoNotOptimize(ParseProductOption(text, name, values));
    }
}
BENCHMARK(ParseOptionText);
}

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    CLanguageManager::GetInstance()->SetDecimalCharacter('.');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    TraceLog::Destroy();
    return 0;
}
