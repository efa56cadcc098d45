#pragma once
// A fixed-point number: a 64-bit value and the count of decimal digits it carries (weights the
// digits of their unit, tax rates 4, prices 2).
#include <wx/string.h>

#include <cstdint>

class FixedDecimal
{
public:
    // Most digits a value may carry: 10^18 is the largest power of ten an int64 holds.
    static constexpr int kMaxDigits = 18;

    FixedDecimal() = default;
    FixedDecimal(int64_t value, int digits) : m_value(value), m_digits(digits) {}

    int64_t GetValue() const { return m_value; }
    int GetDecimals() const { return m_digits; }
    void SetValue(int64_t value) { m_value = value; }

    // The text with the interface language's decimal character and exactly the digits carried.
    wxString ToText() const;
    // The same with the given decimal character.
    wxString ToText(wxUniChar decimal) const;
    // Rescales to another digit count, truncating towards zero when digits are dropped. False when
    // the count is already the given one, and when it is refused: a count outside 0..kMaxDigits,
    // or a value that would no longer fit.
    bool SetDecimals(int digits);

    bool operator==(const FixedDecimal &other) const
    {
        return m_value == other.m_value && m_digits == other.m_digits;
    }
    bool operator!=(const FixedDecimal &other) const { return !(*this == other); }

private:
    int64_t m_value = 0;
    int m_digits = 4;
};
