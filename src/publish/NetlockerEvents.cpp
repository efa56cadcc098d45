// The client's thread: the events of its jobs, the replies they carry, and the inactivity watch.
#include "foundation/TraceLog.h"
#include "publish/HostingSafety.h"
#include "publish/MessageFactory.h"
#include "publish/NLKFileList.h"
#include "publish/NLKJsonParser.h"
#include "publish/NLKRespHandler.h"
#include "publish/Netlocker.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/intl.h>

#include <chrono>

using Guard = std::lock_guard<std::recursive_mutex>;

// A number goes into m_queue just when m_latest held no snapshot for it. If job 7 reports three
// times before the loop wakes, the queue holds 7 once and m_latest holds the third snapshot. This
// takes m_queueLock and not m_lock, so the reporting thread does not wait while earlier events are
// being handled.
void Netlocker::QueueEvent(unsigned jobNum, const JobSnapshot &job)
{
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        // A later event of a job stands for the earlier ones still waiting.
        if (m_latest.insert_or_assign(jobNum, job).second)
            m_queue.push_back(jobNum);
    }
    m_queueSignal.notify_one();
}

void Netlocker::EventLoop()
{
    std::unique_lock<std::mutex> queue(m_queueLock);
    while (!m_stopping) {
        // The 200 ms limit wakes the loop without an event too, so that CheckInactivity still runs
        // when the network has gone silent.
        m_queueSignal.wait_for(queue, std::chrono::milliseconds(200), [this] { return m_stopping || !m_queue.empty(); });
        // Stopping wins over waiting events: whatever is still in m_queue is left unhandled.
        if (m_stopping)
            break;
        std::deque<unsigned> events;
        std::unordered_map<unsigned, JobSnapshot> latest;
        // Both containers are taken under the same lock, so each number in events has its snapshot
        // in latest.
        events.swap(m_queue);
        latest.swap(m_latest);
        // The queue lock is released before m_lock is taken. New events can be queued while the
        // handlers run, and this loop does not hold both locks at once.
        queue.unlock();
        {
            Guard guard(m_lock);
            for (const unsigned job : events)
                OnJobEvent(job, latest[job]);
            // Judged after the events, so bytes that were just reported count as activity first.
            CheckInactivity();
        }
        queue.lock();
    }
}

void Netlocker::OnJobEvent(unsigned jobNum, const JobSnapshot &job)
{
    // A snapshot can still be waiting when its job has already been given up; it must not touch
    // the progress or the state any more.
    if (!m_activeJobs.count(jobNum))
        return;
    if (job.state == StateStarted) {
        // A job without a list item, such as a manifest page, leaves the displayed file as it is.
        if (m_fileList && m_fileList->FindByJob(int(jobNum))) {
            m_progress.currentFile = job.localPath;
            m_progress.currentFileBytes = 0;
            m_progress.currentFileSize = int64_t(job.bytesTotal);
        }
        m_watch.Note(jobNum, job.bytesDone, InactivityWatch::NowMs());
        return;
    }
    Progress(jobNum, job);
    // This relies on the order of the states: StateDone and those above it end a job, and OnReady
    // tells success from failure.
    if (job.state >= StateDone)
        OnReady(jobNum, job);
}

void Netlocker::Progress(unsigned jobNum, const JobSnapshot &job)
{
    m_watch.Note(jobNum, job.bytesDone, InactivityWatch::NowMs());
    if (!m_fileList)
        return;
    m_progress.filesLeft = m_fileList->Count(true);
    if (job.type == JobPut || job.type == JobPutBuf || (job.type == JobPost && !job.localPath.empty())) {
        // The started event may have been replaced in the queue by a later one, so the size is
        // also filled in here.
        if (m_progress.currentFileSize == 0)
            m_progress.currentFileSize = int64_t(job.bytesTotal);
        if (m_progress.bytesTotal == 0)
            m_progress.bytesTotal = int64_t(job.bytesTotal);
        m_progress.currentFileBytes = int64_t(job.bytesDone);
        // The list's position plus what this job has moved: a position of 3000 and 500 bytes done
        // show 3500.
        m_progress.bytesDone = m_fileList->GetPositionValue() + int64_t(job.bytesDone);
    } else if (job.type != JobPost) {
        m_progress.bytesDone = m_fileList->GetPositionValue();
    }
    Notify(NOTIFY_PROGRESS, int(jobNum), wxString());
}

