/*
 * Runs the JSON dialogue with the hosting service. Send turns each request into a POST job of the
 * transfer engine, and OnJobCallback brings the job's events back, finding the client through a
 * registry and either handling the event on the calling thread or queueing it for the client's
 * own. The state in m_state decides which reply handlers apply, so Send changes it before the job
 * is queued. SetCallbacks must come before Connect, which makes the message factory and, if
 * needed, the worker that later requests use. Locks are taken in one order: the client's first,
 * the registry's last.
 */
#include "publish/Netlocker.h"

#include "foundation/TraceLog.h"
#include "publish/HostingSafety.h"
#include "publish/MessageFactory.h"
#include "publish/NLKDownloadHandlers.h"
#include "publish/NLKFileList.h"
#include "publish/NLKFtpWorker.h"
#include "publish/NLKJsonParser.h"
#include "publish/NLKRemoteHandlers.h"
#include "publish/NLKSessionHandlers.h"
#include "publish/NLKUploadHandlers.h"
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "transfer/HttpPostForm.h"
#include "transfer/TransferUrl.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace
{
// The clients by registration, with the jobs each has queued. A job's callback finds its client
// here; a client that has gone, or a job it has forgotten, is not found. Taken after the client's
// and the engine's locks, never before them.
struct Registration
{
    // Not owned. The client's destructor erases this entry under the registry lock before the
    // object goes.
    Netlocker *client;
    std::unordered_map<unsigned, ftpWorkerMsg *> jobs;
};
std::mutex g_registryLock;
// Keyed by a number instead of the client's address: an address can be used again by a new object,
// so a late callback could reach the wrong client.
std::unordered_map<uintptr_t, Registration> g_registry;
// Counted up before use, so the first client gets 1 and 0 stands for no client.
uintptr_t g_lastRegistration = 0;

// Indexed by error code: code -1 is entry 0 and code -13 is entry 12. The order is therefore part
// of the contract; Connect's -3, for example, must find the text about the empty url at index 2.
const char *const ERROR_TEXTS[] = {
    "Callback functions have not been set, call SetCallbacks() first.",
    "Can't connect when a transaction is in progress.",
    "Can't connect when the url is empty.",
    "Can't send an empty message to a server.",
    "The list of action urls doesn't contain an entry for the message id to send.",
    "No instance of internal object MessageFactory available.",
    "Account ID is not set.",
    "Account ID is not found in the list of valid account ID that the server sent us.",
    "Can't start new transaction when previous transaction is in progress.",
    "Action can not complete because there is no connection established.",
    "Action can not complete because there is no valid slug id.",
    "No files selected for a sync operation.",
    "No response recieved from the server on a file or folder download manifest request.",
};

// Compares the scheme without regard to case; whatever does not begin with the HTTPS scheme counts
// as HTTP.
int ProtocolOf(const wxString &url)
{
    return url.Lower().StartsWith("https://") ? TP_HTTPS : TP_HTTP;
}
} // namespace

using Guard = std::lock_guard<std::recursive_mutex>;

// Fills the handler tables, registers the client and starts its thread, in that order, so the
// thread finds the tables and the registration complete.
Netlocker::Netlocker()
{
    // m_handlers owns the handler, while the table by state holds plain pointers, so one handler
    // can stand under several states without being deleted twice.
    auto add = [this](std::initializer_list<int> states, int reply, NLKRespHandler *handler) {
        m_handlers.emplace_back(handler);
        for (int state : states)
            m_handlersByState[state][reply] = handler;
    };
    // The states listed are those in which a reply id is accepted: 300100, for instance, has a
    // handler under NLK_UPLOADING and under no other state.
    add({NLK_CONNECTING}, 100100, new NLKRespHandler_Connect);
    add({NLK_CONNECTING, NLK_CONNECTED, NLK_READY}, 100101, new NLKRespHandler_UserInfo);
    add({NLK_CONNECTING}, 500100, new NLKRespHandler_CreateAccount);
    add({NLK_CONNECTED, NLK_TRANSACTION, NLK_UPLOADING, NLK_CLOSING}, 400100, new NLKRespHandler_TransactionClose);
    add({NLK_READY, NLK_TRANSACTION, NLK_UPLOADING}, 600100, new NLKRespHandler_DirListing);
    add({NLK_READY}, 800100, new NLKRespHandler_Delete);
    add({NLK_READY}, 810100, new NLKRespHandler_AfterMove);
    add({NLK_READY}, 820100, new NLKRespHandler_AfterMakeDir);
    add({NLK_DOWNLOADING}, 210100, new NLKRespHandler_FolderDownload);
    add({NLK_DOWNLOADING}, 700100, new NLKRespHandler_GetFile);
    add({NLK_TRANSACTION, NLK_UPLOADING}, 200100, new NLKRespHandler_Transaction);
    add({NLK_UPLOADING}, 300100, new NLKRespHandler_Upload);
    add({NLK_UPLOADING}, 300200, new NLKRespHandler_AfterUpload);
    // The one action known before the log-in. Send refuses another non-zero message id with -5
    // until SetAction has given it a path.
    m_actionMap[MSG_CONNECT] = "index.json";
    {
        std::lock_guard<std::mutex> guard(g_registryLock);
        m_registration = ++g_lastRegistration;
        g_registry[m_registration] = Registration{this, {}};
    }
    m_thread = std::thread(&Netlocker::EventLoop, this);
}

