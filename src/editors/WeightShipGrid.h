#pragma once
// The grid of a weight-based shipping method on the Shipping page of the shop settings: one price
// per tax location (rows) and weight range (columns), every edit written straight into the live
// project. The labels " + Edit Range" and " + Edit Location" of the last column and row open the
// dialogs that edit those axes; Copy, Cut and Paste work on the selected cells.
#include <wx/grid.h>

class WeightShipTable;
class wxMenu;

class WeightShipGrid : public wxGrid
{
public:
    enum
    {
        ID_COPY = 13000,
        ID_PASTE = 13001,
        ID_CUT = 13002,
    };

    WeightShipGrid(wxWindow *parent, const wxString &name = wxString());
    ~WeightShipGrid() override;

    // Builds the pop-up menu once. Always true.
    bool CreatePopupMenu(const wxBitmap &copy, const wxBitmap &cut, const wxBitmap &paste);
    // Rebuilds rows, columns and cell kinds from the project; answers the row count.
    int RefreshGrid(const wxString &method);
    // Every selected cell, row by row, each row left to right.
    wxGridCellCoordsArray GetSelectedCells() const;
    WeightShipTable *GetShipTable() const { return m_table; }

    void Copy();
    void Paste();
    void Cut();
    // The label clicks: the ranges dialog for the method, the tax locations dialog.
    void EditRanges();
    void EditLocations();

protected:
    void DrawRowLabel(wxDC &dc, int row) override;
    void DrawColLabel(wxDC &dc, int col) override;

private:
    void SetCellKinds();
    void DrawEditLabel(wxDC &dc, const wxRect &rect, const wxString &text, bool hover, bool isRow);
    void OnCellLeftClick(wxGridEvent &event);
    void OnCellRightClick(wxGridEvent &event);
    void OnLabelLeftClick(wxGridEvent &event);
    void OnLabelRightClick(wxGridEvent &event);
    void OnEditorCreated(wxGridEditorCreatedEvent &event);
    void OnKeyUp(wxKeyEvent &event);
    void OnColLabelMotion(wxMouseEvent &event);
    void OnColLabelLeave(wxMouseEvent &event);
    void OnRowLabelMotion(wxMouseEvent &event);
    void OnRowLabelLeave(wxMouseEvent &event);
    void ShowPopup(const wxPoint &at);

    WeightShipTable *m_table;
    wxMenu *m_popup = nullptr;
    bool m_hoverLocation = false;
    bool m_hoverRange = false;
    wxString m_method;
    wxGridCellAttr *m_emptyAttr = nullptr;
};
