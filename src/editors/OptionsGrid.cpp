/*
 * Turns keys, menu choices and clicks into calls on an OptionsTable, which holds the values, and
 * redraws after a change. Row actions start from GetSelectedRows, hand those rows to the table and
 * may then clear or restore the selection. Enter and Tab store the open cell first and work out
 * the next one afterwards, because storing can add a row. RefreshGrid loads another list and
 * decides through ShowsPrices whether prices can be edited. The grid owns the table, the pop-up
 * menu and one reference to each column attribute, and gives them up in its destructor.
 */
#include "editors/OptionsGrid.h"

#include "catalogue/CategoriesManager.h"
#include "core/ProjectManager.h"
#include "widgets/ClipboardText.h"
#include "editors/EditorWarning.h"
#include "editors/OptionsTable.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/GridCellCustomNumeric.h"
#include "widgets/GridCellCustomText.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/dc.h>
#include <wx/menu.h>

#include <algorithm>

namespace {
const wxColour kReadOnly(220, 220, 220);

// The name cell of a list without values shows what to type, in grey; nothing is stored.
class OptionNameRenderer : public GridCellCustomTextRenderer
{
public:
    explicit OptionNameRenderer(OptionsTable *table) : m_table(table) {}
    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override
    {
        // The normal drawing comes first, since it paints the background that would otherwise
        // cover the hint.
        GridCellCustomTextRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        if (row != 0 || !m_table->ShowsHint())
            return;
        dc.SetFont(attr.GetFont());
        dc.SetTextForeground(CCustomTextCtrlThreeClick::HintColour());
        grid.DrawTextRectangle(dc, _("Enter field options..."), rect.Deflate(2, 0), wxALIGN_LEFT, wxALIGN_CENTRE);
    }
    wxGridCellRenderer *Clone() const override { return new OptionNameRenderer(m_table); }

private:
    OptionsTable *m_table;
};

void AddItem(wxMenu *menu, int id, const wxString &label, const wxBitmap &picture)
{
    auto *item = new wxMenuItem(menu, id, label);
    // The picture goes in before Append, as wxWidgets wants for menu items; an invalid bitmap
    // leaves a plain text item.
    if (picture.IsOk())
        item->SetBitmap(picture);
    menu->Append(item);
}
}

OptionsGrid::OptionsGrid(wxWindow *parent, const wxPoint &pos, const wxSize &size, const wxString &name)
    : wxGrid(parent, ID_GRID, pos, size, wxVSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS, name),
      m_table(new OptionsTable([this](const wxString &message) {
          ShowEditorWarning(wxGetTopLevelParent(this), _("Warning"), message);
      }))
{
    SetLabelTextColour(*wxBLACK);
    SetLabelFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
    SetDefaultColSize(75);
    SetColMinimalAcceptableWidth(10);
    SetDefaultRowSize(GetCharHeight() + 7);
    SetRowMinimalAcceptableHeight(15);
    SetGridLineColour(wxColour(192, 192, 192));
    SetColLabelSize(0);
    SetRowLabelSize(0);
    // False keeps ownership of the table with this class, so the destructor must delete it. Rows
    // are selected whole, which lets GetSelectedRows look at column 0 alone.
    SetTable(m_table, false, wxGridSelectRows);
    EnableDragCell(false);
    EnableDragColSize(false);
    EnableDragRowSize(false);
    EnableGridLines(true);
    SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetColSize(0, 135);
    SetColSize(1, 65);
    SetCellHighlightColour(wxColour(50, 50, 200));
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);

    // One attribute per column, shared by every row, appended ones included.
    m_nameAttr = new wxGridCellAttr;
    m_nameAttr->SetAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_nameAttr->SetRenderer(new OptionNameRenderer(m_table));
    m_nameAttr->SetEditor(new GridCellCustomTextEditor(25));
    m_nameAttr->SetBackgroundColour(*wxWHITE);
    m_priceAttr = new wxGridCellAttr;
    m_priceAttr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_priceAttr->SetRenderer(new GridCellCustomNumericRenderer);
    m_priceAttr->SetEditor(new GridCellCustomNumericEditor(FixedDecimal(0, 2), 9999999));
    m_priceAttr->SetBackgroundColour(*wxWHITE);
    // SetColAttr takes over one reference. The extra IncRef keeps another for the member pointer,
    // which stays usable until the destructor releases it.
    m_nameAttr->IncRef();
    SetColAttr(0, m_nameAttr);
    m_priceAttr->IncRef();
    SetColAttr(1, m_priceAttr);

    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &OptionsGrid::OnCellRightClick, this);
    GetGridWindow()->Bind(wxEVT_KEY_UP, &OptionsGrid::OnKeyUp, this);
    // Return and Tab reach the grid itself, from its cells and from an open editor alike.
    Bind(wxEVT_KEY_DOWN, &OptionsGrid::OnKeyDown, this);
    // The menu commands are bound here by id, so SetSkin can replace the menu without binding
    // anything again.
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { Copy(); }, ID_COPY);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { Paste(); }, ID_PASTE);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { Cut(); }, ID_CUT);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { Delete(); }, ID_DELETE);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { EnableCellEditControl(); }, ID_RENAME);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { MoveUp(); }, ID_MOVE_UP);
    Bind(wxEVT_MENU, [this](wxCommandEvent &) { MoveDown(); }, ID_MOVE_DOWN);
}

