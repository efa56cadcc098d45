/*
 * Paints filler cells as one rectangle, border and fill together, and gives the grid's present
 * column width and row height as their best size.
 */
#include "widgets/GridCellEmpty.h"

#include <wx/dc.h>

const wxColour &GridCellEmptyRenderer::BorderOnWhite()
{
    // Made on first use and kept from then on, so the reference stays valid.
    static const wxColour colour(234, 234, 234);
    return colour;
}

void GridCellEmptyRenderer::Draw(wxGrid &, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int, int, bool)
{
    const wxColour background = attr.GetBackgroundColour();
    dc.SetPen(wxPen(background == *wxWHITE ? BorderOnWhite() : background));
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

wxSize GridCellEmptyRenderer::GetBestSize(wxGrid &grid, wxGridCellAttr &, wxDC &, int row, int col)
{
    return wxSize(grid.GetColSize(col), grid.GetRowSize(row));
}
