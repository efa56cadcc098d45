#pragma once
// Where the detail panel puts its prices: both labels end at x 278; with a discount the price
// stands above the price after discount, the field over the price label sized to its text.
#include <wx/gdicmn.h>

struct DetailPriceLayout
{
    static constexpr int kRightEdge = 278;
    static constexpr int kUpperY = 425;
    static constexpr int kLowerY = 459;

    wxPoint priceLabel;
    wxRect priceField;
    wxPoint yourPriceLabel;

    // From the labels' widths, the characters in the price field and whether the price after
    // discount shows.
    static DetailPriceLayout Compute(int priceWidth, int yourPriceWidth, int fieldChars, bool discounted);
};