OptionsGrid::~OptionsGrid()
{
    delete m_popup;
    m_nameAttr->DecRef();
    m_priceAttr->DecRef();
    // The table is detached before it is deleted, so that the base class destructor, which runs
    // afterwards, holds no pointer to freed memory.
    SetTable(nullptr);
    delete m_table;
}

bool OptionsGrid::SetSkin(const wxBitmap &copy, const wxBitmap &cut, const wxBitmap &paste, const wxBitmap &remove,
                          const wxBitmap &rename, const wxBitmap &moveUp, const wxBitmap &moveDown)
{
    delete m_popup;
    m_popup = new wxMenu;
    AddItem(m_popup, ID_COPY, _("Copy"), copy);
    AddItem(m_popup, ID_CUT, _("Cut"), cut);
    AddItem(m_popup, ID_PASTE, _("Paste"), paste);
    m_popup->AppendSeparator();
    AddItem(m_popup, ID_RENAME, _("Rename"), rename);
    AddItem(m_popup, ID_DELETE, _("Delete"), remove);
    m_popup->AppendSeparator();
    AddItem(m_popup, ID_MOVE_UP, _("Move Up"), moveUp);
    AddItem(m_popup, ID_MOVE_DOWN, _("Move Down"), moveDown);
    return true;
}

bool OptionsGrid::ShowsPrices()
{
    ShopSettingsRecord shop;
    // A non-zero result from GetProject counts as prices shown, without a look at the record.
    return ProjectManager::GetInstance()->GetProject(shop) != 0 || shop.showprice;
}

int OptionsGrid::RefreshGrid(int categoryId, int productId, const wxString &name,
                             const std::vector<OptionValue> &values)
{
    if (IsCellEditControlShown())
        HideCellEditControl();
    ClearSelection();
    m_table->SetList(categoryId, productId, name, values);
    SetColSize(0, 135);
    SetColSize(1, 65);
    // Governs the price column only; names stay editable in a shop that hides prices.
    EnableEditing(ShowsPrices());
    if (GetNumberRows() > 0)
        SetGridCursor(0, 0);
    ForceRefresh();
    return GetNumberRows();
}

bool OptionsGrid::EnableEditing(bool editable)
{
    // The starting value -1 equals neither 0 nor 1, so the first call always applies its state.
    // Later calls with the same value return before the redraw.
    if (m_editing == int(editable))
        return false;
    m_editing = int(editable);
    m_priceAttr->SetReadOnly(!editable);
    m_priceAttr->SetBackgroundColour(editable ? *wxWHITE : kReadOnly);
    ForceRefresh();
    return true;
}

bool OptionsGrid::ClearCellSelection()
{
    ClearSelection();
    return true;
}

std::vector<int> OptionsGrid::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < GetNumberRows(); ++row)
        if (IsInSelection(row, 0))
            rows.push_back(row);
    return rows;
}

void OptionsGrid::SelectRows(const std::vector<int> &rows)
{
    ClearSelection();
    // Rows outside the grid are skipped; true adds each row to the selection instead of replacing
    // it.
    for (int row : rows)
        if (row >= 0 && row < GetNumberRows())
            SelectRow(row, true);
}

bool OptionsGrid::MoveUp()
{
    // The table answers the rows to select after the move, and these replace the old selection.
    SelectRows(m_table->MoveUp(GetSelectedRows()));
    ForceRefresh();
    return true;
}

bool OptionsGrid::MoveDown()
{
    SelectRows(m_table->MoveDown(GetSelectedRows()));
    ForceRefresh();
    return true;
}

void OptionsGrid::SetNeighbours(wxWindow *before, wxWindow *after)
{
    m_before = before;
    m_after = after;
}

void OptionsGrid::Copy()
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return;
    const wxString text = m_table->BuildClipboardText(rows);
    PutClipboardText(text);
}

void OptionsGrid::Paste()
{
    const std::vector<int> rows = GetSelectedRows();
    wxString text;
    if (rows.empty() || !GetClipboardText(text))
        return;
    m_table->PasteText(rows, text);
    ForceRefresh();
}

void OptionsGrid::Cut()
{
    Copy();
    m_table->DeleteValues(GetSelectedRows());
    ClearSelection();
    ForceRefresh();
}

