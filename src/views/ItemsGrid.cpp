// The products grid's construction, refresh, column looks and visibility.
#include "views/ItemsGrid.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "core/ProjectManager.h"
#include "foundation/MessageText.h"
#include "foundation/TraceReturn.h"
#include "views/DescriptionTextRenderer.h"
#include "views/ItemsGridTable.h"
#include "views/WeightCellEditor.h"
#include "widgets/GridCellCheckRenderer.h"
#include "widgets/GridCellCustomNumeric.h"
#include "widgets/GridCellCustomText.h"
#include "widgets/GridTextRenderer.h"
#include "views/QuantityModeLabels.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>
#include <set>

namespace {
using T = ItemsGridTable;
const wxColour kGreyText(192, 192, 192);

// wxGridCellChoiceEditor takes its choices as a wxArrayString, while the grid keeps them in
// vectors.
wxArrayString ToArray(const std::vector<wxString> &texts)
{
    wxArrayString array;
    for (const wxString &text : texts)
        array.Add(text);
    return array;
}

// Reads the project's settings afresh at each call, so a change in the shop is seen at the next
// RefreshGrid.
ShopSettingsRecord Shop()
{
    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    return shop;
}
}

ItemsGrid::ItemsGrid(wxWindow *parent, const wxString &name)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, name)
{
    SetLabelTextColour(*wxBLACK);
    SetLabelFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
    SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetColLabelTextOrientation(wxHORIZONTAL);
    SetDefaultColSize(100);
    SetDefaultRowSize(GetCharHeight() + 7);
    SetColMinimalAcceptableWidth(0);
    SetRowMinimalAcceptableHeight(15);
    SetGridLineColour(wxColour(192, 192, 192));
    SetColLabelSize(20);
    SetRowLabelSize(0);

    // The grid owns its table: the toolkit deletes it after closing any open editor.
    m_table = new ItemsGridTable;
    SetTable(m_table, true, wxGridSelectCells);
    m_popup = new wxMenu;

    SetDefaultRenderer(new GridTextRenderer);
    SetDefaultEditor(new GridCellCustomTextEditor(-1));
    EnableDragGridSize(true);
    EnableDragColSize(true);
    EnableDragRowSize(true);
    EnableDragColMove(true);
    EnableGridLines(true);
    SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetCellHighlightColour(wxColour(50, 50, 200));
    SetSelectionBackground(wxColour(220, 220, 220));
    SetSelectionForeground(wxColour(50, 50, 200));
    SetCellHighlightPenWidth(2);
    SetCellHighlightROPenWidth(2);
    SetMargins(5, 5);

    // The choice lists must be filled before the loop, because SetColumnLooks copies them into the
    // editors it makes. The tax and category lists are still empty here and follow in RefreshGrid.
    m_weightUnits = {"kg", "lbs", "oz", "g", "tons", "l", "cl", "ml"};
    m_quantityTypes = QuantityModeLabels();
    for (int col = 0; col < T::kColumns; ++col)
        SetColumnLooks(col);

    Bind(wxEVT_KEY_UP, &ItemsGrid::OnKeyUp, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ItemsGrid::OnCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &ItemsGrid::OnCellRightClick, this);
    Bind(wxEVT_GRID_COL_SIZE, &ItemsGrid::OnColSize, this);
    Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, &ItemsGrid::OnLabelLeftDClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &ItemsGrid::OnLabelLeftClick, this);
    Bind(wxEVT_GRID_SELECT_CELL, &ItemsGrid::OnSelectCell, this);
    Bind(wxEVT_MENU, &ItemsGrid::OnPopupMenu, this, ID_DELETE, ID_LAST);
    // The column labels are a child window of their own, and mouse events don't travel up to the
    // parent, so these handlers are bound to that window directly.
    GetGridColLabelWindow()->Bind(wxEVT_MOTION, &ItemsGrid::OnColLabelMotion, this);
    GetGridColLabelWindow()->Bind(wxEVT_LEFT_DOWN, &ItemsGrid::OnColLabelLeftDown, this);
    GetGridColLabelWindow()->Bind(wxEVT_LEAVE_WINDOW, &ItemsGrid::OnColLabelLeave, this);
    GetGridColLabelWindow()->Bind(wxEVT_LEFT_DCLICK, &ItemsGrid::OnLeftDClick, this);
}

