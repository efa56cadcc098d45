/*
 * Encrypts and decrypts buffers with Blowfish in cipher feedback mode, eight bytes at a time. The
 * constructor copies OpenSSL's key schedule into the object, and the rounds are computed here.
 * Both directions run the block cipher forwards on a chain value and XOR the result with the data,
 * so no block decryption exists. Each call starts again from the initial value.
 */
#include "foundation/BlowfishCipher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
// Only the key schedule comes from OpenSSL (its low-level Blowfish interface is deprecated in 3.0
// but present; the providers' EVP Blowfish needs the optional legacy module).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

namespace
{
// Words are big-endian, whatever the machine's byte order.
uint32_t ReadWord(const unsigned char *bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

void WriteWord(uint32_t word, unsigned char *bytes)
{
    bytes[0] = (unsigned char)(word >> 24);
    bytes[1] = (unsigned char)(word >> 16);
    bytes[2] = (unsigned char)(word >> 8);
    bytes[3] = (unsigned char)word;
}

// The message does not stop the work: a length of 13 gives one block, and the last 5 bytes are not
// processed.
size_t WholeBlocks(size_t length)
{
    if (length == 0 || length % 8 != 0)
        std::fputs("Incorrect buffer length\n", stdout);
    return length / 8;
}
}

BlowfishCipher::BlowfishCipher(const unsigned char *key, size_t keyLength, const unsigned char initialValue[8])
{
    static const unsigned char zeroKey[1] = {0};
    if (keyLength == 0)
    {
        std::fputs("Incorrect key length\n", stderr);
        key = zeroKey;
        keyLength = 1;
    }
    BF_KEY schedule;
    BF_set_key(&schedule, int(std::min(keyLength, MaxKeyLength)), key);
    std::copy(schedule.P, schedule.P + 18, m_p.begin());
    // OpenSSL keeps the four boxes in one array, 256 words each.
    for (size_t box = 0; box < 4; ++box)
        std::copy(schedule.S + box * 256, schedule.S + (box + 1) * 256, m_s[box].begin());
    std::copy(initialValue, initialValue + 8, m_initialValue.begin());
}

uint32_t BlowfishCipher::Round(uint32_t x) const
{
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xff]) ^ m_s[2][(x >> 8) & 0xff]) + m_s[3][x & 0xff];
}

void BlowfishCipher::Encrypt(uint32_t &left, uint32_t &right) const
{
    for (size_t i = 0; i < 16; ++i)
    {
        left ^= m_p[i];
        right ^= Round(left);
        std::swap(left, right);
    }
    // Undoes the swap of the last round before the two remaining subkeys are applied.
    std::swap(left, right);
    right ^= m_p[16];
    left ^= m_p[17];
}

void BlowfishCipher::EncryptBlock(unsigned char block[8]) const
{
    uint32_t left = ReadWord(block);
    uint32_t right = ReadWord(block + 4);
    Encrypt(left, right);
    WriteWord(left, block);
    WriteWord(right, block + 4);
}

void BlowfishCipher::EncryptCfb(unsigned char *buffer, size_t length) const
{
    std::array<unsigned char, 8> chain = m_initialValue;
    for (size_t block = 0, blocks = WholeBlocks(length); block < blocks; ++block)
    {
        unsigned char *bytes = buffer + block * 8;
        EncryptBlock(chain.data());
        for (size_t i = 0; i < 8; ++i)
            chain[i] = bytes[i] ^= chain[i];
    }
}

void BlowfishCipher::DecryptCfb(const unsigned char *in, unsigned char *out, size_t length) const
{
    std::array<unsigned char, 8> chain = m_initialValue;
    for (size_t block = 0, blocks = WholeBlocks(length); block < blocks; ++block)
    {
        EncryptBlock(chain.data());
        for (size_t i = 0; i < 8; ++i)
        {
            // Read before the output is written, so in and out may be the same buffer.
            const unsigned char cipher = in[block * 8 + i];
            out[block * 8 + i] = cipher ^ chain[i];
            chain[i] = cipher;
        }
    }
}
