#include "views/CategoryTileGrid.h"

#include <algorithm>

namespace {
// The width the properties panel and the pane's margins take from the main window, and the left
// edge of the first column; a subcategory pane is indented by the difference.
constexpr int kMainReserved = 400;
constexpr int kMainLeft = 50;
constexpr int kSubcategoryIndent = 35;
}

int CategoryTileGrid::TilesPerRow(int windowWidth, bool mainCategory)
{
    const int reserved = mainCategory ? kMainReserved : kMainReserved - kSubcategoryIndent;
    return std::max(1, (windowWidth - reserved) / kCellWidth);
}

wxPoint CategoryTileGrid::TilePosition(int index, int tilesPerRow, bool mainCategory)
{
    const int n = std::max(1, tilesPerRow);
    const int left = mainCategory ? kMainLeft : kMainLeft - kSubcategoryIndent;
    const int i = std::max(0, index);
    return wxPoint((i % n) * kCellWidth + left, (i / n) * kCellHeight + kTop);
}

int CategoryTileGrid::InnerHeight(int shown, int tilesPerRow)
{
    if (shown <= 0)
        return 0;
    return ((shown - 1) / std::max(1, tilesPerRow)) * kCellHeight + kOneRowHeight;
}

ProductTileGeometry CategoryTileGrid::DropGeometry()
{
    ProductTileGeometry geometry;
    geometry.top = kTop + kCellHeight;
    geometry.rowHeight = kCellHeight;
    geometry.mainLeft = kMainLeft + kCellWidth / 2;
    geometry.subLeft = kMainLeft - kSubcategoryIndent + kCellWidth / 2;
    geometry.columnWidth = kCellWidth;
    return geometry;
}

CategoryTileGrid::Arrows CategoryTileGrid::ArrowsAt(size_t index, size_t count)
{
    Arrows arrows;
    arrows.up = count > 1 && index > 0;
    arrows.down = count > 1 && index + 1 < count;
    return arrows;
}
