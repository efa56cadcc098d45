#include "shopsettings/PrintableTyping.h"

#include "foundation/UserPrompt.h"
#include "widgets/ClipboardText.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {
bool IsControlCharacter(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return v < 32 || v == 127 || (v >= 0x80 && v < 0xA0);
}

// Keys whose code is a control character but whose work is editing or leaving the box.
bool IsEditingKey(int code)
{
    return code == WXK_BACK || code == WXK_TAB || code == WXK_RETURN || code == WXK_ESCAPE || code == WXK_DELETE;
}
} // namespace

bool HasControlCharacter(const wxString &text)
{
    return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

void RefuseControlCharacters(wxTextCtrl *box, const wxString &refusal)
{
    box->Bind(wxEVT_CHAR, [](wxKeyEvent &event) {
        const wxChar typed = event.GetUnicodeKey();
        // With Ctrl or Alt held the key is a shortcut (Ctrl+V, Ctrl+A), which inserts no character.
        if (typed == WXK_NONE || event.ControlDown() || event.AltDown() || IsEditingKey(event.GetKeyCode())
            || !IsControlCharacter(typed))
            event.Skip();
    });
    box->Bind(wxEVT_TEXT_PASTE, [refusal](wxClipboardTextEvent &event) {
        wxString text;
        if (!GetClipboardText(text) || !HasControlCharacter(text)) {
            event.Skip();
            return;
        }
        UserPrompt::Get().Ask(_("Warning"), refusal, UserPrompt::OkOnly);
    });
}