void Netlocker::FinishJob(unsigned jobNum, bool forget)
{
    Forget(jobNum);
    // The erase is test and removal in one: a job found among the kept ones stays with the worker,
    // any other is deleted there.
    if (!m_keptJobs.erase(jobNum))
        m_worker->DeleteJob(jobNum);
    if (forget)
        m_pendingRequests.erase(int(jobNum));
}

// Sorts a finished job into four cases, in this order: killed, failed, an attachment, or a reply
// to parse. The order matters, because a failed download also carries attachment flags and must
// not be counted as a received file.
void Netlocker::OnReady(unsigned jobNum, const JobSnapshot &job)
{
    if (!m_parser)
        m_parser = std::make_unique<NLKJsonParser>();
    // A killed job ends quietly: no notice goes out and Failed is not called, so the state stays
    // as whoever killed it left it.
    if (job.state == StateKilled) {
        Forget(jobNum);
        m_pendingRequests.erase(int(jobNum));
        return;
    }
    FileItem *item = m_fileList ? m_fileList->FindByJob(int(jobNum)) : nullptr;
    // A job can belong to an item without moving a file, as the manifest request for a folder item
    // does. Such a job has no local path, and its failure is treated as that of a message.
    const bool transfer = item && (job.type == JobPut || job.type == JobPutBuf || !job.localPath.empty());
    if (job.state > StateDone) {
        Notify(NOTIFY_ERROR, int(jobNum),
               transfer ? wxString::Format(_("The transfer of \"%s\" failed: %s"), item->GetPathText(),
                                           job.resultText)
                        : job.resultText);
        FinishJob(jobNum, true);
        Failed(jobNum, transfer, job.userObject);
        return;
    }
    if (job.flags & (FLAG_ATTACHMENT_IN_MEMORY | FLAG_ATTACHMENT_TO_FILE)) {
        // The reply belongs to a request of the owner. The job is not deleted at the worker here,
        // unlike on the paths through FinishJob.
        if (!item && m_onOtherReply) {
            Forget(jobNum);
            Call(m_onOtherReply, m_state, int(jobNum), wxString());
            return;
        }
        FinishJob(jobNum, true);
        if (item) {
            m_fileList->RemoveByJob(int(jobNum));
            m_progress.filesLeft = m_fileList->Count(true);
            m_progress.bytesDone = m_fileList->GetPositionValue();
            m_progress.currentFileBytes = m_progress.currentFileSize = 0;
            m_progress.currentFile.clear();
            // An empty list is not enough to end the download, since a pending manifest page may
            // still add files.
            if (m_fileList->Count(false) == 0 && m_pendingRequests.empty()) {
                DeleteFileList();
                m_state = NLK_READY;
            }
            Notify(NOTIFY_FILES, 0, wxString::Format("%d", job.userObject));
        }
        return;
    }
    // The reply is handled before FinishJob erases its pending request. FollowUp therefore tests
    // for more than 1: with two entries, this one and a further page, the download goes on; with
    // one it may end.
    const ReplyOutcome outcome = HandleReply(jobNum, job);
    FinishJob(jobNum, true);
    // ReplyEnded needs nothing more, because HandleReply has already reported the fatal error and
    // cancelled the jobs.
    if (outcome == ReplyFailed)
        Failed(jobNum, transfer, job.userObject);
}

// Decides what a failure means for the whole dialog. A lost file is marked in the list and the
// other files go on; a lost message ends the transaction, the download or the log-in, depending on
// the state.
void Netlocker::Failed(unsigned jobNum, bool transfer, int32_t userObject)
{
    if (transfer && m_fileList) {
        // The item leaves the pending ones; the close names it.
        m_fileList->SetErrorByJob(int(jobNum), -1);
        if (m_state == NLK_UPLOADING)
            CheckUploadDone(jobNum, userObject);
        return;
    }
    if (m_state == NLK_TRANSACTION || m_state == NLK_UPLOADING) {
        // A manifest page without its answer: the rest of the transaction cannot follow.
        SendClose(CLOSE_ERROR, userObject);
    } else if (m_state == NLK_DOWNLOADING) {
        DeleteFileList();
        m_state = NLK_READY;
    } else if (m_state == NLK_CONNECTING || m_state == NLK_CONNECTED ||
               (m_state == NLK_CLOSING && int(jobNum) == m_closeJob)) {
        // A log-in, or the close of a transaction, without a usable answer: nothing else will
        // come, and the owner must not wait for it. (Late answers of the transaction do not
        // matter once it is closing.)
        if (m_state == NLK_CLOSING)
            DeleteFileList();
        // The state changes before Fatal, so an owner that is called from there already finds the
        // client idle.
        m_state = NLK_IDLE;
        Fatal(FATAL_UNFINISHED, int(jobNum), FailureText());
    }
}

