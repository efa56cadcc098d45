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
    // The theme warning box (400 by 300, white, the standard warning icon, no Get Help).
    Answer AskWithHeadline(const wxString &caption, const wxString &headline, const wxString &body,
                           Buttons buttons) override;
    // The system's folder chooser, starting nowhere in particular.
    wxString ChooseFolder(const wxString &message) override;

private:
    wxWindow *m_parent;
};
