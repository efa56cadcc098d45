// The products grid's mouse, keyboard and label handling and its label drawing.
#include "views/ItemsGrid.h"

#include "views/ItemsGridTable.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>

namespace {
using T = ItemsGridTable;
}

// Returns without Skip on each path, so a key release handled here goes no further. Both letter
// cases are listed, so the shortcuts do not depend on which one the key code reports.
void ItemsGrid::OnKeyUp(wxKeyEvent &event)
{
    // Taken whatever the key: only the clipboard shortcuts act on release.
    if (!event.ControlDown())
        return;
    switch (event.GetKeyCode()) {
    case 'C':
    case 'c':
        CopyCells();
        break;
    case 'V':
    case 'v':
        PasteCells();
        break;
    case 'X':
    case 'x':
        // The copy must come first, since ClearCells empties the very cells it reads.
        CopyCells();
        ClearCells();
        break;
    default:
        break;
    }
}

void ItemsGrid::OnCellLeftClick(wxGridEvent &event)
{
    const int row = event.GetRow(), col = event.GetCol();
    if (col == T::kShowInventory && !m_usesStocks) {
        event.Skip();
        return;
    }
    if (T::IsBoolColumn(col)) {
        // Read before SetGridCursor below moves the cursor. The first click on a check box
        // therefore only makes it current, and a second one toggles it; with Shift or Ctrl held a
        // click never toggles.
        const bool current = row == GetGridCursorRow() && col == GetGridCursorCol();
        const bool extends = event.ShiftDown() || event.ControlDown();
        // Check boxes locked with the prices keep their value.
        const bool locked = T::IsPriceColumn(col) && !m_pricesEditable;
        if (current && !extends) {
            if (!locked)
                m_table->SetValueAsBool(row, col, !m_table->GetValueAsBool(row, col));
        } else {
            SetGridCursor(row, col);
        }
        RefreshBlock(row, 0, row, T::kColumns - 1);
    }
    FitDropDowns();
    event.Skip();
}

void ItemsGrid::FitDropDowns()
{
    const size_t longest = std::max({m_weightUnits.size(), m_quantityTypes.size(), m_categoryChoices.size(),
                                     m_taxChoices.size()});
    // Widens the empty space below the last row with the longest choice list, at 15 pixels an
    // entry: 12 entries give 185, and four empty lists give 5.
    SetMargins(5, int(longest) * 15 + 5);
}

void ItemsGrid::OnCellRightClick(wxGridEvent &event)
{
    wxGridCellCoordsArray cells;
    if (GetSelectedCells(cells).size() <= 1) {
        // SetGridCursor raises the select event, and without this flag OnSelectCell would select
        // the whole row. A selection of several cells is left as it is, so the menu acts on all of
        // them.
        m_keepSelection = true;
        SetGridCursor(event.GetRow(), event.GetCol());
        m_keepSelection = false;
        SelectBlock(event.GetRow(), event.GetCol(), event.GetRow(), event.GetCol());
    }
    ShowPopupMenu(event.GetPosition());
}

void ItemsGrid::OnColSize(wxGridSizeEvent &event)
{
    ForceRefresh();
    event.Skip();
}

void ItemsGrid::OnLabelLeftDClick(wxGridEvent &event)
{
    const int col = event.GetCol();
    if (col >= 0 && m_table->GetNumberRows() > 0) {
        // The first double click on a column sorts upwards and each further one on the same column
        // reverses it; another column starts upwards again. Both fields are compared before
        // m_sortColumn takes the new column.
        m_sortDescending = col == m_sortColumn && !m_sortDescending;
        m_sortColumn = col;
        m_table->SortByColumn(col, m_sortDescending);
        ForceRefresh();
    }
    event.Skip();
}

// Without Skip the grid's own label handling does not run, so a click on a row label or the corner
// (column -1) selects nothing.
void ItemsGrid::OnLabelLeftClick(wxGridEvent &event)
{
    if (event.GetCol() >= 0)
        SelectCol(event.GetCol());
}

