#pragma once
// Text cells drawn as the toolkit's string renderer draws them, pixel for pixel, at a fraction of its
// cost: each text's extent is measured once and kept (GridTextExtents), and the cell is clipped only
// where its text can reach past it. Cells whose text overflows into their neighbours or is
// ellipsized are left to the toolkit's own drawing.
#include <wx/grid.h>

class GridTextRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col) override;
    wxGridCellRenderer *Clone() const override { return new GridTextRenderer; }

protected:
    // Draws text as grid.DrawTextRectangle(dc, text, rect, horizontal, vertical) does; dc's font
    // must be font.
    static void DrawText(const wxGrid &grid, wxDC &dc, const wxFont &font, const wxString &text,
                         const wxRect &rect, int horizontal, int vertical);
};
