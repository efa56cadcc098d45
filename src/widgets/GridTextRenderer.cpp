/*
 * Draws cell text from remembered extents. Draw hands ellipsized and overflowing cells to the
 * toolkit; for the rest it paints the background, sets colours and font, and calls DrawText. That
 * splits the text into lines, adds up their heights, places each line, and clips only when a line
 * comes too near an edge. Extents are measured with the font set on the dc, so it has to be set
 * beforehand.
 */
#include "widgets/GridTextRenderer.h"

#include "widgets/GridTextExtents.h"

#include <wx/dc.h>

#include <algorithm>
#include <vector>

namespace {
// The toolkit's gap between a cell's edge and its text.
constexpr int kTextMargin = 1;
// What a glyph's ink may reach past its text's extent; nearer the edge the cell is clipped.
constexpr int kInkSlack = 1;

// wxALIGN_CENTRE holds both centre flags, so wxALIGN_CENTRE_VERTICAL alone does not match and is
// left to the toolkit.
bool IsPlainAlignment(int horizontal, int vertical)
{
    return (horizontal == wxALIGN_LEFT || horizontal == wxALIGN_RIGHT || horizontal == wxALIGN_CENTRE) &&
           (vertical == wxALIGN_TOP || vertical == wxALIGN_BOTTOM || vertical == wxALIGN_CENTRE);
}
}

void GridTextRenderer::Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
                            bool isSelected)
{
    if (attr.GetFitMode().GetEllipsizeMode() != wxELLIPSIZE_NONE ||
        (attr.CanOverflow() && GetBestSize(grid, attr, dc, row, col).x > rect.width)) {
        wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        return;
    }
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_TOP;
    attr.GetAlignment(&horizontal, &vertical);
    wxRect inside = rect;
    inside.Deflate(1);
    DrawText(grid, dc, attr.GetFont(), grid.GetCellValue(row, col), inside, horizontal, vertical);
}

wxSize GridTextRenderer::GetBestSize(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col)
{
    const wxFont &font = attr.GetFont();
    // Draw can call this before it has set a font on the dc.
    dc.SetFont(font);
    return GridTextExtents::Shared().BlockExtent(dc, font, grid.GetCellValue(row, col));
}

void GridTextRenderer::DrawText(const wxGrid &grid, wxDC &dc, const wxFont &font, const wxString &text,
                                const wxRect &rect, int horizontal, int vertical)
{
    if (!IsPlainAlignment(horizontal, vertical)) {
        grid.DrawTextRectangle(dc, text, rect, horizontal, vertical);
        return;
    }
    wxArrayString lines;
    if (text.find_first_of("\r\n") == wxString::npos) {
        if (!text.empty())
            lines.Add(text);
    } else {
        grid.StringToLines(text, lines);
    }
    if (lines.empty())
        return;

    GridTextExtents &extents = GridTextExtents::Shared();
    std::vector<wxSize> sizes;
    sizes.reserve(lines.size());
    int boxHeight = 0;
    for (const wxString &line : lines) {
        // An empty line has no width but still takes a line's height, so the lines below it keep
        // their place.
        sizes.push_back(line.empty() ? wxSize(0, extents.CharHeight(dc, font)) : extents.LineExtent(dc, font, line));
        boxHeight += sizes.back().y;
    }

    int y = rect.y + kTextMargin;
    if (vertical == wxALIGN_BOTTOM)
        y = rect.y + (rect.height - boxHeight - kTextMargin);
    else if (vertical == wxALIGN_CENTRE)
        y = rect.y + (rect.height - boxHeight) / 2;
    std::vector<int> xs(lines.size());
    bool inside = y - kInkSlack >= rect.y && y + boxHeight + kInkSlack <= rect.GetBottom() + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int width = sizes[i].x;
        xs[i] = rect.x + kTextMargin;
        if (horizontal == wxALIGN_RIGHT)
            xs[i] = rect.x + (rect.width - width - kTextMargin);
        else if (horizontal == wxALIGN_CENTRE)
            xs[i] = rect.x + (rect.width - width) / 2;
        // Right-aligned in a width of 60, a text 58 wide starts at 1 and just fits (60 <= 60); one
        // 59 wide starts at 0, its slack reaches -1, and the cell is clipped.
        inside = inside && (lines[i].empty() ||
                            (xs[i] - kInkSlack >= rect.x && xs[i] + width + kInkSlack <= rect.GetRight() + 1));
    }

    // Moves y on as it draws, so it may run only once per call.
    auto drawLines = [&] {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].empty())
                dc.DrawText(lines[i], xs[i], y);
            y += sizes[i].y;
        }
    };
    if (inside) {
        drawLines();
    } else {
        wxDCClipper clip(dc, rect);
        drawLines();
    }
}
