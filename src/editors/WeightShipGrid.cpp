/*
 * Shows a weight-based shipping method's prices in a wxGrid and turns clicks, keys and menu
 * commands into edits of the project. The cells come from m_table, which reads and writes the
 * project directly, so the grid keeps only the method name, the popup menu, the hover flags and
 * one shared attribute for the edit row and column. RefreshGrid must run once a method is chosen
 * and again after its ranges or locations change, because the table's row and column counts are
 * fixed at that moment. Copy, Paste and Cut pass the selected cells to the table in row order.
 */
#include "editors/WeightShipGrid.h"

#include "core/ProjectManager.h"
#include "widgets/ClipboardText.h"
#include "editors/EditTaxLocations.h"
#include "editors/GridLabelText.h"
#include "editors/WeightRanges.h"
#include "editors/WeightShipTable.h"
#include "widgets/GridCellCustomNumeric.h"
#include "widgets/GridCellEmpty.h"

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>

namespace {
constexpr int64_t kMaxPrice = 9999999;
constexpr int kPriceWidth = 100;
constexpr int kEditWidth = 84;
const wxColour kEditText(153, 153, 153);
const wxColour kEditTextHover(100, 100, 100);
wxString EditRangeText()
{
    return _(" + Edit Range");
}

wxString EditLocationText()
{
    return _(" + Edit Location");
}

// Makes a new editor on each call; the grid it is given to takes over the reference and releases
// it.
GridCellCustomNumericEditor *PriceEditor()
{
    return new GridCellCustomNumericEditor(FixedDecimal(0, 2), kMaxPrice);
}
}

WeightShipGrid::WeightShipGrid(wxWindow *parent, const wxString &name)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxHSCROLL, name),
      m_table(new WeightShipTable)
{
    SetLabelTextColour(*wxBLACK);
    SetLabelFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
    SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetColLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetDefaultColSize(105);
    SetColMinimalAcceptableWidth(10);
    SetDefaultRowSize(GetCharHeight() + 7);
    SetRowMinimalAcceptableHeight(15);
    SetGridLineColour(wxColour(192, 192, 192));
    SetColLabelSize(20);
    // The label is measured because a translation may need more than 105 pixels.
    SetRowLabelSize(std::max(105, EditLabelWidth(*this, EditLocationText())));
    // With false the grid does not own the table, so the destructor has to delete it.
    SetTable(m_table, false, wxGridSelectCells);
    SetDefaultRenderer(new GridCellCustomNumericRenderer);
    SetDefaultEditor(PriceEditor());
    EnableDragCell(false);
    EnableDragColSize(false);
    EnableDragRowSize(false);
    EnableGridLines(true);
    SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetCellHighlightColour(wxColour(50, 50, 200));
    SetCellHighlightPenWidth(2);
    SetCellHighlightROPenWidth(2);
    SetMargins(5, 5);

    // The edit row and column share one attribute: empty, read-only cells.
    m_emptyAttr = new wxGridCellAttr;
    // The reference from new stays with this object until the destructor; SetCellKinds adds one
    // for each place it hands the attribute to.
    m_emptyAttr->SetRenderer(new GridCellEmptyRenderer);
    m_emptyAttr->SetEditor(new GridCellEmptyEditor);
    m_emptyAttr->SetReadOnly(true);
    m_emptyAttr->SetBackgroundColour(*wxWHITE);

    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &WeightShipGrid::OnCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &WeightShipGrid::OnCellRightClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &WeightShipGrid::OnLabelLeftClick, this);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &WeightShipGrid::OnLabelRightClick, this);
    Bind(wxEVT_GRID_EDITOR_CREATED, &WeightShipGrid::OnEditorCreated, this);
    // Key events do not propagate to parent windows, so the handler sits on the inner cell window,
    // which has the focus.
    GetGridWindow()->Bind(wxEVT_KEY_UP, &WeightShipGrid::OnKeyUp, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { Copy(); }, ID_COPY);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { Paste(); }, ID_PASTE);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { Cut(); }, ID_CUT);
    // The label strips are windows of their own, and their mouse movements arrive there and not at
    // the grid.
    GetGridColLabelWindow()->Bind(wxEVT_MOTION, &WeightShipGrid::OnColLabelMotion, this);
    GetGridColLabelWindow()->Bind(wxEVT_LEAVE_WINDOW, &WeightShipGrid::OnColLabelLeave, this);
    GetGridRowLabelWindow()->Bind(wxEVT_MOTION, &WeightShipGrid::OnRowLabelMotion, this);
    GetGridRowLabelWindow()->Bind(wxEVT_LEAVE_WINDOW, &WeightShipGrid::OnRowLabelLeave, this);
}

