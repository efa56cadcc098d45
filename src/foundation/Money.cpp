#include "foundation/Money.h"

#include "foundation/FixedDecimal.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextConversions.h"

#include <algorithm>
#include <cstdint>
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
    // The number is what stands before the first character that is neither a digit nor the
    // decimal character (the second decimal character included), so that "12 " and "12EUR" keep
    // their decimal point; blanks before the text and one sign are allowed. Hundredths beyond the
    // 64 bits stop at the largest amount of that sign. Read in one pass without copies: an import
    // reads several amounts on each of many thousand lines.
    const wxUniChar decimal = InterfaceDecimalCharacter();
    wxString::const_iterator c = text.begin();
    const wxString::const_iterator end = text.end();
    const bool negative = SkipBlanksAndSign(c, end);
    constexpr unsigned __int128 kBeyond = static_cast<unsigned __int128>(INT64_MAX) + 2;
    unsigned __int128 hundredths = 0;
    int fractionDigits = -1; // -1 before the decimal character
    auto shift = [&hundredths, kBeyond](unsigned digit) {
        hundredths = std::min(hundredths * 10 + digit, kBeyond);
    };
    for (; c != end; ++c) {
        if (*c == decimal && fractionDigits < 0) {
            fractionDigits = 0;
            continue;
        }
        if (*c < '0' || *c > '9')
            break;
        if (fractionDigits < 0 || fractionDigits++ < 2)
            shift(unsigned((*c).GetValue() - '0'));
    }
    for (int padded = std::max(fractionDigits, 0); padded < 2; ++padded)
        shift(0);
    if (negative)
        return hundredths > static_cast<unsigned __int128>(INT64_MAX) + 1 ? INT64_MIN
                                                                           : int64_t(-static_cast<__int128>(hundredths));
    return hundredths > INT64_MAX ? INT64_MAX : int64_t(hundredths);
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

int64_t ReadDecimalText(const wxString &text, int digits)
{
    const wxString number = wxString(text).Trim(false).Trim(true);
    const size_t at = number.find_first_of(".,");
    wxString whole = at == wxString::npos ? number : number.Left(at);
    wxString fraction = at == wxString::npos ? wxString() : number.Mid(at + 1);
    if (fraction.length() < size_t(digits))
        fraction += wxString('0', size_t(digits) - fraction.length());
    return TextToInt64(whole + fraction.Left(size_t(digits)));
}

wxString NormalizeDecimalText(const wxString &text)
{
    wxString whole, fraction;
    SplitAtDecimal(text, text.Find('.') != wxNOT_FOUND ? wxUniChar('.') : wxUniChar(','), whole, fraction);
    return whole + PadFraction(fraction).Left(2);
}
