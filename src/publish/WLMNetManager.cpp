#include "publish/WLMNetManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "foundation/TraceLog.h"
#include "publish/CNetHandler.h"
#include "publish/CSyncXml.h"
#include "publish/CWLMFtpWorker.h"
#include "publish/JobFailedHook.h"
#include "publish/WLMNimbrel.h"
#include "settings/CfgAppProxies.h"
#include "settings/ConfigWLM.h"
#include "transfer/FolderHelper.h"

#include <curl/curl.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <deque>

namespace
{
const char *const kListName = "sync.xml";
const char *const kServerListName = "remoteSync.xml";
// Beside the store folder: the list that marks what a run is changing.
const char *const kUnsettledListSuffix = ".unsettled.xml";

// Errors that say the server or the way to it is gone, not that one file was refused: the run
// stops at once instead of failing every file left.
bool IsConnectionError(int code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_LOGIN_DENIED:
    case CURLE_SSH:
    // What libcurl reports when an SSH session cannot be set up: the far side took the line but
    // never gave its banner, as a relay or balancer does with the server behind it gone.
    case CURLE_FAILED_INIT:
        return true;
    default:
        return false;
    }
}

void RemoveIfThere(const wxString &path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
}

MainWindowServices *Window()
{
    return CatalogueHost::MainWindow();
}


// Every folder of the path, outermost first, each ending in "/".
std::vector<wxString> FoldersOf(const wxString &path)
{
    std::vector<wxString> folders;
    for (size_t slash = path.find('/'); slash != wxString::npos; slash = path.find('/', slash + 1))
        folders.push_back(path.substr(0, slash + 1));
    return folders;
}
} // namespace

WLMNetManager::WLMNetManager() : m_syncList(std::make_unique<CSyncXml>()) {}

int WLMNetManager::TransferTimeoutSetting()
{
    const ProgramSettings::Number &setting = ProgramSettings::TransferTimeout;
    return ConfigWLM::GetInstance()->GetInt(setting.name, setting.defaultValue);
}

WLMNetManager::~WLMNetManager()
{
    Done();
}

bool WLMNetManager::Init()
{
    Done();
    curl_global_init(CURL_GLOBAL_ALL);
    m_worker = std::make_unique<CWLMFtpWorker>();
    // Nothing travels under its final name before it has arrived whole, the list included.
    m_worker->SetTemporaryNames(true);
    m_worker->SetStallTimeout(TransferTimeoutSetting());
    m_handler = std::make_unique<CNetHandler>(m_worker.get(), &WLMNetManager::OnJobDone, this);
    JobFailedHook::Get().Bind(&WLMNetManager::OnJobFailed, this);
    if (!m_syncList)
        m_syncList = std::make_unique<CSyncXml>();
    m_stockReply.Init();
    m_bInitialized = true;
    ServerPublisher::Set(this);
    return true;
}

void WLMNetManager::Done()
{
    if (!m_bInitialized)
        return;
    if (ServerPublisher::Get() == this)
        ServerPublisher::Set(nullptr);
    m_handler->SetActive(false);
    m_worker->WithdrawHandler(m_handler.get());
    // The hosting-service client borrows the worker: it lets go before the worker ends.
    WLMNimbrel::WorkerGone(m_worker.get());
    // The worker's destructor ends its threads and cancels its jobs.
    m_worker.reset();
    m_handler.reset();
    JobFailedHook::Get().Clear();
    m_tasks.clear();
    m_stages.clear();
    m_ahead = Ahead();
    m_aheadTaken = 0;
    FolderHelper::ClearInstance();
    curl_global_cleanup();
    m_phase = Finished;
    m_bInitialized = false;
}

// The user's setting, read at each publication: only the modes that keep the folder the owner's
// to write; anything else is the safe default.
void WLMNetManager::ReadStoreDataMode()
{
    const ProgramSettings::Text &setting = ProgramSettings::StoreDataMode;
    const wxString mode = wxString::FromUTF8(ConfigWLM::GetInstance()->GetText(setting.name, setting.defaultValue));
    m_storeDataMode = mode == "0775" || mode == "0777" ? mode : wxString(setting.defaultValue);
}

