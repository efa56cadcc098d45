#pragma once
// How windows reach the main window without the core holding a window: its skin client (the
// pictures every dialog takes by file name) and the event handler to which replays post their
// notifications. The main window installs both; tests install their own. With none installed a
// picture is not found and nothing is posted.
#include <wx/bitmap.h>
#include <wx/string.h>

class ISkinClient;
class wxEvtHandler;
class wxEvent;

class MainWindowLink
{
public:
    // Installs (not owned); nullptr uninstalls.
    static void Install(ISkinClient *skinClient, wxEvtHandler *eventTarget);
    static ISkinClient *SkinClient();
    static wxEvtHandler *EventTarget();

    // The main window's picture of that name; false (picture untouched) when there is none.
    static bool GetSkinBitmap(const wxString &name, wxBitmap &picture);
    // Queues the event to the main window; false, and the event deleted, when none is installed.
    static bool Post(wxEvent *event);
};
