#pragma once
// The memory of one thread's transformer: small blocks come from free lists by size and go back to
// them, without a lock, and the whole heap is given back at once when it ends. A page worker's
// transformation allocates and frees millions of small strings and node lists; the shared C heap
// costs several times as much for them and makes the workers wait for each other's locks.
// Used by one thread at a time; it must outlive everything allocated from it.
#include <xercesc/framework/MemoryManager.hpp>

#include <array>
#include <cstddef>
#include <vector>

class XalanLocalHeap : public xercesc::MemoryManager
{
public:
    XalanLocalHeap() = default;
    ~XalanLocalHeap() override;
    XalanLocalHeap(const XalanLocalHeap &) = delete;
    XalanLocalHeap &operator=(const XalanLocalHeap &) = delete;

    // Exceptions may outlive the heap: they take the process's memory.
    xercesc::MemoryManager *getExceptionMemoryManager() override;
    void *allocate(XMLSize_t size) override;
    void deallocate(void *block) override;

private:
    // The sizes of the lists, and every block's alignment, which is all that Xalan's objects need.
    static constexpr size_t kStep = 8;
    static constexpr size_t kLists = 128;   // blocks up to kStep × kLists bytes come from a list
    static constexpr size_t kChunk = 64 * 1024;

    std::array<void *, kLists> m_free{};    // each list's first free block, which holds the next
    std::vector<void *> m_chunks;           // what the lists' blocks are cut from
    char *m_next = nullptr, *m_end = nullptr;
};
