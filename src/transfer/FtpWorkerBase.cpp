/*
 * Turns each kind of remote operation into a queued job: a public call builds one with NewJob or
 * NewFileOperation, fills in the fields that operation needs and gives it to Submit, from where
 * QueueJob completes it and passes it to the engine's AddJob. The server of a job comes from a
 * shared current-server value that one job uses up, unless a sticky flag holds it for a whole
 * batch. Queueing, the batch loop and event handling run under one recursive lock, which Submit
 * already holds when QueueJob takes it again. Events of jobs addressed to this object come back
 * through OnJobEvent and go on to the default handler.
 */
#include "transfer/FtpWorkerBase.h"

#include "foundation/EventTypes.h"
#include "foundation/TraceLog.h"
#include "settings/TransferProtocol.h"
#include "transfer/ThreadPool.h"
#include "transfer/TransferUrl.h"

#include <wx/app.h>
#include <wx/filename.h>

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;
} // namespace

FtpWorkerBase::FtpWorkerBase()
{
    // All three event types go to one method, which tells stale events from current ones by the
    // job number and state they carry.
    Bind(wxEVT_FTPWORKER_STATE, &FtpWorkerBase::OnJobEvent, this);
    Bind(wxEVT_FTPWORKER_PROGRESS, &FtpWorkerBase::OnJobEvent, this);
    Bind(wxEVT_FTPWORKER_CONFIRM, &FtpWorkerBase::OnJobEvent, this);
}

FtpWorkerBase::~FtpWorkerBase() = default;

// The job takes its number here, but it is not queued before QueueJob passes it to AddJob, so
// whoever builds a job must also submit it.
ftpWorkerMsg *FtpWorkerBase::NewJob(JobType type, ConfirmMode confirm, int protocol, const wxString &proxy,
                                    wxEvtHandler *handler, int flags, void *userData)
{
    ftpWorkerMsg *job = new ftpWorkerMsg(NextJobNumber(), handler, flags);
    job->type = type;
    job->confirm = confirm;
    job->protocol = protocol;
    job->proxy = proxy;
    job->userData = userData;
    return job;
}

unsigned FtpWorkerBase::Submit(ftpWorkerMsg *job, int serverId, const char *operation)
{
    // Held across queueing and tracing: the trace then shows the server QueueJob chose, and the
    // job is read in the same locked stretch in which it was queued.
    Lock lock(m_lock);
    QueueJob(job, serverId);
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Adding job %u for server %d to perform a %s", job->jobNum,
                                                job->serverId, operation));
    return job->jobNum;
}

unsigned FtpWorkerBase::putFile(const wxString &localPath, int protocol, const wxString &remoteUrl,
                                const wxString &remoteName, const wxString &proxy, wxEvtHandler *handler, int flags,
                                void *userData, int32_t itemRef, int transferMode)
{
    ftpWorkerMsg *job = NewJob(JobPut, protocol == TP_HTTP ? ConfirmNone : ConfirmCheck, protocol, proxy, handler,
                               flags, userData);
    job->localPath = localPath;
    // Without a remote name the address is that of the file itself; with one it is the folder, and
    // the name travels apart in fileName.
    if (remoteName.empty()) {
        job->remoteUrl = remoteUrl;
    } else {
        job->SetRemotePath(remoteUrl);
        job->fileName = remoteName;
    }
    job->itemRef = itemRef;
    job->transferMode = transferMode;
    const wxULongLong size = wxFileName::GetSize(localPath);
    // A size that cannot be read becomes -1, which keeps it apart from an empty file's 0. The job
    // is queued all the same.
    job->fileSize = size == wxInvalidSize ? -1 : int64_t(size.GetValue());
    return Submit(job, -1, "PUT FILE");
}

unsigned FtpWorkerBase::getFile(const wxString &remoteUrl, int protocol, const wxString &localPath,
                                const wxString &proxy, wxEvtHandler *handler, int flags, void *userData,
                                int64_t knownSize, int64_t knownTime)
{
    // The empty path decides two things at once: the job type that loads into memory, and no
    // confirmation, as there is no local file to overwrite.
    const bool toMemory = localPath.empty();
    ftpWorkerMsg *job = NewJob(toMemory ? JobGetText : JobGet, toMemory ? ConfirmNone : ConfirmCheck, protocol, proxy,
                               handler ? handler : m_defaultHandler, flags, userData);
    job->localPath = localPath;
    // Trim changes the string it is called on, hence the copy; only white space at the end of the
    // address goes.
    job->remoteUrl = wxString(remoteUrl).Trim(true);
    job->fileSize = knownSize;
    job->remoteTime = knownTime;
    return Submit(job, -1, "GET FILE");
}

