#pragma once
// CRC-32 as zlib's crc32 computes it (the same numbers, chainable from 0), folded with carry-less
// multiplication where the processor has it: a publication hashes every file of the store each
// time, and the table-driven loop is most of the work of an unchanged one.
#include <cstddef>
#include <cstdint>

uint32_t Crc32(uint32_t crc, const unsigned char *data, size_t size);
