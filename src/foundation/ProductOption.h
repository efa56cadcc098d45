#pragma once
// The text form of a product option list, as the CSV columns and the items grid show it:
// Size:Small[0.00]|Large[2.50] (prices in the interface language's money text).
#include "foundation/OptionValue.h"

#include <vector>

wxString FormatProductOption(const wxString &name, const std::vector<OptionValue> &values);
// Appends the values read to the list (an empty text empties it and the name). False, with nothing
// changed, for a text without an option name before its first ":".
bool ParseProductOption(const wxString &text, wxString &name, std::vector<OptionValue> &values);
// One value as the option text writes it: the label and the price in its last brackets (a label
// may hold brackets of its own); without brackets the whole text is the label and is read as price.
OptionValue ParseOptionValue(const wxString &piece);
// The option name before the first ":"; false when there is none.
bool GetOptionName(const wxString &text, wxString &name);