// Checks a reply in stages: kind of text, JSON, envelope, message id, then the handler registered
// for the current state. ReplyFailed makes OnReady call Failed.
Netlocker::ReplyOutcome Netlocker::HandleReply(unsigned jobNum, const JobSnapshot &job)
{
    switch (NLKJsonParser::Classify(job.resultText)) {
    case NLKJsonParser::ReplyEmpty:
        Notify(NOTIFY_ERROR, int(jobNum),
               wxString::Format("[%d] Message could not be parsed because it is empty.", int(jobNum)));
        return ReplyFailed;
    case NLKJsonParser::ReplyHtml:
        Notify(NOTIFY_HTML, int(jobNum), job.resultText);
        Fatal(FATAL_REFUSED, int(jobNum),
              wxString::Format(_("Server could not continue dialog, it sends: \n%s"), job.resultText));
        CancelAll();
        return ReplyEnded;
    default:
        break;
    }
    if (!m_parser->ParseText(job.resultText.utf8_string())) {
        std::string error;
        m_parser->GetErrorText(error);
        WL_TRACE_WRITE(TS_ERROR, wxString::FromUTF8(error) + "\n" + RedactSecrets(job.resultText));
        Notify(NOTIFY_ERROR, int(jobNum),
               wxString::Format("[%d] Message could not be parsed: %s", int(jobNum), wxString::FromUTF8(error)));
        return ReplyFailed;
    }
    if (!m_parser->SelectMember("response") && !m_parser->SelectMember("headers")) {
        Notify(NOTIFY_ERROR, int(jobNum),
               wxString::Format("Message did not contain \"response\" object or could not be parsed.\n %s",
                                RedactSecrets(job.resultText)));
        return ReplyFailed;
    }
    // Tested here so that the redacted copy of the reply is built just when someone listens.
    if (m_onNotify)
        Notify(NOTIFY_RECEIVED, int(jobNum), wxString::Format("[%u] ", jobNum) + RedactSecrets(job.resultText));
    const int messageId = m_parser->GetMessageId();
    // The result of HandleErrorReply decides about the extra notice alone; the reply counts as
    // failed either way.
    if (messageId == -1) {
        if (!HandleErrorReply(jobNum))
            Notify(NOTIFY_UNHANDLED, int(jobNum),
                   wxString::Format("[%u] Unhandled server error message: ", jobNum) + RedactSecrets(job.resultText));
        return ReplyFailed;
    }
    // Handlers are found by state first and message id second, so one id can have different
    // handlers in different states.
    const auto row = m_handlersByState.find(m_state);
    // An unknown state has no inner map to take an iterator from, so a default one stands in. The
    // next test checks row first and then does not compare it.
    const auto found = row == m_handlersByState.end() ? decltype(row->second.end())() : row->second.find(messageId);
    if (row == m_handlersByState.end() || found == row->second.end()) {
        Notify(NOTIFY_UNHANDLED, int(jobNum),
               wxString::Format(_("Received a message from the server with id %d, the client has not defined a "
                                  "handler for this message in state %d."),
                                messageId, m_state));
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("No handler for msg %d in state %d. Message:\n", messageId, m_state) +
                                       RedactSecrets(job.resultText));
        return ReplyFailed;
    }
    NLKRespHandler &handler = *found->second;
    // Kept because Handle may change m_state, and FollowUp needs the state from before.
    const int fromState = m_state;
    handler.SetJob(int(jobNum), job.userObject);
    const bool handled = handler.ReadCommonFields(this, m_parser->Current()) && handler.Handle();
    if (handled)
        FollowUp(jobNum, handler, fromState);
    // A handler that went on (an item that could not start, say) reports without failing.
    ReportHandlerError(jobNum, handler);
    return handled ? ReplyHandled : ReplyFailed;
}

