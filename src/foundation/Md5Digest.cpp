/*
 * Computes MD5 through OpenSSL's EVP interface on one context, which is started in the constructor
 * and again after each Finish, so that one object can digest several inputs in turn.
 */
#include "foundation/Md5Digest.h"

#include <openssl/evp.h>
#include <stdexcept>

Md5Digest::Md5Digest()
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context)
        throw std::bad_alloc();
    Init();
}

Md5Digest::~Md5Digest()
{
    EVP_MD_CTX_free(m_context);
}

void Md5Digest::Init()
{
    if (EVP_DigestInit_ex(m_context, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available");
}

void Md5Digest::Update(const void *bytes, size_t length)
{
    EVP_DigestUpdate(m_context, bytes, length);
}

std::array<unsigned char, 16> Md5Digest::Finish()
{
    std::array<unsigned char, 16> digest{};
    EVP_DigestFinal_ex(m_context, digest.data(), nullptr);
    Init();
    return digest;
}

std::string Md5Digest::FinishHex()
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Finish runs once here, and its array lives until the loop ends.
    for (const unsigned char byte : Finish())
    {
        // High half first: 0x3c gives "3", then "c".
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

std::string Md5HexText(const std::string &text)
{
    Md5Digest digest;
    digest.Update(text.data(), text.size());
    return digest.FinishHex();
}
