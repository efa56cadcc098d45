/*
 * Swaps a text field between its default content and a grey hint as the focus comes and goes, and
 * adds third-click selection and edit commands. Create binds the handlers once; SetValue and
 * ChangeValue both run through SetDisplay, and each path that puts the hint up ends in ShowHint.
 * m_hintShown records which of the two texts the control stands for, so it is written before the
 * text changes. Menu items and shortcut keys meet in OnEditCommand, since both send the same
 * command ids.
 */
#include "widgets/CCustomTextCtrlThreeClick.h"

#include "foundation/TraceReturn.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <chrono>

wxIMPLEMENT_DYNAMIC_CLASS(CCustomTextCtrlThreeClick, wxTextCtrl);

namespace {
int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The system's double-click time; GTK's default when the toolkit cannot tell.
int64_t DoubleClickMilliseconds()
{
    const int time = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    return time > 0 ? time : 400;
}
}

const wxColour &CCustomTextCtrlThreeClick::HintColour()
{
    static const wxColour colour(180, 180, 180);
    return colour;
}

const wxColour &CCustomTextCtrlThreeClick::ContentColour()
{
    static const wxColour colour(0, 0, 0);
    return colour;
}

CCustomTextCtrlThreeClick::CCustomTextCtrlThreeClick()
{
    Init();
}

CCustomTextCtrlThreeClick::CCustomTextCtrlThreeClick(wxWindow *parent, wxWindowID id, const wxString &value,
                                                     const wxSize &size, long style, const wxString &name)
{
    Init();
    Create(parent, id, value, wxDefaultPosition, size, style, name);
}

CCustomTextCtrlThreeClick::~CCustomTextCtrlThreeClick() = default;

void CCustomTextCtrlThreeClick::Init()
{
    m_clock = SteadyMilliseconds;
    m_doubleClickStamp = m_clock();
}

bool CCustomTextCtrlThreeClick::Create(wxWindow *parent, wxWindowID id, const wxString &value, const wxPoint &pos,
                                       const wxSize &size, long style, const wxString &name)
{
    WL_TRACE_ENTRY();
    // A second call is refused before anything is touched, so no handler is bound twice.
    if (m_created)
        WL_RETURN(false, "CCustomTextCtrlThreeClick::Create -> The Object is now initialized");
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style, wxDefaultValidator, name))
        WL_RETURN(false, "CCustomTextCtrlThreeClick::Create -> The text control cannot be created");
    m_doubleClickStamp = m_clock();
    Bind(wxEVT_SET_FOCUS, &CCustomTextCtrlThreeClick::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CCustomTextCtrlThreeClick::OnKillFocus, this);
    Bind(wxEVT_LEFT_DCLICK, &CCustomTextCtrlThreeClick::OnLeftDoubleClick, this);
    Bind(wxEVT_LEFT_DOWN, &CCustomTextCtrlThreeClick::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CCustomTextCtrlThreeClick::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &CCustomTextCtrlThreeClick::OnRightUp, this);
    Bind(wxEVT_KEY_DOWN, &CCustomTextCtrlThreeClick::OnKeyDown, this);
    // The id range runs from 2002 to 2006 and takes the commands of the popup menu and of the
    // shortcut table alike; a new id has to fall inside it.
    Bind(wxEVT_MENU, &CCustomTextCtrlThreeClick::OnEditCommand, this, ID_CUT, ID_SELECT_ALL);
    InitShortCuts();
    m_created = true;
    WL_RETURN(true, "");
}

bool CCustomTextCtrlThreeClick::SetSpecialText(const wxString &defaultValue, const wxString &hint)
{
    m_placeholder = true;
    m_defaultValue = defaultValue;
    m_hint = hint;
    // With the default "0" and the hint "Width", a field holding "0" turns to the grey "Width"
    // without a text event, while one holding "5" keeps its text and gets the content colour.
    const bool isDefault = wxTextCtrl::GetValue() == m_defaultValue;
    m_hintShown = isDefault;
    if (isDefault)
        ShowHint(false);
    else
        SetForegroundColour(ContentColour());
    return true;
}

