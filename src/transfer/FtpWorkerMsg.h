#pragma once
// One job of the transfer engine: what to do (type, addresses, flags), where it stands (state,
// counters, result) and whom to tell (an event handler on the interface thread and/or a callback
// on the thread that changed the state).
#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

enum JobType : unsigned
{
    JobGet = 0,
    JobGetText = 1,
    JobGetBuf = 2,
    JobGetBufFile = 3,
    JobGetFolder = 5,
    JobGetFolderZip = 6,
    JobInfo = 7,
    JobPut = 8,
    JobPutFolder = 9,
    JobPutBuf = 11,
    JobMkd = 12,
    JobRename = 13,
    JobDele = 14,
    JobRmd = 15,
    JobRmdAll = 16,
    JobChmod = 17,
    JobRdir = 18,
    JobPost = 19,
    JobHttpGet = 20,
    JobCloseConnection = 21,
};

enum JobState : int
{
    StateNone = 0,
    StateNew = 1,
    StateStarted = 2,
    StateTransferring = 3,
    StateDone = 4,
    StateFailed = 5,
    StateKilled = 6,
    StateSkipped = 7,
};

enum ConfirmMode : int
{
    ConfirmNone = 0,
    ConfirmCheck = 1,
    ConfirmAsk = 2,
    ConfirmSkip = 5,
};

enum TargetCheck : int
{
    TargetUnchecked = 0,
    TargetConnectionError = 1,
    TargetAbsent = 2,
    TargetExists = 3,
    TargetKnown = 4,
};

enum JobFlags : int
{
    FLAG_PASSIVE = 0x1,
    FLAG_HIDDEN_FILES = 0x2,
    FLAG_KEEP_TIME_UP = 0x4,
    FLAG_KEEP_TIME_DOWN = 0x8,
    FLAG_RELIST = 0x10,
    FLAG_TEMP_NAME = 0x40,
    FLAG_ATTACHMENT_IN_MEMORY = 0x200,
    FLAG_ATTACHMENT_TO_FILE = 0x400,
    // Nobody is asked anything for the job: where it would wait for an answer (an unknown host
    // key), it fails.
    FLAG_UNATTENDED = 0x800,
};

// The error code of an unattended job that stopped where it would have asked the user.
constexpr int kErrorNobodyToAsk = -2;

// Prefix of the name an upload or download travels under until it is complete.
extern const char *const TEMP_NAME_PREFIX;
// Prefix of the name an old remote file keeps while its replacement takes its place.
extern const char *const BACKUP_NAME_PREFIX;

// Bytes received into memory; allocated with malloc/realloc.
struct MemoryBuffer
{
    char *data = nullptr;
    size_t length = 0;
    // Bytes allocated; it doubles as it fills, so a long reply costs no quadratic copying.
    size_t capacity = 0;
    // Bytes the buffer may hold at most; 0: no limit. A write beyond it fails the transfer and
    // sets tooLarge.
    size_t limit = 0;
    bool tooLarge = false;
    // Appends n bytes (and keeps a terminating zero after them); false when the limit or the
    // memory refuses them.
    bool Append(const char *bytes, size_t n);
    void Free();
};

// Whatever receives the bytes of in-memory downloads. The jobs of one folder walk call it from
// several worker threads at once.
class TransferSink
{
public:
    virtual ~TransferSink() = default;
    virtual void Write(const char *data, size_t length) = 0;
    // A folder of a folder walk (its address, credentials shown as "***"), told before any job for
    // its files is added.
    virtual void AddFolder(const wxString &) {}
};

class ftpWorkerMsg;
class HttpPostForm;
using JobCallback = int (*)(unsigned jobNum, void *userData);

class ftpWorkerMsg
{
public:
    ftpWorkerMsg(unsigned jobNum, wxEvtHandler *eventHandler, int flags);
    // A second request on behalf of a job: what the job asks for, none of its results or
    // belongings (buffer).
    ftpWorkerMsg(const ftpWorkerMsg &other);
    ftpWorkerMsg &operator=(const ftpWorkerMsg &) = delete;
    ~ftpWorkerMsg();

