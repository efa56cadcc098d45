#include "site/PasswordHash.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace {
// PHP's default cost: about a tenth of a second for each log-in try.
constexpr unsigned long kCost = 10;
} // namespace

wxString PasswordHash(const wxString &password)
{
    if (password.empty())
        return wxString();
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$2y$", kCost, nullptr, 0, salt, sizeof salt))
        return wxString();
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char *hash = crypt_rn(password.utf8_str(), salt, data.get(), sizeof(crypt_data));
    // A failed crypt_rn answers null or a text beginning with "*".
    if (!hash || hash[0] != '$')
        return wxString();
    return wxString::FromAscii(hash);
}
