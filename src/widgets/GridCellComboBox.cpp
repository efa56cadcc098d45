/*
 * Draws a cell as framed text with an optional picture over its right end, and edits it in a combo
 * box. BeginEdit records both the start text and the selected index, EndEdit compares the combo
 * with that record, and ApplyEdit writes the selection to the table. The one combo made by Create
 * serves edit after edit.
 */
#include "widgets/GridCellComboBox.h"

#include "widgets/RightBitmapComboBox.h"

#include <wx/dc.h>

namespace {
const wxColour kFrame(192, 192, 192);
}

GridCellComboBoxRenderer::GridCellComboBoxRenderer()
{
    SetClientData(&picture);
}

void GridCellComboBoxRenderer::Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row,
                                    int col, bool isSelected)
{
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    dc.SetPen(wxPen(kFrame, 1, wxPENSTYLE_SOLID));
    // The rectangle is filled with the brush the base drawing left set, so it has to come before
    // the text. It starts one pixel outside the cell: at x 10 and width 50 it covers 9 to 59, the
    // cell's own last column.
    dc.DrawRectangle(rect.x - 1, rect.y - 1, rect.width + 1, rect.height + 1);
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    attr.GetAlignment(&horizontal, &vertical);
    grid.DrawTextRectangle(dc, grid.GetCellValue(row, col), wxRect(rect.x + 5, rect.y + 1, rect.width, rect.height),
                           horizontal, vertical, wxHORIZONTAL);
    // Six pixels stay free at the right: in a cell 100 wide, a picture 16 wide starts at 78.
    if (picture.IsOk())
        dc.DrawBitmap(picture, rect.x + rect.width - picture.GetWidth() - 6, rect.y, false);
}

GridCellComboBoxEditor::GridCellComboBoxEditor(const wxArrayString &choices, bool editable)
    : m_choices(choices), m_editable(editable)
{
    SetClientData(owner);
}

void GridCellComboBoxEditor::Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler)
{
    m_control = new RightBitmapComboBox(parent, id, wxString(), m_choices, m_editable ? 0 : wxCB_READONLY,
                                        "bitmapComboBox");
    wxGridCellEditor::Create(parent, id, handler);
    // Hidden until an edit places it, like the other editors.
    m_control->Hide();
}

RightBitmapComboBox *GridCellComboBoxEditor::Combo() const
{
    return static_cast<RightBitmapComboBox *>(m_control);
}

void GridCellComboBoxEditor::BeginEdit(int row, int col, wxGrid *grid)
{
    m_start = grid->GetTable()->GetValue(row, col);
    RightBitmapComboBox *combo = Combo();
    if (m_editable) {
        combo->SetValue(m_start);
    } else {
        const int found = combo->FindString(m_start, false);
        combo->SetSelection(found != wxNOT_FOUND ? found : 0);
    }
    // Read back after the fallback above: a text missing from the choices starts at index 0, and
    // leaving it alone is no change.
    m_startIndex = combo->GetSelection();
    combo->SetFocus();
}

bool GridCellComboBoxEditor::EndEdit(int, int, const wxGrid *, const wxString &, wxString *newValue)
{
    RightBitmapComboBox *combo = Combo();
    const bool changed = combo->GetSelection() != m_startIndex || (m_editable && combo->GetValue() != m_start);
    m_start.clear();
    if (changed && newValue)
        *newValue = combo->GetValue();
    return changed;
}

void GridCellComboBoxEditor::ApplyEdit(int row, int col, wxGrid *grid)
{
    grid->GetTable()->SetValueAsLong(row, col, Combo()->GetSelection());
}

void GridCellComboBoxEditor::Reset()
{
    Combo()->SetValue(m_start);
    Combo()->SetInsertionPointEnd();
}

wxString GridCellComboBoxEditor::GetValue() const
{
    return Combo()->GetValue();
}
