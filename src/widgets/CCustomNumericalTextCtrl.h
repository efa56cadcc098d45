#pragma once
// The field for unsigned fixed-point numbers (weights, tax rates, range limits): right-aligned,
// it takes digits and one decimal character with at most the value's count of decimals, up to a
// maximum value and a maximum length. An edit that breaks a rule puts the last acceptable text
// back. Losing the focus writes the text in its normal form and commits it; Escape returns to the
// committed text. Numbers are read and written with the interface language's decimal character.
#include "foundation/FixedDecimal.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

class CCustomNumericalTextCtrl : public CCustomTextCtrlThreeClick
{
public:
    // Called after every typed edit, taken or refused, with the last valid text and the value.
    using ChangeCallback = void (*)(void *userData, const wxString &text, const FixedDecimal &value);
    using Callback = void (*)(void *userData);

    CCustomNumericalTextCtrl() = default;
    // maximum is the largest mantissa, in the value's scale (99999999 with 4 decimals: 9999.9999).
    CCustomNumericalTextCtrl(wxWindow *parent, wxWindowID id, const FixedDecimal &value, int64_t maximum,
                             int maxLength, const wxSize &size = wxDefaultSize, long style = 0,
                             const wxString &name = wxTextCtrlNameStr);

    bool Create(wxWindow *parent, wxWindowID id, const FixedDecimal &value, int64_t maximum, int maxLength,
                const wxSize &size = wxDefaultSize, long style = 0, const wxString &name = wxTextCtrlNameStr);

    // A callback runs only when both it and the user data are set.
    bool SetCallbacks(ChangeCallback change, Callback focusOut, Callback tab, void *userData);
    // Shows and commits a value.
    bool SetNumericalValue(const FixedDecimal &value);
    // Changes the count of decimals only: neither the mantissa nor the text is rescaled.
    bool SetDecimalNumbers(int decimals);
    bool SetMaxValue(int64_t maximum);
    const FixedDecimal &GetNumericalValue() const { return m_value; }
    const wxString &GetCommittedText() const { return m_committed; }

    // The text becomes the last valid one, shown without a change event and without the
    // placeholder's hint.
    void ChangeValue(const wxString &text) override;

protected:
    void OnFocusLostWork() override;

private:
    void OnText(wxCommandEvent &event);
    void OnChar(wxKeyEvent &event);
    void Call(Callback callback) const;

    bool m_created = false;
    wxString m_lastValid;
    wxString m_committed;
    FixedDecimal m_value;
    int64_t m_maximum = 0;
    int m_maxLength = 0;
    wxUniChar m_decimal = '.';
    ChangeCallback m_onChange = nullptr;
    Callback m_onFocusOut = nullptr;
    Callback m_onTab = nullptr;
    void *m_userData = nullptr;
};