// The table is detached before it is deleted, so that the base class destructor, which runs
// afterwards, finds no pointer to freed memory.
WeightShipGrid::~WeightShipGrid()
{
    m_emptyAttr->DecRef();
    delete m_popup;
    SetTable(nullptr);
    delete m_table;
}

// The first call's pictures stay: later calls leave the existing menu as it is.
bool WeightShipGrid::CreatePopupMenu(const wxBitmap &copy, const wxBitmap &cut, const wxBitmap &paste)
{
    if (m_popup)
        return true;
    m_popup = new wxMenu;
    const std::pair<int, wxString> items[] = {{ID_COPY, _("Copy")}, {ID_CUT, _("Cut")}, {ID_PASTE, _("Paste")}};
    const wxBitmap *pictures[] = {&copy, &cut, &paste};
    for (size_t i = 0; i < 3; ++i) {
        auto *item = new wxMenuItem(m_popup, items[i].first, items[i].second);
        // An invalid bitmap leaves its item with text only.
        if (pictures[i]->IsOk())
            item->SetBitmap(*pictures[i]);
        m_popup->Append(item);
    }
    return true;
}

// Replaces the grid's whole shape by table messages. The old counts have to be read before
// SetMethod, since the table answers with the new ones right after it. Going from 3 ranges to 5
// deletes 4 columns and appends 6, the edit column included each time.
int WeightShipGrid::RefreshGrid(const wxString &method)
{
    wxGridUpdateLocker batch(this);
    if (IsCellEditControlShown())
        HideCellEditControl();
    ClearSelection();
    const int oldRows = GetNumberRows();
    const int oldCols = GetNumberCols();
    m_method = method;
    m_table->SetMethod(method);
    // Emptied first, so that no attribute of the last method stays.
    wxGridTableMessage messages[] = {
        {m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, oldRows},
        {m_table, wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, oldCols},
        {m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, m_table->GetNumberRows()},
        {m_table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, m_table->GetNumberCols()},
    };
    // The grid keeps its own row and column counts and learns of a change only through these
    // messages, so the deletions must match its old counts.
    for (wxGridTableMessage &message : messages)
        ProcessTableMessage(message);
    SetCellKinds();
    ForceRefresh();
    return GetNumberRows();
}

// Marks the last row and column as empty and sizes the columns. It relies on the counts
// RefreshGrid has just announced.
void WeightShipGrid::SetCellKinds()
{
    const int rows = GetNumberRows();
    const int cols = GetNumberCols();
    // SetRowAttr and SetColAttr each take over one reference, so each call needs its own IncRef or
    // the attribute would be freed while still in use.
    m_emptyAttr->IncRef();
    SetRowAttr(rows - 1, m_emptyAttr);
    m_emptyAttr->IncRef();
    SetColAttr(cols - 1, m_emptyAttr);
    for (int col = 0; col < cols; ++col) {
        const int least = col == cols - 1 ? std::max(kEditWidth, EditLabelWidth(*this, EditRangeText())) : kPriceWidth;
        SetColSize(col, least);
        AutoSizeColLabelSize(col);
        // Fitting to the label may shrink the column, so the lower bound is applied again: a price
        // column whose label needs 80 pixels stays at 100, one that needs 130 gets 130.
        const int fit = std::max(GetColSize(col), least);
        SetColSize(col, fit);
        SetColMinimalWidth(col, fit);
    }
}

