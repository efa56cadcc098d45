#pragma once
// One value of a product option: its label and the price it adds, in hundredths.
#include <wx/string.h>

#include <cstdint>

struct OptionValue
{
    OptionValue(const wxString &label, int64_t price) : label(label), price(price) {}

    bool operator==(const OptionValue &other) const { return label == other.label && price == other.price; }

    wxString label;
    int64_t price;
};
