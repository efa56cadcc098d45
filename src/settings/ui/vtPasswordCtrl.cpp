/*
 * Edits a password behind a row of stars. While masked, m_password holds the text and the native
 * field holds as many stars, so a caret or selection position in the field is also an index into
 * m_password. Each masked edit therefore changes m_password first and then calls MaskText to bring
 * the stars back in step. While plain, the native field holds the text and m_password may be out
 * of date until ShowPassword(false) reads it back.
 */
#include "settings/ui/vtPasswordCtrl.h"

#include <wx/clipbrd.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(vtPasswordCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(vtPasswordCtrl, wxTextCtrl)
    EVT_CHAR(vtPasswordCtrl::OnChar)
    EVT_KEY_DOWN(vtPasswordCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {
// What typing may put into a password: no control characters of either C0 or C1.
bool IsPrintable(wxUniChar c)
{
    // Keeps 32 to 126 and everything from 160 up: 0xE9 passes, while a tab (9) and 0x85 do not.
    const wxUniChar::value_type v = c.GetValue();
    return v >= 32 && v != 127 && !(v >= 0x80 && v < 0xA0);
}

// Pasted text may span lines; "ab\r\ncd" comes out as "abcd".
wxString PrintableOnly(const wxString &text)
{
    wxString kept;
    for (const wxUniChar c : text)
        if (IsPrintable(c))
            kept += c;
    return kept;
}
}

vtPasswordCtrl::vtPasswordCtrl(wxWindow *parent, wxWindowID id, const wxString &value, long style)
    : wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, "text")
{
    for (const wxEventTypeTag<wxMouseEvent> &type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP})
        Bind(type, &vtPasswordCtrl::OnMouseWhileMasked, this);
    // Whatever the native field changes by itself while masked (a dropped text, say) is undone,
    // and its change event goes no further.
    Bind(wxEVT_TEXT, [this](wxCommandEvent &event) {
        // Dropping "x" into "***" gives four characters that differ from the three expected stars,
        // so the stars are restored with the caret at the end. MaskText uses ChangeValue, which
        // sends no text event, so this handler does not call itself.
        if (m_plain || wxTextCtrl::GetValue() == wxString('*', m_password.length()))
            event.Skip();
        else
            MaskText(long(m_password.length()));
    });
}

void vtPasswordCtrl::ShowPassword(bool show)
{
    // Needed for more than speed: hiding an already masked field would read the stars back as the
    // password.
    if (show == m_plain)
        return;
    if (show) {
        // The base class call is deliberate in effect: m_plain is still false here, so this
        // class's own ChangeValue would show stars.
        wxTextCtrl::ChangeValue(m_password);
    } else {
        // Must be read before MaskText overwrites the field.
        m_password = wxTextCtrl::GetValue();
        MaskText();
    }
    m_plain = show;
}

wxString vtPasswordCtrl::GetPassword() const
{
    // Typing in plain mode goes straight to the native field, so m_password cannot be used then.
    return m_plain ? wxTextCtrl::GetValue() : m_password;
}

void vtPasswordCtrl::SetValue(const wxString &value)
{
    ChangeValue(value);
}

void vtPasswordCtrl::ChangeValue(const wxString &value)
{
    if (m_plain) {
        wxTextCtrl::ChangeValue(value);
        return;
    }
    m_password = value;
    MaskText();
}

void vtPasswordCtrl::Copy()
{
    if (m_plain)
        wxTextCtrl::Copy();
}

void vtPasswordCtrl::Cut()
{
    if (m_plain)
        wxTextCtrl::Cut();
}

bool vtPasswordCtrl::CanCopy() const
{
    return m_plain && wxTextCtrl::CanCopy();
}

bool vtPasswordCtrl::CanCut() const
{
    return m_plain && wxTextCtrl::CanCut();
}

void vtPasswordCtrl::Paste()
{
    if (m_plain) {
        wxTextCtrl::Paste();
        return;
    }
    // Each successful Open needs the Close below. A clipboard that won't open or holds no text
    // leaves the password and the selection as they were.
    if (!wxTheClipboard->Open())
        return;
    wxTextDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
        Insert(PrintableOnly(data.GetText()));
    wxTheClipboard->Close();
}

void vtPasswordCtrl::OnMouseWhileMasked(wxMouseEvent &event)
{
    // Masked, the native menu (its Paste and Cut work on the stars) and the middle-button paste
    // are kept away; plain, the field is the toolkit's.
    if (m_plain)
        event.Skip();
}

