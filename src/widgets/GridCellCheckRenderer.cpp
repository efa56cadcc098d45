/*
 * Draws a grid cell's true or false value as the platform's native check box. Draw lets the base
 * class paint the cell's background, has Place work out the box's rectangle, and copies a picture
 * from Box onto it. The pictures are kept between calls, one for each state, and redrawn when the
 * size asked for changes.
 */
#include "widgets/GridCellCheckRenderer.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/renderer.h>

#include <algorithm>
#include <cstring>

void GridCellCheckRenderer::Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
                                 bool isSelected)
{
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    int hAlign = wxALIGN_LEFT, vAlign = wxALIGN_CENTRE_VERTICAL;
    attr.GetNonDefaultAlignment(&hAlign, &vAlign);
    const wxRect box = Place(GetBestSize(grid, attr, dc, row, col), rect, hAlign, vAlign);
    // A table that can't supply a boolean is asked for its text, which is then read by the grid's
    // own rule for true values.
    const bool checked = grid.GetTable()->CanGetValueAs(row, col, wxGRID_VALUE_BOOL)
                             ? grid.GetTable()->GetValueAsBool(row, col)
                             : wxGridCellBoolEditor::IsTrueValue(grid.GetTable()->GetValue(row, col));
    dc.DrawBitmap(Box(grid, box.GetSize(), checked), box.GetPosition() - wxPoint(kShade, kShade), true);
}

// Where the grid's own check box cells put the box: its size, or a square that fits the cell
// less a margin when the cell is smaller, aligned as the cell asks with that margin.
wxRect GridCellCheckRenderer::Place(wxSize size, const wxRect &cell, int hAlign, int vAlign)
{
    // The shorter side decides: a 16-pixel box in a cell 100 by 12 shrinks to 12 less both
    // margins, but never below 1.
    const int fits = std::min(cell.width, cell.height);
    if (size.x >= fits || size.y >= fits)
        size.x = size.y = std::max(1, fits - 2 * kMargin);
    return wxRect(Along(cell.x, cell.width, size.x, hAlign & wxALIGN_CENTER_HORIZONTAL, hAlign & wxALIGN_RIGHT),
                  Along(cell.y, cell.height, size.y, vAlign & wxALIGN_CENTER_VERTICAL, vAlign & wxALIGN_BOTTOM), size.x,
                  size.y);
}

int GridCellCheckRenderer::Along(int start, int length, int size, bool centre, bool far)
{
    // Centring wins over the far edge and uses no margin: 16 in a length of 60 from 100 starts at
    // 122.
    return centre ? start + (length - size) / 2 : far ? start + length - size - kMargin : start + kMargin;
}

const wxBitmap &GridCellCheckRenderer::Box(wxGrid &grid, const wxSize &size, bool checked)
{
    wxBitmap &box = m_boxes[checked ? 1 : 0];
    // The picture has a border of kShade on each side, which Draw subtracts again from the
    // position.
    const wxSize picture = size + wxSize(2 * kShade, 2 * kShade);
    if (box.IsOk() && box.GetSize() == picture)
        return box;
    wxImage clear(picture);
    clear.InitAlpha();
    // Zero alpha makes the picture transparent, so the cell's background shows around the box.
    memset(clear.GetAlpha(), 0, size_t(picture.x) * size_t(picture.y));
    box = wxBitmap(clear, 32);
    wxMemoryDC dc(box);
    wxRendererNative::Get().DrawCheckBox(&grid, dc, wxRect(wxPoint(kShade, kShade), size), checked ? wxCONTROL_CELL | wxCONTROL_CHECKED : int(wxCONTROL_CELL));
    dc.SelectObject(wxNullBitmap);
    return box;
}
