/*
 * Holds what a single job does for itself: its growing memory buffer, the names shown for it and
 * the reporting of its state. Workers move a job on with AdvanceJobState, which respects a
 * cancellation, while SetJobState sets a state regardless. Both end in NotifyJobState, which
 * queues an event for the job's handler and then calls its callback directly. The handler pointer
 * is guarded by the job's own handlerLock, because it can be withdrawn at any time.
 */
#include "transfer/FtpWorkerMsg.h"

#include "foundation/EventTypes.h"
#include "foundation/TraceLog.h"
#include "transfer/HttpPostForm.h"

#include <wx/filename.h>
#include <wx/uri.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

const char *const TEMP_NAME_PREFIX = ".#vt#";
const char *const BACKUP_NAME_PREFIX = ".#vb#";

bool MemoryBuffer::Append(const char *bytes, size_t n)
{
    // A limit of 0 means none. With limit 100 and length 90, 10 more bytes fit and 11 set
    // tooLarge; std::min keeps the unsigned subtraction from wrapping.
    if (limit && n > limit - std::min(length, limit)) {
        tooLarge = true;
        return false;
    }
    if (length + n + 1 > capacity) {
        // One byte extra is for the closing zero. Ten bytes into an empty buffer allocate 4096; at
        // length 4000, 200 more need 4201 and double that to 8192.
        const size_t wanted = std::max(length + n + 1, capacity < 4096 ? size_t(4096) : capacity * 2);
        char *grown = static_cast<char *>(realloc(data, wanted));
        // The old block is still valid and still held by data, so nothing is lost. tooLarge stays
        // false, which tells this failure from a reached limit.
        if (!grown)
            return false;
        data = grown;
        capacity = wanted;
    }
    memcpy(data + length, bytes, n);
    length += n;
    data[length] = '\0';
    return true;
}

void MemoryBuffer::Free()
{
    free(data);
    data = nullptr;
    length = 0;
    capacity = 0;
    tooLarge = false;
}

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ftpWorkerMsg::ftpWorkerMsg(unsigned num, wxEvtHandler *handler, int jobFlags)
    : jobNum(num), flags(jobFlags), eventHandler(handler)
{
}

// Copies the order but not its progress or result. buffer is left out because each destructor
// frees its own. The handler is read in the body, under the other job's lock, as WithdrawHandler
// may be clearing it.
ftpWorkerMsg::ftpWorkerMsg(const ftpWorkerMsg &o)
    : jobNum(o.jobNum), itemRef(o.itemRef), requestRef(o.requestRef), tag(o.tag), localPath(o.localPath),
      remoteUrl(o.remoteUrl), serverId(o.serverId), fileName(o.fileName), httpOptions(o.httpOptions),
      sink(o.sink), fileSize(o.fileSize), type(o.type), state(o.state.load()), confirm(o.confirm),
      targetCheck(o.targetCheck), protocol(o.protocol), resumeFrom(o.resumeFrom),
      resumeLocalTime(o.resumeLocalTime), flags(o.flags), transferMode(o.transferMode), bodyLimit(o.bodyLimit),
      userData(o.userData),
      callback(o.callback), eventHandler(nullptr), serverTimeZone(o.serverTimeZone)
{
    std::lock_guard<std::mutex> lock(o.handlerLock);
    eventHandler = o.eventHandler;
}

ftpWorkerMsg::~ftpWorkerMsg()
{
    if (buffer) {
        buffer->Free();
        delete buffer;
    }
}

void ftpWorkerMsg::SetRemotePath(const wxString &path)
{
    if (path.empty())
        remoteUrl = "/";
    else
        remoteUrl = path.EndsWith("/") ? path : path + "/";
}

wxString ftpWorkerMsg::GetRemoteServer() const
{
    wxURI uri(remoteUrl);
    return uri.HasServer() ? uri.GetServer() : wxString();
}

