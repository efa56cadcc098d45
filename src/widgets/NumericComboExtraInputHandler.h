#pragma once
// Pushed on a numerical combo box's text field: hands the field's keys to the combo's list first and
// then to the combo, so that the list's keys and the combo's own keys (opening the list) work from
// the field, and selects the field's text when it gains the focus, telling the combo.
#include <wx/event.h>

class NumericalComboBox;

class NumericComboExtraInputHandler : public wxEvtHandler
{
public:
    explicit NumericComboExtraInputHandler(NumericalComboBox *combo);

private:
    void OnKey(wxKeyEvent &event);
    void OnFocus(wxFocusEvent &event);

    NumericalComboBox *m_combo;
};
