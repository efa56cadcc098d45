#pragma once
// A single-line text field for a password. Masked, it shows one "*" per character and keeps the
// real text in a member of its own: it handles the keys itself, takes printable characters only,
// and never lets the password reach the clipboard, a change event or the native field. Plain, it
// is an ordinary text field. Switching keeps the password; it is never trimmed.
#include <wx/textctrl.h>

class vtPasswordCtrl : public wxTextCtrl
{
public:
    vtPasswordCtrl() = default;
    vtPasswordCtrl(wxWindow *parent, wxWindowID id, const wxString &value = wxString(), long style = 0);

    // Plain (true) or masked (false); the password survives either way.
    void ShowPassword(bool show);
    bool IsPlain() const { return m_plain; }
    // The password exactly as typed.
    wxString GetPassword() const;

    // The password, shown plain or masked; neither sends a change event.
    void SetValue(const wxString &value) override;
    void ChangeValue(const wxString &value) override;

    // Masked, copying and cutting put nothing on the clipboard and paste goes into the password.
    void Copy() override;
    void Cut() override;
    void Paste() override;
    bool CanCopy() const override;
    bool CanCut() const override;

private:
    void OnChar(wxKeyEvent &event);
    // A character typed over a selection: the native field deletes the selected stars before the
    // character arrives, so the password loses those characters first.
    void OnKeyDown(wxKeyEvent &event);
    // The native field's own ways of changing or reading the text, refused while masked.
    void OnMouseWhileMasked(wxMouseEvent &event);
    void MaskText(long caret = -1);
    // Removes the selected characters from the password; false (and nothing changes) without a
    // selection. start is where the selection began.
    bool RemoveSelection(long &start);
    // Inserts a text at the caret, replacing the selection.
    void Insert(const wxString &text);
    void MoveWithShift(int step);

    wxString m_password;
    bool m_plain = false;
    long m_anchor = -1;

    wxDECLARE_DYNAMIC_CLASS(vtPasswordCtrl);
    wxDECLARE_EVENT_TABLE();
};
