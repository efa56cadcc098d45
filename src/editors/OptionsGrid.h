#pragma once
// The two-column grid of the properties panel in which the user edits one option list of the
// selected product: value names and their extra prices, an empty last row that adds a value, a
// pop-up menu (Copy, Cut, Paste, Rename, Delete, Move Up, Move Down) and keys that run on into
// the panel's controls before and after the grid.
#include "foundation/OptionValue.h"

#include <wx/grid.h>

#include <vector>

class OptionsTable;
class wxMenu;

class OptionsGrid : public wxGrid
{
public:
    enum
    {
        ID_GRID = 10200,
        ID_DELETE = 1200,
        ID_RENAME = 1201,
        ID_MOVE_UP = 1202,
        ID_MOVE_DOWN = 1203,
        ID_COPY = 1204,
        ID_CUT = 1205,
        ID_PASTE = 1206,
    };

    OptionsGrid(wxWindow *parent, const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxSize(220, 135),
                const wxString &name = "OptionsGrid");
    ~OptionsGrid() override;

    // Rebuilds the pop-up menu with the skin's pictures. Always true.
    bool SetSkin(const wxBitmap &copy, const wxBitmap &cut, const wxBitmap &paste, const wxBitmap &remove,
                 const wxBitmap &rename, const wxBitmap &moveUp, const wxBitmap &moveDown);
    // Shows a product's list (an empty name shows nothing); answers the row count.
    int RefreshGrid(int categoryId, int productId, const wxString &name, const std::vector<OptionValue> &values);
    // The price column editable (white) or read-only (grey); false when it already is.
    bool EnableEditing(bool editable);
    bool ClearCellSelection();
    bool MoveUp();
    bool MoveDown();
    std::vector<int> GetSelectedRows() const;
    // The controls that Shift+Tab on the first cell and Tab on the last name reach.
    void SetNeighbours(wxWindow *before, wxWindow *after);
    OptionsTable *GetOptionsTable() const { return m_table; }

    void Copy();
    void Paste();
    void Cut();
    void Delete();
    // What Enter does once the cell (row, col) is stored: from a name on to its price, from a
    // price on to the next row's name. Answers whether that cell is to be edited (the shop shows
    // prices).
    bool GoOnAfterEnter(int row, int col);

private:
    static bool ShowsPrices();
    void SelectRows(const std::vector<int> &rows);
    void OnCellRightClick(wxGridEvent &event);
    // Return and Tab, from the cells and from an open editor alike: the edit is stored, the cursor
    // moves on and the next editor opens at once, so that the keys typed next reach it however
    // soon they come.
    void OnKeyDown(wxKeyEvent &event);
    void OnKeyUp(wxKeyEvent &event);
    void OnTab(bool back);
    void EditCursorCell();

    OptionsTable *m_table;
    wxMenu *m_popup = nullptr;
    wxGridCellAttr *m_nameAttr;
    wxGridCellAttr *m_priceAttr;
    wxWindow *m_before = nullptr;
    wxWindow *m_after = nullptr;
    int m_editing = -1; // -1 before the first EnableEditing, else 0 or 1
};
