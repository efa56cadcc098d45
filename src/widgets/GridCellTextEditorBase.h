#pragma once
// What the grid's text-like cell editors share: an edit starts from the table's text, shown in the
// editor's control as typed input; it ends with a change only when the edited text differs from
// that start, and the change is stored in the table as text. A key typed on the grid that opens
// the edit is the edit's first key, and the edit ends only while its control is the open editor.
#include <wx/grid.h>

class GridCellTextEditorBase : public wxGridCellEditor
{
public:
    void BeginEdit(int row, int col, wxGrid *grid) override;
    bool EndEdit(int row, int col, const wxGrid *grid, const wxString &oldValue, wxString *newValue) override;
    void ApplyEdit(int row, int col, wxGrid *grid) override;
    void Reset() override;
    // A character typed on the grid replaces the cell's text, as typing into a selected cell does.
    void StartingKey(wxKeyEvent &event) override;
    void Destroy() override;
    ~GridCellTextEditorBase() override;
    wxString GetValue() const override { return EditedText(); }
    void SetSize(const wxRect &rect) override;

protected:
    // oneLarger: the control covers the cell's grid lines, one pixel wider and taller than the cell.
    explicit GridCellTextEditorBase(bool oneLarger) : m_oneLarger(oneLarger) {}

    // The toolkit's Create for the control made by a subclass (m_control), and the guard over its
    // focus loss.
    void Attach(wxWindow *parent, wxWindowID id, wxEvtHandler *handler);

    // The control as a text entry.
    virtual wxTextEntry *Entry() const = 0;
    // What the edit would store.
    virtual wxString EditedText() const = 0;
    // The start of an edit, from the table's text.
    virtual wxString StartText(const wxString &tableText) const { return tableText; }

private:
    // Takes the focus guard off the control, before the toolkit takes its own handler off.
    void Unguard();

    bool m_oneLarger;
    bool m_guarded = false;
    wxString m_start;
    wxString m_edited;
};