// Stops the client's thread first, then drops jobs, list and own worker, and leaves the registry
// last.
Netlocker::~Netlocker()
{
    {
        // Set under the queue's lock, so the thread cannot test the flag and then fall asleep past
        // the signal.
        std::lock_guard<std::mutex> guard(m_queueLock);
        m_stopping = true;
    }
    m_queueSignal.notify_all();
    // Joined before m_lock is taken: the thread handles events under that lock, and waiting for it
    // while holding the lock could block both for good.
    m_thread.join();
    Guard guard(m_lock);
    CancelJobs();
    m_fileList.reset();
    m_ownWorker.reset();
    // Taken only after the own worker is gone, because callbacks on the worker's threads need this
    // lock too.
    std::lock_guard<std::mutex> registry(g_registryLock);
    g_registry.erase(m_registration);
}

// Runs on the thread that changed the job. The registration is a number carried in a pointer and
// is never dereferenced; when it or the job is unknown, the event is dropped.
int Netlocker::OnJobCallback(unsigned jobNum, void *registration)
{
    std::unique_lock<std::mutex> guard(g_registryLock);
    const auto found = g_registry.find(reinterpret_cast<uintptr_t>(registration));
    if (found == g_registry.end())
        return 0;
    const auto tracked = found->second.jobs.find(jobNum);
    if (tracked == found->second.jobs.end())
        return 0;
    Netlocker *client = found->second.client;
    // The record can be read while the registry lock is held: CancelJobs calls Forget, which needs
    // this lock, before it deletes a job.
    const ftpWorkerMsg &record = *tracked->second;
    // A copy, so that handling the event later does not depend on the record still existing.
    JobSnapshot job;
    job.state = record.State();
    // The thread that changed the job writes its fields; a cancel's thread may read only the state.
    if (job.state != StateKilled) {
        job.type = record.type;
        job.flags = record.flags;
        job.localPath = record.localPath;
        job.resultText = record.resultText;
        job.bytesTotal = record.bytesTotal;
        job.bytesDone = record.bytesDone;
        job.userObject = record.itemRef;
    }
    // A job's end is handled at once on its own thread when the client is free: the next request
    // then goes out on the connection this thread holds, without waking another thread. Only
    // trying the client's lock keeps the order of locks (the client's before the registry's).
    if (job.state >= StateDone && job.state != StateKilled) {
        std::unique_lock<std::recursive_mutex> clientLock(client->m_lock, std::try_to_lock);
        if (clientLock.owns_lock()) {
            // Released before handling, which may send or forget jobs: Track and Forget take this
            // same lock, and it is not re-entrant. The client's lock, now held, keeps the
            // destructor from finishing meanwhile.
            guard.unlock();
            client->OnJobEvent(jobNum, job);
            return 0;
        }
    }
    // Reached by events that are not an end, by cancelled jobs, and by ends that found the client
    // busy. The registry lock is still held, so the client cannot be destroyed before the event is
    // queued.
    client->QueueEvent(jobNum, job);
    return 0;
}