bool CCustomTextCtrlThreeClick::GetSpecialText(wxString &defaultValue, wxString &hint) const
{
    WL_TRACE_ENTRY();
    if (!m_placeholder)
        WL_RETURN(false, "Special text is not definde");
    defaultValue = m_defaultValue;
    hint = m_hint;
    WL_RETURN(true, "");
}

wxString CCustomTextCtrlThreeClick::GetRealValue() const
{
    // The flag decides, not the text: a user who types the very words of the hint still gets them
    // back as content.
    return m_hintShown ? m_defaultValue : wxTextCtrl::GetValue();
}

void CCustomTextCtrlThreeClick::SetValue(const wxString &value)
{
    SetDisplay(value, true);
}

void CCustomTextCtrlThreeClick::ChangeValue(const wxString &value)
{
    SetDisplay(value, false);
}

void CCustomTextCtrlThreeClick::SetDisplay(const wxString &value, bool withEvent)
{
    if (!m_placeholder) {
        withEvent ? wxTextCtrl::SetValue(value) : wxTextCtrl::ChangeValue(value);
        return;
    }
    // The flag is set before the text, so that text handlers of derived fields know that the
    // change event carries the hint and not a content to check.
    const bool isDefault = value == m_defaultValue;
    m_hintShown = isDefault;
    if (isDefault) {
        ShowHint(withEvent);
        return;
    }
    withEvent ? wxTextCtrl::SetValue(value) : wxTextCtrl::ChangeValue(value);
    SetForegroundColour(ContentColour());
}

void CCustomTextCtrlThreeClick::ShowHint(bool withEvent)
{
    // A password field draws any text of its own as dots: its hint is the toolkit's, drawn as text
    // while the field is empty.
    if (HasFlag(wxTE_PASSWORD)) {
        withEvent ? wxTextCtrl::SetValue(m_defaultValue) : wxTextCtrl::ChangeValue(m_defaultValue);
        wxTextEntry::SetHint(m_hint);
        return;
    }
    // The toolkit's own setters are named because the overrides would come back through
    // SetDisplay, which would take the hint for a content.
    withEvent ? wxTextCtrl::SetValue(m_hint) : wxTextCtrl::ChangeValue(m_hint);
    // A hint is never part of a selection (the native field selects all when it gains the focus).
    SetInsertionPoint(0);
    SetForegroundColour(HintColour());
}

void CCustomTextCtrlThreeClick::OnSetFocus(wxFocusEvent &event)
{
    event.Skip();
    if (!m_placeholder || !m_hintShown)
        return;
    m_hintShown = false;
    // The override would find the default value here and put the hint straight back. ChangeValue
    // sends no text event, so handlers do not take the swap for an edit.
    wxTextCtrl::ChangeValue(m_defaultValue);
    SetForegroundColour(ContentColour());
    // The default value comes selected, so that what the user types replaces it. A click that
    // brought the focus places the caret after this handler, so the selection is made again
    // once that click is done.
    if (m_defaultValue.empty())
        return;
    SetSelection(-1, -1);
    CallAfter([this] {
        // By the time this runs the focus may have moved on or typing may have begun; selecting
        // then would let the next key wipe out the new text.
        if (HasFocus() && !m_hintShown && wxTextCtrl::GetValue() == m_defaultValue)
            SetSelection(-1, -1);
    });
}

void CCustomTextCtrlThreeClick::OnKillFocus(wxFocusEvent &event)
{
    event.Skip();
    OnFocusLostWork();
    // The text is compared after OnFocusLostWork, so a value which that work turns into the
    // default also gives way to the hint.
    if (!m_placeholder || m_hintShown || wxTextCtrl::GetValue() != m_defaultValue)
        return;
    m_hintShown = true;
    ShowHint(false);
}

void CCustomTextCtrlThreeClick::OnLeftDoubleClick(wxMouseEvent &event)
{
    m_doubleClickSeen = true;
    m_doubleClickStamp = m_clock();
    event.Skip();
}

