#pragma once
// Money is a 64-bit count of hundredths of the shop currency, never a floating-point value. The
// texts the user types and sees use the interface language's decimal character, always with
// exactly two decimals and never a thousands separator.
#include <wx/string.h>

#include <cstdint>

// The interface language's decimal character; "." until the language manager is set up.
wxUniChar InterfaceDecimalCharacter();

// Reads the whole part and at most two decimals (cut, not rounded): blanks around the text and a
// sign accepted, the number ends at the first character that is neither a digit nor the (first)
// decimal character, no digits read as 0. "12 " and "12EUR" are 1200, "12.5 " is 1250.
int64_t ParseMoneyText(const wxString &text);
// Exactly one decimal character and two decimals: 5 is "0.05", -120 is "-1.20", 0 is "0.00".
wxString FormatMoney(int64_t amount);
// Leading zeros dropped, at least two decimals: "007.5" is "7.50", "" is "0.00".
wxString NormalizeMoneyText(const wxString &text);
// The count itself as plain decimal text, and back as strtoll reads: leading blanks, one sign,
// digits up to the first other character (0 without digits; saturating at the 64-bit limits).
wxString Int64ToText(int64_t amount);
int64_t TextToInt64(const wxString &text);

// The forms in which project files hold prices: hundredths padded to three digits (5 is "005"),
// read back with every "." and "," removed ("1.50" and "150" both give 150).
wxString ZeroPad3(int64_t value);
int64_t TextToLongNoSeparators(const wxString &text);

// The hundredths of a decimal text written with "." or "," as integer text ("12.5" is "1250").
wxString NormalizeDecimalText(const wxString &text);
// A number as the user types or pastes it, in a count of decimals: "." or "," (the first one
// found) as decimal character, blanks around it ignored, the fraction cut or padded to that count.
// "1.5" and "1,5" with 2 digits are 150, "12" is 1200; "1.5" with 3 digits is 1500.
int64_t ReadDecimalText(const wxString &text, int digits);