void ftpWorkerMsg::FillEndpoints()
{
    // Types not listed keep the display values they had before.
    switch (type) {
    case JobGet:
    case JobPost: {
        const size_t sep = localPath.find_last_of(wxFileName::GetPathSeparator());
        displayName = sep == wxString::npos ? localPath : localPath.substr(sep + 1);
        displayHost = "localhost";
        break;
    }
    case JobGetText:
    case JobRdir:
        displayName.clear();
        displayHost.clear();
        break;
    case JobGetBufFile:
        displayName = remoteUrl.AfterLast('/');
        displayHost = GetRemoteServer();
        break;
    case JobPut:
    case JobPutBuf:
    case JobDele:
    case JobChmod:
        displayName = fileName;
        displayHost = GetRemoteServer();
        break;
    case JobMkd:
        displayName.clear();
        displayHost = GetRemoteServer();
        break;
    case JobRename:
        displayName = fileName.AfterLast('/');
        displayHost = GetRemoteServer();
        break;
    default:
        break;
    }
}

wxString ftpWorkerMsg::GetSourceEndpoint()
{
    FillEndpoints();
    return displayName;
}

wxString ftpWorkerMsg::getTargetPath(const ftpWorkerMsg &job)
{
    const wxString url = wxString(job.remoteUrl).Trim(true).Trim(false);
    if (url.empty()) {
        WL_TRACE_WRITE(TS_WARNING, "Empty property: 'remoteUrl'.");
        return wxString();
    }
    wxURI uri(url);
    const wxString path = uri.GetPath();
    // The last segment is cut off before unescaping, so an escaped slash inside a name does not
    // count as a separator. The path /a/b.txt leaves /a.
    const size_t slash = path.rfind('/');
    const wxString folder = slash == wxString::npos ? wxString() : path.substr(0, slash);
    return wxURI::Unescape(wxString::Format("%s://%s%s", uri.GetScheme(), uri.GetServer(), folder));
}

bool ftpWorkerMsg::HasListener() const
{
    std::lock_guard<std::mutex> lock(handlerLock);
    return eventHandler || callback;
}

bool ftpWorkerMsg::HasEventHandler() const
{
    std::lock_guard<std::mutex> lock(handlerLock);
    return eventHandler != nullptr;
}

double ftpWorkerMsg::GetSpeed() const
{
    // Bytes per second: 5000 bytes in 2000 ms give 2500. Times of 0 or 1 ms give 0, which avoids
    // dividing by zero.
    return elapsedMs > 1 ? bytesDone * 1000.0 / static_cast<double>(elapsedMs) : 0.0;
}

void QueueJobEvent(ftpWorkerMsg *job, wxEventType type, const wxString &text)
{
    // Queued under the lock that a withdrawal takes: once WithdrawHandler has returned, nothing
    // reaches the handler any more.
    std::lock_guard<std::mutex> lock(job->handlerLock);
    if (!job->eventHandler)
        return;
    wxCommandEvent *event = new wxCommandEvent(type, 0);
    event->SetInt(static_cast<int>(job->jobNum));
    event->SetExtraLong(job->State());
    event->SetString(text);
    // wxQueueEvent takes ownership of the event, so it is not deleted here.
    wxQueueEvent(job->eventHandler, event);
}

void NotifyJobState(ftpWorkerMsg *job)
{
    QueueJobEvent(job, job->State() == StateTransferring ? wxEVT_FTPWORKER_PROGRESS : wxEVT_FTPWORKER_STATE);
    // Runs on the calling thread, after QueueJobEvent has released handlerLock.
    if (job->callback)
        job->callback(job->jobNum, job->userData);
}

bool AdvanceJobState(ftpWorkerMsg *job, int state)
{
    int current = job->State();
    do {
        if (current == StateKilled)
            return false;
    } while (!job->state.compare_exchange_weak(current, state));
    NotifyJobState(job);
    return true;
}

void SetJobState(ftpWorkerMsg *job, int state)
{
    // States up to StateDone are reported even when repeated, which lets StateTransferring send
    // progress again and again. A later state is reported only when it is new.
    if (state <= StateDone || job->State() != state) {
        job->state = state;
        NotifyJobState(job);
    }
}