void WLMNetManager::StartSynchronization(const Publication &publication)
{
    if (!m_bInitialized)
        return;
    m_server = publication.server;
    // An early test can only be there for a profile whose address asks nothing.
    const bool mayTakeAhead = m_ahead.job != 0 && m_server.HasCredentials();
    if (!mayTakeAhead)
        StopJobs();
    const bool addressed = m_address.Set(m_server);
    const bool tookAhead = mayTakeAhead && addressed && TakeConnectionAhead();
    if (mayTakeAhead && !tookAhead)
        StopJobs();
    // The settings may have changed since Init.
    m_worker->SetStallTimeout(TransferTimeoutSetting());
    ReadStoreDataMode();
    m_succeeded = false;
    m_localFolder = publication.localFolder;
    m_useStocks = publication.updateStocks;
    m_stockUrl = publication.stockScriptUrl;
    m_inventoryOnly = false;
    m_hostingMode = false;
    m_storeData = publication.storeData;
    m_reservedNames = std::set<wxString>(publication.reservedNames.begin(), publication.reservedNames.end());
    m_failedUploads.clear();
    m_pendingUploads.clear();
    m_pendingDeletes.clear();
    m_syncList->Init();
    // The server is reached while the store is listed: the test's answer waits in the event
    // queue, which the listing does not run, so the run goes on in the same order.
    m_worker->SetMaxConnections(m_server.connections < 1 ? 1 : m_server.connections);
    m_phase = TestingConnection;
    if (addressed && !tookAhead)
        Queue({NetTask::ConnectionTest, wxString()});
    // Kept beside the store folder, which the generator keeps between runs: only changed files
    // are read to list them.
    m_syncList->UseDigestCache(m_localFolder + ".digests");
    m_listIsLocal = m_syncList->CreateLocalXml(m_localFolder, m_localFolder + "/" + kListName, m_reservedNames, true,
                                               wxString()) == WL_OK;
    // A list left by an earlier run is not the server's: only a fresh download may be read.
    RemoveIfThere(m_localFolder + "/" + kServerListName);
    if (MainWindowServices *window = Window())
        window->EnableGaugeButtons(false, true);
    Step(_("Testing server status..."));
    if (!addressed) {
        OnConnectFailed(_("The server profile gives no address to connect to: a host name, user name or password "
                          "is missing."));
        return;
    }
}

void WLMNetManager::CancelSynchronization()
{
    if (!m_bInitialized || m_phase >= Cancelled)
        return;
    const bool compared = m_phase >= Sending;
    StopJobs();
    m_phase = Cancelled;
    // Before the comparison the server's list is still true; afterwards it gets one naming what
    // arrived, so the next run sends the rest. Its result is not followed.
    if (compared) {
        SendList();
        m_phase = Cancelled;
    }
}

bool WLMNetManager::WriteSyncList(const wxString &folder, const wxString &listPath)
{
    // A list of its own: a publication under way keeps its lists.
    CSyncXml list;
    return list.Init() == 0 && list.CreateLocalXml(folder, listPath, {}, true, wxString()) == 0;
}

int WLMNetManager::CountUnfinishedJobs() const
{
    size_t count = m_tasks.size();
    for (const std::vector<NetTask> &stage : m_stages)
        count += stage.size();
    return int(count);
}

void WLMNetManager::StopJobs()
{
    // Cancelling also drops the pool's connections.
    if (m_worker) {
        m_worker->KeepIdleConnections(std::chrono::milliseconds(0));
        m_worker->CancelAllJobs();
    }
    m_tasks.clear();
    m_stages.clear();
    m_ahead = Ahead();
    m_aheadTaken = 0;
}

