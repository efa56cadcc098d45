#pragma once
// Texts enciphered with Blowfish under a key text and stored as base64. The framing is shared with
// other programs that read the same settings file: 64-bit cipher feedback from an all-zero initial
// value (so equal texts give equal results), the text padded with bytes 0x03 to whole blocks
// (always at least one), then base64.
#include "foundation/BlowfishCipher.h"

#include <optional>
#include <string>

class BlowfishText
{
public:
    // An empty key gives no cipher: both operations then answer the empty text.
    explicit BlowfishText(const std::string &key);

    // The empty text for the empty text.
    std::string EncryptToBase64(const std::string &text) const;
    // The deciphered text up to its first byte 0x03. Without one (a text enciphered unpadded), all
    // the deciphered bytes but the fill added to complete the last block. The empty text for the
    // empty text.
    std::string DecryptFromBase64(const std::string &base64) const;

private:
    static constexpr char Pad = 0x03;

    std::string m_key;
    std::optional<BlowfishCipher> m_cipher;
};