void ItemsGrid::OnSelectCell(wxGridEvent &event)
{
    // A move of the cursor replaces the selection with the whole row, except while m_keepSelection
    // is set.
    if (!m_keepSelection && event.Selecting() && event.GetRow() >= 0) {
        ClearSelection();
        SelectRow(event.GetRow());
    }
    event.Skip();
}

bool ItemsGrid::OnHiddenColumnBorder(const wxMouseEvent &event) const
{
    int x = 0, y = 0;
    // Mouse positions are relative to the visible part, while XToEdgeOfCol expects them from the
    // start of the scrolled grid.
    CalcUnscrolledPosition(event.GetX(), 0, &x, &y);
    const int col = XToEdgeOfCol(x);
    return col >= 0 && col < T::kColumns && GetColSize(col) == 0;
}

void ItemsGrid::OnColLabelLeftDown(wxMouseEvent &event)
{
    // Swallowing the press keeps the grid from starting a resize drag that would give the hidden
    // column a width.
    if (!OnHiddenColumnBorder(event))
        event.Skip();
}

void ItemsGrid::OnColLabelMotion(wxMouseEvent &event)
{
    if (m_cursorMode != WXGRID_CURSOR_RESIZE_COL && !event.LeftIsDown() && OnHiddenColumnBorder(event)) {
        // No resize cursor over a hidden column's border.
        ChangeCursorMode(WXGRID_CURSOR_SELECT_CELL, GetGridColLabelWindow(), false);
        return;
    }
    int x = 0, y = 0;
    CalcUnscrolledPosition(event.GetX(), 0, &x, &y);
    const int col = XToCol(x);
    // Repaints only when the hovered column changes, not on every mouse move.
    if (col != wxNOT_FOUND && (!m_hoverActive || col != m_hoveredColumn)) {
        m_hoverActive = true;
        m_hoveredColumn = col;
        GetGridColLabelWindow()->Refresh();
    }
    event.Skip();
}

void ItemsGrid::OnColLabelLeave(wxMouseEvent &event)
{
    // Refresh only queues the painting, so the labels are drawn after the flag is cleared and none
    // appears hovered.
    if (m_hoverActive)
        GetGridColLabelWindow()->Refresh();
    m_hoverActive = false;
    event.Skip();
}

void ItemsGrid::OnLeftDClick(wxMouseEvent &event)
{
    int x = 0, y = 0;
    CalcUnscrolledPosition(event.GetX(), 0, &x, &y);
    const int col = XToEdgeOfCol(x);
    // Fits the column left of the border to its contents; false keeps that width from becoming its
    // minimum. Width 0 is left out, or a double click would reveal a hidden column.
    if (col >= 0 && col < T::kColumns && GetColSize(col) > 0)
        AutoSizeColumn(col, false);
    event.Skip();
}

void ItemsGrid::DrawColLabel(wxDC &dc, int col)
{
    const int width = GetColWidth(col), height = GetColLabelSize();
    if (width <= 0 || height <= 0)
        return;
    const wxRect rect(GetColLeft(col), 0, width, height);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
    // DrawLine leaves out its end point, so the extra pixel closes the lower right corner, which
    // the right-hand line stops short of.
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(rect.GetLeft(), rect.GetTop() + 1, rect.GetLeft(), rect.GetBottom());
    dc.DrawLine(rect.GetLeft(), rect.GetTop() + 1, rect.GetRight(), rect.GetTop() + 1);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GetLabelFont());
    const bool hovered = m_hoverActive && col == m_hoveredColumn;
    dc.SetTextForeground(hovered ? wxColour(100, 100, 100) : wxColour(153, 153, 153));
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    GetColLabelAlignment(&horizontal, &vertical);
    // The text keeps 5 pixels free at each side and 2 above and below: an 80 by 24 label leaves 70
    // by 20.
    const wxRect inner(rect.x + 5, rect.y + 2, rect.width - 10, rect.height - 4);
    DrawTextRectangle(dc, GetColLabelValue(col), inner, horizontal, vertical, GetColLabelTextOrientation());
}
