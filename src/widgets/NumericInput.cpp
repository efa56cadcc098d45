/*
 * Treats a number being typed as plain text: checks it, turns it into a scaled integer or a normal
 * form, and places the caret. The functions keep no state. ParseMantissa and NormalForm do not
 * shorten a long fraction, so their text should first pass IsWellFormed with the same decimal sign
 * and count.
 */
#include "widgets/NumericInput.h"

#include "foundation/Money.h"

#include <algorithm>

namespace NumericInput {
bool HasSecondDecimal(const wxString &text, wxUniChar decimal)
{
    return text.Freq(decimal) > 1;
}

bool IsWellFormed(const wxString &text, wxUniChar decimal, int decimals)
{
    bool seenDecimal = false;
    int fractionDigits = 0;
    for (const wxUniChar c : text) {
        // A second decimal sign falls through to the refusal below. Empty text and a lone decimal
        // sign pass.
        if (c == decimal && !seenDecimal) {
            seenDecimal = true;
        } else if (c >= '0' && c <= '9') {
            if (seenDecimal && ++fractionDigits > decimals)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

namespace {
void Split(const wxString &text, wxUniChar decimal, wxString &whole, wxString &fraction)
{
    const int at = text.Find(decimal);
    whole = at == wxNOT_FOUND ? text : text.Left(size_t(at));
    fraction = at == wxNOT_FOUND ? wxString() : text.Mid(size_t(at) + 1);
}

wxString Padded(const wxString &fraction, int decimals)
{
    // A negative count is taken as zero; converted directly it would become a huge length.
    const size_t wanted = decimals > 0 ? size_t(decimals) : 0;
    return fraction.length() >= wanted ? fraction : fraction + wxString('0', wanted - fraction.length());
}
}

int64_t ParseMantissa(const wxString &text, wxUniChar decimal, int decimals)
{
    wxString whole, fraction;
    Split(text, decimal, whole, fraction);
    // "1.5" with two decimals is read as "150", so the result is the value times 100.
    return TextToInt64(whole + Padded(fraction, decimals));
}

wxString NormalForm(const wxString &text, wxUniChar decimal, int decimals)
{
    wxString whole, fraction;
    Split(text, decimal, whole, fraction);
    const size_t firstDigit = whole.find_first_not_of('0');
    // With two decimals "007.5" becomes "7.50" and ".5" becomes "0.50".
    whole = firstDigit == wxString::npos ? wxString("0") : whole.Mid(firstDigit);
    return whole + decimal + Padded(fraction, decimals);
}

long CaretAfterRefusal(size_t refusedLength, size_t restoredLength, long caret)
{
    if (refusedLength == 1)
        return 0;
    // A longer refused text means an insertion was undone, so the caret steps back: 5 characters
    // restored to 4 move it from 3 to 2. Otherwise a deletion was undone and it steps forward.
    const long moved = refusedLength > restoredLength ? caret - 1 : caret + 1;
    return std::clamp(moved, 0L, long(restoredLength));
}

long CaretAfterDecimal(const wxString &text, wxUniChar decimal)
{
    const int at = text.Find(decimal);
    return at == wxNOT_FOUND ? 0 : at + 1;
}
}
