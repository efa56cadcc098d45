#pragma once
// Publishes a generated store to the user's FTP, FTPS or SFTP server and keeps the server's copy in
// step with it through synchronisation lists: only what changed travels, every file takes its name
// only once it has arrived whole, nothing is deleted before every upload has ended, and the new
// "sync.xml" goes last, naming only files the server confirmed. A run is a chain of job results
// handled on the interface thread; progress goes to the main window's progress window.
// Made empty and not initialised by its accessor; the core initialises it at start-up, which
// registers it as the site generator's server publisher until Done.
#include "foundation/TipicalSingleton.h"
#include "publish/LeftoverSweep.h"
#include "publish/NetTask.h"
#include "publish/PublishAddress.h"
#include "publish/StockReply.h"
#include "publish/SyncFileEntry.h"
#include "settings/ServerRecord.h"
#include "site/Publishers.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class CNetHandler;
class CSyncXml;
class CWLMFtpWorker;

class WLMNetManager : public CTipicalSingleton<WLMNetManager>, public ServerPublisher
{
public:
    enum Phase
    {
        TestingConnection = 0,
        FetchingStocks = 1,
        FetchingStocksAgain = 2,
        FetchingServerList = 3,
        ClearingLeftovers = 4,
        Sending = 5,
        SendingList = 6,
        Cancelled = 7,
        Finished = 8,
    };

    ~WLMNetManager() override;

    bool IsInitialized() const { return m_bInitialized; }
    // Makes the transfer worker and its event handler; false when the worker cannot be made.
    bool Init();
    // Cancels what runs, ends the worker's threads and frees it.
    void Done();

    // Starts a publication of the local folder and returns at once. storeData: the store's
    // scripts write into "vtdata/store/", which is made and gets the data mode.
    // reservedNames: top-level names of the folder that the comparison never sends or deletes.
    void StartSynchronization(const Publication &publication) override;
    // A connection test on one connection, between runs, that a run to the same server takes as
    // its own within a minute (WLMNetManagerAhead.cpp). It never asks the user: where it would
    // have asked, the run tests again itself and asks; any other answer is the run's own.
    void OpenConnectionAhead(const ServerRecord &server) override;
    void CloseConnectionAhead() override;
    // Whether the early test has ended, reached or not, and no run has taken it yet.
    bool ConnectionAheadEnded() const { return m_ahead.ended; }
    // Stops the run. Once the lists were compared, the server gets a list of what it holds now.
    void CancelSynchronization() override;
    // Jobs of the run that have not ended yet, running, queued or waiting for their turn.
    int CountUnfinishedJobs() const override;
    // Only a run that reached "The shop has been updated successfully." succeeded.
    bool LastRunSucceeded() const override { return m_succeeded; }
    // A stock script new at its address has nothing to give yet: a failed download then goes on
    // without asking.
    void SetNewStockScript(bool isNew) override { m_stockScriptNew = isNew; }
    // An inventory update on its own: the store's remaining units are written into the products.
    void DownloadStocks(const wxString &stockScriptUrl) override;
    // The first step of a publication to the hosting service: the sold units are compared, then
    // the hosting-service publisher goes on or closes its session.
    void FetchStocksBeforeHostedUpload(const wxString &stockScriptUrl);
    bool WriteSyncList(const wxString &folder, const wxString &listPath) override;
    int GetPhase() const { return m_phase; }
    CWLMFtpWorker *GetWorker() { return m_worker.get(); }

private:
    friend class CTipicalSingleton<WLMNetManager>;
    WLMNetManager();

    static void OnJobDone(const JobOutcome &outcome, void *manager);
    static void OnJobFailed(const JobOutcome &outcome, void *manager);
    // The task of a job of this run, taken out of the jobs in flight; none for a stale job.
    std::unique_ptr<NetTask> TakeTask(unsigned jobNum);
    void JobDone(const NetTask &task, const JobOutcome &outcome);
    void JobFailed(const NetTask &task, const JobOutcome &outcome);