// Replacing the text moves the caret, so it is set afterwards; a negative caret leaves it where
// the native field puts it.
void vtPasswordCtrl::MaskText(long caret)
{
    wxTextCtrl::ChangeValue(wxString('*', m_password.length()));
    if (caret >= 0)
        SetInsertionPoint(caret);
}

// With characters 1 to 3 of "secret" selected, erase(1, 2) leaves "sret" and start is 1. Without a
// selection, start is not written.
bool vtPasswordCtrl::RemoveSelection(long &start)
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (from == to)
        return false;
    m_password.erase(size_t(from), size_t(to - from));
    MaskText(from);
    start = from;
    return true;
}

// With 1 to 3 of "abcd" selected, inserting "XY" first leaves "ad", then gives "aXYd" with the
// caret at 3.
void vtPasswordCtrl::Insert(const wxString &text)
{
    long at = 0;
    if (!RemoveSelection(at))
        at = GetInsertionPoint();
    m_password.insert(size_t(at), text);
    MaskText(at + long(text.length()));
}

// m_anchor is the end that moves, kept within 0 and the password's length; -1 means no Shift
// movement is under way. From caret 3, two steps left select 2 to 3 and then 1 to 3.
void vtPasswordCtrl::MoveWithShift(int step)
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long base = m_anchor < 0 ? GetInsertionPoint() : m_anchor;
    m_anchor = std::clamp(base + step, 0L, long(m_password.length()));
    if (step < 0 && m_anchor < from)
        SetSelection(m_anchor, to);
    else if (step > 0 && m_anchor > to)
        SetSelection(from, m_anchor);
}

void vtPasswordCtrl::OnKeyDown(wxKeyEvent &event)
{
    event.Skip();
    const wxChar character = event.GetUnicodeKey();
    long start = 0;
    // Ctrl and Alt combinations must keep the selection, since Ctrl+V replaces it later in Insert.
    // Backspace and Delete fail the printable test, so OnChar removes the selection for them.
    if (!m_plain && character != WXK_NONE && IsPrintable(character) && !event.ControlDown() && !event.AltDown())
        RemoveSelection(start);
}

void vtPasswordCtrl::OnChar(wxKeyEvent &event)
{
    MarkDirty();
    if (m_plain) {
        event.Skip();
        return;
    }
    // From here on the field is masked, and returning without Skip keeps the key from the native
    // field, which would otherwise edit the stars itself.
    const long caret = GetInsertionPoint();
    const long length = long(m_password.length());
    long start = 0;
    switch (event.GetKeyCode()) {
    case WXK_BACK:
        if (!RemoveSelection(start) && caret > 0) {
            m_password.erase(size_t(caret - 1), 1);
            MaskText(caret - 1);
        }
        return;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        if (!RemoveSelection(start) && caret < length) {
            m_password.erase(size_t(caret), 1);
            MaskText(caret);
        }
        return;
    // These leave the text alone and are passed on for the dialog's use: Tab moves the focus, and
    // Return produces the text-enter event when the style asks for it.
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        event.Skip();
        return;
    case WXK_CONTROL_V:
        Paste();
        return;
    case WXK_CONTROL_A:
        // The pair -1, -1 selects the whole text.
        SetSelection(-1, -1);
        return;
    case WXK_END:
        SetInsertionPoint(length);
        return;
    case WXK_HOME:
        SetInsertionPoint(0);
        return;
    case WXK_LEFT:
    case WXK_RIGHT: {
        const int step = event.GetKeyCode() == WXK_LEFT ? -1 : 1;
        if (event.ShiftDown()) {
            MoveWithShift(step);
        } else if (m_anchor >= 0) {
            // Ending a Shift selection puts the caret at its moving end, without a further step.
            SetInsertionPoint(m_anchor);
            m_anchor = -1;
        } else {
            SetInsertionPoint(std::clamp(caret + step, 0L, length));
        }
        return;
    }
    default:
        break;
    }
    // Every other key: a printable character goes into the password; control keys (Ctrl+C and
    // Ctrl+X among them, which must not copy) and keys without a character do nothing.
    const wxChar character = event.GetUnicodeKey();
    if (character != WXK_NONE && IsPrintable(character) && !event.ControlDown() && !event.AltDown())
        Insert(wxString(character));
    else if (event.GetKeyCode() >= WXK_F1 && event.GetKeyCode() <= WXK_F24)
        event.Skip();
}
