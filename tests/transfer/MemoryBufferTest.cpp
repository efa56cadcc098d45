// Answers received into memory: the buffer grows by doubling, and refuses what goes past its limit.
#include "transfer/FtpWorkerMsg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(MemoryBuffer, GrowsByDoublingSoThatALongAnswerIsCopiedAFewTimesOnly)
{
    MemoryBuffer buffer;
    const std::string chunk(16384, 'x');
    std::set<size_t> capacities;
    for (int i = 0; i < 4096; ++i) {
        ASSERT_TRUE(buffer.Append(chunk.data(), chunk.size()));
        capacities.insert(buffer.capacity);
    }
    EXPECT_EQ(buffer.length, chunk.size() * 4096);
    EXPECT_EQ(buffer.data[buffer.length], '\0');
    EXPECT_LE(buffer.capacity, 2 * buffer.length + chunk.size() + 1);
    // 64 MiB in 16 KiB pieces: some twenty allocations, not four thousand.
    EXPECT_LE(capacities.size(), 20u);
    buffer.Free();
    EXPECT_EQ(buffer.capacity, 0u);
}

TEST(MemoryBuffer, RefusesBytesBeyondItsLimitAndSaysSo)
{
    MemoryBuffer buffer;
    buffer.limit = 10;
    EXPECT_TRUE(buffer.Append("0123456789", 10));
    EXPECT_FALSE(buffer.tooLarge);
    EXPECT_FALSE(buffer.Append("a", 1));
    EXPECT_TRUE(buffer.tooLarge);
    EXPECT_EQ(std::string(buffer.data, buffer.length), "0123456789");
    buffer.Free();
    EXPECT_FALSE(buffer.tooLarge);
}
