#pragma once
// The spreadsheet of the whole catalogue on the main window's grid page: one row per shown product
// over an ItemsGridTable that the grid owns, an editor suited to each column, check boxes that
// toggle on a click on the current cell, sorting by a double click on a label, copy, cut and paste
// through the clipboard, a pop-up menu that sets one value into the selected cells, and columns
// hidden or shown by the shop's field sets. Cell looks are column attributes, so that a store of
// any size costs only the rows in view.
#include <wx/bitmap.h>
#include <wx/grid.h>

#include <set>
#include <vector>

class ItemsGridTable;
class wxMenu;

class ItemsGrid : public wxGrid
{
public:
    // Pop-up menu commands; the Set Value choices count up from their list's first id.
    enum
    {
        ID_DELETE = 1300,
        ID_RENAME = 1301,
        ID_COPY = 1302,
        ID_CUT = 1303,
        ID_PASTE = 1304,
        ID_SET_VALUE = 1305,
        ID_CHECK = 1306,
        ID_UNCHECK = 1307,
        ID_TAX_FIRST = 1400,
        ID_CATEGORY_FIRST = 1500,
        ID_QUANTITY_FIRST = 1600,
        ID_UNIT_FIRST = 1700,
        ID_LAST = 1799,
    };
    // What the selected cells are, for the Set Value submenu: -2 none, -1 mixed kinds, 0 cells
    // without choices, else all of one kind.
    enum SelectionKind { kNoKind = -2, kMixed = -1, kPlain = 0, kCheck = 1, kTax = 2, kCategory = 3, kQuantity = 4,
                         kUnit = 5 };

    ItemsGrid(wxWindow *parent, const wxString &name);
    ~ItemsGrid() override;

    ItemsGridTable *GetItemsTable() const { return m_table; }

    // Reloads the rows from the catalogue, the choice lists and the column rules; the row count.
    int RefreshGrid();
    // No rows at all, whatever the catalogue holds: the grid of a store being closed.
    void EmptyGrid();
    // Column visibility: the listed columns hidden (all others shown), or only the listed ones
    // and the SKU shown. A hidden column has width 0 and cannot be dragged open. A shown column
    // fits its label and the rows in view; a grid not on screen fits its shown columns at its
    // first refresh once it shows.
    void HideColumns(const std::vector<int> &columns);
    void ShowOnlyColumns(const std::vector<int> &columns);
    // The selected cells row by row, each row from the left; the cursor cell when none is.
    wxGridCellCoordsArray &GetSelectedCells(wxGridCellCoordsArray &cells) const;
    bool GetFirstSelectedProduct(int &categoryId, int &productId) const;
    // Has the main window delete the row's product, then refreshes; false for no such row.
    bool DeleteRowProduct(int row);
    // The pop-up menu's pictures, taken at the next right click.
    bool SetSkin(const wxBitmap &copy, const wxBitmap &cut, const wxBitmap &paste, const wxBitmap &del,
                 const wxBitmap &rename);
    // Locks and greys the price columns (13 to 19) when prices are not shown; true when it changed.
    bool SetPriceColumnsEditable(bool showPrices);
    bool ArePricesEditable() const { return m_pricesEditable; }

    void CopyCells();
    void PasteCells();
    void ClearCells();

    // Fills the pop-up menu for the current selection (ShowPopupMenu opens it).
    wxMenu *BuildPopupMenu();
    void ShowPopupMenu(const wxPoint &at);
    int GetSelectionKind() const;

    const std::vector<wxString> &GetTaxChoices() const { return m_taxChoices; }
    const std::vector<wxString> &GetCategoryChoices() const { return m_categoryChoices; }

protected:
    void DrawColLabel(wxDC &dc, int col) override;

private:
    void FollowRowCount(int before);
    void SetColumnLooks(int col);
    bool UpdateTaxChoices();
    bool UpdateCategoryChoices();
    bool UpdateStockColumns();
    void ShowColumn(int col);
    void FitColumn(int col);
    void FitUnfittedColumns();
    void HideColumn(int col);
    void FitDropDowns();
    bool ShopUsesStocks() const;

    void OnKeyUp(wxKeyEvent &event);
    void OnCellLeftClick(wxGridEvent &event);
    void OnCellRightClick(wxGridEvent &event);
    void OnColSize(wxGridSizeEvent &event);
    void OnLabelLeftDClick(wxGridEvent &event);
    void OnLabelLeftClick(wxGridEvent &event);
    void OnSelectCell(wxGridEvent &event);
    void OnColLabelMotion(wxMouseEvent &event);
    void OnColLabelLeave(wxMouseEvent &event);
    void OnColLabelLeftDown(wxMouseEvent &event);
    // Whether the mouse is on the border of a hidden column, which must not be pulled open.
    bool OnHiddenColumnBorder(const wxMouseEvent &event) const;
    void OnLeftDClick(wxMouseEvent &event);
    void OnPopupMenu(wxCommandEvent &event);

    ItemsGridTable *m_table = nullptr;
    wxBitmap m_copyPicture, m_cutPicture, m_pastePicture, m_deletePicture, m_renamePicture;
    bool m_pricesEditable = true;
    bool m_usesStocks = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    bool m_hoverActive = false;
    int m_hoveredColumn = -1;
    // Set while the grid moves its cursor itself without selecting the row.
    bool m_keepSelection = false;
    std::vector<wxString> m_weightUnits;
    std::vector<wxString> m_quantityTypes;
    std::vector<wxString> m_categoryChoices;
    std::vector<wxString> m_taxChoices;
    wxMenu *m_popup = nullptr;
    // More rows than the tallest screen shows.
    static constexpr int kFittedRows = 80;
    // Shown columns not yet fitted: the grid was not on screen when they were shown.
    std::set<int> m_unfitted;
};
