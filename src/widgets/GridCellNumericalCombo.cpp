/*
 * Draws a framed text cell and edits it in a numerical combo box. The base class runs the edit: it
 * takes the start from StartText, works on the control through Entry and reads the result from
 * EditedText. SetChoices needs the combo, so Create has to come first.
 */
#include "widgets/GridCellNumericalCombo.h"

#include "widgets/ListViewNumericComboPopup.h"
#include "widgets/NumericalComboBox.h"

#include <wx/dc.h>

void GridCellNumericalComboRenderer::Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row,
                                          int col, bool isSelected)
{
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    dc.SetPen(wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID));
    // The text is already drawn, and a solid brush would paint over it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect.x - 1, rect.y - 1, rect.width + 1, rect.height + 1);
}

void GridCellNumericalComboEditor::Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler)
{
    auto *combo = new NumericalComboBox(parent, id, "0", "NumericalComboBox");
    m_control = combo;
    Attach(parent, id, handler);
    combo->Hide();
}

bool GridCellNumericalComboEditor::EndEdit(int row, int col, const wxGrid *grid, const wxString &oldValue,
                                           wxString *newValue)
{
    // The base reads the combo's text before the list and the combo are hidden.
    const bool changed = GridCellTextEditorBase::EndEdit(row, col, grid, oldValue, newValue);
    Combo()->GetList()->Hide();
    Combo()->Hide();
    return changed;
}

bool GridCellNumericalComboEditor::SetChoices(const wxArrayString &choices)
{
    if (!m_control)
        return false;
    Combo()->choices = choices;
    return true;
}

NumericalComboBox *GridCellNumericalComboEditor::Combo() const
{
    return static_cast<NumericalComboBox *>(m_control);
}

wxTextEntry *GridCellNumericalComboEditor::Entry() const
{
    return Combo();
}

wxString GridCellNumericalComboEditor::EditedText() const
{
    return Combo()->GetValue();
}

wxString GridCellNumericalComboEditor::StartText(const wxString &tableText) const
{
    wxString number = tableText;
    // "19 %" becomes "19". The base keeps this shortened text as the start, so the dropped sign
    // alone does not count as a change.
    number.Replace(" %", "");
    return number;
}
