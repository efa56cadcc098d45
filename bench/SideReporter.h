#pragma once
// Prints the runs as usual and keeps each benchmark's repetitions, so that a program can print our
// side against another tool's at the end: median and spread (lowest to highest) of wall and CPU
// time, and the ratios of the medians. The machine may be shared with other builds, so CPU time is
// the figure to judge by. CPU time is the benchmark thread's own plus, per iteration, the counter
// "child_cpu" (ChildCpu below adds the programs a benchmark ran); a benchmark that measures a
// program's work itself reports it as the counter "cpu", which then stands for the whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

class SideReporter : public benchmark::ConsoleReporter
{
public:
    struct Figure
    {
        double median = 0, low = 0, high = 0; // seconds
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double n = double(run.iterations);
            double cpu = run.cpu_accumulated_time / n;
            if (const auto own = run.counters.find("cpu"); own != run.counters.end())
                cpu = own->second.value;
            else if (const auto child = run.counters.find("child_cpu"); child != run.counters.end())
                cpu += child->second.value;
            Samples &s = m_samples[run.run_name.function_name];
            s.wall.push_back(run.real_accumulated_time / n);
            s.cpu.push_back(cpu);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool Has(const std::string &name) const { return m_samples.count(name) != 0; }
    Figure Wall(const std::string &name) const { return Of(name, &Samples::wall); }
    Figure Cpu(const std::string &name) const { return Of(name, &Samples::cpu); }

    // One line per side and one for the ratios; false when a side has no successful run.
    bool Compare(const char *what, const std::string &ours, const std::string &theirs) const
    {
        if (!Has(ours) || !Has(theirs)) {
            std::printf("%s: no ratio, %s or %s did not run\n", what, ours.c_str(), theirs.c_str());
            return false;
        }
        Print(ours);
        Print(theirs);
        std::printf("%s: %.2fx CPU, %.2fx wall (medians, %s against %s)\n", what,
                    Cpu(ours).median / Cpu(theirs).median, Wall(ours).median / Wall(theirs).median, ours.c_str(),
                    theirs.c_str());
        return true;
    }

    void Print(const std::string &name) const
    {
        const Figure c = Cpu(name), w = Wall(name);
        std::printf("  %-28s CPU %9.1f ms (%.1f-%.1f)   wall %9.1f ms (%.1f-%.1f)   %zu runs\n", name.c_str(),
                    c.median * 1e3, c.low * 1e3, c.high * 1e3, w.median * 1e3, w.low * 1e3, w.high * 1e3,
                    m_samples.at(name).wall.size());
    }

private:
    struct Samples
    {
        std::vector<double> wall, cpu;
    };

    Figure Of(const std::string &name, std::vector<double> Samples::*which) const
    {
        const auto found = m_samples.find(name);
        if (found == m_samples.end() || (found->second.*which).empty())
            return {};
        std::vector<double> v = found->second.*which;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
    }

    std::map<std::string, Samples> m_samples;
};

// Adds the CPU time of the programs that the benchmark ran and waited for while it lived to its
// counters, per iteration.
class ChildCpu
{
public:
    explicit ChildCpu(benchmark::State &state) : m_state(state), m_start(Seconds()) {}
    ~ChildCpu()
    {
        m_state.counters["child_cpu"] = benchmark::Counter(Seconds() - m_start, benchmark::Counter::kAvgIterations);
    }

private:
    static double Seconds()
    {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

    benchmark::State &m_state;
    double m_start;
};
