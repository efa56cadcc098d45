/*
 * Shows the project's tax rates with locations as rows and categories as columns; the last row and
 * last column hold no rates, and their labels open the dialogs that edit each axis. A rate is
 * chosen in a cell's drop-down list, or in the pop-up menu, which sets the selected cells. After
 * an accepted dialog or a closed drop-down, RefreshGrid rereads the table and sets the cell kinds
 * again, because the number of rows and columns may have changed. The choices offered are read
 * from the project each time they are needed.
 */
#include "editors/TaxesGrid.h"

#include "core/ProjectManager.h"
#include "editors/GridLabelText.h"
#include "editors/TaxCategoriesDlg.h"
#include "editors/TaxLocationsDlg.h"
#include "editors/TaxesTable.h"
#include "foundation/DataArchive.h"
#include "foundation/TraceLog.h"
#include "widgets/GridCellComboBox.h"
#include "widgets/GridCellEmpty.h"
#include "widgets/GridCellNumericalCombo.h"
#include "widgets/NumericalComboBox.h"

#include <algorithm>
#include <type_traits>

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace {
const wxColour kEditLabel(153, 153, 153);
const wxColour kEditLabelHover(100, 100, 100);
// The vertical room allowed for one rate when space is made for an open drop-down.
constexpr int kListLine = 15;

// Makes the attribute for one kind of cell: an editable rate, or an empty cell that cannot be
// edited. The caller gets the one reference that comes with a new attribute and has to release it.
wxGridCellAttr *CellKind(bool rate, const wxColour &background)
{
    auto *attr = new wxGridCellAttr;
    if (rate) {
        attr->SetRenderer(new GridCellNumericalComboRenderer);
        attr->SetEditor(new GridCellNumericalComboEditor);
    } else {
        attr->SetRenderer(new GridCellEmptyRenderer);
        attr->SetEditor(new GridCellEmptyEditor);
    }
    attr->SetReadOnly(!rate);
    attr->SetBackgroundColour(background);
    return attr;
}
}

// The grid owns the table, the menu and one reference to each of the two shared attributes; the
// destructor gives them all back.
TaxesGrid::TaxesGrid(wxWindow *parent, const wxString &name, ProjectManager *project)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxHSCROLL, name),
      m_project(project), m_table(new TaxesTable(project)), m_menu(new wxMenu),
      m_rateAttr(CellKind(true, *wxWHITE)), m_emptyAttr(CellKind(false, *wxWHITE))
{
    SetLabelTextColour(*wxBLACK);
    SetLabelFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
    SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetColLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetColLabelTextOrientation(wxHORIZONTAL);
    SetDefaultColSize(105);
    SetColMinimalAcceptableWidth(10);
    SetDefaultRowSize(GetCharHeight() + 7);
    SetRowMinimalAcceptableHeight(15);
    SetGridLineColour(wxColour(192, 192, 192));
    DisableDragColMove();
    SetColLabelSize(20);
    // The column of row labels has to be wide enough for the edit label of the last row, whose
    // length depends on the translation.
    SetRowLabelSize(std::max(115, EditLabelWidth(*this, _(" + Edit Location"))));
    // The second argument leaves the table with this class, so the base grid does not delete it.
    SetTable(m_table, false, wxGridSelectCells);
    SetDefaultRenderer(new GridCellComboBoxRenderer);
    SetDefaultEditor(new GridCellComboBoxEditor(wxArrayString(), false));
    DisableDragGridSize();
    DisableDragColSize();
    DisableDragRowSize();
    EnableGridLines(false);
    SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetCellHighlightColour(*wxWHITE);
    // Zero widths hide the frame wxGrid would draw around the current cell, both for editable and
    // for read-only cells.
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);

    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &TaxesGrid::OnCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &TaxesGrid::OnCellRightClick, this);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &TaxesGrid::OnLabelRightClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &TaxesGrid::OnLabelLeftClick, this);
    Bind(wxEVT_GRID_EDITOR_CREATED, &TaxesGrid::OnEditorCreated, this);
    Bind(wxEVT_GRID_TABBING, &TaxesGrid::OnTabbing, this);
    // The pop-up menu reports to the window it opened over.
    Bind(wxEVT_MENU, &TaxesGrid::OnRateMenu, this, kFirstRateId, kFirstRateId + 9999);
    // The labels are drawn in windows of their own, which get the mouse events over them, so the
    // hover handlers are bound there.
    GetGridColLabelWindow()->Bind(wxEVT_MOTION, &TaxesGrid::OnColLabelMotion, this);
    GetGridColLabelWindow()->Bind(wxEVT_LEAVE_WINDOW, &TaxesGrid::OnColLabelLeave, this);
    GetGridRowLabelWindow()->Bind(wxEVT_MOTION, &TaxesGrid::OnRowLabelMotion, this);
    GetGridRowLabelWindow()->Bind(wxEVT_LEAVE_WINDOW, &TaxesGrid::OnRowLabelLeave, this);
}