ItemsGrid::~ItemsGrid()
{
    // An open editor is closed while the grid and its table are still whole. The popup menu was
    // never attached to a window, so it is deleted by hand.
    ClearSelection();
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    delete m_popup;
}

bool ItemsGrid::ShopUsesStocks() const
{
    return Shop().usestocks;
}

// Builds the column's attribute from nothing, from the current choices, stock use and price
// setting. A change in one of these therefore takes effect only when this runs again for the
// columns concerned, which is what the Update methods and SetPriceColumnsEditable do. The
// attribute owns the renderer and editor given to it.
void ItemsGrid::SetColumnLooks(int col)
{
    auto *attr = new wxGridCellAttr;
    auto numeric = [&](wxGridCellRenderer *renderer, wxGridCellEditor *editor) {
        attr->SetRenderer(renderer);
        attr->SetEditor(editor);
        attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        attr->SetBackgroundColour(*wxWHITE);
    };
    auto text = [&](int maxLength) {
        attr->SetRenderer(new GridCellCustomTextRenderer);
        attr->SetEditor(new GridCellCustomTextEditor(maxLength));
        attr->SetBackgroundColour(*wxWHITE);
    };
    auto choice = [&](const std::vector<wxString> &choices) {
        attr->SetRenderer(new GridTextRenderer);
        attr->SetEditor(new wxGridCellChoiceEditor(ToArray(choices), false));
    };
    // For columns that are shown but not edited: grey text and read-only. An editor is set all the
    // same, so the column doesn't fall back on the default one.
    auto locked = [&](wxGridCellEditor *editor, int horizontal) {
        attr->SetRenderer(new GridTextRenderer);
        attr->SetEditor(editor);
        attr->SetAlignment(horizontal, wxALIGN_CENTRE);
        attr->SetBackgroundColour(*wxWHITE);
        attr->SetReadOnly(true);
        attr->SetTextColour(kGreyText);
    };
    switch (col) {
    case T::kSku: text(FieldChars::kSku); break;
    case T::kTitle: text(FieldChars::kTitle); break;
    case T::kShortDescription: text(FieldChars::kShortDescription); break;
    case T::kMetaKeywords:
    case T::kMetaDescription: text(FieldChars::kMeta); break;
    case T::kCategory: choice(m_categoryChoices); break;
    case T::kWeightUnits: choice(m_weightUnits); break;
    case T::kTax: choice(m_taxChoices); break;
    case T::kTypeQuantity: choice(m_quantityTypes); break;
    case T::kParentCategory: locked(new wxGridCellTextEditor, wxALIGN_LEFT); break;
    case T::kLongDescription:
        locked(new wxGridCellTextEditor, wxALIGN_LEFT);
        // Replaces the renderer that locked() has just set; the attribute releases the earlier
        // one.
        attr->SetRenderer(new DescriptionTextRenderer);
        break;
    case T::kInventoryRemaining: locked(new wxGridCellTextEditor, wxALIGN_RIGHT); break;
    case T::kWeight: numeric(new GridCellCustomNumericRenderer, new WeightCellEditor); break;
    case T::kRetailPrice:
    case T::kDiscount:
    case T::kShipping:
    case T::kHandling:
        numeric(new GridCellCustomNumericRenderer, new GridCellCustomNumericEditor(FixedDecimal(0, 2), 9999999));
        break;
    case T::kDefaultQuantity:
    case T::kMinQuantity:
    case T::kMaxQuantity:
        numeric(new GridTextRenderer, new GridCellCustomNumericEditor(FixedDecimal(0, 0), 9999999));
        break;
    case T::kSetInventory:
        numeric(new GridTextRenderer, new GridCellCustomNumericEditor(FixedDecimal(0, 0), 9999999));
        // The inventory can be typed in only while the shop uses stocks; otherwise the column
        // turns grey and read-only, and UpdateStockColumns switches it over.
        attr->SetReadOnly(!m_usesStocks);
        attr->SetTextColour(m_usesStocks ? *wxBLACK : kGreyText);
        break;
    default:
        if (T::IsBoolColumn(col)) {
            // Read-only: a click on the current cell toggles it (OnCellLeftClick), never the editor.
            attr->SetRenderer(new GridCellCheckRenderer);
            attr->SetEditor(new wxGridCellBoolEditor);
            attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
            attr->SetBackgroundColour(*wxWHITE);
            attr->SetReadOnly(true);
            if (col == T::kShowInventory)
                attr->SetTextColour(m_usesStocks ? *wxBLACK : kGreyText);
        } else {
            text(-1); // options and images
        }
    }
    // Comes after the switch so that it overrides what the column's own case has set: without
    // shown prices a price column is locked whatever its type.
    if (T::IsPriceColumn(col) && !m_pricesEditable) {
        attr->SetReadOnly(true);
        attr->SetTextColour(kGreyText);
    }
    // The grid takes over the attribute and releases the one the column had before, so it must not
    // be used or deleted afterwards.
    SetColAttr(col, attr);
}

