#pragma once
// The heart of the transfer engine: owns every job by number, numbers new jobs, hands them to its
// thread pool, cancels and deletes them, keeps jobs that a worker still holds until it lets them go,
// collects statistics and phrases libcurl's result codes for the user. One re-entrant lock guards
// all of its state, the pool's and the queue table's.
#include "transfer/FtpWorkerMsg.h"
#include "transfer/TransferStats.h"
#include "transfer/TransferTrust.h"

#include <wx/event.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class FtpCurlInfo;
class ThreadPool;
class ftpWorkerCmdBase;

class FtpWorkerEngine : public wxEvtHandler
{
public:
    FtpWorkerEngine();
    ~FtpWorkerEngine() override;

    std::recursive_mutex &JobLock() { return m_lock; }

    // The one numbering routine: a number never handed out before and not in use.
    unsigned NextJobNumber();
    // Takes ownership and queues the job; a number in use or used before is replaced by a fresh one.
    void AddJob(ftpWorkerMsg *job, bool takeLock = true);
    // The job of a number; read it under JobLock() only, or through WithJob.
    ftpWorkerMsg *GetJob(unsigned jobNum, bool *toBeDeleted = nullptr);
    // Runs visit on the job under the job lock; false when there is no such job. How a receiver of
    // a job's event reads the job: the job may have ended and gone since the event was queued.
    bool WithJob(unsigned jobNum, const std::function<void(ftpWorkerMsg &)> &visit);
    // No job tells the handler anything from now on: a window's destructor calls it for itself.
    // Events queued to it before stay in its own queue and go with it. A job left waiting for an
    // answer only that handler could give fails.
    virtual void WithdrawHandler(wxEvtHandler *handler);
    // Removes a job from the engine's maps and deletes it (a worker's job nobody hears of).
    void DropJob(ftpWorkerMsg *job);
    void DetachJob(unsigned jobNum);
    // True when the job is gone (or was never there); false when a worker still holds it and its
    // deletion waits.
    bool DeleteJob(unsigned jobNum, bool detachOnly = false);
    // A worker has let go of the job: a deletion that waited for it happens now, so that a deleted
    // job is gone as soon as no worker holds it.
    void LetGo(unsigned jobNum);
    void CancelJob(unsigned jobNum, bool deleteAsWell = false);
    void CancelAllJobs();
    bool TakeCancelRequest();
    bool SafeRestoreJob(unsigned jobNum);
    void ResetThreadPool(bool createNew);
    int ResetServerConnections(int serverId);
    void ResetPoolConnections();
    bool GetTransferStats(TransferStats &stats);

    // How many worker threads (connections) may run at once; 1 at start.
    void SetMaxConnections(int connections);
    void SetTrust(const TransferTrust &trust);
    TransferTrust GetTrust();
    // Seconds a request may go without progress (no byte moved, no reply) before it fails as timed
    // out; the setting ProgramSettings::TransferTimeout. Values below 1 count as 1. A change holds
    // for the requests already running too: they look at it as they wait.
    void SetStallTimeout(int seconds);
    int GetStallTimeout();
    // Idle connections stay open for that long instead of closing after one idle wait: a
    // connection opened ahead of its work waits for it. 0 ends the hold; they close as usual then.
    void KeepIdleConnections(std::chrono::milliseconds hold);
    bool KeepsIdleConnections() const;

    static wxString ErrorMessage(int code);
    static wxString GetProtocolDescription(int protocol);
    static wxString GetProtocolScheme(int protocol);

    // The command for a job's type, on a worker's libcurl handle; none for a type without one.
    // killCheck: the command stops when its worker is told to end.
    virtual std::unique_ptr<ftpWorkerCmdBase> CreateCommand(ftpWorkerMsg &job, FtpCurlInfo &curl, bool &killCheck);

    // Whether a worker checks the job's target before running it; none here.
    virtual bool NeedsConflictCheck(ftpWorkerMsg *job) { return false; }

    // An SFTP server whose host key the known-hosts file lacks: the job waits, and its event
    // handler gets a wxEVT_FTPWORKER_CONFIRM event (int: job number; string: the question, from
    // HostKeyQuestion). The interface asks the user and answers here, later: a trusted key joins
    // the known-hosts file and the job runs on; otherwise the job fails. False when the job does
    // not wait for that answer (gone, answered already).
    bool AnswerHostKey(unsigned jobNum, bool trust);
    // The question about a key given as a known-hosts line ("host type base64").
    static wxString HostKeyQuestion(const wxString &knownHostsLine);

    ThreadPool *Pool() { return m_pool; }

protected:
    void deleteJobMessageMap();

    std::recursive_mutex m_lock;
    std::map<unsigned, ftpWorkerMsg *> jobs_map;
    int m_batchCounter = 0;
    int m_loopCount = 0;
    bool m_cancelRequest = false;
    int m_currentServer = -1;
    bool m_stickyServer = false;
    ThreadPool *m_pool = nullptr;
    JobCallback m_defaultCallback = nullptr;
    std::map<unsigned, ftpWorkerMsg *> m_toBeDeleted;
    unsigned m_jobCounter = 1;
    // Numbers handed out by NextJobNumber whose jobs have not been added yet.
    std::set<unsigned> m_handedOut;
    int m_maxConnections = 1;
    TransferTrust m_trust;
    std::atomic<int> m_stallSeconds;
    // The end of the hold on idle connections, in steady-clock ticks; 0: none.
    std::atomic<std::chrono::steady_clock::rep> m_keepIdleUntil{0};
};
