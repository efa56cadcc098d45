#pragma once
// Cells chosen from a list (the tax grid's default): drawn as text in a light grey frame with an
// optional picture at the right, edited in a combo box of the choices with pictures at the right.
// The table stores the index of the chosen entry.
#include <wx/grid.h>

class RightBitmapComboBox;

class GridCellComboBoxRenderer : public wxGridCellStringRenderer
{
public:
    // The client data points at the picture, so that the grid can set one.
    GridCellComboBoxRenderer();

    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer *Clone() const override { return new GridCellComboBoxRenderer; }

    wxBitmap picture;
};

class GridCellComboBoxEditor : public wxGridCellEditor
{
public:
    GridCellComboBoxEditor(const wxArrayString &choices, bool editable);

    void Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler) override;
    // The start text; a read-only combo selects the first entry equal to it in any letter case,
    // the first entry when there is none.
    void BeginEdit(int row, int col, wxGrid *grid) override;
    // A change only when another entry (or, editable, another text) was chosen.
    bool EndEdit(int row, int col, const wxGrid *grid, const wxString &oldValue, wxString *newValue) override;
    // Stores the chosen entry's index.
    void ApplyEdit(int row, int col, wxGrid *grid) override;
    void Reset() override;
    wxString GetValue() const override;
    wxGridCellEditor *Clone() const override { return new GridCellComboBoxEditor(m_choices, m_editable); }
    RightBitmapComboBox *Combo() const;

    // Two numbers for the grid that owns the editor, reached through its client data; -1 at first.
    int owner[2] = {-1, -1};

private:
    wxString m_start;
    int m_startIndex = wxNOT_FOUND;
    wxArrayString m_choices;
    bool m_editable;
};