TaxesGrid::~TaxesGrid()
{
    // The cells' attributes go with the table's provider; the grid must not reach the table after.
    SetTable(nullptr);
    delete m_table;
    // These are the grid's own references; those handed to the table's provider have gone with it.
    m_rateAttr->DecRef();
    m_emptyAttr->DecRef();
    delete m_menu;
}

bool TaxesGrid::ShowsAll() const
{
    return m_table->ShowsAll();
}

int TaxesGrid::RefreshGrid(bool showAll)
{
    // Closing an open editor stores its value before the table changes under it.
    ClearGrid();
    m_table->Update(showAll);
    // A new provider forgets the attributes of the old layout. Otherwise, after a location is
    // added, the former last row would keep its empty cells.
    m_table->SetAttrProvider(new wxGridCellAttrProvider);
    // Setting the table again makes the grid take over the new numbers of rows and columns.
    SetTable(m_table, false, wxGridSelectCells);
    const int rows = m_table->GetNumberRows();
    const int cols = m_table->GetNumberCols();
    for (int col = 0; col < cols; ++col) {
        // The spacer and the edit column are empty, the others hold rates. With six columns, 0 to
        // 2 are categories, 3 is the spacer, 4 is shipping and 5 is the edit column.
        wxGridCellAttr *kind = col == cols - 3 || col == cols - 1 ? m_emptyAttr : m_rateAttr;
        // SetColAttr takes over a reference, so one is added for each column; otherwise the shared
        // attribute would be freed while m_rateAttr or m_emptyAttr still points to it.
        kind->IncRef();
        SetColAttr(col, kind);
    }
    // The last row's kind wins over its columns' kinds: a row attribute would not.
    for (int col = 0; col < cols; ++col) {
        // SetAttr takes over a reference in the same way.
        m_emptyAttr->IncRef();
        SetAttr(rows - 1, col, m_emptyAttr);
    }
    // The spacer stays in the table, out of sight: the shipping column follows the categories.
    HideCol(cols - 3);
    SetColSize(cols - 1, std::max(105, EditLabelWidth(*this, _(" + Edit Category"))));
    ForceRefresh();
    return rows;
}

wxArrayString TaxesGrid::RateTexts() const
{
    wxArrayString texts;
    for (const FixedDecimal &rate : m_project->GetTaxRates())
        texts.push_back(rate.ToText());
    return texts;
}

void TaxesGrid::FillRateList(wxWindow *control) const
{
    // The cast gives null for any other kind of control, which is then left alone.
    auto *combo = wxDynamicCast(control, NumericalComboBox);
    if (combo)
        combo->choices = RateTexts();
}