// Must come before the job is given to the worker, or a quick job's first event would find no
// entry and be lost. The caller holds m_lock, which guards m_activeJobs.
void Netlocker::Track(ftpWorkerMsg *job)
{
    m_activeJobs.insert(job->jobNum);
    std::lock_guard<std::mutex> guard(g_registryLock);
    g_registry[m_registration].jobs[job->jobNum] = job;
}

// Ends the tracking only; the job itself is neither cancelled nor deleted here.
void Netlocker::Forget(unsigned jobNum)
{
    m_activeJobs.erase(jobNum);
    std::lock_guard<std::mutex> guard(g_registryLock);
    g_registry[m_registration].jobs.erase(jobNum);
}

// Connect returns -1 unless the first three are set. onNotify may be null, since Call skips a null
// callback.
void Netlocker::SetCallbacks(void *userData, NetlockerCallback onConnect, NetlockerCallback onTransaction,
                             NetlockerCallback onFatal, NetlockerCallback onNotify, NetlockerCallback onOtherReply)
{
    Guard guard(m_lock);
    m_userData = userData;
    m_onConnect = onConnect;
    m_onTransaction = onTransaction;
    m_onFatal = onFatal;
    m_onNotify = onNotify;
    m_onOtherReply = onOtherReply;
}

void Netlocker::SetWorker(FtpWorkerEngine *worker)
{
    Guard guard(m_lock);
    m_worker = worker;
}

// Reaches a worker the client made at once, and is kept for one that Connect makes later. A worker
// given through SetWorker is left as it is.
void Netlocker::SetTrust(const TransferTrust &trust)
{
    Guard guard(m_lock);
    m_trust = trust;
    if (m_ownWorker)
        m_ownWorker->SetTrust(trust);
}

// Connect hands the id to the factory only when it creates one, so a change after that does not
// reach the existing factory through Connect.
void Netlocker::SetApplicationId(const wxString &id)
{
    Guard guard(m_lock);
    m_applicationId = id;
}

// Connect turns the method into job options, so a change counts from the next Connect.
void Netlocker::SetAuthMethod(const wxString &method)
{
    Guard guard(m_lock);
    m_authMethod = method;
}

void Netlocker::SetFullAccountReply(bool full)
{
    Guard guard(m_lock);
    m_fullAccountReply = full;
}

void Netlocker::SetServerId(int id)
{
    Guard guard(m_lock);
    m_serverId = id;
}

void Netlocker::SetDeleteFinishedJobs(bool on)
{
    Guard guard(m_lock);
    m_deleteFinishedJobs = on;
}

void Netlocker::SetExtraMembersText(const std::string &json)
{
    Guard guard(m_lock);
    m_extraMembersText = json;
}

void Netlocker::SetInactivityLimit(int seconds)
{
    Guard guard(m_lock);
    m_watch.SetLimit(seconds);
}

void Netlocker::SetCredentials(const wxString &userName, const wxString &password)
{
    Guard guard(m_lock);
    m_userName = wxString(userName).Trim(true).Trim(false);
    m_password = password;
    // Once an address is known it is built again, so that later requests carry the new
    // credentials.
    if (!m_baseAddress.empty())
        m_address = BuildUrl(m_baseAddress, wxString());
}

// Gives the job number of the log-in request, or a negative code that ErrorText explains.
int Netlocker::Connect(const wxString &baseAddress)
{
    Guard guard(m_lock);
    if (!m_onConnect || !m_onTransaction || !m_onFatal)
        return -1;
    m_baseAddress = baseAddress;
    if (!m_worker) {
        m_ownWorker = std::make_unique<NLKFtpWorker>();
        m_ownWorker->SetTrust(m_trust);
        m_worker = m_ownWorker.get();
    }
    // No redirect is followed: one would carry the request, the session and the credentials to
    // wherever the answer points. A redirect fails the request and names where it pointed.
    m_jobOptions.clear();
    if (m_authMethod == "digest")
        m_jobOptions = "--digest";
    else if (m_authMethod == "basic")
        m_jobOptions = "--basic";
    if (!m_factory) {
        m_factory = std::make_unique<MessageFactory>();
        m_factory->Init(m_applicationId, "0.1", wxString(), wxString(), wxString(), m_extraMembersText);
    }
    // States 0 to 2 pass, so a log-in can be repeated; states 3 to 7 are refused.
    if (m_state > NLK_CONNECTED)
        return -2;
    if (baseAddress.empty())
        return -3;
    // Left over from an earlier dialogue, the flag would hold back manifest pages, and the old
    // failure would hide a new one, since NoteFailure keeps the first.
    m_cancelled = false;
    m_failure.clear();
    m_closeReason = 0;
    m_address = BuildUrl(baseAddress, wxString());
    return Send(m_factory->BuildConnect(), MSG_CONNECT, NLK_CONNECTING, 0, wxString(), 1);
}

