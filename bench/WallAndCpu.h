#pragma once
// Wall and CPU time of repeated runs for benchmarks that time whole steps themselves: each sample a
// measured interval, printed as median and spread (lowest to highest). On a machine shared with
// other work, CPU time is the figure to judge by.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// CPU seconds so far of this process (RUSAGE_SELF, all its threads) or of the children it waited for.
inline double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Interval
{
    double wall = 0, cpu = 0;
};

// Times work with the CPU time of `who` (see CpuSeconds).
template <typename Work> Interval Measure(int who, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds(who);
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), CpuSeconds(who) - cpu};
}

// The samples of one side of a comparison.
class Side
{
public:
    void Add(const Interval &sample)
    {
        m_wall.push_back(sample.wall);
        m_cpu.push_back(sample.cpu);
    }
    double Cpu() const { return Median(m_cpu); }
    double Wall() const { return Median(m_wall); }
    void Print(const char *name) const
    {
        std::printf("  %-34s CPU %7.3f s (%.3f-%.3f)   wall %7.3f s (%.3f-%.3f)   %zu runs\n", name, Cpu(),
                    *std::min_element(m_cpu.begin(), m_cpu.end()), *std::max_element(m_cpu.begin(), m_cpu.end()),
                    Wall(), *std::min_element(m_wall.begin(), m_wall.end()),
                    *std::max_element(m_wall.begin(), m_wall.end()), m_wall.size());
    }
    // Both sides printed and the ratios of their medians.
    static void Compare(const char *what, const char *ours, const Side &a, const char *theirs, const Side &b)
    {
        a.Print(ours);
        b.Print(theirs);
        std::printf("%s: %.2fx CPU, %.2fx wall (medians)\n", what, a.Cpu() / b.Cpu(), a.Wall() / b.Wall());
    }

private:
    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    std::vector<double> m_wall, m_cpu;
};