void CCustomTextCtrlThreeClick::OnLeftDown(wxMouseEvent &event)
{
    if (!m_doubleClickSeen) {
        event.Skip();
        return;
    }
    // One double click allows for one following press, whichever way the time test goes. With a
    // limit of 400 ms and a double click at 1000, a press at 1400 selects all and one at 1401 is
    // an ordinary click. The selecting press is not skipped, or the native field would place the
    // caret and drop the selection.
    m_doubleClickSeen = false;
    if (m_clock() - m_doubleClickStamp <= DoubleClickMilliseconds())
        SetSelection(-1, -1);
    else
        event.Skip();
}

void CCustomTextCtrlThreeClick::OnRightDown(wxMouseEvent &)
{
    // Taken here, so that the native field does not open a menu of its own.
}

void CCustomTextCtrlThreeClick::OnRightUp(wxMouseEvent &event)
{
    // An existing selection is kept so that Cut and Copy can act on it; without one the caret
    // moves to the character under the pointer, where Paste will insert.
    if (!HasSelection()) {
        long column = 0, row = 0;
        if (HitTest(event.GetPosition(), &column, &row) != wxTE_HT_UNKNOWN)
            SetInsertionPoint(XYToPosition(column, row));
    }
    SetFocus();
    ShowPopupMenu(event.GetX(), event.GetY());
}

void CCustomTextCtrlThreeClick::OnKeyDown(wxKeyEvent &event)
{
    if (event.GetKeyCode() == 'A' && event.GetModifiers() == wxMOD_CONTROL)
        SetSelection(-1, -1);
    else
        event.Skip();
}

bool CCustomTextCtrlThreeClick::InitShortCuts()
{
    SetAcceleratorTable(wxNullAcceleratorTable);
    wxAcceleratorEntry entries[] = {
        {wxACCEL_CTRL, 'X', ID_CUT},         {wxACCEL_CTRL, 'C', ID_COPY},
        {wxACCEL_CTRL, 'V', ID_PASTE},       {wxACCEL_NORMAL, WXK_DELETE, ID_DELETE},
        {wxACCEL_CTRL, 'A', ID_SELECT_ALL},
    };
    SetAcceleratorTable(wxAcceleratorTable(int(WXSIZEOF(entries)), entries));
    return true;
}

bool CCustomTextCtrlThreeClick::ShowPopupMenu(int x, int y)
{
    WL_TRACE_ENTRY();
    wxMenu *menu = GetEditMenu();
    if (!menu)
        WL_RETURN(true, "");
    // The menu is shared, so its items still carry the states of the field that showed it last and
    // are set afresh each time.
    SetEditItemState(ID_CUT, CanCut());
    SetEditItemState(ID_COPY, CanCopy());
    SetEditItemState(ID_PASTE, CanPaste());
    SetEditItemState(ID_DELETE, HasSelection());
    if (!PopupMenu(menu, x, y)) {
        WL_TRACE_WRITE(TS_ERROR, "Couldn't Pop Up the right click menu");
        WL_RETURN(false, "Couldn't Pop Up the right click menu");
    }
    WL_RETURN(true, "");
}

void CCustomTextCtrlThreeClick::OnEditCommand(wxCommandEvent &event)
{
    switch (event.GetId()) {
    case ID_CUT:
        Cut();
        break;
    case ID_COPY:
        Copy();
        break;
    case ID_PASTE:
        Paste();
        break;
    case ID_DELETE: {
        long from = 0, to = 0;
        GetSelection(&from, &to);
        // Without a selection both ends are the caret. In "abcd" with the caret at 1, Remove(1, 2)
        // leaves "acd"; with the caret at 4 nothing follows and nothing is removed.
        if (from != to)
            Remove(from, to);
        else if (from < GetLastPosition())
            Remove(from, from + 1);
        break;
    }
    // Select All ends up here, the one id of the bound range without a case of its own.
    default:
        SetSelection(-1, -1);
    }
}