// Allowed in states 1 to 5. The state passed to Send is 0, so asking does not disturb the dialogue
// under way.
int Netlocker::RequestUserInfo(int32_t userObject)
{
    Guard guard(m_lock);
    if (m_state < NLK_CONNECTING || m_state > NLK_TRANSACTION || !m_factory)
        return -10;
    return Send(m_factory->BuildUserInfo(), MSG_USER_INFO, 0, userObject, wxString(), 1);
}

// The list stays the client's: the pointer ends with DeleteFileList or with the client.
NLKFileList *Netlocker::GetFileList()
{
    Guard guard(m_lock);
    if (m_state >= NLK_TRANSACTION)
        return nullptr;
    if (!m_fileList)
        m_fileList = std::make_unique<NLKFileList>(this);
    return m_fileList.get();
}

// Cancels first, so that the close request sent afterwards is not among the jobs cancelled. Below
// NLK_CONNECTED no close is sent and the list is simply dropped. The result is 0 even if Send
// refuses the close.
int Netlocker::CloseTransaction(bool flag)
{
    Guard guard(m_lock);
    if (!m_factory)
        return -6;
    CancelAll();
    if (m_state < NLK_CONNECTED)
        DeleteFileList();
    else
        SendClose(flag ? CLOSE_ERROR : CLOSE_BY_OWNER, 0);
    return 0;
}

void Netlocker::CancelAll()
{
    Guard guard(m_lock);
    // Keeps SendNextManifestPage from sending more pages; Connect clears it.
    m_cancelled = true;
    CancelJobs();
    m_progress = NetlockerProgress();
    // Emptied, not deleted, so a pointer from GetFileList stays valid.
    if (m_fileList)
        m_fileList->Clear();
}

void Netlocker::CancelJobs()
{
    // A copy, because Forget erases from m_activeJobs during the loop.
    const std::unordered_set<unsigned> jobs = m_activeJobs;
    for (const unsigned job : jobs) {
        // Forgotten before the cancel, so the events the cancel causes find no entry and are
        // dropped.
        Forget(job);
        // A kept job belongs to the owner, so it is forgotten but neither cancelled nor deleted
        // here.
        if (m_keptJobs.count(job) || !m_worker)
            continue;
        m_worker->CancelJob(job);
        m_worker->DeleteJob(job);
    }
    m_pendingRequests.clear();
}

int Netlocker::GetState()
{
    Guard guard(m_lock);
    return m_state;
}

NetlockerProgress Netlocker::GetProgress()
{
    Guard guard(m_lock);
    return m_progress;
}

std::string Netlocker::GetNamedUrl(const std::string &name)
{
    Guard guard(m_lock);
    const auto found = m_namedUrls.find(name);
    return found == m_namedUrls.end() ? std::string() : found->second;
}

// Returned by value, so the caller can read it after the lock is released.
std::map<int, HostingAccount> Netlocker::GetAccounts()
{
    Guard guard(m_lock);
    return m_accounts;
}

int Netlocker::GetGroupId()
{
    Guard guard(m_lock);
    return m_groupId;
}

