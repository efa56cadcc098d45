/*
 * Draws random bytes from OpenSSL and writes keys as hex.
 */
#include "foundation/RandomKey.h"

#include <openssl/rand.h>

std::string RandomBytes(size_t count)
{
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), int(count)) != 1)
        return {};
    return bytes;
}

wxString RandomHexKey()
{
    const std::string bytes = RandomBytes(16);
    wxString hex;
    // Unsigned, since a negative char would widen to an int and print eight digits.
    for (unsigned char byte : bytes)
        hex += wxString::Format("%02x", byte);
    return hex;
}
