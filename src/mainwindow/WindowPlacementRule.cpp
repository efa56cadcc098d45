#include "mainwindow/WindowPlacementRule.h"

#include <algorithm>

PlacedWindow PlaceMainWindow(const wxRect &stored, const wxRect &display, const wxSize &minimum)
{
    PlacedWindow placed;
    // A stored row without a width has no place either; a row with one keeps its position even
    // at the display's left or top edge.
    const bool hasSize = stored.width > 0;
    int x = hasSize ? stored.x : 0;
    int y = hasSize ? stored.y : 0;
    // The window cannot be smaller than its minimum: a smaller stored size comes back at it.
    int width = hasSize ? std::max(stored.width, minimum.x) : 0;
    int height = hasSize ? std::max(stored.height, minimum.y) : 0;
    if (width >= display.width || height >= display.height) {
        placed.maximised = true;
        return placed;
    }
    if (!display.Contains(x, y)) {
        x = display.x;
        y = display.y;
    }
    if (x + minimum.x > display.GetRight() + 1)
        x = display.GetRight() + 1 - minimum.x;
    if (y + minimum.y > display.GetBottom() + 1)
        y = display.GetBottom() + 1 - minimum.y;
    if (x + width > display.GetRight() + 1)
        width = display.GetRight() + 1 - x;
    if (y + height > display.GetBottom() + 1)
        height = display.GetBottom() + 1 - y;
    placed.rect = wxRect(x, y, width, height);
    return placed;
}
