#pragma once
// The rounds that a reference program timed itself, as the iterations of a benchmark with manual
// time: the program wrote one line per round to its results file, wall and CPU seconds first.
// Each iteration's time is a round's wall time; the counter "cpu" carries the CPU time, which
// SideReporter takes for the whole.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// ran: whether the program ended well; failure: the benchmark's error otherwise.
inline void ReportRounds(benchmark::State &state, bool ran, const std::string &results, const char *failure)
{
    std::vector<double> walls, cpus;
    std::ifstream rounds;
    if (ran)
        rounds.open(results);
    for (std::string line; std::getline(rounds, line);) {
        std::istringstream fields(line);
        double wall, cpu;
        if (fields >> wall >> cpu) {
            walls.push_back(wall);
            cpus.push_back(cpu);
        }
    }
    if (walls.size() != size_t(state.max_iterations)) {
        state.SkipWithError(failure);
        return;
    }
    double cpuTotal = 0;
    size_t round = 0;
    for (auto _ : state) {
        state.SetIterationTime(walls[round]);
        cpuTotal += cpus[round++];
    }
    state.counters["cpu"] = benchmark::Counter(cpuTotal, benchmark::Counter::kAvgIterations);
}
