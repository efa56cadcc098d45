#pragma once
// The program's way of asking the user: the warning dialog, with the main window's skin picture
// ("info_32.png" for questions, "alert_32.png" for notices).
#include "foundation/UserPrompt.h"

class wxWindow;

class DialogUserPrompt : public UserPrompt
{
public:
    explicit DialogUserPrompt(wxWindow *parent = nullptr) : m_parent(parent) {}
    // A key that names a button the question does not offer ("n" in an OK box, Escape in a
    // Yes/No box) gives the question's safe default.
    Answer Ask(const wxString &caption, const wxString &message, Buttons buttons) override;

private:
    wxWindow *m_parent;
};