    // "0755" unless the store's scripts run as another user than the upload's: "0775" or "0777".
    void ReadStoreDataMode();
    // How long a transfer may go without moving a byte, as the user set it.
    static int TransferTimeoutSetting();
    void FetchServerList();
    // Sold units: asked with digest authentication, twice at most; the answer's counts either
    // written or compared and shown.
    void StartStocks(const wxString &stockScriptUrl, bool inventoryOnly, bool hostingMode);
    bool RequestStocks();
    void OnStocksReceived(const wxString &reply);
    // why: what went wrong with the request.
    void OnStocksFailed(const wxString &why);
    // The download gave nothing usable twice: an inventory update ends, a publication asks.
    // problem: what was wrong with the reply or the request, shown to the user; refused: the
    // server answered, with a reply that was refused.
    void StocksUnavailable(int count, const wxString &problem, bool refused);
    // Lists the sold items; true to go on publishing over them.
    bool ConfirmSoldItems(const std::map<int, std::vector<int>> &products, const std::map<int, int> &remaining);
    // After the sold units: the hosted upload or the server's list.
    void ContinueAfterStocks();
    // Looks into the base folder and those of the server list's entries in doubt: removes what
    // interrupted runs left there and forgets the entries in doubt that are not there. Then compares.
    void StartSweep();
    void SweepJobEnded(const NetTask &task, const JobOutcome &outcome, bool done);
    // Before the first change on the server: its list marks every file the run touches as in doubt,
    // so that a run that stops half way leaves no claim that the server does not bear out.
    bool WriteUnsettledList(const std::vector<wxString> &upload, const std::vector<wxString> &remove);
    void CompareAndQueue();
    // Queues the next stage of jobs once every job of the last one has ended; at the end, the list.
    void Advance();
    void QueueStage(const std::vector<NetTask> &stage);
    // The job's number, 0 when it could not be queued. extraFlags: engine flags beside the profile's.
    unsigned Queue(const NetTask &task, int extraFlags = 0);
    wxString Proxy() const;
    // What a job's connection is made with: the address with credentials, the proxy and the mode.
    wxString ConnectionKey() const;
    // An early test's end, kept for the run: false for the job of anything else.
    bool AheadEnded(const JobOutcome &outcome, bool done);
    // The early test for the run's connection as m_address gives it, moved into the run's jobs;
    // false when there is none to take (none, failed, too late, another server). Forgets it anyway.
    bool TakeConnectionAhead();
    void SendList();
    void ShowUploadErrors(bool listFailed);
    void Succeed();
    void FailRun(const wxString &why);
    void OnConnectFailed(const wxString &why);
    void FinishProgress(const wxString &step, const wxString &main, bool okEnabled, bool cancelEnabled, int count);
    void Step(const wxString &text);
    void StopJobs();

    bool m_bInitialized = false;
    std::unique_ptr<CSyncXml> m_syncList;
    std::unique_ptr<CWLMFtpWorker> m_worker;
    std::unique_ptr<CNetHandler> m_handler;
    ServerRecord m_server;
    PublishAddress m_address;
    wxString m_localFolder;
    std::set<wxString> m_reservedNames;
    // The list being sent last: the server's once it has arrived.
    SyncFileList m_sentList;
    // The list file holds what CreateLocalXml wrote at the run's start.
    bool m_listIsLocal = false;
    int m_phase = Finished;
    bool m_useStocks = false;
    bool m_inventoryOnly = false;
    bool m_hostingMode = false;
    bool m_stockScriptNew = false;
    wxString m_stockUrl;
    StockReply m_stockReply;
    bool m_storeData = false;
    bool m_succeeded = false;
    wxString m_storeDataMode = "0755";
    // Jobs in flight by number, and the stages still to queue, in order.
    std::unordered_map<unsigned, std::unique_ptr<NetTask>> m_tasks;
    std::deque<std::vector<NetTask>> m_stages;
    // Paths to send that the server has not confirmed yet (queued, failed or not reached).
    std::set<wxString> m_pendingUploads;
    // Server paths to delete that are still there.
    std::set<wxString> m_pendingDeletes;
    std::vector<wxString> m_failedUploads;
    LeftoverSweep m_sweep;
    // The sweep's listings have ended; its removals are under way.
    bool m_sweepRemoving = false;
    // The connection test opened ahead of a run, until a run takes it or it is closed.
    struct Ahead
    {
        unsigned job = 0;
        std::unique_ptr<NetTask> task;
        wxString connection;
        std::chrono::steady_clock::time_point until;
        bool ended = false;
        JobOutcome outcome;
        bool reached = false;
    };
    Ahead m_ahead;
    // The run's connection test is the early one: its failure is the run's cue to test again.
    unsigned m_aheadTaken = 0;
};
