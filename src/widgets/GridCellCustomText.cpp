/*
 * Edits a text cell in the program's text field, which Create makes, limits in length and passes
 * to the base class; the base then runs the edit through Entry and EditedText.
 */
#include "widgets/GridCellCustomText.h"

#include "widgets/CCustomTextCtrl.h"

GridCellCustomTextEditor::GridCellCustomTextEditor(int maxLength)
    : GridCellTextEditorBase(true), m_maxLength(maxLength)
{
}

void GridCellCustomTextEditor::Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler)
{
    auto *field = new CCustomTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                      wxWANTS_CHARS | wxTE_RICH, CCustomTextCtrl::Options(), "text");
    // -1 must not reach the cast: as unsigned it would be a huge limit.
    if (m_maxLength != -1)
        field->SetMaxLength(unsigned(m_maxLength));
    m_control = field;
    Attach(parent, id, handler);
    field->Hide();
}

CCustomTextCtrl *GridCellCustomTextEditor::Field() const
{
    return static_cast<CCustomTextCtrl *>(m_control);
}

wxTextEntry *GridCellCustomTextEditor::Entry() const
{
    return Field();
}

wxString GridCellCustomTextEditor::EditedText() const
{
    return Field()->GetRealValue();
}
