#pragma once
// The client of the hosting service's JSON web API. Every request is an HTTP POST job of the
// transfer engine. A job's end is handled on its worker thread when the client is free, else,
// like its other events, on one thread of the client's own: the reply is parsed and given to the
// reply handler that the client's state accepts for its message id. The client's thread also
// watches for a dialogue that has gone quiet. One re-entrant lock guards the client's state,
// tables and progress; the owner's operations take it too. The owner hears of everything through
// five callbacks, called on either thread, with that lock held.
#include "publish/HostingAccount.h"
#include "publish/InactivityWatch.h"
#include "publish/TransferRequest.h"
#include "transfer/TransferTrust.h"

#include <wx/string.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

class FileItem;
class FtpWorkerEngine;
class ftpWorkerMsg;
class MessageFactory;
class NLKFileList;
class NLKJsonParser;
class NLKRespHandler;

// (code, job number or id, text, the owner's user data).
using NetlockerCallback = void (*)(int code, int job, const wxString &text, void *userData);

enum NetlockerState : int
{
    NLK_IDLE = 0,
    NLK_CONNECTING = 1,
    NLK_CONNECTED = 2,
    NLK_READY = 3,
    NLK_DOWNLOADING = 4,
    NLK_TRANSACTION = 5,
    NLK_UPLOADING = 6,
    NLK_CLOSING = 7,
};

enum NetlockerNotify : int
{
    NOTIFY_UNHANDLED = 3,
    NOTIFY_ERROR = 4,
    NOTIFY_HTML = 5,
    NOTIFY_PROGRESS = 8,
    NOTIFY_FILES = 9,
    NOTIFY_SENT = 11,
    NOTIFY_RECEIVED = 12,
};

// What ends a dialogue, through onFatal.
enum NetlockerFatal : int
{
    // The service acknowledged the close of a transaction whose every file it accepted.
    FATAL_CLOSED_COMPLETE = 1,
    FATAL_REFUSED = 5,
    FATAL_TIMEOUT = 6,
    // The dialogue ended without doing what it was for: a transaction closed with files not
    // accepted, a log-in or a close whose answer could not be used. The text names the first cause.
    FATAL_UNFINISHED = 7,
};

// Transaction close reasons.
enum CloseReason : int
{
    CLOSE_COMPLETE_SYNC = 1,
    CLOSE_BY_OWNER = 2,
    CLOSE_ERROR = 3,
    CLOSE_COMPLETE = 4,
};

// Where the client stands in a transfer; 64-bit, for stores above 2 GiB.
struct NetlockerProgress
{
    wxString currentFile;
    int64_t currentFileBytes = 0;
    int64_t currentFileSize = 0;
    int64_t bytesDone = 0;
    int64_t bytesTotal = 0;
    int filesLeft = 0;
    int filesTotal = 0;
};

class Netlocker
{
public:
    // The most bytes of an answer of the service read: far beyond any real reply.
    static constexpr size_t kMostReplyBytes = 16 * 1024 * 1024;

    Netlocker();
    ~Netlocker();
    Netlocker(const Netlocker &) = delete;
    Netlocker &operator=(const Netlocker &) = delete;

    // The owner's settings, made before Connect.
    void SetCallbacks(void *userData, NetlockerCallback onConnect, NetlockerCallback onTransaction,
                      NetlockerCallback onFatal, NetlockerCallback onNotify, NetlockerCallback onOtherReply);
    // A worker of the owner's (not deleted by the client); without one, Connect makes its own.
    void SetWorker(FtpWorkerEngine *worker);
    FtpWorkerEngine *Worker() const { return m_worker; }
    // What a worker the client makes itself trusts (the certificate authorities of HTTPS).
    void SetTrust(const TransferTrust &trust);
    void SetApplicationId(const wxString &id);
    // "basic" or "digest"; anything else: no HTTP authentication.
    void SetAuthMethod(const wxString &method);
    void SetFullAccountReply(bool full);
    void SetServerId(int id);
    void SetDeleteFinishedJobs(bool on);
    void SetExtraMembersText(const std::string &json);
    // Seconds without network activity after which the dialogue ends (30 by default).
    void SetInactivityLimit(int seconds);
    // The user name is trimmed; the password is kept exactly as given.
    void SetCredentials(const wxString &userName, const wxString &password);