// Answers the job itself where most calls here answer its number.
ftpWorkerMsg *FtpWorkerBase::getDirListing(const wxString &remoteFolder, int protocol, wxEvtHandler *handler,
                                           const wxString &proxy, int flags, const wxString &localPath,
                                           int32_t itemRef, void *userData, int transferMode, void *requestRef)
{
    ftpWorkerMsg *job = NewJob(JobRdir, ConfirmNone, protocol, proxy, handler, flags, userData);
    job->SetRemotePath(remoteFolder);
    job->localPath = localPath;
    job->itemRef = itemRef;
    job->transferMode = transferMode;
    job->requestRef = requestRef;
    Submit(job, -1, "DIRECTORY LISTING");
    return job;
}

void FtpWorkerBase::putFolder(const wxString &localFolder, int protocol, const wxString &remoteFolder,
                              const wxString &remoteName, const wxString &proxy, wxEvtHandler *handler, int flags,
                              int32_t itemRef, int transferMode, int serverId)
{
    ftpWorkerMsg *job = NewJob(JobPutFolder, ConfirmNone, protocol, proxy, handler, flags, nullptr);
    job->localPath = localFolder;
    job->SetRemotePath(remoteFolder);
    job->fileName = remoteName;
    job->itemRef = itemRef;
    job->transferMode = transferMode;
    Submit(job, serverId, "PUT FOLDER");
}

void FtpWorkerBase::putFiles(const std::vector<wxString> &names, int protocol, const wxString &remoteFolder,
                             const wxString &proxy, wxEvtHandler *handler, int flags, const wxString &localFolder,
                             void *userData, int32_t batch, int transferMode)
{
    {
        Lock lock(m_lock);
        // While the flag is set, QueueJob leaves m_currentServer alone, so the files of the batch,
        // which are submitted with -1, find the same server one after another.
        m_stickyServer = true;
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Start loop to PUT FILES, current server is: %d", m_currentServer));
        // The batch number becomes the itemRef of each job queued below, folders and files alike,
        // which is what ties them together.
        if (batch == 0)
            batch = ++m_batchCounter;
    }
    EnterLoop();
    for (const wxString &name : names) {
        const wxFileName path(localFolder, name);
        if (wxFileName::DirExists(path.GetFullPath())) {
            int server;
            {
                // The server is read under the lock and then passed on by value: putFolder is the
                // one call in the loop that names its server instead of leaving the choice to
                // QueueJob.
                Lock lock(m_lock);
                m_stickyServer = true;
                server = m_currentServer;
            }
            putFolder(path.GetFullPath(), protocol, remoteFolder, name.AfterLast('/'), proxy, handler, flags, batch,
                      transferMode, server);
        } else {
            putFile(path.GetFullPath(), protocol, remoteFolder, path.GetFullName(), proxy, handler, flags, userData,
                    batch, transferMode);
        }
        // The yield re-enters the event loop: earlier jobs' events reach their handlers and a
        // cancel (CancelAllJobs) reaches the engine mid-batch. Anything an event handler may do
        // happens inside this call, closing the window that started the batch included; the loop
        // reads nothing of the caller's after it.
        if (wxAppConsole *app = wxAppConsole::GetInstance())
            app->Yield(true);
        // Asked after the yield, so that a cancel raised by an event handler during it ends the
        // batch before the next item. The break still passes through the clean-up below, which
        // keeps the loop count balanced.
        if (TakeCancelRequest())
            break;
    }
    {
        Lock lock(m_lock);
        m_stickyServer = false;
    }
    LeaveLoop();
}

unsigned FtpWorkerBase::putNewDir(const wxString &folderUrl, int protocol, const wxString &proxy,
                                  wxEvtHandler *handler, int flags, void *userData)
{
    wxString address = folderUrl;
    while (address.EndsWith("/"))
        address.RemoveLast();
    ftpWorkerMsg *job = NewJob(JobMkd, ConfirmCheck, protocol, proxy, handler, flags, userData);
    job->SetRemotePath(address.BeforeLast('/'));
    // The name is cut from an address, so it is decoded here; the folder part stays in its address
    // form.
    job->fileName = DecodeUrlPart(address.AfterLast('/'));
    return Submit(job, -1, "PUT NEW DIR");
}

// FLAG_RELIST is added whatever flags the caller gave, and no confirmation is asked for.
ftpWorkerMsg *FtpWorkerBase::NewFileOperation(JobType type, const wxString &remoteFolder, int protocol,
                                              const wxString &fileName, const wxString &proxy,
                                              wxEvtHandler *handler, int flags, void *userData)
{
    ftpWorkerMsg *job = NewJob(type, ConfirmNone, protocol, proxy, handler, flags | FLAG_RELIST, userData);
    job->SetRemotePath(remoteFolder);
    job->fileName = fileName;
    return job;
}

unsigned FtpWorkerBase::delFile(const wxString &remoteFolder, int protocol, const wxString &fileName,
                                const wxString &proxy, wxEvtHandler *handler, int flags, void *userData)
{
    return Submit(NewFileOperation(JobDele, remoteFolder, protocol, fileName, proxy, handler, flags, userData), -1,
                  "DELETE FILE");
}

