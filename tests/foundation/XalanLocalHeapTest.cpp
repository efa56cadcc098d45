#include "foundation/XalanLocalHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
struct Block
{
    unsigned char *at;
    size_t size;
    unsigned char fill;
};

void Fill(Block &block)
{
    std::memset(block.at, block.fill, block.size);
}

bool Intact(const Block &block)
{
    for (size_t i = 0; i < block.size; ++i)
        if (block.at[i] != block.fill)
            return false;
    return true;
}

// Blocks of every size up to past the largest list, freed in an order other than they were
// taken and taken again: each is aligned for any of the processor's objects and none overlaps
// another, which the fills of their neighbours would show.
TEST(XalanLocalHeap, BlocksOfEverySizeStayApartThroughReuse)
{
    XalanLocalHeap heap;
    std::vector<Block> blocks;
    for (size_t size = 0; size <= 3000; size += size < 200 ? 1 : 37) {
        blocks.push_back({static_cast<unsigned char *>(heap.allocate(size)), size, static_cast<unsigned char>(size * 7 + 1)});
        ASSERT_NE(blocks.back().at, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back().at) % alignof(double), 0u) << size;
        Fill(blocks.back());
    }
    for (int round = 0; round < 3; ++round) {
        for (size_t i = round % 2; i < blocks.size(); i += 2) {
            heap.deallocate(blocks[i].at);
            blocks[i].at = static_cast<unsigned char *>(heap.allocate(blocks[i].size));
            blocks[i].fill = static_cast<unsigned char>(blocks[i].fill + 13);
            Fill(blocks[i]);
        }
        for (const Block &block : blocks)
            ASSERT_TRUE(Intact(block)) << "size " << block.size << ", round " << round;
    }
    for (const Block &block : blocks)
        heap.deallocate(block.at);
    heap.deallocate(nullptr);
}
}
