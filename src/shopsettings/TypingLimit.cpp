/*
 * Keeps user input in a text box within a length measured by a function the caller chooses. One
 * handler takes typed characters and another takes pastes; both first build the text the box would
 * hold after the edit, with the selection replaced, and measure that. An edit that fits goes on to
 * the control, while one that doesn't is dropped or shortened.
 */
#include "shopsettings/TypingLimit.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include <algorithm>

long PlainLength(const wxString &text)
{
    return long(text.length());
}

long MarkupLength(const wxString &text)
{
    // A line break is in length() once and is added once more here, so "a", a line break and "b"
    // give 4.
    return long(text.length() + std::count(text.begin(), text.end(), '\n'));
}

namespace {
// What the box would hold with the selection replaced by the text.
wxString Replaced(const wxTextCtrl *box, const wxString &text)
{
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    const wxString value = box->GetValue();
    return value.Left(size_t(from)) + text + value.Mid(size_t(to));
}
}

void LimitTyping(wxTextCtrl *box, long limit, TextLength length)
{
    box->Bind(wxEVT_CHAR, [box, limit, length](wxKeyEvent &event) {
        const int key = event.GetKeyCode();
        const bool enter = (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && box->IsMultiLine();
        const wxChar typed = event.GetUnicodeKey();
        // Backspace, arrows and shortcuts don't count as printable, so they still work in a full
        // box.
        const bool printable = typed != WXK_NONE && typed >= 32 && typed != WXK_DELETE && !event.ControlDown()
                               && !event.AltDown();
        // Returning without Skip() keeps the key from the control, which is what refuses it.
        if ((enter || printable) && length(Replaced(box, enter ? wxString("\n") : wxString(typed))) > limit)
            return;
        event.Skip();
    });
    box->Bind(wxEVT_TEXT_PASTE, [box, limit, length](wxClipboardTextEvent &event) {
        wxString text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
            wxTheClipboard->Close();
        }
        if (length(Replaced(box, text)) <= limit) {
            event.Skip();
            return;
        }
        // Cuts from the end: with a limit of 10 and 8 characters outside the selection, a paste of
        // 5 keeps its first 2 under PlainLength. The event isn't skipped on this path, so the
        // control doesn't paste the full text as well.
        while (!text.empty() && length(Replaced(box, text)) > limit)
            text.RemoveLast();
        box->WriteText(text);
    });
}