// Tests each cell, so selected blocks, rows and columns all count, while the cursor cell alone
// does not. The row-by-row order matters: the table's copy and paste code detects a new row by
// comparing neighbouring cells.
wxGridCellCoordsArray WeightShipGrid::GetSelectedCells() const
{
    wxGridCellCoordsArray cells;
    for (int row = 0; row < GetNumberRows(); ++row)
        for (int col = 0; col < GetNumberCols(); ++col)
            if (IsInSelection(row, col))
                cells.push_back(wxGridCellCoords(row, col));
    return cells;
}

void WeightShipGrid::Copy()
{
    const wxGridCellCoordsArray cells = GetSelectedCells();
    if (cells.empty())
        return;
    const wxString text = m_table->BuildClipboardText(cells);
    PutClipboardText(text);
}

void WeightShipGrid::Paste()
{
    const wxGridCellCoordsArray cells = GetSelectedCells();
    wxString text;
    // An empty selection ends here before the clipboard is read.
    if (cells.empty() || !GetClipboardText(text))
        return;
    m_table->PasteText(cells, text);
    ForceRefresh();
}

// Copies before it clears, since the prices are overwritten at once. A cleared price is 0.00, not
// an empty cell; selected cells of the edit row or column are ignored by SetValue.
void WeightShipGrid::Cut()
{
    Copy();
    const wxGridCellCoordsArray cells = GetSelectedCells();
    for (size_t i = cells.size(); i-- > 0;)
        m_table->SetValue(cells[i].GetRow(), cells[i].GetCol(), "0.00");
    ForceRefresh();
}

void WeightShipGrid::EditRanges()
{
    WeightRanges dialog(this, _("Weight Ranges"), wxSize(400, 300));
    // The result can be ignored: false only says that the help picture is missing, and the rows
    // are filled either way.
    dialog.FillData(m_method);
    std::vector<FixedDecimal> ranges;
    if (dialog.ShowModal() == wxID_OK && dialog.GetRanges(m_method, ranges)) {
        // The origins tell the table which old range each row came from, so that prices move with
        // their ranges. The refresh follows whatever the result, so the grid shows what the
        // project holds.
        m_table->StoreRanges(ranges, dialog.GetOrigins());
        RefreshGrid(m_method);
    }
}

void WeightShipGrid::EditLocations()
{
    if (EditTaxLocations(this))
        RefreshGrid(m_method);
}

// A column label click has row -1 and a row label click has column -1. The corner has both,
// matches neither edit label and goes on to the default handling.
void WeightShipGrid::OnLabelLeftClick(wxGridEvent &event)
{
    if (event.GetRow() < 0 && m_table->IsEditRangeColumn(event.GetCol()))
        EditRanges();
    else if (event.GetCol() < 0 && m_table->IsEditLocationRow(event.GetRow()))
        EditLocations();
    else
        event.Skip();
}

// For a cell of the edit row or column the event ends here without Skip, so the cursor does not
// move there.
void WeightShipGrid::OnCellLeftClick(wxGridEvent &event)
{
    if (!m_table->IsPriceCell(event.GetRow(), event.GetCol()))
        return;
    SetGridCursor(event.GetRow(), event.GetCol());
    // A single click edits.
    CallAfter([this] {
        if (CanEnableCellControl())
            EnableCellEditControl();
    });
    event.Skip();
}

void WeightShipGrid::OnEditorCreated(wxGridEditorCreatedEvent &event)
{
    if (m_table->IsPriceCell(event.GetRow(), event.GetCol()))
        event.Skip();
}

// Takes a point in the grid's client coordinates, as PopupMenu expects. Until CreatePopupMenu has
// run there is no menu and nothing opens.
void WeightShipGrid::ShowPopup(const wxPoint &at)
{
    if (IsCellEditControlShown())
        HideCellEditControl();
    if (m_popup)
        PopupMenu(m_popup, at);
}

void WeightShipGrid::OnCellRightClick(wxGridEvent &event)
{
    ShowPopup(ScreenToClient(wxGetMousePosition()));
    (void)event;
}

