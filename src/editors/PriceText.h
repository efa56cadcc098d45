#pragma once
// A price as the user types or pastes it: "12" is 12.00, and "12.5" and "12,5" are both 12.50,
// whatever the interface language's decimal character.
#include "foundation/Money.h"

inline int64_t ReadPriceText(const wxString &text)
{
    return TextToInt64(NormalizeDecimalText(text.Strip(wxString::both)));
}
