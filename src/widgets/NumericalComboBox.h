#pragma once
// A combo control whose text part is a numeric field (four decimals, at most 9999.9999, twelve
// characters) and whose drop-down part is a plain list of suggested values, filled from the
// choices each time it opens. The tax grid edits tax rates with it.
#include <wx/combo.h>

class CCustomNumericalTextCtrl;
class ListViewNumericComboPopup;
class NumericComboExtraInputHandler;

class NumericalComboBox : public wxComboCtrl
{
public:
    using Callback = void (*)(void *userData);

    NumericalComboBox(wxWindow *parent, wxWindowID id, const wxString &value, const wxString &name);
    ~NumericalComboBox() override;

    // Hides the list and calls the close callback.
    void HidePopup(bool generateEvent = false) override;
    // Shows the list under the combo, as wide as it and as tall as the toolkit's rows for the
    // choices; nothing when there are none.
    void OnButtonClick() override;

    // The numeric field's text; setting it checks it as typed input.
    void SetValue(const wxString &value) override;
    wxString GetValue() const override;

    // The list's keys, as the field receives them: Up and Down open the list (highlighting the
    // entry equal to the field's text) and move its highlight; Return picks the highlighted entry
    // of the open list and goes on to the owner, which ends the edit with it. True when the key
    // was used up.
    bool OnListKey(int key);

    CCustomNumericalTextCtrl *GetNumericField() const;
    ListViewNumericComboPopup *GetList() const { return m_list; }

    // What the list offers, filled by the owner.
    wxArrayString choices;
    // Called whenever the list is hidden, when both are set.
    Callback closeCallback = nullptr;
    void *userData = nullptr;

private:
    ListViewNumericComboPopup *m_list = nullptr;
    NumericComboExtraInputHandler *m_inputHandler = nullptr;
};
