/*
 * Each call stands alone: the one cipher built in the constructor is const and starts again from
 * its initial value.
 */
#include "foundation/BlowfishText.h"

#include "foundation/Base64.h"

#include <algorithm>

BlowfishText::BlowfishText(const std::string &key)
    : m_key(key)
{
    static const unsigned char zeroInitialValue[8] = {};
    if (!m_key.empty())
        m_cipher.emplace(reinterpret_cast<const unsigned char *>(m_key.data()), m_key.size(), zeroInitialValue);
}

std::string BlowfishText::EncryptToBase64(const std::string &text) const
{
    if (!m_cipher || text.empty())
        return {};
    std::string bytes = text;
    // A text of 5 bytes gains 3 and one of 8 gains 8, so an end mark is always there to find.
    bytes.append(8 - bytes.size() % 8, Pad);
    m_cipher->EncryptCfb(reinterpret_cast<unsigned char *>(&bytes[0]), bytes.size());
    return Base64Encode(bytes);
}

std::string BlowfishText::DecryptFromBase64(const std::string &base64) const
{
    if (!m_cipher || base64.empty())
        return {};
    std::string bytes = Base64Decode(base64);
    if (bytes.empty())
        return {};
    const size_t decoded = bytes.size();
    bytes.append((8 - decoded % 8) % 8, Pad);
    auto *data = reinterpret_cast<unsigned char *>(&bytes[0]);
    m_cipher->DecryptCfb(data, data, bytes.size());
    // find gives npos when no Pad occurs, so the minimum falls back to the decoded length: 13
    // bytes filled up to 16 are cut to 13 again.
    bytes.resize(std::min(bytes.find(Pad), decoded));
    return bytes;
}
