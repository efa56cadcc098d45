#pragma once
// Work over the indices [0, count) in contiguous chunks, one per thread, on up to
// ParallelThreads() threads; a range too small to give each thread leastPerThread indices runs on
// fewer threads, down to the caller's own. Returns once every chunk has run. For work that waits
// on the file system more than it computes: tens of thousands of lookups one after another are
// what a shop owner would otherwise wait for.
#include <cstddef>
#include <functional>

// The machine's cores, but no more than a few: beyond that, threads that look at files and
// allocate strings wait on the allocator's and the kernel's locks, and cost more time than they
// save.
size_t ParallelThreads();

void ParallelFor(size_t count, size_t leastPerThread, const std::function<void(size_t begin, size_t end)> &work);
