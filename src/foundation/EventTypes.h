#pragma once
// The program's own event types, all travelling as command events with window id 0.
#include <wx/event.h>

// The selected page of a tool-bar book changed; the int is the page index.
wxDECLARE_EVENT(wxEVT_TOOLBARBOOK_PAGE_CHANGED, wxCommandEvent);
// The hosting-service client continues on the interface thread after a reply.
wxDECLARE_EVENT(wxEVT_NIMBREL_NOTIFY, wxCommandEvent);
// A transfer job changed state (any state but transferring): int job number, extra long state.
wxDECLARE_EVENT(wxEVT_FTPWORKER_STATE, wxCommandEvent);
// A transfer job in the transferring state reports progress.
wxDECLARE_EVENT(wxEVT_FTPWORKER_PROGRESS, wxCommandEvent);
// A worker thread needs the user's answer before it goes on; int job number.
wxDECLARE_EVENT(wxEVT_FTPWORKER_CONFIRM, wxCommandEvent);