void TaxesGrid::OnCellLeftClick(wxGridEvent &event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (!m_table->IsRateCell(row, col))
        return; // taken: the click neither selects nor moves the cursor
    // A click on the current cell opens its editor when the button is released.
    SetGridCursor(row, col);
    wxGridCellEditor *editor = GetCellEditor(row, col);
    // An editor used before needs its choices renewed, since the project's rates may have changed.
    // One that has no control yet gets them in OnEditorCreated.
    if (editor->IsCreated()) {
        FillRateList(editor->GetControl());
        // Room below the last row for the drop-down.
        SetMargins(5, kListLine * static_cast<int>(m_project->GetTaxRates().size()) + 5);
        AdjustScrollbars();
    }
    // GetCellEditor returned a counted reference, which has to be released.
    editor->DecRef();
    event.Skip();
}

void TaxesGrid::OnCellRightClick(wxGridEvent &event)
{
    ShowPopupMenu(event.GetPosition());
    event.Skip();
}

void TaxesGrid::OnLabelRightClick(wxGridEvent &event)
{
    // A row label reports column -1 and a column label row -1. The clicked row or column is
    // selected first, because the menu's rate goes to the selected cells.
    if (event.GetRow() >= 0)
        SelectRow(event.GetRow());
    else if (event.GetCol() >= 0)
        SelectCol(event.GetCol());
    ShowPopupMenu(event.GetPosition());
    event.Skip();
}

void TaxesGrid::OnLabelLeftClick(wxGridEvent &event)
{
    // Only the last column's label opens the categories and only the last row's label the
    // locations. These clicks are not skipped, so wxGrid does not also select the row or column;
    // other labels keep that behaviour.
    if (event.GetRow() < 0 && event.GetCol() >= 0 && event.GetCol() == GetNumberCols() - 1)
        EditCategories();
    else if (event.GetCol() < 0 && event.GetRow() >= 0 && event.GetRow() == GetNumberRows() - 1)
        EditLocations();
    else
        event.Skip();
}

// Runs either dialog, which needs the same constructor arguments and an ApplyTo. Cancel leaves
// project and grid untouched. After OK the project is changed first, then the listener hears of
// renamed categories, and the grid is rebuilt last from the new data.
template <class Dialog>
void TaxesGrid::EditAxis(const wxString &caption)
{
    Dialog dialog(this, caption, wxSize(400, 300), m_project);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.ApplyTo(m_project);
    // The test is made at compile time, because TaxLocationsDlg has no Rows and the call would not
    // compile for it.
    if constexpr (std::is_same_v<Dialog, TaxCategoriesDlg>)
        if (onCategoryRenames)
            onCategoryRenames(dialog.Rows().Renames());
    // The current display mode is passed on, so editing an axis does not switch it.
    RefreshGrid(ShowsAll());
}

void TaxesGrid::EditCategories()
{
    EditAxis<TaxCategoriesDlg>(_("Tax Categories"));
}

void TaxesGrid::EditLocations()
{
    EditAxis<TaxLocationsDlg>(_("Locations"));
}

// Prepares the drop-down when its control first comes into being: it learns whom to call on
// closing and gets its first choices. OnCellLeftClick renews the choices on later clicks.
void TaxesGrid::OnEditorCreated(wxGridEditorCreatedEvent &event)
{
    if (m_table->IsRateCell(event.GetRow(), event.GetCol())) {
        auto *combo = wxDynamicCast(event.GetControl(), NumericalComboBox);
        if (combo) {
            combo->closeCallback = &TaxesGrid::OnRateListClosed;
            // The callback is a static function, so the grid travels along as its user data.
            combo->userData = this;
            FillRateList(combo);
        }
    }
    event.Skip();
}

void TaxesGrid::OnTabbing(wxGridEvent &event)
{
    // Tab and Shift+Tab walk the rate cells in reading order, past the hidden spacer and the edit
    // row and column, where typed keys would go nowhere.
    const int step = event.ShiftDown() ? -1 : 1;
    const int cols = GetNumberCols();
    const int cells = GetNumberRows() * cols;
    // Cells are numbered row by row, so one counter crosses row ends. With six columns, Tab from
    // row 0, column 4 tries cell 5, the edit column, and then stops at cell 6, which is row 1,
    // column 0.
    for (int cell = GetGridCursorRow() * cols + GetGridCursorCol() + step; cell >= 0 && cell < cells; cell += step)
        if (m_table->IsRateCell(cell / cols, cell % cols)) {
            GoToCell(cell / cols, cell % cols);
            return;
        }
    // Past the first or the last rate the cursor stays; an open edit ends.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
}

