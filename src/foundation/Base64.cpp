/*
 * Converts between bytes and text through 24-bit groups, each holding three bytes or four 6-bit
 * characters.
 */
#include "foundation/Base64.h"

#include <algorithm>

namespace
{
const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, -1 for any other.
int SixBits(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
}

std::string Base64Encode(const std::string &bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        unsigned long group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? (unsigned char)bytes[i + k] : 0);
        // A group of n bytes fills n + 1 characters: the single byte 0x4D gives the values 19 and
        // 16, so "TQ==".
        for (size_t k = 0; k < 4; ++k)
            text += k <= count ? Alphabet[(group >> (18 - 6 * k)) & 0x3f] : '=';
    }
    return text;
}

std::string Base64Decode(const std::string &text)
{
    std::string bytes;
    bytes.reserve((text.size() + 3) / 4 * 3);
    unsigned long group = 0;
    int count = 0;
    // Appends the bytes of a group of 2 to 4 characters.
    auto flush = [&] {
        // Moves a short group to the top of the 24 bits, as if it were complete: "TQ" is shifted
        // by 12 and yields one byte, 0x4D.
        group <<= 6 * (4 - count);
        for (int k = 0; k < count - 1; ++k)
            bytes += char((group >> (16 - 8 * k)) & 0xff);
        group = 0;
        count = 0;
    };
    for (const char c : text)
    {
        if (c == '=')
            break;
        const int value = SixBits((unsigned char)c);
        if (value < 0)
            continue;
        group = group << 6 | unsigned(value);
        if (++count == 4)
            flush();
    }
    // A single leftover character holds only six bits, too few for a byte, and is dropped.
    if (count > 1)
        flush();
    return bytes;
}
