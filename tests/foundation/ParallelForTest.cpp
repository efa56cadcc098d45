/*
 * Runs ParallelFor over ranges of several sizes and records, from inside the callback, each index
 * visited, each chunk and each thread. The records are checked after the call returns, when no
 * callback runs any more.
 */
#include "foundation/ParallelFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Range
{
    size_t count;
    size_t leastPerThread;
};

class ParallelForRanges : public ::testing::TestWithParam<Range>
{
};

// Every index is worked on exactly once, in chunks that follow each other without a gap, and no
// more threads are used than the range gives work to.
TEST_P(ParallelForRanges, VisitEachIndexOnceInContiguousChunks)
{
    const Range range = GetParam();
    std::vector<std::atomic<int>> visits(range.count);
    std::mutex lock;
    // The set sorts chunks by their start, so they can be followed in order whichever thread
    // finished first.
    std::set<std::pair<size_t, size_t>> chunks;
    std::set<std::thread::id> threads;
    ParallelFor(range.count, range.leastPerThread, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            ++visits[i];
        // The counters are atomic, but the two sets are shared between threads and need the lock.
        std::lock_guard<std::mutex> hold(lock);
        chunks.emplace(begin, end);
        threads.insert(std::this_thread::get_id());
    });
    for (size_t i = 0; i < range.count; ++i)
        ASSERT_EQ(visits[i], 1) << "index " << i;
    size_t next = 0;
    for (const auto &[begin, end] : chunks) {
        EXPECT_EQ(begin, next);
        EXPECT_LE(begin, end);
        next = end;
    }
    EXPECT_EQ(next, range.count);
    // At least one thread is allowed, as 15 / 16 gives 0. A least count of 0 is taken as 1, so
    // seven indexes allow seven threads.
    EXPECT_LE(threads.size(), std::max<size_t>(1, range.count / std::max<size_t>(1, range.leastPerThread)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParallelForRanges,
                         ::testing::Values(Range{0, 16}, Range{1, 16}, Range{15, 16}, Range{1000, 16},
                                           Range{40001, 256}, Range{7, 0}),
                         [](const ::testing::TestParamInfo<Range> &info) {
                             return "Count" + std::to_string(info.param.count) + "AtLeast" +
                                    std::to_string(info.param.leastPerThread);
                         });

} // namespace
