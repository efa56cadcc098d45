#pragma once
// Where the tiles of a category pane stand, without a window: cells of 139 by 182 pixels in rows
// as long as the main window's width allows, indented less in a subcategory pane (whose pane is
// itself indented), the tile area's height for a number of shown tiles, where a tile dropped at a
// point goes, and which of a category's up and down arrows can be used.
#include "catalogue/ProductManager.h"

#include <wx/gdicmn.h>

#include <cstddef>

class CategoryTileGrid
{
public:
    static constexpr int kCellWidth = 139;
    static constexpr int kCellHeight = 182;
    static constexpr int kTop = 25;
    // The tile area's height with one row of tiles; a new pane starts with it.
    static constexpr int kOneRowHeight = 218;

    // From the main window's client width; never less than one, however narrow the window.
    static int TilesPerRow(int windowWidth, bool mainCategory);
    static wxPoint TilePosition(int index, int tilesPerRow, bool mainCategory);
    // For shown > 0 tiles; 0 for none (the pane keeps the height it has).
    static int InnerHeight(int shown, int tilesPerRow);
    // The cells as the products manager reads a drop point: a drop on a tile's left half puts
    // the product before it, on its right half after it.
    static ProductTileGeometry DropGeometry();

    struct Arrows
    {
        bool up = false;
        bool down = false;
        bool operator==(const Arrows &other) const { return up == other.up && down == other.down; }
    };
    // The arrows of the sibling at that place among count siblings.
    static Arrows ArrowsAt(size_t index, size_t count);
};