// Receives the grid as a bare pointer, because the combo box calls back through a plain function.
void TaxesGrid::OnRateListClosed(void *grid)
{
    auto *self = static_cast<TaxesGrid *>(grid);
    // The combo that calls is the editor's control: the rebuild waits until it has returned.
    self->CallAfter([self] {
        // The editor is hidden before the rebuild, so it does not stay open over a cell whose
        // table is being reread.
        self->HideCellEditControl();
        self->RefreshGrid(self->ShowsAll());
    });
}

// Offers the project's rates at the given point and returns whether the menu was shown; without
// its picture no menu opens.
bool TaxesGrid::ShowPopupMenu(const wxPoint &point)
{
    HideCellEditControl();
    // The menu object is reused, so the items of the last call are destroyed before the current
    // rates are added.
    while (m_menu->GetMenuItemCount() > 0)
        m_menu->Destroy(m_menu->FindItemByPosition(0));
    wxImage image;
    if (!LoadImageFromArchive(GetDataArchivePath(), "StaticImages/taxes.png", wxBITMAP_TYPE_PNG, image)) {
        WL_TRACE_WRITE(TS_WARNING, "Error loading image: taxes.png");
        return false;
    }
    const wxBitmap picture(image);
    const std::vector<FixedDecimal> rates = m_project->GetTaxRates();
    for (size_t i = 0; i < rates.size(); ++i) {
        // The identifier carries the rate's position: the third item has kFirstRateId + 2, from
        // which OnRateMenu gets index 2 back.
        auto *item = new wxMenuItem(m_menu, kFirstRateId + static_cast<int>(i), rates[i].ToText());
        item->SetBitmap(picture);
        m_menu->Append(item);
    }
    PopupMenu(m_menu, point);
    return true;
}

void TaxesGrid::OnRateMenu(wxCommandEvent &event)
{
    const std::vector<FixedDecimal> rates = m_project->GetTaxRates();
    const int index = event.GetId() - kFirstRateId;
    // The rates are read anew here, so the position is checked against the present list before it
    // is used.
    if (index < 0 || static_cast<size_t>(index) >= rates.size())
        return;
    // Both loops stop before the edit row and edit column, which may lie in the selection when a
    // whole row or column is selected.
    for (int row = 0; row < GetNumberRows() - 1; ++row)
        for (int col = 0; col < GetNumberCols() - 1; ++col)
            if (IsInSelection(row, col))
                m_table->SetRate(row, col, rates[index]);
    // The rates went straight into the table, past the grid, so the cells have to be redrawn.
    ForceRefresh();
    event.Skip();
}

