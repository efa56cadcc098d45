/*
 * Reads a leading decimal number through the wider long long, so 2147483648 is refused instead of
 * wrapping to a negative int.
 */
#include "settings/LeadingInt.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

bool ReadLeadingInt(const std::string &text, int &value)
{
    const char *begin = text.c_str();
    char *end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would fail a good
    // number.
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(n);
    return true;
}