// Takes the address apart and joins it again. With user "ann" and password "pw", an "https"
// address gets "://ann:pw@" between scheme and host, an "http" one just "://".
wxString Netlocker::BuildUrl(const wxString &address, const wxString &extraPath) const
{
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == wxString::npos)
        return address;
    const wxString scheme = address.substr(0, schemeEnd);
    wxString credentials = "://";
    // Credentials travel over HTTPS only.
    if (!m_userName.empty() && scheme.Lower() == "https") {
        credentials << EscapeUrlCredential(m_userName);
        if (!m_password.empty())
            credentials << ":" << EscapeUrlCredential(m_password);
        credentials << "@";
    }
    wxString rest = address.substr(schemeEnd + 3);
    wxString query;
    // Cut off before the path is looked for, so a slash inside the query is not taken for the
    // start of the path; it goes back unescaped.
    const size_t question = rest.find('?');
    if (question != wxString::npos) {
        query = rest.substr(question);
        rest = rest.substr(0, question);
    }
    // The host and port stay as they are; the path is escaped once (whatever escapes it had).
    const size_t slash = rest.find('/');
    wxString authority = slash == wxString::npos ? rest : rest.substr(0, slash);
    // Credentials already in the address are dropped, whatever the scheme. The last "@" counts:
    // "a@b:pw@host" leaves "host".
    const size_t at = authority.rfind('@');
    if (at != wxString::npos)
        authority = authority.substr(at + 1);
    // Decoding first avoids double escapes: "%20" becomes a space and then "%20" again, not
    // "%2520".
    const wxString path = slash == wxString::npos ? wxString() : EscapeUrlPath(DecodeUrlPart(rest.substr(slash)));
    wxString url = scheme + credentials + authority + path + query;
    if (!extraPath.empty()) {
        if (!url.EndsWith("/"))
            url += "/";
        url += extraPath;
    }
    return url;
}

// Joins address and action path with one slash; MSG_CONNECT at first gives the address followed by
// "/index.json". An id without an action gives the address alone.
wxString Netlocker::UrlForMessage(unsigned messageId) const
{
    wxString url = m_address;
    if (!url.EndsWith("/"))
        url += "/";
    const auto found = m_actionMap.find(messageId);
    return found == m_actionMap.end() ? url : url + wxString::FromUTF8(found->second);
}

wxString Netlocker::ErrorText(int code)
{
    // The bounds match the 13 entries of ERROR_TEXTS and must change with them; 0 or -14 gets the
    // general sentence.
    if (code <= -1 && code >= -13)
        return wxGetTranslation(ERROR_TEXTS[-code - 1]);
    return _("No error description available.");
}

// Returns the job number, or -3, -4 or -5 after telling onConnect why. A newState of 0 leaves the
// state alone, and message id 0 skips the action check and posts to the bare address.
int Netlocker::Send(const std::string &text, int messageId, int newState, int32_t userObject,
                    const wxString &localPath, int confirm)
{
    Guard guard(m_lock);
    if (m_address.empty()) {
        Call(m_onConnect, -10, 0, _("Not Connected, invalid URL."));
        return -3;
    }
    if (text.empty()) {
        Call(m_onConnect, 5, 0, _("No message buffer."));
        return -4;
    }
    if (messageId != 0 && !m_actionMap.count(unsigned(messageId))) {
        Call(m_onConnect, 5, 0, wxString::Format(_("No url for message id %u in action-map."), unsigned(messageId)));
        return -5;
    }
    auto *job = new ftpWorkerMsg(m_worker->NextJobNumber(), nullptr, 0);
    job->remoteUrl = UrlForMessage(unsigned(messageId));
    job->httpOptions = m_jobOptions;
    job->bodyLimit = kMostReplyBytes;
    job->callback = &Netlocker::OnJobCallback;
    // The number, not the object's address, so that a callback arriving after the client has gone
    // finds nothing.
    job->userData = reinterpret_cast<void *>(m_registration);
    job->itemRef = userObject;
    job->postForm = std::make_unique<HttpPostForm>();
    job->postForm->Add(HttpFormField("message", text));
    job->localPath = localPath;
    job->protocol = ProtocolOf(job->remoteUrl);
    job->type = JobPost;
    job->serverId = m_serverId;
    // A confirm of 1 depends on where the reply goes: 0 without a local path, 1 with one. Other
    // values pass unchanged.
    job->confirm = confirm == 1 ? (localPath.empty() ? 0 : 1) : confirm;
    // Read while the job is still this method's own; after AddJob the worker's threads may be
    // changing it.
    const unsigned number = job->jobNum;
    const wxString shown = TransferUrl::Parse(job->remoteUrl).WithoutCredentials();
    // Before the job is queued, so that its reply finds the state and the request it answers.
    if (newState != 0)
        m_state = newState;
    m_pendingRequests[int(number)] = text;
    Track(job);
    if (messageId == MSG_GET_FILE && !m_deleteFinishedJobs)
        m_keptJobs.insert(number);
    m_watch.Restart(number, InactivityWatch::NowMs());
    m_worker->AddJob(job);
    // The text is put together only when someone listens, with the address stripped of credentials
    // and the message passed through RedactSecrets.
    if (m_onNotify)
        Notify(NOTIFY_SENT, int(number),
               wxString::Format("%s\n[%u] %s", shown, number, RedactSecrets(wxString::FromUTF8(text))));
    return int(number);
}

