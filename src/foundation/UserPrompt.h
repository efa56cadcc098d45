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
    enum Buttons { OkOnly, YesNo, YesNoCancel, OkCancel };

    virtual ~UserPrompt() = default;
    virtual Answer Ask(const wxString &caption, const wxString &message, Buttons buttons) = 0;

    // The installed prompt; before one is installed, a quiet prompt answers every question with
    // its safe default (Cancel, No, or Ok where that is the only button).
    static UserPrompt &Get();
    // Installs a prompt (not owned) and answers the one it replaces; nullptr restores the quiet one.
    static UserPrompt *Set(UserPrompt *prompt);
};
