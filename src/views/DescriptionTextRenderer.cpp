#include "views/DescriptionTextRenderer.h"

#include "widgets/CRichTextHtmlConverter.h"

#include <wx/dc.h>

void DescriptionTextRenderer::Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row,
                                   int col, bool isSelected)
{
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    attr.GetAlignment(&horizontal, &vertical);
    wxRect inside = rect;
    inside.Deflate(2, 2);
    grid.DrawTextRectangle(dc, ShownText(grid.GetCellValue(row, col)), inside, horizontal, vertical);
}

wxSize DescriptionTextRenderer::GetBestSize(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col)
{
    dc.SetFont(attr.GetFont());
    const wxString shown = ShownText(grid.GetCellValue(row, col));
    return dc.GetTextExtent(shown.empty() ? wxString(" ") : shown) + wxSize(4, 4);
}

wxString DescriptionTextRenderer::ShownText(const wxString &stored)
{
    wxString text = CRichTextHtmlConverter::PlainText(stored);
    text.Replace("\n", " ");
    return text.Trim(true).Trim(false);
}
