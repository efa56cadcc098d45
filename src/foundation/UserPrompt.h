#pragma once
// The one way the engine asks the user something. The program installs a prompt that shows the
// warning dialog; tests install one with scripted answers. Nothing in the engine waits on a window
// of its own.
#include <wx/string.h>

class UserPrompt
{
public:
    enum Answer { Yes, No, Cancel, Ok };
    // Which buttons a question offers.
    // Which buttons a question offers; CancelEditTheme offers Cancel and "Edit This Theme",
    // which answers Ok.
    enum Buttons { OkOnly, YesNo, YesNoCancel, OkCancel, CancelEditTheme };

    virtual ~UserPrompt() = default;
    virtual Answer Ask(const wxString &caption, const wxString &message, Buttons buttons) = 0;
    // A notice with a bold headline above its body (a theme that cannot be used). Without a box
    // of its own a prompt asks it as one message, the headline first.
    virtual Answer AskWithHeadline(const wxString &caption, const wxString &headline, const wxString &body,
                                   Buttons buttons);
    // Lets the user choose a folder; empty when the choice was cancelled. Without a chooser of its
    // own a prompt cancels.
    virtual wxString ChooseFolder(const wxString &message);

    // The installed prompt; before one is installed, a quiet prompt answers every question with
    // its safe default (Cancel, No, or Ok where that is the only button).
    static UserPrompt &Get();
    // Installs a prompt (not owned) and answers the one it replaces; nullptr restores the quiet one.
    static UserPrompt *Set(UserPrompt *prompt);
};