    // remoteUrl := path, with one "/" at its end ("/" for an empty path).
    void SetRemotePath(const wxString &path);
    // The host of remoteUrl; empty when it has none.
    wxString GetRemoteServer() const;
    void FillEndpoints();
    wxString GetSourceEndpoint();
    // scheme://host/folder of the job's address, without credentials and port, for display.
    static wxString getTargetPath(const ftpWorkerMsg &job);
    double GetSpeed() const;

    int State() const { return state.load(); }
    // Whether anyone hears of the job: an event handler or a callback.
    bool HasListener() const;
    bool HasEventHandler() const;

    unsigned jobNum;
    int32_t itemRef = 0;
    void *requestRef = nullptr;
    int tag = -1;
    wxString localPath;
    wxString remoteUrl;
    int serverId = -1;
    wxString proxy;
    wxString fileName;
    wxString httpOptions;
    wxString resultText;
    TransferSink *sink = nullptr;
    double bytesTotal = 0;
    double bytesDone = 0;
    double speed = 0;
    double bytesTransferred = 0;
    int64_t elapsedMs = 0;
    int64_t startTime = 0;
    // For a job that failed as stalled: when its last byte moved (ms since 1970, as startTime).
    int64_t stalledSince = 0;
    int64_t remoteTime = -1;
    int64_t fileSize = 0;
    unsigned type = 0;
    // Written by the worker and, for a cancel, by the interface thread.
    std::atomic<int> state{StateNew};
    int confirm = ConfirmCheck;
    int targetCheck = TargetUnchecked;
    int errorCode = 0;
    int protocol = 0;
    // Byte to continue a transfer at; 0 = from the start. Kept only together with the stamp below.
    int64_t resumeFrom = 0;
    // Modification time (seconds) of the local file when resumeFrom was recorded; -1 = none. An
    // upload resumes only when the local file still has this time and fileSize.
    int64_t resumeLocalTime = -1;
    int flags;
    int transferMode = 1;
    MemoryBuffer *buffer = nullptr;
    // The most bytes an HTTP answer kept in memory may have; 0: no limit.
    size_t bodyLimit = 0;
    // The form of a JobPost job.
    std::unique_ptr<HttpPostForm> postForm;
    void *userData = nullptr;
    JobCallback callback = nullptr;
    // Read and changed under handlerLock only: a closing window withdraws itself (see
    // FtpWorkerEngine::WithdrawHandler) while workers tell it of its jobs.
    wxEvtHandler *eventHandler;
    mutable std::mutex handlerLock;
    int serverTimeZone = 0;
    wxString displayName;
    wxString displayHost;
    // An SFTP server's host key that the known-hosts file does not hold yet, as a known-hosts line;
    // set while the job waits for the user's answer.
    wxString pendingHostKey;
    // The host key the user last agreed to trust for this job: asked about again, it was not taken
    // up, and the job fails instead of asking for ever.
    wxString trustedHostKey;
};

// Tells the job's event handler (queued to the interface thread) and then its callback (on this
// thread) of its current state. The event carries the job number and the state, not the job:
// whoever receives it finds the job by its number (FtpWorkerEngine::WithJob).
void NotifyJobState(ftpWorkerMsg *job);
// Queues an event of the given type for the job's event handler, if it still has one.
void QueueJobEvent(ftpWorkerMsg *job, wxEventType type, const wxString &text = wxString());
// Stores and announces a state; a final state (5, 6, 7) repeated is not announced again.
void SetJobState(ftpWorkerMsg *job, int state);
// Moves a running job on to a new state and announces it, unless a cancel killed it meanwhile
// (false then): a worker must never overwrite the cancel of the interface thread.
bool AdvanceJobState(ftpWorkerMsg *job, int state);
// Local time in milliseconds.
int64_t NowMs();