void OptionsGrid::Delete()
{
    // Only a shared option raises the question; otherwise the values go at once. Any answer but
    // Yes leaves the values and the selection as they were.
    bool shared = false;
    CCategoriesManager::GetInstance()->IsSharedOption(m_table->GetCategoryId(), m_table->GetLabel(), shared);
    if (shared) {
        WarningDialog box(wxGetTopLevelParent(this), wxID_ANY, _("Warning"));
        box.SetYesNo(true);
        box.ShowCancelButton(false);
        wxBitmap picture;
        if (MainWindowLink::GetSkinBitmap("alert_32.png", picture))
            box.SetBitmap(picture);
        box.SetMessage(_("Are you sure you want to delete these options from all the products in this category?\n\n"
                         "If you want to remove them from the selected product only, click No, uncheck the \"Enable "
                         "\noptional field shared state\" checkbox, and then delete the options."));
        box.CentreOnParent();
        if (box.ShowModal() != wxYES)
            return;
    }
    m_table->DeleteValues(GetSelectedRows());
    ClearSelection();
    ForceRefresh();
}

void OptionsGrid::OnCellRightClick(wxGridEvent &event)
{
    if (!m_popup)
        return;
    // A right click keeps an existing selection, even when it lands on another row. Only with
    // nothing selected does the clicked row become the selection, and the cursor moves there
    // because Rename edits the cursor cell.
    if (GetSelectedRows().empty()) {
        SetGridCursor(event.GetRow(), event.GetCol());
        SelectRow(event.GetRow());
    }
    PopupMenu(m_popup, event.GetPosition());
}

void OptionsGrid::OnKeyDown(wxKeyEvent &event)
{
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // Other keys and combinations with Ctrl or Alt pass on to the normal handling, as does
    // everything while the grid has no cursor, whose row is then -1.
    if ((!enter && key != WXK_TAB) || event.ControlDown() || event.AltDown() || GetGridCursorRow() < 0) {
        event.Skip();
        return;
    }
    if (key == WXK_TAB) {
        OnTab(event.ShiftDown());
        return;
    }
    const int row = GetGridCursorRow();
    const int col = GetGridCursorCol();
    // Stores the cell: a name typed into the empty last row adds its value, and an empty row below.
    DisableCellEditControl();
    if (GoOnAfterEnter(row, col))
        EditCursorCell();
}

void OptionsGrid::OnTab(bool back)
{
    const int row = GetGridCursorRow();
    const int col = GetGridCursorCol();
    DisableCellEditControl();
    // Counted after the store, which may have added a row below a new name.
    const int last = GetNumberRows() - 1;
    // Going back moves the cursor without opening an editor: from (1, 1) to (1, 0), then to (0,
    // 1), and from (0, 0) to the control before the grid.
    if (back) {
        if (row == 0 && col == 0) {
            if (m_before)
                m_before->SetFocus();
        } else if (col == 1) {
            SetGridCursor(row, 0);
        } else {
            SetGridCursor(std::max(row - 1, 0), 1);
        }
        return;
    }
    // Take three rows, the empty one being row 2. A name typed there makes last 3, and Tab goes on
    // to its price at (2, 1). With nothing typed last stays 2 and the focus moves on.
    if (row >= last) {
        // Tab from the empty last row: the grid is done.
        SetGridCursor(last, 0);
        if (m_after)
            m_after->SetFocus();
        return;
    }
    if (col == 0)
        SetGridCursor(row, 1);
    else
        SetGridCursor(row + 1, 0);
    EditCursorCell();
}

void OptionsGrid::EditCursorCell()
{
    // False on a grey, read-only price: the cursor rests there and no editor opens.
    if (!CanEnableCellControl())
        return;
    MakeCellVisible(GetGridCursorRow(), GetGridCursorCol());
    EnableCellEditControl();
}

void OptionsGrid::OnKeyUp(wxKeyEvent &event)
{
    const int key = event.GetKeyCode();
    if (event.ControlDown() && key == 'C')
        Copy();
    else if (event.ControlDown() && key == 'V')
        Paste();
    else
        event.Skip();
}

bool OptionsGrid::GoOnAfterEnter(int row, int col)
{
    const int rows = GetNumberRows();
    if (rows == 0)
        return false;
    if (col == 0) {
        col = 1;
    } else {
        col = 0;
        ++row;
    }
    // After the last row's price the next row would lie outside: with three rows, (2, 1) leads to
    // (3, 0), which the clamp turns into (2, 0).
    SetGridCursor(std::clamp(row, 0, rows - 1), col);
    // Asked after the cursor has moved, since CanEnableCellControl looks at the current cell. In a
    // shop without prices Enter still moves on but opens no editor, not even for a name.
    return ShowsPrices() && CanEnableCellControl();
}
