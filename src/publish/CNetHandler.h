#pragma once
// Receives the state events of the publishing manager's jobs on the interface thread, hands each
// finished job to the done callback and each failed one to JobFailedHook (once per job, however
// often its event arrives), and releases the job's record. An SFTP server's unknown host key is
// asked about through the user prompt.
#include "publish/NetTask.h"

#include <wx/event.h>

#include <unordered_set>

class FtpWorkerEngine;

class CNetHandler : public wxEvtHandler
{
public:
    using DoneCallback = void (*)(const JobOutcome &outcome, void *context);

    CNetHandler(FtpWorkerEngine *worker, DoneCallback done, void *context);

    void SetActive(bool active) { m_active = active; }
    void OnJobEvent(wxCommandEvent &event);
    void OnHostKey(wxCommandEvent &event);

private:
    bool m_active = true;
    FtpWorkerEngine *m_worker;
    DoneCallback m_done;
    void *m_context;
    // Jobs handled whose record a worker still held when it was released.
    std::unordered_set<unsigned> m_handledJobs;
};
