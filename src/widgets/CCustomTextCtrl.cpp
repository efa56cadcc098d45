/*
 * Filters and reports the typing in a text field, with optional numeric and length limits. Create
 * binds only the handlers that the options and the style ask for, so the options decide which of
 * the rules below are at work. OnText compares an edit with the limits and then either stores it
 * as the last valid text or shows the previous one again. The committed text is kept apart from
 * it: it follows ChangeValue and the loss of focus, and Escape returns to it. Enter and Escape
 * both end in EnterWork, which trims the text and runs the Enter callback.
 */
#include "widgets/CCustomTextCtrl.h"

#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "widgets/NumericInput.h"

#include <wx/intl.h>

#include <cmath>

// Lets wxWidgets create the field by its class name through the default constructor; such an
// object is unusable until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(CCustomTextCtrl, CCustomTextCtrlThreeClick);

namespace {
// Money-like input: cents.
constexpr int kNumericDecimals = 2;
int g_instances = 0;

wxString NotInitialized(const char *method)
{
    return wxString("CCustomTextCtrl::") + method + " -> The Object is not initialized";
}
}

CCustomTextCtrl::CCustomTextCtrl(wxWindow *parent, wxWindowID id, const wxString &value, const wxPoint &pos,
                                 const wxSize &size, long style, const Options &options, const wxString &name)
{
    Create(parent, id, value, pos, size, style, options, name);
}

bool CCustomTextCtrl::Create(wxWindow *parent, wxWindowID id, const wxString &value, const wxPoint &pos,
                             const wxSize &size, long style, const Options &options, const wxString &name)
{
    WL_TRACE_ENTRY();
    if (m_created)
        WL_RETURN(false, "CCustomTextCtrl::Create -> The Object is now initialized");
    if (!CCustomTextCtrlThreeClick::Create(parent, id, value, pos, size, style | (options.numeric ? wxTE_RIGHT : 0),
                                           name))
        WL_RETURN(false, "CCustomTextCtrl::Create -> The text control cannot be created");
    m_options = options;
    // A first estimate of the character limit from the size: 140 by 32 gives 4480 / 7 / 16 = 40. A
    // default size of -1 in one direction makes the product negative, which OnText treats as 0.
    // The figure matters only once SetManageWith has switched the limit on.
    m_widthChars = size.GetWidth() * size.GetHeight() / 7 / 16;
    m_lastValid = m_committed = value;
    m_decimal = InterfaceDecimalCharacter();
    if (HasFlag(wxTE_PROCESS_ENTER))
        Bind(wxEVT_TEXT_ENTER, &CCustomTextCtrl::OnEnter, this);
    // The numeric rules and the character limit live in OnText, so they work only in a field
    // created with reportsChanges.
    if (options.reportsChanges)
        Bind(wxEVT_TEXT, &CCustomTextCtrl::OnText, this);
    // Escape is handled in OnChar as well, so it too depends on reportsTab.
    if (options.reportsTab)
        Bind(wxEVT_CHAR, &CCustomTextCtrl::OnChar, this);
    Bind(wxEVT_KEY_UP, &CCustomTextCtrl::OnKeyUp, this);
    Bind(wxEVT_MENU, &CCustomTextCtrl::OnSpellCommand, this, ID_SUGGESTION, ID_SUGGESTION + kMaxSuggestions - 1);
    // Binds the whole range 3001 to 3004; the check, ignore and add ids must stay inside it to
    // reach the handler.
    Bind(wxEVT_MENU, &CCustomTextCtrl::OnSpellCommand, this, ID_CHECK_SPELLING, ID_ADD_WORD);
    m_created = true;
    WL_RETURN(true, "");
}

bool CCustomTextCtrl::SetCallbacks(Callback enter, ChangeCallback change, Callback focusOut, Callback tab,
                                   void *userData)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, NotInitialized("SetCallback"));
    m_onEnter = enter;
    m_onChange = change;
    m_onFocusOut = focusOut;
    m_onTab = tab;
    m_userData = userData;
    WL_RETURN(true, "");
}

bool CCustomTextCtrl::SetMaxValue(double maximum)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, NotInitialized("SetMaxValue"));
    if (!m_options.numeric)
        WL_RETURN(false, "CCustomTextCtrl::SetMaxValue -> The control is not a numerical control");
    // Rounded, not cut off: 0.29 * 100 is slightly below 29 in a double and would otherwise become
    // 28 cents.
    m_maximumCents = std::llround(maximum * 100);
    WL_RETURN(true, "");
}

bool CCustomTextCtrl::SetManageWith()
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, NotInitialized("SetManageWith"));
    m_widthLimit = true;
    WL_RETURN(true, "");
}

bool CCustomTextCtrl::SetWithInChars(int chars)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, NotInitialized("SetWithInChars"));
    m_widthChars = chars;
    WL_RETURN(true, "");
}

bool CCustomTextCtrl::GetWithInChars(int &chars) const
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, NotInitialized("GetWithInChars"));
    chars = m_widthChars;
    WL_RETURN(true, "");
}

bool CCustomTextCtrl::SetDecimalCharacter(wxUniChar decimal)
{
    WL_TRACE_ENTRY();
    if (!m_created)
        WL_RETURN(false, NotInitialized("SetDecimalPointCharacter"));
    // Affects later checks only; a decimal character already in the text is not converted.
    m_decimal = decimal;
    WL_RETURN(true, "");
}

