// The connection test run ahead of a publication, while the store is saved and generated: the
// run that follows finds its server reached and logged in on its first connection.
#include "publish/WLMNetManager.h"

#include "publish/CNetHandler.h"
#include "publish/CWLMFtpWorker.h"

namespace
{
// How long the early connection waits for its run.
constexpr std::chrono::seconds kAheadHold(60);
} // namespace

void WLMNetManager::OpenConnectionAhead(const ServerRecord &server)
{
    // Only between runs, and only for a profile whose address asks nothing.
    if (!m_bInitialized || m_phase < Cancelled || !server.HasCredentials())
        return;
    StopJobs();
    m_server = server;
    if (!m_address.Set(m_server))
        return;
    m_worker->SetStallTimeout(TransferTimeoutSetting());
    // One connection, whatever the profile's count: the run opens the others.
    m_worker->SetMaxConnections(1);
    const unsigned job = Queue({NetTask::ConnectionTest, wxString()}, FLAG_UNATTENDED);
    if (job == 0)
        return;
    m_ahead.job = job;
    m_ahead.task = TakeTask(job);
    m_ahead.connection = ConnectionKey();
    m_ahead.until = std::chrono::steady_clock::now() + kAheadHold;
    m_worker->KeepIdleConnections(kAheadHold);
}

void WLMNetManager::CloseConnectionAhead()
{
    if (m_bInitialized && m_ahead.job != 0)
        StopJobs();
}

bool WLMNetManager::AheadEnded(const JobOutcome &outcome, bool done)
{
    if (m_ahead.job == 0 || outcome.jobNum != m_ahead.job || m_ahead.ended)
        return false;
    m_ahead.ended = true;
    m_ahead.reached = done;
    m_ahead.outcome = outcome;
    return true;
}

bool WLMNetManager::TakeConnectionAhead()
{
    Ahead ahead = std::move(m_ahead);
    m_ahead = Ahead();
    const bool askedNobody = ahead.ended && !ahead.reached && ahead.outcome.errorCode == kErrorNobodyToAsk;
    if (ahead.job == 0 || askedNobody || ahead.connection != ConnectionKey() ||
        std::chrono::steady_clock::now() >= ahead.until)
        return false;
    m_tasks.emplace(ahead.job, std::move(ahead.task));
    m_aheadTaken = ahead.job;
    // An answer already in goes through the event queue, as one on its way does.
    if (ahead.ended)
        m_handler->CallAfter([this, outcome = ahead.outcome, reached = ahead.reached] {
            if (std::unique_ptr<NetTask> task = TakeTask(outcome.jobNum))
                reached ? JobDone(*task, outcome) : JobFailed(*task, outcome);
        });
    return true;
}
