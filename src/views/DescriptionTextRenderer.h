#pragma once
// Draws a cell that holds a stored description (the HTML subset of the detail panel's editor) as
// the text a reader sees, on one line: a grid shows "Soft wool, hand dyed." and not the span tags
// around it. The cell's value stays the stored text, for copying and sorting.
#include <wx/grid.h>

class DescriptionTextRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col) override;
    wxGridCellRenderer *Clone() const override { return new DescriptionTextRenderer; }

    // What the cell shows for a stored text.
    static wxString ShownText(const wxString &stored);
};
