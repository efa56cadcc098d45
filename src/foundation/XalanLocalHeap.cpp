/*
 * Cuts small blocks from large chunks and keeps freed ones in singly linked lists by size. A
 * header before each block tells deallocate which list it returns to, or that it goes straight
 * back to the C heap.
 */
#include "foundation/XalanLocalHeap.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <new>

namespace
{
// Before each block: the number of its list, or kLarge for a block of its own from the C heap.
constexpr std::uint32_t kLarge = 0xFFFFFFFF;
// Wider than the number it holds, so that blocks stay aligned to 8 bytes.
constexpr size_t kHeader = 8;

std::uint32_t &ListOf(void *block)
{
    return *reinterpret_cast<std::uint32_t *>(static_cast<char *>(block) - kHeader);
}
}

XalanLocalHeap::~XalanLocalHeap()
{
    for (void *chunk : m_chunks)
        ::operator delete(chunk);
}

xercesc::MemoryManager *XalanLocalHeap::getExceptionMemoryManager()
{
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

void *XalanLocalHeap::allocate(XMLSize_t size)
{
    // Sizes 0 to 8 use list 0, 9 to 16 list 1, 1017 to 1024 list 127; 1025 gives 128 and becomes a
    // large block.
    const size_t list = size == 0 ? 0 : (size - 1) / kStep;
    if (list >= kLists)
    {
        char *block = static_cast<char *>(::operator new(kHeader + size)) + kHeader;
        ListOf(block) = kLarge;
        return block;
    }
    if (void *block = m_free[list])
    {
        m_free[list] = *static_cast<void **>(block);
        return block;
    }
    const size_t bytes = kHeader + (list + 1) * kStep;
    // The rest of the old chunk is left unused until the heap ends.
    if (size_t(m_end - m_next) < bytes)
    {
        m_chunks.push_back(::operator new(kChunk));
        m_next = static_cast<char *>(m_chunks.back());
        m_end = m_next + kChunk;
    }
    char *block = m_next + kHeader;
    m_next += bytes;
    ListOf(block) = std::uint32_t(list);
    return block;
}

void XalanLocalHeap::deallocate(void *block)
{
    if (!block)
        return;
    const std::uint32_t list = ListOf(block);
    if (list == kLarge)
    {
        ::operator delete(static_cast<char *>(block) - kHeader);
        return;
    }
    *static_cast<void **>(block) = m_free[list];
    m_free[list] = block;
}
