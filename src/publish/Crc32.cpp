#include "publish/Crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#define WL_CRC_TARGET __attribute__((target("pclmul,sse4.1")))

namespace {

WL_CRC_TARGET inline __m128i Fold(__m128i lane, __m128i constants, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00),
                                       _mm_clmulepi64_si128(lane, constants, 0x11)),
                         next);
}

WL_CRC_TARGET inline __m128i Load(const unsigned char *at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

// The register form of the CRC (not inverted) of size bytes, size a multiple of 16 and at least 64.
WL_CRC_TARGET uint32_t FoldBlocks(const unsigned char *data, size_t size, uint32_t crc)
{
    // Powers of x modulo the reflected polynomial 0xEDB88320 that carry a lane over 512 bits (four
    // lanes at once), over 128 bits (one lane), and 64 bits down to 32; then the polynomial and its
    // Barrett quotient.
    const __m128i fourLanes = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i oneLane = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i to64 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i a = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(int(crc)));
    __m128i b = Load(data + 16), c = Load(data + 32), d = Load(data + 48);
    for (data += 64, size -= 64; size >= 64; data += 64, size -= 64) {
        a = Fold(a, fourLanes, Load(data));
        b = Fold(b, fourLanes, Load(data + 16));
        c = Fold(c, fourLanes, Load(data + 32));
        d = Fold(d, fourLanes, Load(data + 48));
    }
    a = Fold(Fold(Fold(a, oneLane, b), oneLane, c), oneLane, d);
    for (; size >= 16; data += 16, size -= 16)
        a = Fold(a, oneLane, Load(data));

    // 128 bits to 64, to 32 by Barrett reduction.
    a = _mm_xor_si128(_mm_srli_si128(a, 8), _mm_clmulepi64_si128(a, oneLane, 0x10));
    a = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(a, low32), to64, 0x00), _mm_srli_si128(a, 4));
    __m128i q = _mm_clmulepi64_si128(_mm_and_si128(a, low32), barrett, 0x10);
    q = _mm_clmulepi64_si128(_mm_and_si128(q, low32), barrett, 0x00);
    return uint32_t(_mm_extract_epi32(_mm_xor_si128(a, q), 1));
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

} // namespace

uint32_t Crc32(uint32_t crc, const unsigned char *data, size_t size)
{
    if (size >= 64 && CanFold()) {
        const size_t folded = size & ~size_t(15);
        crc = ~FoldBlocks(data, folded, ~crc);
        data += folded;
        size -= folded;
    }
    return uint32_t(crc32_z(crc, data, size));
}

#else

uint32_t Crc32(uint32_t crc, const unsigned char *data, size_t size)
{
    return uint32_t(crc32_z(crc, data, size));
}

#endif
