#pragma once
// The MD5 message digest (RFC 1321), fed in pieces, with its lower-case hexadecimal form.
#include <array>
#include <cstddef>
#include <string>

struct evp_md_ctx_st;

class Md5Digest
{
public:
    // Ready to take bytes.
    Md5Digest();
    ~Md5Digest();
    Md5Digest(const Md5Digest &) = delete;
    Md5Digest &operator=(const Md5Digest &) = delete;

    // Starts a new digest, dropping any bytes added so far.
    void Init();
    void Update(const void *bytes, size_t length);
    // Completes the digest and starts a new one.
    std::array<unsigned char, 16> Finish();
    // Completes the digest as 32 lower-case hexadecimal digits.
    std::string FinishHex();

private:
    evp_md_ctx_st *m_context;
};

// The 32-digit lower-case hexadecimal MD5 digest of the text's bytes.
std::string Md5HexText(const std::string &text);
