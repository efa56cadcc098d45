#include "publish/CNetHandler.h"

#include "foundation/EventTypes.h"
#include "foundation/UserPrompt.h"
#include "publish/JobFailedHook.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/intl.h>

CNetHandler::CNetHandler(FtpWorkerEngine *worker, DoneCallback done, void *context)
    : m_worker(worker), m_done(done), m_context(context)
{
    Bind(wxEVT_FTPWORKER_STATE, &CNetHandler::OnJobEvent, this);
    Bind(wxEVT_FTPWORKER_CONFIRM, &CNetHandler::OnHostKey, this);
}

void CNetHandler::OnHostKey(wxCommandEvent &event)
{
    if (!m_active)
        return;
    const bool trust = UserPrompt::Get().Ask(_("Warning"), event.GetString(), UserPrompt::YesNo) == UserPrompt::Yes;
    m_worker->AnswerHostKey(unsigned(event.GetInt()), trust);
}

void CNetHandler::OnJobEvent(wxCommandEvent &event)
{
    if (!m_active)
        return;
    const unsigned number = unsigned(event.GetInt());
    const int state = int(event.GetExtraLong());
    if (state < StateDone)
        return;
    JobOutcome outcome;
    bool report = false;
    bool current = false;
    // Read what is needed and let the record go before the manager runs: it may queue jobs or
    // open a dialog, and the workers must not wait on the lock meanwhile.
    m_worker->WithJob(number, [&](ftpWorkerMsg &job) {
        if (job.State() != state)
            return;
        current = true;
        report = (state == StateDone || state == StateFailed) && m_handledJobs.insert(number).second;
        outcome.jobNum = number;
        outcome.type = job.type;
        outcome.userData = job.userData;
        outcome.errorCode = job.errorCode;
        outcome.resultText = job.resultText;
    });
    if (current && m_worker->DeleteJob(number))
        m_handledJobs.erase(number);
    if (!report)
        return;
    if (state == StateDone || outcome.type == JobChmod) {
        // A refused change of permissions leaves the files usable: it counts as done.
        if (m_done)
            m_done(outcome, m_context);
        return;
    }
    outcome.sentence = outcome.resultText.empty() ? FtpWorkerEngine::ErrorMessage(outcome.errorCode)
                                                  : outcome.resultText;
    JobFailedHook::Get().Call(outcome);
}