int ItemsGrid::RefreshGrid()
{
    WL_TRACE_ENTRY();
    // An open editor is closed before the rows are reloaded; closed later, it would save its value
    // into whatever product then stands in that row.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    // The count is taken before loading. The grid keeps its own row count and goes on using the
    // old one until FollowRowCount tells it of the difference.
    const int before = GetNumberRows();
    m_table->LoadRows();
    const int after = m_table->GetNumberRows();
    BeginBatch();
    FollowRowCount(before);
    // Fitting measures cell texts, so it waits until the grid knows the new rows. The updates
    // after it rebuild the looks of a column only if its choices or settings have changed.
    FitUnfittedColumns();
    UpdateTaxChoices();
    UpdateCategoryChoices();
    UpdateStockColumns();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->StepGauge(_("Updating Grid."));
    // Runs at each refresh, but rebuilds the price columns only when the setting differs from the
    // last one.
    SetPriceColumnsEditable(Shop().showprice);
    EndBatch();
    ForceRefresh();
    WL_TRACE_RETURN(after, "");
    return after;
}

void ItemsGrid::EmptyGrid()
{
    // The same order as in RefreshGrid: close the editor, note the count, change the table, then
    // tell the grid.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    const int before = GetNumberRows();
    m_table->ClearRows();
    FollowRowCount(before);
    ForceRefresh();
}

// The grid told of the table's new row count, rows leaving or arriving at the end.
void ItemsGrid::FollowRowCount(int before)
{
    // From 10 rows to 7 the message says that 3 rows left at position 7; from 7 to 10 it says that
    // 3 were appended. With equal counts nothing is sent, though the contents may differ, so the
    // callers force a repaint themselves.
    const int after = m_table->GetNumberRows();
    if (after < before) {
        wxGridTableMessage gone(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, after, before - after);
        ProcessTableMessage(gone);
    } else if (after > before) {
        wxGridTableMessage added(m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, after - before);
        ProcessTableMessage(added);
    }
}

// Returns whether the list changed. Unnamed tax categories are left out, and the comparison counts
// order too, so the same names in another order also rebuild the editor.
bool ItemsGrid::UpdateTaxChoices()
{
    std::vector<wxString> choices;
    for (const wxString &name : ProjectManager::GetInstance()->GetTaxCategories())
        if (!name.empty())
            choices.push_back(name);
    if (choices == m_taxChoices)
        return false;
    m_taxChoices = choices;
    SetColumnLooks(T::kTax);
    return true;
}