// Draws a label of either axis. Shadow lines at the right and bottom are common to both kinds; an
// edit label then gets a flat frame and grey text, an ordinary one white lines at the left and top
// that make it look raised.
void TaxesGrid::DrawLabel(wxDC &dc, const wxRect &rect, const wxString &text, bool editLabel, bool hover, bool row)
{
    const wxPen shadow(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW), 1, wxPENSTYLE_SOLID);
    dc.SetPen(shadow);
    dc.SetFont(GetLabelFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int right = rect.GetRight();
    const int bottom = rect.GetBottom();
    dc.DrawLine(right, rect.y, right, bottom + 1);
    dc.DrawLine(rect.x, bottom, right + 1, bottom);
    if (editLabel) {
        dc.DrawLine(rect.x, rect.y, rect.x, bottom + 1);
        // The top line is drawn only for the column label.
        if (!row)
            dc.DrawLine(rect.x, rect.y, right + 1, rect.y);
        // The text turns darker while the pointer is over the label, as a sign that it can be
        // clicked.
        dc.SetTextForeground(hover ? kEditLabelHover : kEditLabel);
        dc.DrawText(row ? _(" + Edit Location") : _(" + Edit Category"), rect.x + kEditLabelMargin,
                    rect.y + kEditLabelMargin);
        return;
    }
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(rect.x, rect.y, rect.x, bottom);
    dc.DrawLine(rect.x, rect.y, right, rect.y);
    dc.SetTextForeground(GetLabelTextColour());
    int horizontal = 0;
    int vertical = 0;
    if (row)
        GetRowLabelAlignment(&horizontal, &vertical);
    else
        GetColLabelAlignment(&horizontal, &vertical);
    // The text keeps 5 pixels from the sides and 2 from top and bottom, so it does not touch the
    // lines.
    DrawTextRectangle(dc, text, wxRect(rect.x + 5, rect.y + 2, rect.width - 10, rect.height - 4), horizontal,
                      vertical);
}

void TaxesGrid::DrawColLabel(wxDC &dc, int col)
{
    const int width = GetColWidth(col);
    // The hidden spacer has width 0 and is passed over here.
    if (width <= 0 || GetColLabelSize() <= 0)
        return;
    const wxRect rect(GetColLeft(col), 0, width, GetColLabelSize());
    // Only the last column is drawn as an edit label, so the hover flag has no effect on the
    // others.
    DrawLabel(dc, rect, GetColLabelValue(col), col == GetNumberCols() - 1, m_hoverCategory, false);
}

void TaxesGrid::DrawRowLabel(wxDC &dc, int row)
{
    const int height = GetRowHeight(row);
    if (height <= 0 || GetRowLabelSize() <= 0)
        return;
    const wxRect rect(0, GetRowTop(row), GetRowLabelSize(), height);
    DrawLabel(dc, rect, GetRowLabelValue(row), row == GetNumberRows() - 1, m_hoverLocation, true);
}

// Repaints the label window only when the pointer enters or leaves the edit label, not on every
// motion. Refresh merely requests the painting, so the flag set afterwards is the one the label is
// drawn with.
void TaxesGrid::Hover(bool &flag, bool inside, wxWindow *window)
{
    if (inside != flag)
        window->Refresh();
    flag = inside;
}

void TaxesGrid::OnColLabelMotion(wxMouseEvent &event)
{
    const int last = GetNumberCols() - 1;
    if (last >= 0) {
        int x = 0;
        // The event counts from the visible edge, while column edges count from the start of the
        // grid. Scrolled by 200 pixels, a pointer at 50 is compared as 250.
        CalcUnscrolledPosition(event.GetX(), 0, &x, nullptr);
        const bool inside = x >= GetColLeft(last) && x <= GetColRight(last);
        Hover(m_hoverCategory, inside, GetGridColLabelWindow());
    }
    event.Skip();
}

void TaxesGrid::OnRowLabelMotion(wxMouseEvent &event)
{
    const int last = GetNumberRows() - 1;
    if (last >= 0) {
        int y = 0;
        // Rows need the same conversion, here with the vertical scroll position.
        CalcUnscrolledPosition(0, event.GetY(), nullptr, &y);
        const bool inside = y >= GetRowTop(last) && y <= GetRowBottom(last);
        Hover(m_hoverLocation, inside, GetGridRowLabelWindow());
    }
    event.Skip();
}

void TaxesGrid::OnColLabelLeave(wxMouseEvent &event)
{
    // No motion event arrives once the pointer is outside the window, so the highlight has to be
    // taken back here.
    Hover(m_hoverCategory, false, GetGridColLabelWindow());
    event.Skip();
}

void TaxesGrid::OnRowLabelLeave(wxMouseEvent &event)
{
    // As for the columns, the edit label would otherwise stay dark after the pointer has gone.
    Hover(m_hoverLocation, false, GetGridRowLabelWindow());
    event.Skip();
}
