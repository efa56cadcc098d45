#pragma once
// The check box cells of the items grid. The native theme draws a check box from its style sheet
// anew on every call, which costs a picture's decoding each time: a grid of a thousand rows with
// several such columns is repainted whenever its window is enabled or uncovered. The two check
// boxes are drawn once per size, onto a transparent picture, and copied into every cell.
#include <wx/bitmap.h>
#include <wx/grid.h>

class GridCellCheckRenderer : public wxGridCellBoolRenderer
{
public:
    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer *Clone() const override { return new GridCellCheckRenderer; }

private:
    // The theme draws a shadow around the box: the picture holds that much more on each side.
    static constexpr int kShade = 2;

    static constexpr int kMargin = 2;
    static wxRect Place(wxSize size, const wxRect &cell, int hAlign, int vAlign);
    // One axis of Place: the box's start, centred, at the far end or at the near end.
    static int Along(int start, int length, int size, bool centre, bool far);
    // The check box as the theme draws it, checked or not, at this size, with its shadow.
    const wxBitmap &Box(wxGrid &grid, const wxSize &size, bool checked);

    wxBitmap m_boxes[2];
};