bool ItemsGrid::UpdateCategoryChoices()
{
    if (m_table->GetCategoryChoices() == m_categoryChoices)
        return false;
    m_categoryChoices = m_table->GetCategoryChoices();
    SetColumnLooks(T::kCategory);
    return true;
}

bool ItemsGrid::UpdateStockColumns()
{
    const bool uses = ShopUsesStocks();
    if (uses == m_usesStocks)
        return false;
    // The flag is stored before the two columns are rebuilt, since SetColumnLooks reads it.
    m_usesStocks = uses;
    SetColumnLooks(T::kSetInventory);
    SetColumnLooks(T::kShowInventory);
    return true;
}

bool ItemsGrid::SetPriceColumnsEditable(bool showPrices)
{
    if (showPrices == m_pricesEditable)
        return false;
    m_pricesEditable = showPrices;
    // Goes through the whole range from retail price to default shipping; SetColumnLooks decides
    // for each column whether it counts as a price and is locked.
    for (int col = T::kRetailPrice; col <= T::kDefaultShipping; ++col)
        SetColumnLooks(col);
    ForceRefresh();
    return true;
}

void ItemsGrid::ShowColumn(int col)
{
    ShowCol(col);
    if (col == T::kLongDescription) {
        // The long description gets a fixed width and is never fitted here, so a long text can't
        // stretch the column.
        SetColSize(col, 100);
        return;
    }
    // A grid behind another page is fitted when it shows: what it shows is not known before.
    if (!IsShownOnScreen()) {
        // Remembered for FitUnfittedColumns, which RefreshGrid calls. Being a set, it holds a
        // column once however often it is shown.
        m_unfitted.insert(col);
        return;
    }
    FitColumn(col);
}

void ItemsGrid::FitUnfittedColumns()
{
    if (m_unfitted.empty() || !IsShownOnScreen())
        return;
    std::set<int> unfitted;
    // FitColumn erases from m_unfitted, which would invalidate the iteration, so the loop runs
    // over a set swapped out beforehand.
    unfitted.swap(m_unfitted);
    BeginBatch();
    for (int col : unfitted)
        if (IsColShown(col))
            FitColumn(col);
    EndBatch();
}

// The toolkit's fit measures every row's text, seconds for a large store at each opening: the
// label and a screenful of rows from the top of the view are measured instead, and the width
// becomes the column's minimum. A double click on the label's border fits it to every row.
void ItemsGrid::FitColumn(int col)
{
    m_unfitted.erase(col);
    // The open editor's value goes into the table first, so that the new text is what gets
    // measured.
    HideCellEditControl();
    SaveEditControlValue();
    wxClientDC dc(GetGridWindow());
    int x = 0, y = 0;
    CalcUnscrolledPosition(0, 0, &x, &y);
    // YToRow gives -1 when no row lies at that height, which counts as row 0. In an empty grid the
    // end is 0 as well, so the loop is skipped and the label alone sets the width.
    const int top = std::max(0, YToRow(y));
    const int end = std::min(GetNumberRows(), top + kFittedRows);
    int widest = 0;
    for (int row = top; row < end; ++row) {
        if (!IsRowShown(row))
            continue;
        // Asks each cell's own renderer, so check boxes, numbers and descriptions are measured as
        // they are drawn. The smart pointers release the references that the grid hands out.
        const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
        const wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, row, col);
        if (renderer)
            widest = std::max(widest, renderer->GetBestWidth(*this, *attr, dc, row, col, GetRowHeight(row)));
    }
    dc.SetFont(GetLabelFont());
    wxCoord labelWidth = 0, labelHeight = 0;
    dc.GetMultiLineTextExtent(GetColLabelValue(col), &labelWidth, &labelHeight);
    widest = std::max(widest, int(labelWidth));
    // The toolkit's margin around a fitted column's text; an empty column keeps the default width.
    const int width = widest > 0 ? widest + 10 : GetDefaultColSize();
    SetColSize(col, width);
    SetColMinimalWidth(col, width);
}

