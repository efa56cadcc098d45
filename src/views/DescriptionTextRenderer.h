#pragma once
// Draws a cell that holds a stored description (the HTML subset of the detail panel's editor) as
// the text a reader sees, on one line: a grid shows "Soft wool, hand dyed." and not the span tags
// around it. The cell's value stays the stored text, for copying and sorting.
#include "widgets/GridTextRenderer.h"

#include <unordered_map>

class DescriptionTextRenderer : public GridTextRenderer
{
public:
    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col) override;
    wxGridCellRenderer *Clone() const override { return new DescriptionTextRenderer; }

    // What the cell shows for a stored text.
    static wxString ShownText(const wxString &stored);

    // Shown texts kept at most; past it the renderer starts afresh.
    static constexpr size_t kMaxShown = 4096;

private:
    // ShownText of the cell's value, kept per value: reading the stored text builds a whole
    // rich-text buffer.
    const wxString &Shown(const wxGrid &grid, int row, int col);

    std::unordered_map<wxString, wxString> m_shown;
};