wxString WLMNetManager::Proxy() const
{
    return m_server.IDProxy >= 0 ? ConfigWLM::GetInstance()->getProxyUrlById(m_server.IDProxy) : wxString();
}

wxString WLMNetManager::ConnectionKey() const
{
    return wxString::Format("%d %d ", m_address.Protocol(), int(m_server.PassiveMode)) + Proxy() + " " +
           m_address.RootUrl();
}

unsigned WLMNetManager::Queue(const NetTask &task, int extraFlags)
{
    auto owned = std::make_unique<NetTask>(task);
    NetTask *data = owned.get();
    const int protocol = m_address.Protocol();
    const wxString proxy = Proxy();
    const int flags = (m_server.PassiveMode ? FLAG_PASSIVE : 0) | extraFlags;
    wxEvtHandler *handler = m_handler.get();
    const wxString &path = task.path;
    unsigned job = 0;
    switch (task.kind) {
    case NetTask::ConnectionTest:
        job = m_worker->getDirListing(m_address.RootUrl(), protocol, handler, proxy, flags, wxString(), 0, data, 1,
                                      nullptr)
                  ->jobNum;
        break;
    case NetTask::FolderListing:
        job = m_worker->getDirListing(path.empty() ? m_address.BaseUrl() : m_address.FolderUrl(path), protocol,
                                      handler, proxy, flags | FLAG_HIDDEN_FILES, wxString(), 0, data, 1, nullptr)
                  ->jobNum;
        break;
    case NetTask::UnsettledList:
        job = m_worker->putFile(m_localFolder + kUnsettledListSuffix, protocol, m_address.BaseUrl(), kListName, proxy,
                                handler, flags, data, 0, 1);
        break;
    case NetTask::Restore:
        job = m_worker->renameFile(m_address.FolderUrl(path), protocol,
                                   BACKUP_NAME_PREFIX + PublishAddress::FileName(path), PublishAddress::FileName(path),
                                   proxy, handler, flags, data);
        break;
    case NetTask::ServerList:
        job = m_worker->getFile(m_address.BaseUrl() + kListName, protocol, m_localFolder + "/" + kServerListName,
                                proxy, handler, flags, data, -1, -1);
        break;
    case NetTask::Delete:
        job = m_worker->delFile(m_address.FolderUrl(path), protocol, PublishAddress::FileName(path), proxy, handler,
                                flags, data);
        break;
    case NetTask::StockRequest:
        // The key goes out only through the digest exchange, never in clear, on either try.
        job = m_worker->getRequest(path, handler, "--digest", data, StockReply::kMostBytes);
        break;
    case NetTask::ChangeMode:
        job = m_worker->chmod(m_address.FolderUrl(path), protocol, PublishAddress::FileName(path), m_storeDataMode,
                              proxy, handler, flags, data);
        break;
    case NetTask::Upload:
        if (task.makeFolder)
            job = m_worker->putNewDir(path.empty() ? m_address.BaseUrl() : m_address.FolderUrl(path + "/"), protocol,
                                      proxy, handler, flags, data);
        else
            job = m_worker->putFile(m_localFolder + "/" + path, protocol, m_address.FolderUrl(path),
                                    PublishAddress::FileName(path), proxy, handler, flags, data, 0, 1);
        break;
    }
    if (job != 0)
        m_tasks.emplace(job, std::move(owned));
    return job;
}

std::unique_ptr<NetTask> WLMNetManager::TakeTask(unsigned jobNum)
{
    const auto found = m_tasks.find(jobNum);
    if (found == m_tasks.end())
        return nullptr;
    std::unique_ptr<NetTask> task = std::move(found->second);
    m_tasks.erase(found);
    return task;
}

void WLMNetManager::OnJobDone(const JobOutcome &outcome, void *manager)
{
    auto *self = static_cast<WLMNetManager *>(manager);
    if (!self->m_bInitialized || self->AheadEnded(outcome, true))
        return;
    if (std::unique_ptr<NetTask> task = self->TakeTask(outcome.jobNum))
        self->JobDone(*task, outcome);
}

