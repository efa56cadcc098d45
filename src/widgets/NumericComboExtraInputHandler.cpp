/*
 * Routes the text field's events to the combo around it. A key goes to the list first, then to the
 * combo, and reaches the field only when both decline it.
 */
#include "widgets/NumericComboExtraInputHandler.h"

#include "widgets/NumericalComboBox.h"

#include <wx/textctrl.h>

NumericComboExtraInputHandler::NumericComboExtraInputHandler(NumericalComboBox *combo) : m_combo(combo)
{
    Bind(wxEVT_KEY_DOWN, &NumericComboExtraInputHandler::OnKey, this);
    Bind(wxEVT_SET_FOCUS, &NumericComboExtraInputHandler::OnFocus, this);
}

void NumericComboExtraInputHandler::OnKey(wxKeyEvent &event)
{
    if (m_combo->OnListKey(event.GetKeyCode()))
        return;
    const int id = event.GetId();
    wxObject *object = event.GetEventObject();
    // The event poses as the combo's own, so that handlers bound to the combo's id match. The
    // field's identity is put back afterwards, because the same event goes on to the field when it
    // is skipped.
    event.SetId(m_combo->GetId());
    event.SetEventObject(m_combo);
    const bool taken = m_combo->GetEventHandler()->ProcessEvent(event);
    event.SetId(id);
    event.SetEventObject(object);
    if (!taken)
        event.Skip();
}

void NumericComboExtraInputHandler::OnFocus(wxFocusEvent &event)
{
    // The field's own focus handling (and the native one) still runs.
    event.Skip();
    if (!(m_combo->GetInternalFlags() & wxCC_NO_TEXT_AUTO_SELECT)) {
        if (wxTextCtrl *field = m_combo->GetTextCtrl())
            field->SelectAll();
        else
            m_combo->SelectAll();
    }
    // Focus events do not climb to the parent window, so the combo gets one of its own.
    wxFocusEvent told(wxEVT_SET_FOCUS, m_combo->GetId());
    told.SetEventObject(m_combo);
    m_combo->GetEventHandler()->ProcessEvent(told);
}