int Netlocker::SendClose(int reason, int32_t userObject)
{
    // Stored before sending, because ClosedComplete judges the close by it once the answer
    // arrives.
    m_closeReason = reason;
    m_closeJob = Send(m_factory->BuildTransactionClose(reason), MSG_TRANSACTION_CLOSE, NLK_CLOSING, userObject,
                      wxString(), 1);
    return m_closeJob;
}

// Does nothing without a list, after a cancel, or when the factory has already built the last
// page.
void Netlocker::SendNextManifestPage(int32_t userObject)
{
    Guard guard(m_lock);
    if (!m_fileList || m_cancelled)
        return;
    // Held from building the page until it is marked, so the list cannot change between the two.
    // It is taken after the client's lock.
    std::lock_guard<std::recursive_mutex> listGuard(m_fileList->Lock());
    if (m_factory->LastPage())
        return;
    const std::string page = m_factory->BuildTransaction(*m_fileList, m_request.accountId, m_fileList->TotalBytes(),
                                                         m_request.target);
    const int job = Send(page, MSG_TRANSACTION, 0, userObject, wxString(), 1);
    // A refused Send returns a negative code; the list is given 0 in its place.
    m_fileList->MarkSent(job > 0 ? job : 0);
}

std::string Netlocker::GetPendingMessage(int job)
{
    Guard guard(m_lock);
    const auto found = m_pendingRequests.find(job);
    return found == m_pendingRequests.end() ? std::string() : found->second;
}

void Netlocker::SetSessionId(const std::string &sessionId)
{
    Guard guard(m_lock);
    if (m_factory)
        m_factory->SetSessionId(sessionId);
}

// An empty API address falls back to the service's own. An account with the same id is replaced.
void Netlocker::SetAccount(int id, const std::string &slug, const std::string &publishUrl, const std::string &apiUrl)
{
    const wxString api = apiUrl.empty() ? m_baseAddress : wxString::FromUTF8(apiUrl);
    if (!OnServiceOrigin(api)) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Account %d left out: its API address %s is not on the "
                                                    "service's origin.",
                                                    id, MaskUrlCredentials(api)));
        return;
    }
    m_accounts[id] = HostingAccount{slug, publishUrl, api.utf8_string(), id};
}

bool Netlocker::OnServiceOrigin(const wxString &url) const
{
    return SameOrigin(url, m_baseAddress);
}

void Netlocker::DeleteFileList()
{
    Guard guard(m_lock);
    m_fileList.reset();
}

void Netlocker::Fatal(int code, int job, const wxString &text)
{
    Call(m_onFatal, code, job, text);
}

void Netlocker::Notify(int code, int job, const wxString &text)
{
    // Noted before the callback and even without one, so FailureText can name the cause later.
    if (code == NOTIFY_ERROR || code == NOTIFY_UNHANDLED)
        NoteFailure(text);
    Call(m_onNotify, code, job, text);
}

void Netlocker::NoteFailure(const wxString &text)
{
    // Only the first failure is kept, so later ones cannot cover it.
    if (m_failure.empty())
        m_failure = text;
}

bool Netlocker::ClosedComplete() const
{
    // Reasons 1 and 4 count as complete; 2, 3 and the 0 set by Connect do not.
    return m_closeReason == CLOSE_COMPLETE_SYNC || m_closeReason == CLOSE_COMPLETE;
}

wxString Netlocker::FailureText() const
{
    return m_failure.empty() ? _("The transaction was closed before every file was published.") : m_failure;
}

void Netlocker::Call(NetlockerCallback callback, int code, int job, const wxString &text)
{
    if (callback)
        callback(code, job, text, m_userData);
}

bool Netlocker::MakeFolders(const wxString &path)
{
    // An existing folder counts as success; otherwise missing parents are created too.
    return wxDirExists(path) || wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
}