void WLMNetManager::OnJobFailed(const JobOutcome &outcome, void *manager)
{
    auto *self = static_cast<WLMNetManager *>(manager);
    if (!self->m_bInitialized || self->AheadEnded(outcome, false))
        return;
    if (std::unique_ptr<NetTask> task = self->TakeTask(outcome.jobNum))
        self->JobFailed(*task, outcome);
}

void WLMNetManager::JobDone(const NetTask &task, const JobOutcome &outcome)
{
    switch (m_phase) {
    case TestingConnection:
        if (m_useStocks) {
            m_phase = FetchingStocks;
            RequestStocks();
        } else {
            FetchServerList();
        }
        // A connection opened ahead has its work now: it idles no longer than any other.
        m_worker->KeepIdleConnections(std::chrono::milliseconds(0));
        return;
    case FetchingStocks:
    case FetchingStocksAgain:
        OnStocksReceived(outcome.resultText);
        return;
    case FetchingServerList:
        m_syncList->LoadRemoteXml(m_localFolder + "/" + kServerListName);
        StartSweep();
        return;
    case ClearingLeftovers:
        SweepJobEnded(task, outcome, true);
        return;
    case Sending:
        switch (task.kind) {
        case NetTask::Upload:
            if (task.makeFolder) {
                Step(_("Checking dir: ") + m_address.Display(task.path));
            } else {
                m_pendingUploads.erase(task.path);
                Step(_("Uploaded file: ") + m_address.Display(task.path));
            }
            break;
        case NetTask::Delete:
            m_pendingDeletes.erase(task.path);
            Step(_("Deleted from server: ") + m_address.Display(task.path));
            break;
        case NetTask::ChangeMode:
            if (MainWindowServices *window = Window())
                window->StepGaugeBy(_("Editing Permissions"), 1);
            break;
        default:
            break;
        }
        Advance();
        return;
    case SendingList:
        if (m_failedUploads.empty())
            Succeed();
        else
            ShowUploadErrors(false);
        return;
    default:
        return;
    }
}

void WLMNetManager::JobFailed(const NetTask &task, const JobOutcome &outcome)
{
    switch (m_phase) {
    case TestingConnection:
        // A question the early test could not ask, the run asks itself. Any other failure is the
        // run's answer: testing again would knock at the server twice with a refused password.
        if (outcome.jobNum == m_aheadTaken) {
            m_aheadTaken = 0;
            if (outcome.errorCode == kErrorNobodyToAsk) {
                Queue({NetTask::ConnectionTest, wxString()});
                return;
            }
        }
        OnConnectFailed(outcome.sentence);
        return;
    case FetchingStocks:
    case FetchingStocksAgain:
        OnStocksFailed(outcome.sentence);
        return;
    case FetchingServerList:
        // No list on the server (a first publication) or none readable: compare with an empty one.
        RemoveIfThere(m_localFolder + "/" + kServerListName);
        StartSweep();
        return;
    case ClearingLeftovers:
        SweepJobEnded(task, outcome, false);
        return;
    case Sending:
    case SendingList:
        break;
    default:
        return;
    }
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Publishing job %u failed with code %d.", outcome.jobNum,
                                                outcome.errorCode));
    if (IsConnectionError(outcome.errorCode) || (task.kind == NetTask::Upload && task.makeFolder) ||
        task.kind == NetTask::UnsettledList) {
        FailRun(outcome.sentence);
        return;
    }
    if (m_phase == SendingList) {
        ShowUploadErrors(true);
        return;
    }
    if (task.kind == NetTask::Delete) {
        Step(_("An error while deleting: ") + m_address.Display(task.path));
    } else {
        Step(_("An error while uploading: ") + m_address.Display(task.path));
        m_failedUploads.push_back(task.path);
    }
    Advance();
}

