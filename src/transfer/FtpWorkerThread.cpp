#include "transfer/FtpWorkerThread.h"

#include "foundation/EventTypes.h"
#include "foundation/TraceLog.h"
#include "settings/TransferProtocol.h"
#include "transfer/FtpWorkerCmdBase.h"
#include "transfer/FtpWorkerEngine.h"
#include "transfer/ThreadPool.h"

#include <wx/intl.h>

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;
} // namespace

FtpWorkerThread::FtpWorkerThread(ThreadPoolMsg *record, ThreadPool *pool) : m_record(record), m_pool(pool)
{
}

int FtpWorkerThread::GetCurrentJobNumber() const
{
    return m_job ? int(m_job->jobNum) : -1;
}

bool FtpWorkerThread::MustEndCallBack(void *thread)
{
    FtpWorkerThread *self = static_cast<FtpWorkerThread *>(thread);
    Lock lock(self->m_pool->Engine()->JobLock());
    if (!self->m_record->mustEnd)
        return false;
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("MustEnd() called on thread %lu", TraceLog::CurrentThreadId()));
    return true;
}

bool FtpWorkerThread::EndRequested()
{
    Lock lock(m_pool->Engine()->JobLock());
    if (m_record->mustEnd) {
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Thread %d was *ASKED* to end.", m_record->number));
        return true;
    }
    return false;
}

void FtpWorkerThread::Entry()
{
    m_idleCycles = 0;
    m_curl.stallLimit = [engine = m_pool->Engine()] { return engine->GetStallTimeout(); };
    for (;;) {
        {
            Lock lock(m_pool->Engine()->JobLock());
            m_job = nullptr;
            m_record->currentJob = nullptr;
            m_record->waiting = true;
            m_record->serverId = -1;
        }
        // A wait that brought nothing ends the connection. Until then it stays: the next step of a
        // publication or of a web API's exchange follows the last one's result over the same
        // connection, without a new log-in.
        // Only a wait that timed out counts: a wake-up left over from an earlier job is no idleness,
        // and neither is a wait while the engine holds idle connections for work on its way.
        if (m_idleCycles > 0)
            m_curl.Cleanup();
        if (m_pool->Semaphore().WaitTimeout(750) != wxSEMA_NO_ERROR && !m_pool->Engine()->KeepsIdleConnections())
            ++m_idleCycles;
        if (EndRequested())
            break;
        int lastServer = -1;
        bool ended = false;
        while (FindJob()) {
            m_idleCycles = 0;
            if (m_job->serverId != lastServer) {
                lastServer = m_job->serverId;
                m_curl.Cleanup();
            }
            if (EndRequested()) {
                // A job nobody hears of left the jobs map when it was taken: only this thread can free it.
                Lock lock(m_pool->Engine()->JobLock());
                if (!m_job->HasListener())
                    m_pool->Engine()->DropJob(m_job);
                m_job = nullptr;
                m_record->currentJob = nullptr;
                ended = true;
                break;
            }
            m_curl.tempNames = (m_job->flags & FLAG_TEMP_NAME) != 0;
            const TransferTrust trust = m_pool->Engine()->GetTrust();
            // A connection made under other trust (another known-hosts file, other authorities)
            // is not taken on: the server is checked against the trust of the job.
            if (trust.caFile != m_curl.trust.caFile || trust.knownHostsFile != m_curl.trust.knownHostsFile)
                m_curl.Cleanup();
            m_curl.trust = trust;
            m_curl.stallSeconds = m_pool->Engine()->GetStallTimeout();
            doTransfer();
            {
                Lock lock(m_pool->Engine()->JobLock());
                // doTransfer has freed a job nobody hears of already.
                const bool held = m_job != nullptr;
                const unsigned number = held ? m_job->jobNum : 0;
                m_job = nullptr;
                m_record->currentJob = nullptr;
                if (held)
                    m_pool->Engine()->LetGo(number);
            }
            if (EndRequested()) {
                ended = true;
                break;
            }
        }
        if (ended || EndRequested())
            break;
        if (m_idleCycles >= 2) {
            Lock lock(m_pool->Engine()->JobLock());
            // A job queued since the last look would find no thread: a waiting one is not
            // replaced.
            if (m_pool->CountQueued(-1, true) > 0)
                continue;
            // Ending unasked (mustEnd unset): a job queued before the pool drops this thread, which
            // until then counts as waiting, gets a new thread from OnThreadExit.
            WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Thread %d ended, %d cycles remained.", m_record->number,
                                                        2 - m_idleCycles));
            break;
        }
    }
    m_curl.Cleanup();
    m_pool->OnThreadExit(m_record->number);
}

