/*
 * Turns stored HTML into one line of plain text for painting and measuring. Draw and GetBestSize
 * both get their text from Shown, so a fitted column matches what is painted. Shown keeps
 * converted texts by stored value, so cells with equal values share an entry and an edited value
 * simply looks up another.
 */
#include "views/DescriptionTextRenderer.h"

#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/GridTextExtents.h"

#include <wx/dc.h>

void DescriptionTextRenderer::Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row,
                                   int col, bool isSelected)
{
    // Calls the toolkit's base class directly: it paints the background only, whereas the parent
    // class's Draw is left out in favour of the text drawn below.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    attr.GetAlignment(&horizontal, &vertical);
    wxRect inside = rect;
    inside.Deflate(2, 2);
    DrawText(grid, dc, attr.GetFont(), Shown(grid, row, col), inside, horizontal, vertical);
}

wxSize DescriptionTextRenderer::GetBestSize(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col)
{
    const wxFont &font = attr.GetFont();
    dc.SetFont(font);
    const wxString &shown = Shown(grid, row, col);
    // An empty text is measured as a blank to keep a line's height. The 4 pixels match the 2 that
    // Draw takes off at each side.
    return GridTextExtents::Shared().LineExtent(dc, font, shown.empty() ? wxString(" ") : shown) + wxSize(4, 4);
}

wxString DescriptionTextRenderer::ShownText(const wxString &stored)
{
    wxString text = CRichTextHtmlConverter::PlainText(stored);
    text.Replace("\n", " ");
    return text.Trim(true).Trim(false);
}

const wxString &DescriptionTextRenderer::Shown(const wxGrid &grid, int row, int col)
{
    const wxString stored = grid.GetCellValue(row, col);
    auto found = m_shown.find(stored);
    if (found != m_shown.end())
        return found->second;
    // Clearing ends the life of every reference handed out before, so a result of Shown must be
    // used before the next call.
    if (m_shown.size() >= kMaxShown)
        m_shown.clear();
    return m_shown.emplace(stored, ShownText(stored)).first->second;
}
