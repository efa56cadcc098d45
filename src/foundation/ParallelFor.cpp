/*
 * Splits an index range into near-equal chunks, runs the first on the calling thread and joins the
 * others before returning.
 */
#include "foundation/ParallelFor.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {
constexpr size_t kMostThreads = 4;
}

size_t ParallelThreads()
{
    // hardware_concurrency answers 0 when it cannot tell; the clamp turns that into 1.
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
}

void ParallelFor(size_t count, size_t leastPerThread, const std::function<void(size_t begin, size_t end)> &work)
{
    const size_t threads = std::clamp<size_t>(count / std::max<size_t>(1, leastPerThread), 1, ParallelThreads());
    // Ten indices on 4 threads give the bounds 0, 2, 5, 7, 10, without gap or overlap.
    const auto chunk = [&](size_t i) { return count * i / threads; };
    std::vector<std::thread> others;
    others.reserve(threads - 1);
    for (size_t i = 1; i < threads; ++i)
        others.emplace_back(work, chunk(i), chunk(i + 1));
    if (count > 0)
        work(0, chunk(1));
    for (std::thread &thread : others)
        thread.join();
}