void WeightShipGrid::OnLabelRightClick(wxGridEvent &event)
{
    // The clicked row or column becomes the selection first, so that the menu commands act on it.
    if (event.GetRow() >= 0)
        SelectRow(event.GetRow());
    else if (event.GetCol() >= 0)
        SelectCol(event.GetCol());
    ShowPopup(ScreenToClient(wxGetMousePosition()));
}

void WeightShipGrid::OnKeyUp(wxKeyEvent &event)
{
    if (!event.ControlDown())
        return;
    // Key-up events report letters as uppercase codes, so 'C' matches with or without Shift.
    if (event.GetKeyCode() == 'C')
        Copy();
    else if (event.GetKeyCode() == 'V')
        Paste();
}

// Draws the right and bottom edges for both kinds of label, then the left edge for a row or the
// top edge for a column.
void WeightShipGrid::DrawEditLabel(wxDC &dc, const wxRect &rect, const wxString &text, bool hover, bool isRow)
{
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight(), rect.GetBottom());
    if (isRow)
        dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetLeft(), rect.GetBottom());
    else
        dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
    dc.SetFont(GetLabelFont());
    dc.SetTextForeground(hover ? kEditTextHover : kEditText);
    dc.DrawText(text, rect.GetLeft() + kEditLabelMargin, rect.GetTop() + kEditLabelMargin);
}

void WeightShipGrid::DrawColLabel(wxDC &dc, int col)
{
    if (!m_table->IsEditRangeColumn(col)) {
        wxGrid::DrawColLabel(dc, col);
        return;
    }
    DrawEditLabel(dc, wxRect(GetColLeft(col), 0, GetColWidth(col), GetColLabelSize()), EditRangeText(),
                  m_hoverRange, false);
}

void WeightShipGrid::DrawRowLabel(wxDC &dc, int row)
{
    if (!m_table->IsEditLocationRow(row)) {
        wxGrid::DrawRowLabel(dc, row);
        return;
    }
    DrawEditLabel(dc, wxRect(0, GetRowTop(row), GetRowLabelSize(), GetRowHeight(row)), EditLocationText(),
                  m_hoverLocation, true);
}

// Tracks whether the pointer is over the edit label. The position is relative to the visible
// window, so the scroll offset is added first: scrolled by 200 pixels, a pointer at 50 is at 250,
// which is column 2 when columns are 100 wide. Right of the last column XToCol gives -1, which is
// not the edit column.
void WeightShipGrid::OnColLabelMotion(wxMouseEvent &event)
{
    int x = 0;
    CalcUnscrolledPosition(event.GetX(), 0, &x, nullptr);
    const bool over = m_table->IsEditRangeColumn(XToCol(x));
    // Repaints only when the state changes, not on every movement.
    if (over != m_hoverRange) {
        m_hoverRange = over;
        GetGridColLabelWindow()->Refresh();
    }
    event.Skip();
}

// Leaving the strip brings no further motion event, so the highlight has to be cleared here.
void WeightShipGrid::OnColLabelLeave(wxMouseEvent &event)
{
    if (m_hoverRange) {
        m_hoverRange = false;
        GetGridColLabelWindow()->Refresh();
    }
    event.Skip();
}

// Same as OnColLabelMotion, with the vertical scroll offset and the row labels.
void WeightShipGrid::OnRowLabelMotion(wxMouseEvent &event)
{
    int y = 0;
    CalcUnscrolledPosition(0, event.GetY(), nullptr, &y);
    const bool over = m_table->IsEditLocationRow(YToRow(y));
    if (over != m_hoverLocation) {
        m_hoverLocation = over;
        GetGridRowLabelWindow()->Refresh();
    }
    event.Skip();
}

void WeightShipGrid::OnRowLabelLeave(wxMouseEvent &event)
{
    if (m_hoverLocation) {
        m_hoverLocation = false;
        GetGridRowLabelWindow()->Refresh();
    }
    event.Skip();
}