    int Connect(const wxString &baseAddress);
    int RequestUserInfo(int32_t userObject);
    // The current file list, made when missing; none while a transaction runs (states 5 to 7).
    NLKFileList *GetFileList();
    int Synchronize(const TransferRequest &request);
    int GetFile(int itemId);
    int CloseTransaction(bool flag);
    void CancelAll();
    int GetState();
    NetlockerProgress GetProgress();
    // The named page paths of the service ("settings", say); empty when unknown.
    std::string GetNamedUrl(const std::string &name);
    std::map<int, HostingAccount> GetAccounts();
    int GetGroupId();

    // The address with the credentials put in after "://" (HTTPS addresses only), the host and
    // path escaped, then extraPath.
    wxString BuildUrl(const wxString &address, const wxString &extraPath) const;
    wxString UrlForMessage(unsigned messageId) const;
    // The account named by the path's first folder (a slug), which leaves the path; the given
    // id when it is 0 or more; -11 when none. Points the address at the account's API address.
    int ResolveAccount(wxString &path, int accountId);
    static wxString ErrorText(int code);

    // What the reply handlers use; called on the client's thread under its lock.
    int Send(const std::string &text, int messageId, int newState, int32_t userObject, const wxString &localPath,
             int confirm);
    void SendNextManifestPage(int32_t userObject);
    // Queues the upload of an item to an address on the service; the job number, or 0 when the
    // address is refused (errorText says why).
    int QueueUpload(FileItem &item, const wxString &uploadUrl, int32_t userObject, int32_t group,
                    wxString &errorText);
    std::string GetPendingMessage(int job);
    void SetSessionId(const std::string &sessionId);
    void ClearActions() { m_actionMap.clear(); }
    void SetAction(unsigned id, const std::string &path) { m_actionMap[id] = path; }
    void ClearNamedUrls() { m_namedUrls.clear(); }
    void SetNamedUrl(const std::string &name, const std::string &path) { m_namedUrls[name] = path; }
    void ClearAccounts() { m_accounts.clear(); }
    // An account whose API address lies on another origin than the service's is left out.
    void SetAccount(int id, const std::string &slug, const std::string &publishUrl, const std::string &apiUrl);
    void SetGroupId(int id) { m_groupId = id; }
    const wxString &UserName() const { return m_userName; }
    bool FullAccountReply() const { return m_fullAccountReply; }
    int State() const { return m_state; }
    void SetState(int state) { m_state = state; }
    NLKFileList *FileList() { return m_fileList.get(); }
    void DeleteFileList();
    NetlockerProgress &Progress() { return m_progress; }
    TransferRequest &Request() { return m_request; }
    MessageFactory *Factory() { return m_factory.get(); }
    void Fatal(int code, int job, const wxString &text);
    void Notify(int code, int job, const wxString &text);
    // Whether the last close sent was that of a transaction complete, every file accepted.
    bool ClosedComplete() const;
    // The first failure of this log-in or transaction, or a sentence for a close without one.
    wxString FailureText() const;
    // Makes the local folders of a download target (0755); false when one cannot be made.
    static bool MakeFolders(const wxString &path);

    // The callback of every job of the client's (user data: the client's registration).
    static int OnJobCallback(unsigned jobNum, void *registration);

private:
    // What a job event tells, read on the thread that changed the job.
    struct JobSnapshot
    {
        int state = 0;
        unsigned type = 0;
        int flags = 0;
        wxString localPath;
        wxString resultText;
        double bytesTotal = 0;
        double bytesDone = 0;
        int32_t userObject = 0;
    };
    enum ReplyOutcome { ReplyHandled, ReplyFailed, ReplyEnded };

