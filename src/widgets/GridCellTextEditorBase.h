#pragma once
// What the grid's text-like cell editors share: an edit starts from the table's text, shown in the
// editor's control as typed input; it ends with a change only when the edited text differs from
// that start, and the change is stored in the table as text.
#include <wx/grid.h>

class GridCellTextEditorBase : public wxGridCellEditor
{
public:
    void BeginEdit(int row, int col, wxGrid *grid) override;
    bool EndEdit(int row, int col, const wxGrid *grid, const wxString &oldValue, wxString *newValue) override;
    void ApplyEdit(int row, int col, wxGrid *grid) override;
    void Reset() override;
    wxString GetValue() const override { return EditedText(); }
    void SetSize(const wxRect &rect) override;

protected:
    // oneLarger: the control covers the cell's grid lines, one pixel wider and taller than the cell.
    explicit GridCellTextEditorBase(bool oneLarger) : m_oneLarger(oneLarger) {}

    // The control as a text entry.
    virtual wxTextEntry *Entry() const = 0;
    // What the edit would store.
    virtual wxString EditedText() const = 0;
    // The start of an edit, from the table's text.
    virtual wxString StartText(const wxString &tableText) const { return tableText; }

private:
    bool m_oneLarger;
    wxString m_start;
    wxString m_edited;
};
