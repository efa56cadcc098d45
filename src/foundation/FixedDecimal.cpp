#include "foundation/FixedDecimal.h"

#include "foundation/Money.h"

#include <charconv>
#include <string>

namespace {
int64_t PowerOfTen(int exponent)
{
    int64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}
}

wxString FixedDecimal::ToText() const
{
    return ToText(InterfaceDecimalCharacter());
}

wxString FixedDecimal::ToText(wxUniChar decimal) const
{
    // The magnitude as unsigned, so that the most negative value has one too.
    const bool negative = m_value < 0;
    const uint64_t magnitude = negative ? 0 - uint64_t(m_value) : uint64_t(m_value);
    char buffer[24];
    const char *end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    const size_t length = size_t(end - buffer);
    const size_t count = size_t(m_digits > 0 ? m_digits : 0);
    // Zeros in front so that one digit stands before the decimal character.
    std::string digits(count >= length ? count - length + 1 : 0, '0');
    digits.append(buffer, length);
    const size_t point = digits.size() - count;
    wxString text;
    text.reserve(digits.size() + 2);
    if (negative)
        text += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i == point)
            text += decimal;
        text += wxUniChar(digits[i]);
    }
    if (point == digits.size())
        text += decimal;
    return text;
}

bool FixedDecimal::SetDecimals(int digits)
{
    if (digits == m_digits || digits < 0 || digits > kMaxDigits)
        return false;
    // A value built with a count out of range (any int) may need a step beyond 10^18, or beyond
    // what an int holds: it is taken in 64 bits. Dividing by such a step leaves nothing, multiplying
    // by it fits only zero.
    const int64_t held = m_digits;
    const bool fewer = digits < held;
    const int64_t step = fewer ? held - digits : digits - held;
    if (fewer) {
        m_value = step > kMaxDigits ? 0 : m_value / PowerOfTen(int(step));
    } else if (m_value != 0) {
        int64_t scaled = 0;
        if (step > kMaxDigits || __builtin_mul_overflow(m_value, PowerOfTen(int(step)), &scaled))
            return false;
        m_value = scaled;
    }
    m_digits = digits;
    return true;
}
