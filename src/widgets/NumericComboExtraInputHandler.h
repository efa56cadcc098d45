#pragma once
// Pushed on a numerical combo box's text field: hands the field's keys to the combo first, so that
// the combo's own keys (opening the list) work from the field, and selects the field's text when it
// gains the focus, telling the combo.
#include <wx/event.h>

class wxComboCtrl;

class NumericComboExtraInputHandler : public wxEvtHandler
{
public:
    explicit NumericComboExtraInputHandler(wxComboCtrl *combo);

private:
    void OnKey(wxKeyEvent &event);
    void OnFocus(wxFocusEvent &event);

    wxComboCtrl *m_combo;
};