void Netlocker::FollowUp(unsigned jobNum, NLKRespHandler &handler, int fromState)
{
    switch (m_state) {
    case NLK_CONNECTED:
        m_state = NLK_READY;
        Call(m_onConnect, 0, int(jobNum), handler.GetResult());
        break;
    case NLK_DOWNLOADING:
        // Other requests (further manifest pages) may still bring items.
        if ((m_fileList && m_fileList->Count(true) > 0) || m_pendingRequests.size() > 1)
            break;
        DeleteFileList();
        m_state = NLK_READY;
        Notify(NOTIFY_FILES, 0, wxString::Format("%d", m_request.userNumber));
        break;
    case NLK_TRANSACTION:
        // The callback runs while the state is still NLK_TRANSACTION; uploading begins after it
        // returns.
        Call(m_onTransaction, 0, int(jobNum), handler.GetResult());
        m_state = NLK_UPLOADING;
        // If the handler left no file pending, the close goes out at once.
        CheckUploadDone(jobNum, m_request.userNumber);
        break;
    case NLK_UPLOADING:
        CheckUploadDone(jobNum, m_request.userNumber);
        if (fromState != NLK_TRANSACTION)
            Call(m_onOtherReply, m_state, int(jobNum), handler.GetResult());
        break;
    default:
        Call(m_onOtherReply, m_state, int(jobNum), handler.GetResult());
        break;
    }
}

void Netlocker::ReportHandlerError(unsigned jobNum, NLKRespHandler &handler)
{
    // Trim changes the string it is called on, hence the copy. A text of blanks is not reported.
    if (!wxString(handler.ErrorText()).Trim(true).Trim(false).empty())
        Notify(NOTIFY_ERROR, int(jobNum), handler.ErrorText());
    if (handler.ErrorCode() != 0)
        Notify(NOTIFY_ERROR, int(jobNum),
               wxString::Format("%d - %s", handler.ErrorCode(), wxString::FromUTF8(handler.ErrorDescription())));
}

// Runs after each answer or failure during an upload and acts when no item is pending. With three
// files of which one failed, the first two calls return early, and the third names the failed file
// and closes with CLOSE_ERROR.
void Netlocker::CheckUploadDone(unsigned jobNum, int32_t userObject)
{
    const int pending = m_fileList ? m_fileList->Count(true) : 0;
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Number of files left to upload: %d.", pending));
    if (pending > 0)
        return;
    // Collected before DeleteFileList, since the list is the source of these paths.
    const std::vector<wxString> failed = m_fileList ? m_fileList->FailedPaths() : std::vector<wxString>();
    DeleteFileList();
    if (failed.empty()) {
        SendClose((m_request.options & TRANSFER_SYNC) ? CLOSE_COMPLETE_SYNC : CLOSE_COMPLETE, userObject);
        return;
    }
    wxString names = _("These files could not be uploaded:");
    for (const wxString &path : failed)
        names << "\n" << path;
    Notify(NOTIFY_ERROR, int(jobNum), names);
    SendClose(CLOSE_ERROR, userObject);
}

bool Netlocker::HandleErrorReply(unsigned jobNum)
{
    const Json::Value &reply = m_parser->Current();
    if (reply["status"] == "success")
        return true;
    const Json::Value &errors = reply["errors"];
    // A missing "errors" member reads as null and passes: the loop below then has nothing to visit
    // and the general text is used.
    if (!errors.isArray() && !errors.isNull())
        return false;
    wxString text;
    for (const Json::Value &error : errors) {
        text += NLKJsonParser::ErrorLine(error);
        // The text grows with each error: for errors A and B the callback gets A first, then A and
        // B together.
        Call(m_onConnect, 4, int(jobNum), text);
    }
    if (text.empty()) {
        text = _("The service reported a failure without saying what it was.");
        Call(m_onConnect, 4, int(jobNum), text);
    }
    NoteFailure(text);
    return true;
}

void Netlocker::CheckInactivity()
{
    if (m_activeJobs.empty())
        return;
    const int64_t seconds = m_watch.Expired(InactivityWatch::NowMs());
    if (seconds == 0)
        return;
    // Taken before the jobs are cancelled, for the report that follows.
    const unsigned job = m_watch.LastJob();
    CancelJobs();
    Fatal(FATAL_TIMEOUT, int(job),
          wxString::Format(_("Communication timeout, no network activity seen for %d seconds."), int(seconds)));
    DeleteFileList();
    m_state = NLK_IDLE;
}
