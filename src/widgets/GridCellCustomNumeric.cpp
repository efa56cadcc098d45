/*
 * Edits a fixed-point cell in a numeric field. Create builds the field from the template value and
 * the maximum, and the base class then runs the edit through Entry and EditedText.
 */
#include "widgets/GridCellCustomNumeric.h"

#include "widgets/CCustomNumericalTextCtrl.h"

namespace {
constexpr int kMaxLength = 20;
}

GridCellCustomNumericEditor::GridCellCustomNumericEditor(const FixedDecimal &value, int64_t maximum)
    : GridCellTextEditorBase(true), m_template(value), m_maximum(maximum)
{
}

void GridCellCustomNumericEditor::Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler)
{
    auto *field = new CCustomNumericalTextCtrl(parent, id, m_template, m_maximum, kMaxLength, wxDefaultSize, 0,
                                               "text");
    field->SetWindowStyle(field->GetWindowStyle() | wxWANTS_CHARS);
    // Attach works on m_control, so it is set first.
    m_control = field;
    Attach(parent, id, handler);
    field->Hide();
}

wxGridCellEditor *GridCellCustomNumericEditor::Clone() const
{
    return new GridCellCustomNumericEditor(m_template, m_maximum);
}

CCustomNumericalTextCtrl *GridCellCustomNumericEditor::Field() const
{
    return static_cast<CCustomNumericalTextCtrl *>(m_control);
}

wxTextEntry *GridCellCustomNumericEditor::Entry() const
{
    return Field();
}

wxString GridCellCustomNumericEditor::EditedText() const
{
    // The text is made from the field's number, so the base class compares and stores this form
    // and not the characters as typed.
    return Field()->GetNumericalValue().ToText();
}