void ItemsGrid::HideColumn(int col)
{
    // A column hidden while it waits to be fitted must leave the waiting list, or it would stay
    // there until it is shown again.
    m_unfitted.erase(col);
    SetColMinimalWidth(col, 0);
    SetColSize(col, 0);
}

// The list is the full set of hidden columns, not an addition: all columns are shown first, then
// the listed ones are hidden. Numbers out of range are ignored.
void ItemsGrid::HideColumns(const std::vector<int> &columns)
{
    BeginBatch();
    for (int col = 0; col < T::kColumns; ++col)
        ShowColumn(col);
    for (int col : columns)
        if (col >= 0 && col < T::kColumns)
            HideColumn(col);
    EndBatch();
    ForceRefresh();
}

void ItemsGrid::ShowOnlyColumns(const std::vector<int> &columns)
{
    BeginBatch();
    // Starts at 1, so column 0 is not hidden here and keeps its state unless it is listed.
    for (int col = 1; col < T::kColumns; ++col)
        HideColumn(col);
    for (int col : columns)
        if (col >= 0 && col < T::kColumns)
            ShowColumn(col);
    EndBatch();
    ForceRefresh();
}

wxGridCellCoordsArray &ItemsGrid::GetSelectedCells(wxGridCellCoordsArray &cells) const
{
    cells.Clear();
    // Selected blocks can overlap; the set drops duplicates and sorts by row, then column. Blocks
    // over rows 1 to 2 and 2 to 3 of one column give three cells, not four.
    std::set<std::pair<int, int>> found;
    for (const wxGridBlockCoords &block : GetSelectedBlocks())
        for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row)
            for (int col = block.GetLeftCol(); col <= block.GetRightCol(); ++col)
                found.insert({row, col});
    for (const auto &cell : found)
        cells.Add(wxGridCellCoords(cell.first, cell.second));
    // With nothing selected the cell under the cursor stands in, so the result is empty only if
    // there is no cursor either.
    if (cells.empty() && GetGridCursorRow() >= 0 && GetGridCursorCol() >= 0)
        cells.Add(wxGridCellCoords(GetGridCursorRow(), GetGridCursorCol()));
    return cells;
}

bool ItemsGrid::GetFirstSelectedProduct(int &categoryId, int &productId) const
{
    wxGridCellCoordsArray cells;
    GetSelectedCells(cells);
    // The cells come sorted, so the first one lies in the topmost selected row, whatever the order
    // of selection. The ids are meaningful only when the result is true.
    return !cells.empty() && m_table->GetRowIds(cells[0].GetRow(), categoryId, productId);
}

bool ItemsGrid::DeleteRowProduct(int row)
{
    // The row number holds only until the refresh; the product is identified by its ids, read
    // before anything is erased.
    int categoryId = -1, productId = -1;
    if (!m_table->GetRowIds(row, categoryId, productId))
        return false;
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->EraseProductFromGrid(categoryId, productId);
    RefreshGrid();
    return true;
}

bool ItemsGrid::SetSkin(const wxBitmap &copy, const wxBitmap &cut, const wxBitmap &paste, const wxBitmap &del,
                        const wxBitmap &rename)
{
    // Destroy both removes and deletes an item, and the next one moves up to position 0, so the
    // loop runs until the menu is empty. The menu itself stays for the grid's lifetime.
    while (m_popup->GetMenuItemCount() > 0)
        m_popup->Destroy(m_popup->FindItemByPosition(0));
    m_copyPicture = copy;
    m_cutPicture = cut;
    m_pastePicture = paste;
    m_deletePicture = del;
    m_renamePicture = rename;
    return true;
}
