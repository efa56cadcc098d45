#pragma once
// Work over the indices [0, count) in contiguous chunks, one per thread, on up to all of the
// machine's cores; a range too small to give each thread leastPerThread indices runs on fewer
// threads, down to the caller's own. Returns once every chunk has run. For work that waits on
// the file system more than it computes: tens of thousands of lookups one after another are
// what a shop owner would otherwise wait for.
#include <cstddef>
#include <functional>

void ParallelFor(size_t count, size_t leastPerThread, const std::function<void(size_t begin, size_t end)> &work);
