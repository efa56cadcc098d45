/*
 * Keeps two global pointers that the static methods read. Neither is owned, so whoever installs
 * them must replace them with nullptr before the objects go.
 */
#include "widgets/MainWindowLink.h"

#include "widgets/ISkinClient.h"

#include <wx/event.h>

namespace {
ISkinClient *g_skinClient = nullptr;
wxEvtHandler *g_eventTarget = nullptr;
}

void MainWindowLink::Install(ISkinClient *skinClient, wxEvtHandler *eventTarget)
{
    g_skinClient = skinClient;
    g_eventTarget = eventTarget;
}

ISkinClient *MainWindowLink::SkinClient()
{
    return g_skinClient;
}

wxEvtHandler *MainWindowLink::EventTarget()
{
    return g_eventTarget;
}

bool MainWindowLink::GetSkinBitmap(const wxString &name, wxBitmap &picture)
{
    return g_skinClient && g_skinClient->GetSkinBitmap(name, picture);
}

bool MainWindowLink::Post(wxEvent *event)
{
    if (!g_eventTarget) {
        // Post takes ownership in both cases: QueueEvent takes over the event, so without a target
        // it is deleted here.
        delete event;
        return false;
    }
    g_eventTarget->QueueEvent(event);
    return true;
}