bool FtpWorkerThread::FindJob()
{
    Lock lock(m_pool->Engine()->JobLock());
    m_job = m_record->GetPrivateJob();
    if (!m_job) {
        const int preferred = m_record->serverId;
        m_record->serverId = -1;
        m_pool->GetJobFromQueue(m_job, preferred);
        if (!m_job)
            return false;
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Thread %d got job %d for server %d (task: %d, name: %s, state: %d)",
                                                    m_record->number, m_job->jobNum, m_job->serverId, m_job->type,
                                                    m_job->fileName, m_job->State()));
        if (m_job->serverId != preferred)
            m_curl.Cleanup();
        m_record->serverId = m_job->serverId;
        if (!m_job->HasListener())
            m_pool->Engine()->DeleteJob(m_job->jobNum, true);
    }
    m_record->currentJob = m_job;
    m_record->waiting = false;
    // More work waiting: let another thread share it, up to the pool's size.
    m_pool->ScheduleThread();
    return true;
}

void FtpWorkerThread::RunCommand()
{
    if (m_job->type == JobCloseConnection) {
        m_curl.Cleanup();
        return;
    }
    bool killCheck = false;
    std::unique_ptr<ftpWorkerCmdBase> command = m_pool->Engine()->CreateCommand(*m_job, m_curl, killCheck);
    if (!command) {
        Unsupported();
        return;
    }
    const bool ok = killCheck ? command->Run(this, &FtpWorkerThread::MustEndCallBack, m_job)
                              : command->Run(nullptr, nullptr, m_job);
    command.reset();
    if (!m_curl.unknownHostKey.empty())
        AskForHostKey();
    else if (!ok)
        ConnectionErrorHandler();
}

void FtpWorkerThread::Unsupported()
{
    m_job->errorCode = -1;
    m_job->resultText = _("Unregnized FTP job type.");
    SetJobState(m_job, StateFailed);
    WL_TRACE_WRITE(TS_ERROR, "Undefined job type!");
}

void FtpWorkerThread::doTransfer()
{
    WL_TRACE_WRITE(TS_MESSAGE,
                   wxString::Format("Thread %d starts on job %d: Type %d, Confirm %d, Protocol %s, ResumePos %lld, "
                                    "Passive %d",
                                    m_record->number, m_job->jobNum, m_job->type, m_job->confirm,
                                    FtpWorkerEngine::GetProtocolDescription(m_job->protocol),
                                    (long long)m_job->resumeFrom, m_job->flags & FLAG_PASSIVE));
    m_curl.unknownHostKey.clear();
    m_curl.hostKeyChanged = false;
    m_curl.lineLost = false;
    m_curl.closingReply.clear();
    if (m_job->confirm == ConfirmSkip)
        SetJobState(m_job, StateSkipped);
    else
        RunCommand();
    // A job nobody hears of (from the start, or since its window withdrew) ends here.
    Lock lock(m_pool->Engine()->JobLock());
    if (!m_job->HasListener()) {
        m_record->currentJob = nullptr;
        m_pool->Engine()->DropJob(m_job);
        m_job = nullptr;
    }
}

bool FtpWorkerThread::AskForHostKey()
{
    Lock lock(m_pool->Engine()->JobLock());
    m_curl.Cleanup();
    const wxString key = m_curl.unknownHostKey;
    // Only a job with an event handler can wait for an answer: the question is an event to it.
    if (!m_job->HasEventHandler() || (m_job->flags & FLAG_UNATTENDED) ||
        !m_pool->Engine()->SafeRestoreJob(m_job->jobNum)) {
        m_job->resultText = wxString::Format(_("The server %s is not known yet (its key is not in %s), and nobody "
                                               "was there to be asked whether to trust it."),
                                             key.BeforeFirst(' '), m_curl.trust.knownHostsFile);
        if (m_job->flags & FLAG_UNATTENDED)
            m_job->errorCode = kErrorNobodyToAsk;
        SetJobState(m_job, StateFailed);
        return false;
    }
    if (key == m_job->trustedHostKey) {
        m_job->resultText = wxString::Format(_("The host key of %s was added to %s, but the server is still not "
                                               "recognised by it."),
                                             key.BeforeFirst(' '), m_curl.trust.knownHostsFile);
        SetJobState(m_job, StateFailed);
        return false;
    }
    // The job waits in the jobs map, held by no worker, until FtpWorkerEngine::AnswerHostKey.
    m_job->pendingHostKey = key;
    m_job->confirm = ConfirmAsk;
    QueueJobEvent(m_job, wxEVT_FTPWORKER_CONFIRM, FtpWorkerEngine::HostKeyQuestion(key));
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Thread %d left job %d in confirm-ASK state", m_record->number,
                                                m_job->jobNum));
    return false;
}

bool FtpWorkerThread::ConnectionErrorHandler()
{
    const int code = m_job->errorCode;
    if (code == 0 || code == CURLE_QUOTE_ERROR || code == CURLE_ABORTED_BY_CALLBACK || code == -1 ||
        m_job->State() == StateKilled)
        return true;
    m_curl.Cleanup();
    Lock lock(m_pool->Engine()->JobLock());
    const int previous = m_pool->SetMaxThreadNumber(m_job->serverId, true);
    if (previous == -1 || previous == 1) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not recover from connection error for job %d in thread %d.",
                                                    m_job->jobNum, m_record->number));
        SetJobState(m_job, StateFailed);
        return false;
    }
    m_record->serverId = -1;
    if (m_pool->Engine()->SafeRestoreJob(m_job->jobNum))
        m_pool->AddJobToQueue(m_job);
    return false;
}
