#pragma once
// The rules of the fields that take unsigned fixed-point numbers as typed text: what may be typed,
// how a text reads as a count of the smallest unit, its normal form, and where the caret goes when
// an edit is refused. The decimal character is the interface language's, never the C locale's.
#include <wx/string.h>

#include <cstdint>

namespace NumericInput {
// More than one decimal character: the edit is undone with the caret after the first.
bool HasSecondDecimal(const wxString &text, wxUniChar decimal);
// Digits and at most one decimal character with at most that many digits after it; no sign.
bool IsWellFormed(const wxString &text, wxUniChar decimal, int decimals);
// The text as a count of 10^-decimals: the fraction padded with zeros, a longer one kept whole,
// digits read up to the first other character ("" and "abc" are 0; too large saturates).
int64_t ParseMantissa(const wxString &text, wxUniChar decimal, int decimals);
// Leading zeros dropped ("0" when nothing is left), the fraction padded to the decimals, and the
// decimal character always written: "007" with 3 decimals is "7.000", "" is "0.000".
wxString NormalForm(const wxString &text, wxUniChar decimal, int decimals);
// The caret after the text was put back: at 0 for a one-character edit, one left of where it was
// when the refused text was longer than the restored one, one right otherwise; always within
// the restored text.
long CaretAfterRefusal(size_t refusedLength, size_t restoredLength, long caret);
// Just after the first decimal character; 0 without one.
long CaretAfterDecimal(const wxString &text, wxUniChar decimal);
}
