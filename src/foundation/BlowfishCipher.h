#pragma once
// The Blowfish block cipher over whole 8-byte blocks in 64-bit cipher feedback mode. Blocks are
// read as two big-endian 32-bit words (the byte order of the published test vectors).
#include <array>
#include <cstddef>
#include <cstdint>

class BlowfishCipher
{
public:
    static constexpr size_t MaxKeyLength = 56;

    // Keys beyond 56 bytes count only by their first 56. An empty key writes "Incorrect key
    // length" to the standard error stream and keys as if every key byte were 0.
    BlowfishCipher(const unsigned char *key, size_t keyLength, const unsigned char initialValue[8]);

    // Both run over whole blocks, starting from the initial value on every call; a length that is
    // 0 or not a multiple of 8 writes "Incorrect buffer length" to the standard output stream and
    // leaves the bytes after the last whole block alone. In and out may be the same buffer.
    void EncryptCfb(unsigned char *buffer, size_t length) const;
    void DecryptCfb(const unsigned char *in, unsigned char *out, size_t length) const;

    // One block in place (the electronic-codebook step both modes build on).
    void EncryptBlock(unsigned char block[8]) const;

private:
    void Encrypt(uint32_t &left, uint32_t &right) const;
    uint32_t Round(uint32_t x) const;

    std::array<uint32_t, 18> m_p;
    std::array<std::array<uint32_t, 256>, 4> m_s;
    std::array<unsigned char, 8> m_initialValue;
};
