#pragma once
// Read-only filler cells of the tax and weight grids: a plain area in the cell's background colour
// with a light grey border on white (an invisible one on any other colour), and no text.
#include <wx/grid.h>

class GridCellEmptyRenderer : public wxGridCellRenderer
{
public:
    static const wxColour &BorderOnWhite();

    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    // The cell's current size.
    wxSize GetBestSize(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col) override;
    wxGridCellRenderer *Clone() const override { return new GridCellEmptyRenderer; }
};

// The editor of cells the grid never opens: it has no control, and ending an edit changes nothing.
class GridCellEmptyEditor : public wxGridCellEditor
{
public:
    void Create(wxWindow *, wxWindowID, wxEvtHandler *) override {}
    void BeginEdit(int, int, wxGrid *) override {}
    bool EndEdit(int, int, const wxGrid *, const wxString &, wxString *) override { return false; }
    void ApplyEdit(int, int, wxGrid *) override {}
    void Reset() override {}
    wxString GetValue() const override { return wxString(); }
    wxGridCellEditor *Clone() const override { return new GridCellEmptyEditor; }
};
