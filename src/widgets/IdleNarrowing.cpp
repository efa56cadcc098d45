/*
 * Switches the toolkit's global event modes by counting living objects: the first saves and
 * narrows them, the last restores them.
 */
#include "widgets/IdleNarrowing.h"

#include <wx/event.h>
#include <wx/window.h>

namespace {
int g_living = 0;
wxIdleMode g_idleBefore = wxIDLE_PROCESS_ALL;
wxUpdateUIMode g_updateBefore = wxUPDATE_UI_PROCESS_ALL;
}

IdleNarrowing::IdleNarrowing()
{
    // A later object must not save the modes: it would record the narrowed ones as those to
    // restore.
    if (g_living++ > 0)
        return;
    g_idleBefore = wxIdleEvent::GetMode();
    g_updateBefore = wxUpdateUIEvent::GetMode();
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
}

IdleNarrowing::~IdleNarrowing()
{
    if (--g_living > 0)
        return;
    wxIdleEvent::SetMode(g_idleBefore);
    wxUpdateUIEvent::SetMode(g_updateBefore);
}

void IdleNarrowing::AskForIdle(wxWindow &window)
{
    window.SetExtraStyle(window.GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
}
