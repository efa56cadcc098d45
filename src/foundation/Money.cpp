#include "foundation/Money.h"

#include "foundation/FixedDecimal.h"
#include "foundation/LanguageManager.h"

#include <cstdlib>
#include <string>

int64_t TextToInt64(const wxString &text)
{
    return std::strtoll(text.utf8_str().data(), nullptr, 10);
}

namespace {
// Splits at the first decimal character; the fraction is empty when there is none.
void SplitAtDecimal(const wxString &text, wxUniChar decimal, wxString &whole, wxString &fraction)
{
    const int at = text.Find(decimal);
    whole = at == wxNOT_FOUND ? text : text.Left(at);
    fraction = at == wxNOT_FOUND ? wxString() : text.Mid(at + 1);
}

// At least two digits: an empty fraction is "00", one digit gets a "0".
wxString PadFraction(const wxString &fraction)
{
    return fraction.length() >= 2 ? fraction : fraction + wxString('0', 2 - fraction.length());
}
}

wxUniChar InterfaceDecimalCharacter()
{
    wxUniChar decimal = '.';
    CLanguageManager::GetInstance()->GetDecimalCharacter(decimal);
    return decimal;
}

int64_t ParseMoneyText(const wxString &text)
{
    wxString whole, fraction;
    SplitAtDecimal(text, InterfaceDecimalCharacter(), whole, fraction);
    return TextToInt64(whole + PadFraction(fraction).Left(2));
}

wxString FormatMoney(int64_t amount)
{
    return FixedDecimal(amount, 2).ToText();
}

wxString NormalizeMoneyText(const wxString &text)
{
    const wxUniChar decimal = InterfaceDecimalCharacter();
    wxString whole, fraction;
    SplitAtDecimal(text, decimal, whole, fraction);
    const size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == wxString::npos ? wxString("0") : whole.Mid(firstDigit);
    return whole + decimal + PadFraction(fraction);
}

wxString Int64ToText(int64_t amount)
{
    return wxString::FromAscii(std::to_string(static_cast<long long>(amount)).c_str());
}

wxString ZeroPad3(int64_t value)
{
    if (value > 0 && value < 100)
        return wxString::Format("%03lld", static_cast<long long>(value));
    return Int64ToText(value);
}

int64_t TextToLongNoSeparators(const wxString &text)
{
    wxString digits = text;
    digits.Replace(".", "");
    digits.Replace(",", "");
    return TextToInt64(digits);
}

wxString NormalizeDecimalText(const wxString &text)
{
    wxString whole, fraction;
    SplitAtDecimal(text, text.Find('.') != wxNOT_FOUND ? wxUniChar('.') : wxUniChar(','), whole, fraction);
    return whole + PadFraction(fraction).Left(2);
}
