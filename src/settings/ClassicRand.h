#pragma once
// The C runtime's pseudo-random generator of the platform on which the shared settings file
// began. The file's field key is drawn from it, so it must draw the same values everywhere.
#include <cstdint>

class ClassicRand
{
public:
    explicit ClassicRand(uint32_t seed) : m_state(seed) {}

    // The next value, 0 to 32767.
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7fff);
    }

private:
    uint32_t m_state;
};