unsigned FtpWorkerBase::renameFile(const wxString &remoteFolder, int protocol, const wxString &fromName,
                                   const wxString &toName, const wxString &proxy, wxEvtHandler *handler, int flags,
                                   void *userData)
{
    ftpWorkerMsg *job = NewFileOperation(JobRename, remoteFolder, protocol, toName, proxy, handler, flags, userData);
    // A rename needs two names: the new one is in fileName, and localPath, which has no local file
    // to name here, carries the old one.
    job->localPath = fromName;
    return Submit(job, -1, "RENAME FILE");
}

unsigned FtpWorkerBase::getRequest(const wxString &url, wxEvtHandler *handler, const wxString &httpOptions,
                                   void *userData, size_t bodyLimit)
{
    // TP_HTTP lets the request use https addresses too; the proxy is left empty.
    ftpWorkerMsg *job = NewJob(JobHttpGet, ConfirmNone, TP_HTTP, wxString(), handler, FLAG_PASSIVE, userData);
    job->remoteUrl = url;
    job->httpOptions = httpOptions;
    job->bodyLimit = bodyLimit;
    return Submit(job, -1, "HTTP GET request");
}

unsigned FtpWorkerBase::chmod(const wxString &remoteFolder, int protocol, const wxString &fileName,
                              const wxString &permissions, const wxString &proxy, wxEvtHandler *handler, int flags,
                              void *userData)
{
    ftpWorkerMsg *job = NewFileOperation(JobChmod, remoteFolder, protocol, fileName, proxy, handler, flags, userData);
    // As with a rename, localPath is borrowed, here for the permissions.
    job->localPath = permissions;
    return Submit(job, -1, "CHMOD");
}

void FtpWorkerBase::QueueJob(ftpWorkerMsg *job, int serverId)
{
    Lock lock(m_lock);
    if (m_hiddenFiles)
        job->flags |= FLAG_HIDDEN_FILES;
    if (m_tempNames)
        job->flags |= FLAG_TEMP_NAME;
    // A serverId of 0 or less counts as not given, and the current server steps in, which may
    // itself be -1 for none.
    const int server = serverId > 0 ? serverId : m_currentServer;
    if (job->serverId < 0 && server >= 0) {
        job->serverId = server;
        // Outside a batch the current server serves one job. With m_currentServer at 4, the first
        // job queued gets 4 and the next one finds no server, unless it brings its own.
        if (!m_stickyServer)
            m_currentServer = -1;
    }
    if (job->serverId >= 0 && (job->flags & (FLAG_KEEP_TIME_UP | FLAG_KEEP_TIME_DOWN)))
        job->serverTimeZone = m_serverTimeZone;
    if (m_defaultCallback)
        job->callback = m_defaultCallback;
    // Comes last, so that flags, server, time zone and callback are in place when the engine gets
    // the job.
    AddJob(job, false);
}

bool FtpWorkerBase::EnterLoop()
{
    Lock lock(m_lock);
    WL_TRACE_WRITE(TS_VERBOSE, "Enter in a FtpWorker loop");
    ++m_loopCount;
    return true;
}

bool FtpWorkerBase::LeaveLoop()
{
    Lock lock(m_lock);
    WL_TRACE_WRITE(TS_VERBOSE, "Leave a FtpWorker loop");
    // A leave without an enter changes nothing and answers false: the count does not go below
    // zero, and the current server is kept.
    if (m_loopCount == 0) {
        WL_TRACE_WRITE(TS_WARNING, "NOT IN LOOP and trying to exit one");
        return false;
    }
    m_currentServer = -1;
    m_stickyServer = false;
    --m_loopCount;
    return true;
}

void FtpWorkerBase::WithdrawHandler(wxEvtHandler *handler)
{
    // Both removals happen under the lock that OnJobEvent holds while it queues, so once this
    // returns OnJobEvent queues nothing more for the handler as the default one.
    Lock lock(m_lock);
    FtpWorkerEngine::WithdrawHandler(handler);
    if (m_defaultHandler == handler)
        m_defaultHandler = nullptr;
}

void FtpWorkerBase::OnJobEvent(wxCommandEvent &event)
{
    {
        Lock lock(m_lock);
        ftpWorkerMsg *job = GetJob(unsigned(event.GetInt()));
        // The event carries the state the job had when it was sent. If the job is gone or has
        // moved on since, the event is stale and is dropped.
        if (!job || job->State() != event.GetExtraLong())
            return;
        // Nobody is told of a finished close-connection job: it is deleted here and its event ends
        // with it.
        if (job->type == JobCloseConnection) {
            DeleteJob(job->jobNum, false);
            return;
        }
    }
    Lock lock(m_lock);
    // Queued, not called: the handler runs later from the event loop and not under this lock. The
    // clone is needed because wxQueueEvent takes ownership of what it is given.
    if (m_defaultHandler)
        wxQueueEvent(m_defaultHandler, event.Clone());
}
