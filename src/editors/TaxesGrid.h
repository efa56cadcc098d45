#pragma once
// The tax matrix of the shop settings' Taxes page: rates by location and tax category over a
// TaxesTable, edited in place with the rate combo or all selected cells at once from a pop-up menu
// of rates; the " + Edit Category" column label and the " + Edit Location" row label open the
// dialogs that edit the two axes.
#include <wx/grid.h>

#include <functional>
#include <utility>
#include <vector>

class ProjectManager;
class TaxesTable;

class TaxesGrid : public wxGrid
{
public:
    // Menu item of the i-th rate of the project's list.
    static constexpr int kFirstRateId = 1100;

    TaxesGrid(wxWindow *parent, const wxString &name, ProjectManager *project);
    ~TaxesGrid() override;

    // Rebuilds rows, columns and cell kinds from the project; returns the row count.
    int RefreshGrid(bool showAll);
    // The table's show-all flag, to hand back to RefreshGrid.
    bool ShowsAll() const;
    TaxesTable *Table() const { return m_table; }

    // Fills the menu with the project's rates and opens it at the point (grid coordinates).
    bool ShowPopupMenu(const wxPoint &point);
    // The rate combo's closing callback; the user data is the grid.
    static void OnRateListClosed(void *grid);

    // The label dialogs; each applies its result and rebuilds the grid after OK.
    void EditCategories();
    void EditLocations();
    // Told, after the categories dialog's OK, each category it was filled with against its name
    // now (empty when removed), so that the products can follow their categories.
    std::function<void(const std::vector<std::pair<wxString, wxString>> &)> onCategoryRenames;

protected:
    void DrawRowLabel(wxDC &dc, int row) override;
    void DrawColLabel(wxDC &dc, int col) override;

private:
    void OnCellLeftClick(wxGridEvent &event);
    void OnCellRightClick(wxGridEvent &event);
    void OnLabelRightClick(wxGridEvent &event);
    void OnLabelLeftClick(wxGridEvent &event);
    void OnEditorCreated(wxGridEditorCreatedEvent &event);
    void OnTabbing(wxGridEvent &event);
    void OnRateMenu(wxCommandEvent &event);
    void OnColLabelMotion(wxMouseEvent &event);
    void OnRowLabelMotion(wxMouseEvent &event);
    void OnColLabelLeave(wxMouseEvent &event);
    void OnRowLabelLeave(wxMouseEvent &event);

    // Opens the dialog of an axis, applies it after OK and rebuilds.
    template <class Dialog>
    void EditAxis(const wxString &caption);
    wxArrayString RateTexts() const;
    void FillRateList(wxWindow *control) const;
    // Draws a label like the toolkit's, or the grey " + Edit ..." text of the last row or column.
    void DrawLabel(wxDC &dc, const wxRect &rect, const wxString &text, bool editLabel, bool hover, bool row);
    // Sets a hover flag from whether the point is inside the area, redrawing the window on change.
    void Hover(bool &flag, bool inside, wxWindow *window);

    ProjectManager *m_project;
    TaxesTable *m_table;
    wxMenu *m_menu;
    // Cell kinds, shared by every row and column that has them.
    wxGridCellAttr *m_rateAttr;
    wxGridCellAttr *m_emptyAttr;
    bool m_hoverLocation = false;
    bool m_hoverCategory = false;
};