    void EventLoop();
    void QueueEvent(unsigned jobNum, const JobSnapshot &job);
    void OnJobEvent(unsigned jobNum, const JobSnapshot &job);
    // The job's events reach the client from now on; Forget ends that and its bookkeeping.
    void Track(ftpWorkerMsg *job);
    void Forget(unsigned jobNum);
    void Progress(unsigned jobNum, const JobSnapshot &job);
    void OnReady(unsigned jobNum, const JobSnapshot &job);
    ReplyOutcome HandleReply(unsigned jobNum, const JobSnapshot &job);
    // A job whose answer could not be had or used: its item fails, or the transaction closes with
    // an error, or the download ends.
    void Failed(unsigned jobNum, bool transfer, int32_t userObject);
    void FollowUp(unsigned jobNum, NLKRespHandler &handler, int fromState);
    void ReportHandlerError(unsigned jobNum, NLKRespHandler &handler);
    void CheckUploadDone(unsigned jobNum, int32_t userObject);
    bool HandleErrorReply(unsigned jobNum);
    void FinishJob(unsigned jobNum, bool keep);
    void CheckInactivity();
    void CancelJobs();
    int BeginUpload();
    int BeginDownload();
    void Call(NetlockerCallback callback, int code, int job, const wxString &text);
    int SendClose(int reason, int32_t userObject);
    bool OnServiceOrigin(const wxString &url) const;
    // Keeps the first failure reported since the last Connect or Synchronize.
    void NoteFailure(const wxString &text);

    std::recursive_mutex m_lock;
    int m_state = NLK_IDLE;
    bool m_fullAccountReply = false;
    int m_serverId = -1;
    bool m_deleteFinishedJobs = true;
    std::string m_extraMembersText;
    wxString m_userName;
    wxString m_password;
    wxString m_applicationId = "NimbrelLib";
    int m_groupId = 0;
    wxString m_address;
    wxString m_baseAddress;
    wxString m_authMethod;
    wxString m_jobOptions;
    int m_protocol = 0;
    bool m_cancelled = false;
    int m_closeReason = 0;
    // The job of the last close sent.
    int m_closeJob = 0;
    wxString m_failure;
    TransferRequest m_request;
    FtpWorkerEngine *m_worker = nullptr;
    std::unique_ptr<FtpWorkerEngine> m_ownWorker;
    TransferTrust m_trust;
    std::unique_ptr<NLKFileList> m_fileList;
    std::unique_ptr<NLKJsonParser> m_parser;
    std::unique_ptr<MessageFactory> m_factory;
    std::map<int, std::map<int, NLKRespHandler *>> m_handlersByState;
    std::vector<std::unique_ptr<NLKRespHandler>> m_handlers;
    std::map<unsigned, std::string> m_actionMap;
    std::map<std::string, std::string> m_namedUrls;
    std::map<int, HostingAccount> m_accounts;
    std::unordered_map<int, std::string> m_pendingRequests;
    // Jobs of the client's whose end has not been handled yet.
    std::unordered_set<unsigned> m_activeJobs;
    // Jobs to keep after their reply (the owner deletes them).
    std::unordered_set<unsigned> m_keptJobs;
    int m_currentAccountId = -1;
    NetlockerProgress m_progress;
    void *m_userData = nullptr;
    NetlockerCallback m_onConnect = nullptr;
    NetlockerCallback m_onTransaction = nullptr;
    NetlockerCallback m_onFatal = nullptr;
    NetlockerCallback m_onNotify = nullptr;
    NetlockerCallback m_onOtherReply = nullptr;
    InactivityWatch m_watch;

    // The job events waiting for the client's thread; m_queueLock is taken by nothing else.
    uintptr_t m_registration = 0;
    std::mutex m_queueLock;
    std::condition_variable m_queueSignal;
    std::deque<unsigned> m_queue;
    // The latest event of each queued job.
    std::unordered_map<unsigned, JobSnapshot> m_latest;
    bool m_stopping = false;
    std::thread m_thread;
};
