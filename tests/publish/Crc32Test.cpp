// The folded CRC-32 against zlib's, over lengths and alignments that reach every step of the fold
// and its tail, and chained over pieces as a file is read.
#include "publish/Crc32.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <random>
#include <vector>

TEST(Crc32, EqualsZlibForEveryLengthAlignmentAndChain)
{
    std::vector<unsigned char> bytes(70000);
    std::mt19937 gen(5);
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(gen());
    for (size_t offset = 0; offset < 16; ++offset)
        for (size_t size = 0; size <= 300; ++size)
            ASSERT_EQ(Crc32(0, bytes.data() + offset, size), crc32_z(0, bytes.data() + offset, size))
                << offset << " " << size;
    const uLong whole = crc32_z(0, bytes.data(), bytes.size());
    EXPECT_EQ(Crc32(0, bytes.data(), bytes.size()), whole);
    uint32_t chained = 0;
    for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 + 7)
        chained = Crc32(chained, bytes.data() + at, std::min(piece, bytes.size() - at));
    EXPECT_EQ(chained, whole);
}