void WLMNetManager::FetchServerList()
{
    m_phase = FetchingServerList;
    Queue({NetTask::ServerList, wxString()});
}

void WLMNetManager::StartSweep()
{
    m_phase = ClearingLeftovers;
    m_sweepRemoving = false;
    m_sweep.Begin(m_syncList->RemoteFiles());
    std::vector<NetTask> listings;
    for (const wxString &folder : m_sweep.Folders())
        listings.push_back({NetTask::FolderListing, folder});
    QueueStage(listings);
    if (m_tasks.empty())
        CompareAndQueue();
}

void WLMNetManager::SweepJobEnded(const NetTask &task, const JobOutcome &outcome, bool done)
{
    if (!done && IsConnectionError(outcome.errorCode)) {
        FailRun(outcome.sentence);
        return;
    }
    // A folder that cannot be listed (not made yet, say) keeps its entries in doubt.
    if (done && task.kind == NetTask::FolderListing)
        m_sweep.Listed(task.path, outcome.resultText);
    else if (task.kind == NetTask::Delete)
        Step((done ? _("Removed a file left by an earlier run: ") : _("A file left by an earlier run stays: ")) +
             m_address.Display(task.path));
    else if (task.kind == NetTask::Restore)
        Step((done ? _("Put back the old file an earlier run had moved aside: ")
                   : _("The old file an earlier run had moved aside could not be put back: ")) +
             m_address.Display(task.path));
    if (!m_tasks.empty())
        return;
    if (!m_sweepRemoving) {
        m_sweepRemoving = true;
        m_sweep.Sort(m_syncList->RemoteFiles());
        std::vector<NetTask> removals;
        for (const wxString &path : m_sweep.Leftovers())
            removals.push_back({NetTask::Delete, path});
        for (const wxString &path : m_sweep.Restorations())
            removals.push_back({NetTask::Restore, path});
        QueueStage(removals);
        if (!m_tasks.empty())
            return;
    }
    m_syncList->ForgetRemote(m_sweep.AbsentInDoubt(m_syncList->RemoteFiles()));
    CompareAndQueue();
}

bool WLMNetManager::WriteUnsettledList(const std::vector<wxString> &upload, const std::vector<wxString> &remove)
{
    std::set<wxString> touched(upload.begin(), upload.end());
    touched.insert(remove.begin(), remove.end());
    // The server's entries are written where they are; only those in doubt are copies. A deque
    // keeps the copies where they were made while more are added.
    std::deque<SyncFileEntry> inDoubt;
    std::vector<const SyncFileEntry *> list;
    list.reserve(m_syncList->RemoteFiles().size() + upload.size());
    for (const SyncFileEntry &entry : m_syncList->RemoteFiles()) {
        if (!CSyncXml::IsPlainRelativePath(entry.filename))
            continue;
        if (touched.erase(entry.filename)) {
            inDoubt.push_back(entry);
            inDoubt.back().hash.clear();
            inDoubt.back().filesize = 0;
            list.push_back(&inDoubt.back());
        } else {
            list.push_back(&entry);
        }
    }
    // New files, not on the server before: in doubt too, so that a later run removes what it
    // does not publish.
    for (const wxString &path : touched) {
        inDoubt.emplace_back();
        inDoubt.back().filename = path;
        list.push_back(&inDoubt.back());
    }
    return CSyncXml::WriteEntries(m_localFolder + kUnsettledListSuffix, list);
}

