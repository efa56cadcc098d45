/*
 * Works out positions by arithmetic alone and touches no window.
 */
#include "views/DetailPriceLayout.h"

DetailPriceLayout DetailPriceLayout::Compute(int priceWidth, int yourPriceWidth, int fieldChars, bool discounted)
{
    DetailPriceLayout layout;
    const int y = discounted ? kUpperY : kLowerY;
    layout.priceLabel = wxPoint(kRightEdge - priceWidth, y);
    // The right edge stays at 281 for any length: 5 characters give x 176 and width 105.
    layout.priceField = wxRect(251 - 15 * fieldChars, y - 2, 15 * (fieldChars + 2), 30);
    layout.yourPriceLabel = wxPoint(kRightEdge - yourPriceWidth, kLowerY);
    return layout;
}