void CCustomTextCtrl::ChangeValue(const wxString &text)
{
    m_lastValid = m_committed = text;
    CCustomTextCtrlThreeClick::ChangeValue(text);
    // The new text has not been checked yet, so its words are marked here.
    if (m_spellChecking)
        CheckSpelling();
}

void CCustomTextCtrl::OnEnter(wxCommandEvent &event)
{
    event.Skip();
    EnterWork(event.GetString());
}

void CCustomTextCtrl::EnterWork(const wxString &text)
{
    if (m_options.numeric)
        return;
    // Trim changes the string it is called on, hence the copy. SetValue is used, not ChangeValue,
    // so the committed text stays and Escape can still go back to it.
    CCustomTextCtrlThreeClick::SetValue(wxString(text).Trim(false).Trim(true));
    Call(m_onEnter);
}

bool CCustomTextCtrl::NumericTakes(const wxString &text) const
{
    // The form is tested first, so the amount is parsed only from a well-formed text. Both sides
    // of the comparison are in cents: 99999999.99 is 9999999999.
    return NumericInput::IsWellFormed(text, m_decimal, kNumericDecimals) &&
           NumericInput::ParseMantissa(GetRealValue(), m_decimal, kNumericDecimals) <= m_maximumCents;
}

void CCustomTextCtrl::Restore(size_t refusedLength)
{
    // The committed text stays: Escape still returns to what was there before the typing.
    const long caret = GetInsertionPoint();
    CCustomTextCtrlThreeClick::ChangeValue(m_lastValid);
    SetInsertionPoint(NumericInput::CaretAfterRefusal(refusedLength, m_lastValid.length(), caret));
}

void CCustomTextCtrl::OnText(wxCommandEvent &event)
{
    event.Skip();
    if (IsHintShown())
        return;
    const wxString text = event.GetString();
    if (m_options.numeric && NumericInput::HasSecondDecimal(text, m_decimal)) {
        CCustomTextCtrlThreeClick::ChangeValue(m_lastValid);
        SetInsertionPoint(NumericInput::CaretAfterDecimal(m_lastValid, m_decimal));
        return;
    }
    const size_t n = text.length();
    // A negative limit has to become 0 before the cast, or it would turn into a huge unsigned
    // number and limit nothing.
    const size_t width = size_t(std::max(m_widthChars, 0));
    bool taken = !m_options.numeric || NumericTakes(text);
    // With a limit of 10, a paste that makes 15 characters leaves the first 10. An 11th typed
    // character brings back the previous text instead, since cutting at 10 would drop the last
    // character even when the new one was typed in the middle.
    if (m_widthLimit && n > width) {
        // A paste beyond the limit keeps its first characters; one character too many is refused.
        if (n > width + 1)
            m_lastValid = GetRealValue().Left(width);
        taken = false;
    }
    if (taken)
        m_lastValid = GetRealValue();
    else
        Restore(n);
    // Runs after a refusal too; the text passed is then the one put back into the field.
    if (m_onChange && m_userData)
        m_onChange(m_userData, m_lastValid);
}

void CCustomTextCtrl::OnFocusLostWork()
{
    // Without reportsFocus the committed text stays as Create or ChangeValue last set it, and that
    // is what Escape restores.
    if (!m_created || !m_options.reportsFocus)
        return;
    m_committed = GetRealValue();
    if (IsEditable())
        Call(m_onFocusOut);
}

void CCustomTextCtrl::OnChar(wxKeyEvent &event)
{
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        if (m_onTab && m_userData)
            Call(m_onTab);
        else
            MoveOnWithTab(event);
        break;
    case WXK_ESCAPE: {
        // Done before m_lastValid is read below: where OnText is bound, the change event of
        // SetValue makes the last valid text equal to the committed one.
        CCustomTextCtrlThreeClick::SetValue(m_committed);
        // As if Enter were pressed once the key is done with; a field that handles Enter hears it
        // as an event, as its owner does.
        if (HasFlag(wxTE_PROCESS_ENTER)) {
            wxCommandEvent enter(wxEVT_TEXT_ENTER, GetId());
            enter.SetEventObject(this);
            enter.SetString(m_lastValid);
            // AddPendingEvent queues a copy, so the local event may go out of scope.
            GetEventHandler()->AddPendingEvent(enter);
        } else {
            // The text is captured by value because EnterWork runs later, from the event loop,
            // when m_lastValid may have changed.
            CallAfter([this, text = m_lastValid] { EnterWork(text); });
        }
        break;
    }
    default:
        event.Skip();
    }
}

void CCustomTextCtrl::Call(Callback callback) const
{
    if (callback && m_userData)
        callback(m_userData);
}

void CCustomTextCtrl::IncreaseInstanceCounter()
{
    // The fifth field alive is the first to be reported; it is counted all the same.
    if (++g_instances > 4)
        WL_TRACE_WRITE(TS_ERROR, wxString::Format(_("More than three textcontrols in product!!!!\n TextControls = %d ."),
                                                  g_instances));
}

void CCustomTextCtrl::DecreaseInstanceCounter()
{
    // A surplus call is ignored, so the count never drops below zero.
    if (g_instances > 0)
        --g_instances;
}

int CCustomTextCtrl::GetInstanceCounter()
{
    return g_instances;
}
