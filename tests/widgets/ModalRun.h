#pragma once
// Runs a dialog modally with a script that acts on it once it is up. When the script leaves it
// open, the run ends with kStillOpen, so a test never waits on a person.
#include <wx/dialog.h>

#include <functional>

constexpr int kStillOpen = -1;

inline int RunModal(wxDialog &dlg, const std::function<void()> &act)
{
    dlg.CallAfter([&] {
        act();
        if (dlg.IsModal())
            dlg.EndModal(kStillOpen);
    });
    return dlg.ShowModal();
}

// What a click on a window does: a command event of its kind processed by the window.
inline void Click(wxWindow *window, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent click(type, window->GetId());
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
}