void WLMNetManager::CompareAndQueue()
{
    std::vector<wxString> upload, remove;
    m_syncList->GetSyncList(upload, remove);
    // The list files are the run's own: never sent or deleted by the comparison.
    const auto reserved = [this](const wxString &path) { return m_reservedNames.count(path) != 0; };
    upload.erase(std::remove_if(upload.begin(), upload.end(), reserved), upload.end());
    remove.erase(std::remove_if(remove.begin(), remove.end(), reserved), remove.end());

    // Folders the server has already: those of the files its list names.
    std::set<wxString> known;
    wxString lastFolder;
    for (const SyncFileEntry &entry : m_syncList->RemoteFiles()) {
        // The list is sorted: the files of one folder follow each other.
        const size_t slash = entry.filename.rfind('/');
        if (slash == wxString::npos || entry.filename.compare(0, slash + 1, lastFolder) == 0 ||
            !CSyncXml::IsPlainRelativePath(entry.filename) ||
            (LeftoverSweep::InDoubt(entry) && !m_sweep.WasListed(LeftoverSweep::FolderOf(entry.filename))))
            continue;
        lastFolder = entry.filename.substr(0, slash + 1);
        for (const wxString &folder : FoldersOf(entry.filename))
            known.insert(folder);
    }
    std::set<wxString> needed;
    for (const wxString &path : upload)
        for (const wxString &folder : FoldersOf(path))
            needed.insert(folder);
    const bool dataFolder = !upload.empty() && m_storeData;
    if (dataFolder) {
        needed.insert("vtdata/");
        needed.insert("vtdata/store/");
    }

    // First the base folder (a first publication) and any file standing where a folder goes, then
    // the folders level by level, then the uploads, then the other deletions, then the list.
    std::vector<NetTask> base, unsettled, first;
    if (!m_syncList->RemoteLoaded() && !m_address.BaseFolder().empty() && m_address.BaseFolder() != "~/")
        base.push_back({NetTask::Upload, wxString(), true});
    if (!upload.empty() || !remove.empty()) {
        if (!WriteUnsettledList(upload, remove)) {
            FailRun(_("The list of published files could not be written."));
            return;
        }
        unsettled.push_back({NetTask::UnsettledList, kListName});
    }
    std::vector<NetTask> deletions;
    for (const wxString &path : remove) {
        m_pendingDeletes.insert(path);
        (needed.count(path + "/") ? first : deletions).push_back({NetTask::Delete, path});
    }
    std::vector<std::vector<NetTask>> levels;
    size_t folders = 0;
    for (const wxString &folder : needed) {
        if (known.count(folder))
            continue;
        const size_t depth = size_t(folder.Freq('/'));
        if (levels.size() < depth)
            levels.resize(depth);
        levels[depth - 1].push_back({NetTask::Upload, folder.BeforeLast('/'), true});
        ++folders;
    }
    std::vector<NetTask> uploads;
    uploads.reserve(upload.size() + 1);
    if (dataFolder)
        uploads.push_back({NetTask::ChangeMode, "vtdata/store"});
    for (const wxString &path : upload) {
        uploads.push_back({NetTask::Upload, path});
        m_pendingUploads.insert(path);
    }

    m_stages.clear();
    m_stages.push_back(std::move(base));
    m_stages.push_back(std::move(unsettled));
    m_stages.push_back(std::move(first));
    for (std::vector<NetTask> &level : levels)
        m_stages.push_back(std::move(level));
    m_stages.push_back(std::move(uploads));
    m_stages.push_back(std::move(deletions));

    m_phase = Sending;
    if (MainWindowServices *window = Window()) {
        window->SetGaugeRange(int(upload.size() + remove.size() + folders + 10));
        window->SetGaugeMainMessage(_("Upload"));
        window->StepGauge(_("Uploading..."));
        window->EnableGaugeButtons(false, true);
        window->StepGaugeBy(wxString(), 1);
    }
    Advance();
}

void WLMNetManager::Advance()
{
    while (m_phase == Sending && m_tasks.empty()) {
        if (m_stages.empty()) {
            SendList();
            return;
        }
        std::vector<NetTask> stage = std::move(m_stages.front());
        m_stages.pop_front();
        QueueStage(stage);
    }
}

void WLMNetManager::QueueStage(const std::vector<NetTask> &stage)
{
    m_worker->EnterLoop();
    for (const NetTask &task : stage)
        Queue(task);
    m_worker->LeaveLoop();
}

