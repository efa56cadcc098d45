#pragma once
// Tax-rate cells: drawn as text in a light grey frame, edited in a numerical combo box that offers
// the rates already in use. The table's text may carry " %", which the edit leaves out.
#include "widgets/GridCellTextEditorBase.h"

class NumericalComboBox;

class GridCellNumericalComboRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer *Clone() const override { return new GridCellNumericalComboRenderer; }
};

class GridCellNumericalComboEditor : public GridCellTextEditorBase
{
public:
    GridCellNumericalComboEditor() : GridCellTextEditorBase(false) {}

    void Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler) override;
    // Hides the list and the combo once the edit has ended.
    bool EndEdit(int row, int col, const wxGrid *grid, const wxString &oldValue, wxString *newValue) override;
    wxGridCellEditor *Clone() const override { return new GridCellNumericalComboEditor; }
    // Replaces the combo's choices; false before Create.
    bool SetChoices(const wxArrayString &choices);
    NumericalComboBox *Combo() const;

protected:
    wxTextEntry *Entry() const override;
    wxString EditedText() const override;
    wxString StartText(const wxString &tableText) const override;
};
