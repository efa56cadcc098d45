/*
 * Checks each typed edit of a fixed-point number and keeps the shown text, the last valid text and
 * the numeric value in step. OnText either takes the edit into m_lastValid and m_value or puts
 * m_lastValid back. Losing the focus copies the text to m_committed, from which Escape restores
 * both text and value. The event handlers are bound only after Create has set the limits they
 * read.
 */
#include "widgets/CCustomNumericalTextCtrl.h"

#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "widgets/NumericInput.h"

namespace {
const char kNotInitialized[] = "The Object is not initialized";
}

CCustomNumericalTextCtrl::CCustomNumericalTextCtrl(wxWindow *parent, wxWindowID id, const FixedDecimal &value,
                                                   int64_t maximum, int maxLength, const wxSize &size, long style,
                                                   const wxString &name)
{
    Create(parent, id, value, maximum, maxLength, size, style, name);
}

bool CCustomNumericalTextCtrl::Create(wxWindow *parent, wxWindowID id, const FixedDecimal &value, int64_t maximum,
                                      int maxLength, const wxSize &size, long style, const wxString &name)
{
    WL_TRACE_ENTRY();
    if (m_created)
        WL_RETURN(false, "The Object is now initialized");
    const wxString text = value.ToText();
    if (!CCustomTextCtrlThreeClick::Create(parent, id, text, wxDefaultPosition, size, style | wxTE_RIGHT, name))
        WL_RETURN(false, "The text control cannot be created");
    m_lastValid = m_committed = text;
    m_value = value;
    m_maximum = maximum;
    m_maxLength = maxLength;
    m_decimal = InterfaceDecimalCharacter();
    Bind(wxEVT_TEXT, &CCustomNumericalTextCtrl::OnText, this);
    Bind(wxEVT_CHAR, &CCustomNumericalTextCtrl::OnChar, this);
    m_created = true;
    WL_RETURN(true, "");
}

bool CCustomNumericalTextCtrl::SetCallbacks(ChangeCallback change, Callback focusOut, Callback tab, void *userData)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, kNotInitialized);
    // All four are replaced together, so a null argument clears an earlier callback, and null user
    // data silences every one of them.
    m_onChange = change;
    m_onFocusOut = focusOut;
    m_onTab = tab;
    m_userData = userData;
    WL_RETURN(true, "");
}

bool CCustomNumericalTextCtrl::SetNumericalValue(const FixedDecimal &value)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, kNotInitialized);
    const wxString text = value.ToText();
    ChangeValue(text);
    // ChangeValue updates only the last valid text; the committed text and the value have to be
    // set beside it, or Escape would bring back the old number.
    m_committed = text;
    m_value = value;
    WL_RETURN(true, "");
}

bool CCustomNumericalTextCtrl::SetDecimalNumbers(int decimals)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, kNotInitialized);
    // Mantissa 12345 reads 123.45 with two decimals and 1.2345 with four. m_maximum is a mantissa
    // too, so the bound it expresses shifts in the same way.
    m_value = FixedDecimal(m_value.GetValue(), decimals);
    WL_RETURN(true, "");
}

bool CCustomNumericalTextCtrl::SetMaxValue(int64_t maximum)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, kNotInitialized);
    m_maximum = maximum;
    WL_RETURN(true, "");
}

void CCustomNumericalTextCtrl::ChangeValue(const wxString &text)
{
    m_lastValid = text;
    // wxTextCtrl::ChangeValue sends no text event, so OnText can put a text back without being
    // entered again.
    wxTextCtrl::ChangeValue(text);
}

void CCustomNumericalTextCtrl::OnText(wxCommandEvent &event)
{
    event.Skip();
    if (IsHintShown())
        return;
    const wxString text = event.GetString();
    // A second decimal character only moves the caret: the old text returns, the value stays as it
    // was, and the change callback is not run.
    if (NumericInput::HasSecondDecimal(text, m_decimal)) {
        ChangeValue(m_lastValid);
        SetInsertionPoint(NumericInput::CaretAfterDecimal(m_lastValid, m_decimal));
        return;
    }
    const int decimals = m_value.GetDecimals();
    const wxString real = GetRealValue();
    const int64_t mantissa = NumericInput::ParseMantissa(real, m_decimal, decimals);
    // The mantissa is compared in the value's own scale: with 4 decimals and a maximum of
    // 99999999, 9999.9999 is taken and 10000 is refused.
    if (NumericInput::IsWellFormed(text, m_decimal, decimals) && mantissa <= m_maximum &&
        text.length() <= size_t(m_maxLength)) {
        m_lastValid = real;
        m_value.SetValue(mantissa);
    } else {
        // The caret is read before the text is replaced, because replacing the text moves it.
        const long caret = GetInsertionPoint();
        ChangeValue(m_lastValid);
        SetInsertionPoint(NumericInput::CaretAfterRefusal(text.length(), m_lastValid.length(), caret));
    }
    if (m_onChange && m_userData)
        m_onChange(m_userData, m_lastValid, m_value);
}

void CCustomNumericalTextCtrl::OnFocusLostWork()
{
    if (!m_created)
        return;
    if (!IsHintShown())
        ChangeValue(NumericInput::NormalForm(m_lastValid, m_decimal, m_value.GetDecimals()));
    // Committed before the callback runs, so a callback that asks for the committed text gets the
    // new one. A read-only field commits as well but calls nobody.
    m_committed = GetRealValue();
    if (IsEditable())
        Call(m_onFocusOut);
}

void CCustomNumericalTextCtrl::OnChar(wxKeyEvent &event)
{
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        if (m_onTab && m_userData)
            Call(m_onTab);
        else
            MoveOnWithTab(event);
        break;
    case WXK_ESCAPE:
        ChangeValue(m_committed);
        // ChangeValue leaves m_value alone, so the number is read again from the committed text.
        m_value.SetValue(NumericInput::ParseMantissa(m_committed, m_decimal, m_value.GetDecimals()));
        break;
    default:
        // Without Skip the control would never receive ordinary characters; Tab and Escape are
        // deliberately not passed on.
        event.Skip();
    }
}

void CCustomNumericalTextCtrl::Call(Callback callback) const
{
    if (callback && m_userData)
        callback(m_userData);
}