void WLMNetManager::SendList()
{
    if (m_listIsLocal && m_pendingUploads.empty() && m_pendingDeletes.empty()) {
        // Everything arrived: the list written when the run began is the server's now (Succeed
        // takes its entries from the listing).
        m_sentList.clear();
    } else {
        m_listIsLocal = false;
        // What the server holds now: every local file confirmed; those not confirmed and the
        // files it was to lose are in doubt, without a digest, so that the next run sends or
        // removes them.
        SyncFileList list;
        list.reserve(m_syncList->LocalFiles().size() + m_pendingDeletes.size());
        for (const SyncFileEntry &entry : m_syncList->LocalFiles()) {
            list.push_back(entry);
            if (m_pendingUploads.count(entry.filename)) {
                list.back().hash.clear();
                list.back().filesize = 0;
            }
        }
        for (const SyncFileEntry &entry : m_syncList->RemoteFiles())
            if (m_pendingDeletes.erase(entry.filename)) {
                list.push_back(entry);
                list.back().hash.clear();
                list.back().filesize = 0;
            }
        std::sort(list.begin(), list.end(),
                  [](const SyncFileEntry &a, const SyncFileEntry &b) { return a.filename.compare(b.filename) < 0; });
        if (!CSyncXml::WriteXml(m_localFolder + "/" + kListName, list)) {
            FailRun(_("The list of published files could not be written."));
            return;
        }
        m_sentList = std::move(list);
    }
    m_phase = SendingList;
    Queue({NetTask::Upload, kListName});
}

void WLMNetManager::ShowUploadErrors(bool listFailed)
{
    std::vector<wxString> shown = m_failedUploads;
    if (listFailed)
        shown.push_back(kListName);
    MainWindowServices *window = Window();
    if (!window || !window->AskRetryUploads(m_address.DisplayPrefix(), shown)) {
        FinishProgress(_("Finished uploading. Please try again."), _("An error occurred while uploading."), true,
                       false, 150);
        m_phase = Finished;
        return;
    }
    // The files failed before stay unconfirmed; they go again, then the list.
    window->SetGaugeRange(int(m_failedUploads.size()) + 2);
    window->StepGaugeBy(wxString(), 1);
    std::vector<NetTask> again;
    for (const wxString &path : m_failedUploads)
        again.push_back({NetTask::Upload, path});
    m_failedUploads.clear();
    m_stages.clear();
    m_stages.push_back(std::move(again));
    m_phase = Sending;
    Advance();
}

void WLMNetManager::Succeed()
{
    m_syncList->NoteServerList(m_localFolder + "/" + kListName,
                               m_listIsLocal ? m_syncList->TakeLocalFiles() : std::move(m_sentList));
    m_sentList.clear();
    FinishProgress(_("Upload complete."), _("The shop has been updated successfully."), true, false, 150);
    m_phase = Finished;
    m_succeeded = true;
}

void WLMNetManager::FailRun(const wxString &why)
{
    StopJobs();
    Step(_("An error while uploading.") + (why.empty() ? wxString() : " " + why));
    FinishProgress(_("Finished uploading. Please try again."), _("An error occurred while uploading."), true, false,
                   150);
    m_phase = Finished;
}

void WLMNetManager::OnConnectFailed(const wxString &why)
{
    StopJobs();
    FinishProgress(_("Could not connect to the server: ") + why, _("Failed while trying to connect"), true, false, 20);
    m_phase = Finished;
}

void WLMNetManager::FinishProgress(const wxString &step, const wxString &main, bool okEnabled, bool cancelEnabled,
                                   int count)
{
    MainWindowServices *window = Window();
    if (!window)
        return;
    window->EnableGaugeButtons(okEnabled, cancelEnabled);
    window->SetGaugeMainMessage(main);
    window->StepGaugeBy(step, count);
}

void WLMNetManager::Step(const wxString &text)
{
    if (MainWindowServices *window = Window())
        window->StepGauge(text);
}
