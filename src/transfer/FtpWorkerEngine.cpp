/*
 * Takes transfer jobs in, gives each a number and passes it to a thread pool, then keeps track of
 * it until it is deleted. AddJob lists a job in jobs_map and queues it; CreateCommand picks the
 * command object that carries it out. DeleteJob also enters a job that a worker still uses in
 * m_toBeDeleted, and LetGo or a later DeleteJob frees it. The state changes made here run with
 * m_lock held, so job callbacks are called from inside the lock. A job stopped at an unknown host
 * key is queued again or failed by AnswerHostKey.
 */
#include "transfer/FtpWorkerEngine.h"

#include "foundation/EventTypes.h"
#include "foundation/TraceLog.h"
#include "settings/ProgramSettings.h"
#include "settings/TransferProtocol.h"
#include "transfer/FtpWorkerCmdChmod.h"
#include "transfer/FtpWorkerCmdDele.h"
#include "transfer/FtpWorkerCmdGet.h"
#include "transfer/FtpWorkerCmdGetBuf.h"
#include "transfer/FtpWorkerCmdGetFolder.h"
#include "transfer/FtpWorkerCmdGetFolderZip.h"
#include "transfer/FtpWorkerCmdHttpGet.h"
#include "transfer/FtpWorkerCmdHttpPutBuf.h"
#include "transfer/FtpWorkerCmdInfo.h"
#include "transfer/FtpWorkerCmdMkd.h"
#include "transfer/FtpWorkerCmdPost.h"
#include "transfer/FtpWorkerCmdPut.h"
#include "transfer/FtpWorkerCmdPutBuf.h"
#include "transfer/FtpWorkerCmdPutFolder.h"
#include "transfer/FtpWorkerCmdRdir.h"
#include "transfer/FtpWorkerCmdRename.h"
#include "transfer/FtpWorkerCmdRmd.h"
#include "transfer/ThreadPool.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;

// Sentences for libcurl's codes 0 to 79 (empty: none of its own).
const char *const SENTENCES[] = {
    nullptr,
    "The specified protocol is not supported. Please check your server settings and try again. If you are sure you "
    "have selected the correct protocol, please contact the server administrator.",
    "An internal error occurred. If this problem persists, please save any work and restart the application.",
    "The URL is not properly formatted.",
    "",
    "The program could not find the proxy host you are trying to use. Double-check your proxy settings to make sure "
    "everything is entered correctly.",
    "The program could not find the specified server. Check your server settings. If you are sure you have entered "
    "the correct information, contact the server administrator.",
    "There was a problem connecting to your host or proxy. Please check your server settings and try again. If you "
    "are sure you have entered the correct information, please contact your network administrator or the server "
    "administrator.",
    "The program got a strange or invalid response from the server. This is probably due to a configuration error "
    "on the remote server.",
    "The server refused access to the remote file or folder. Check that it exists and that the user of your server "
    "settings may use it.",
    "",
    "The program sent the password to your server, but received an abnormal response. If this problem persists, "
    "please contact the server administrator.",
    "The Program sent the username to your server, but received an abnormal response. If this problem persists, "
    "contact the server administrator.",
    "Your server did not send back a usable response back when trying to use PASV or EPSV, and therefore the "
    "program cannot continue. Something may not be configured correctly on your server.",
    "Failed to parse a server 227-line response to a PASV command.",
    "An internal failure to look up the host used for the new connection.",
    "Your server sent a bad return code when trying to use PASV or EPSV, and therefore the program cannot continue. "
    "Something may not be configured correctly on your server. Please contact the server administrator.",
    "Received an error when trying to set the transfer mode to binary. Please contact the server administrator to "
    "resolve this issue.",
    "Warning: A file transfer was shorter or longer than expected. Please try transferring your files again. If "
    "this problem persists, restart the program and try again, or contact the server administrator.",
    "Received an abnormal reply to a RETR command. This happens e.g. when the server sends fewer bytes than "
    "expected. Typical situations are listings of empty directories or downloads of hidden file (filename starting "
    "with a '.').",
    "After completing the file transfer, the FTP server did not respond with a proper 'Transfer successful' code. "
    "Your files may have been transferred properly, but this indicates a problem on the server. You should contact "
    "your host provider if problems persist.",
    "When sending custom QUOTE commands to the remote server, one of the commands returned a 400 or higher error "
    "code.",
    "The HTTP server returns a 400 or higher error code.",
    "There was an error writing to a local file. It may be locked by another program, the path may not exists or "
    "you may not have sufficient permissions.",
    "",
    "The server refused to store the file: the name may be too long or hold characters that the server does not "
    "take, the folder may not be writable for the user of your server settings, or the server's disk may be full.",
    "An error occurred while trying to read a local file. Please restart the program and try again.",
    "Out of memory. A memory allocation request failed. Restart the program and try again.",
    "Sorry, the action you are trying to complete has timed out.",
    "Failed to set ASCII transfer type (TYPE A). If this problem persists, please contact the server administrator.",
    "The PORT command returned an error on your server. This could mean the connection has been dropped or is hung "
    "up on the host's end. Disconnect and try reconnecting.",
    "Your server returned an error when sending the REST command. Please contact the server administrator, as this "
    "indicates a problem with the server.",
    "The FTP 'SIZE' command returned an error. Please contact the server administrator to make sure their FTP "
    "server supports it.",
    "The HTTP server does not support or accept range requests.",
    "An error occurred that was probably caused by an internal mix-up. Please restart Portwick and try again.",
    "There has been a problem negotiating an SSL or TLS connection. The program cannot continue. Please contact your "
    "hosting host provider.",
    "Attempting FTP resume beyond file size.",
    "A file given with FILE:// could not be opened. Most probably because the file path does not identify an "
    "existing file or permission is denied.",
    "LDAP cannot bind. LDAP bind operation failed.",
    "LDAP search failed.",
    "The LDAP library was not found.",
    "A required LDAP function was not found.",
    "Aborted by callback function.",
    "Internal error: A function was called with a bad parameter. Restart the program and try again. If the problem "
    "persists, please report this to technical support.",
    "",
    "A specified outgoing interface could not be used.",
    "",
    "Too many redirects.",
    "Requested option for Telnet is not recognized/known.",
    "A Telnet option string was illegally formatted.",
    "",
    "Could not certify your server's SSL certificate. Please contact the server administrator to resolve this issue.",
    "The program expected a response from your server, but your server did not respond. This could be caused by a "
    "communication problem. Reconnect to your server and try again.",
    "The specified crypto engine was not found.",
    "Failed setting the selected SSL crypto engine as default.",
    "There was a problem sending data across the network. Check your system for firewalls and antivirus programs "
    "that may be blocking the program's network access.",
    "There was a problem receiving data across the network. Check your system for firewalls and antivirus programs "
    "that may be blocking the program's network access. You could also try to change the Passive mode setting for "
    "this server.",
    "That particular share is in use. Please reestablish a connection or try again later.",
    "There is a problem with the local client certificate. Please check your security settings and/or contact your "
    "server administrator.",
    "Could not use specified cipher.",
    "Peer certificate cannot be authenticated with known CA certificates.",
    "Unrecognized transfer encoding. Please check your connection and server settings and try again.",
    "Invalid LDAP URL.",
    "You have reached or exceeded your maximum file size or capacity.",
    "Requested FTP SSL level failed.",
    "Data rewind operation failed when doing a send operation.",
    "Initiating the SSL Engine failed.",
    "The remote server denied login. Your username and/or password is not correct, or attempting more concurrent "
    "connections than the server allows.",
    "File not found on TFTP server.",
    "Permission problem on TFTP server.",
    "Out of disk space on TFTP server.",
    "Illegal TFTP operation.",
    "Unknown TFTP transfer ID.",
    "TFTP file already exists.",
    "No such TFTP user.",
    "Character conversion failed.",
    "Caller must register conversion callbacks.",
    "There was a problem reading the SSL CA certificate. This could be a location or permissions problem. Please "
    "contact your server administrator.",
    "The remote file or folder does not exist.",
    "The SSH server could not carry out the request.",
};

// Appends a line to a file made with mode 0600 in a folder made with mode 0700.
bool AppendLine(const wxString &path, const wxString &line)
{
    const wxString folder = wxFileName(path).GetPath();
    // wxPATH_MKDIR_FULL makes missing parent folders too. A folder that exists already keeps the
    // permissions it has.
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    // O_APPEND puts the line after whatever the file holds, so earlier lines survive. The mode
    // 0600 counts only when open creates the file; an existing file keeps its own.
    const int fd = open(path.utf8_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The string needs a name of its own: the buffer that utf8_str returns may point into the
    // string's storage, so the string has to outlive it.
    const wxString full = line + "\n";
    const wxScopedCharBuffer text = full.utf8_str();
    // Succeeds only if one write call takes the whole line and fsync then reports it flushed. The
    // length counts UTF-8 bytes, not characters.
    const bool ok = write(fd, text.data(), text.length()) == ssize_t(text.length()) && fsync(fd) == 0;
    close(fd);
    return ok;
}
} // namespace

// The pool receives this engine while members declared after m_pool, such as m_jobCounter and
// m_maxConnections, are not yet initialised. The constructor of ThreadPool may therefore keep the
// pointer but must not rely on that state.
FtpWorkerEngine::FtpWorkerEngine()
    : m_pool(new ThreadPool(this)), m_stallSeconds(ProgramSettings::TransferTimeout.defaultValue)
{
}

FtpWorkerEngine::~FtpWorkerEngine()
{
    // The pool goes before the jobs, because its workers may still hold pointers to them. It is
    // deleted without m_lock: if that has to wait for a worker which itself wants the lock,
    // holding it here would deadlock.
    delete m_pool;
    m_pool = nullptr;
    Lock lock(m_lock);
    WL_TRACE_WRITE(TS_MESSAGE, "Clear job queue and job message list");
    // DeleteJob leaves a job that waits for deletion in jobs_map as well, so it is freed through
    // that map. m_toBeDeleted is only emptied; deleting its entries too would free such jobs
    // twice.
    deleteJobMessageMap();
    m_toBeDeleted.clear();
}

// Returns the counter's value and moves the counter on: a fresh engine returns 1 and is left at 2.
// The number is reserved in m_handedOut until AddJob receives a job that carries it.
unsigned FtpWorkerEngine::NextJobNumber()
{
    Lock lock(m_lock);
    // The counter becomes 0 only by wrapping past the largest unsigned value, and 0 is not given
    // out. After a wrap, low numbers may still belong to living jobs, hence the search in both
    // maps.
    while (m_jobCounter == 0 || jobs_map.count(m_jobCounter) || m_toBeDeleted.count(m_jobCounter))
        ++m_jobCounter;
    m_handedOut.insert(m_jobCounter);
    return m_jobCounter++;
}

// May change job->jobNum, so a caller must not count on a number it chose itself. With takeLock
// false the caller has to hold JobLock() already.
void FtpWorkerEngine::AddJob(ftpWorkerMsg *job, bool takeLock)
{
    std::unique_lock<std::recursive_mutex> lock(m_lock, std::defer_lock);
    if (takeLock)
        lock.lock();
    // A job keeps its number only when NextJobNumber handed it out for it, or when the number lies
    // beyond every number handed out so far: a number once used is never given again.
    const unsigned number = job->jobNum;
    // With the counter at 5, a job numbered 3 that was never reserved gets 5 instead, a reserved 3
    // is kept, and an unreserved 9 is kept and moves the counter to 10.
    if (m_handedOut.erase(number) == 0 && number < m_jobCounter)
        job->jobNum = NextJobNumber();
    else if (number >= m_jobCounter)
        m_jobCounter = number + 1;
    // Needed once the counter has wrapped to 0: every number then passes the test above, even one
    // in use, and the assignment below would overwrite the pointer to a living job.
    if (jobs_map.count(job->jobNum) || m_toBeDeleted.count(job->jobNum))
        job->jobNum = NextJobNumber();
    // A replacement number from NextJobNumber was entered in m_handedOut a moment ago. Left there,
    // it would let a later job claim the same number as reserved.
    m_handedOut.erase(job->jobNum);
    jobs_map[job->jobNum] = job;
    // While ResetThreadPool has taken the pool away, a job is listed here without being queued.
    if (m_pool)
        m_pool->AddJobToQueue(job);
}

// Looks only in jobs_map. A job whose deletion waits for a worker is normally still there, so the
// result can be a valid pointer while toBeDeleted is set to true.
ftpWorkerMsg *FtpWorkerEngine::GetJob(unsigned jobNum, bool *toBeDeleted)
{
    Lock lock(m_lock);
    if (toBeDeleted)
        *toBeDeleted = m_toBeDeleted.count(jobNum) != 0;
    const auto it = jobs_map.find(jobNum);
    return it == jobs_map.end() ? nullptr : it->second;
}

// The lock stays held while visit runs, so the job can't be deleted by another thread meanwhile.
// Visit may call other engine methods, as the mutex is recursive, but must not keep the reference
// afterwards.
bool FtpWorkerEngine::WithJob(unsigned jobNum, const std::function<void(ftpWorkerMsg &)> &visit)
{
    Lock lock(m_lock);
    ftpWorkerMsg *job = GetJob(jobNum);
    if (!job)
        return false;
    visit(*job);
    return true;
}

void FtpWorkerEngine::WithdrawHandler(wxEvtHandler *handler)
{
    if (!handler)
        return;
    Lock lock(m_lock);
    // A job waiting for deletion can stand in both maps; the set makes sure it is handled once. It
    // also keeps the loop independent of changes to the maps.
    std::set<ftpWorkerMsg *> jobs;
    for (const auto &entry : jobs_map)
        jobs.insert(entry.second);
    for (const auto &entry : m_toBeDeleted)
        jobs.insert(entry.second);
    for (ftpWorkerMsg *job : jobs) {
        {
            // handlerLock is what QueueJobEvent holds while it queues, so the pointer can't be
            // cleared halfway through. This inner block must end before SetJobState below, which
            // takes the same non-recursive mutex again through QueueJobEvent.
            std::lock_guard<std::mutex> handlerLock(job->handlerLock);
            if (job->eventHandler != handler)
                continue;
            job->eventHandler = nullptr;
        }
        // With its handler gone, nobody would answer the host key question and the job would wait
        // forever. Clearing pendingHostKey also makes a late AnswerHostKey return false.
        if (job->confirm == ConfirmAsk && !job->pendingHostKey.empty()) {
            job->pendingHostKey.clear();
            job->confirm = ConfirmCheck;
            // The text is set before the state, because SetJobState tells the callback at once and
            // that may read the result.
            job->resultText = _("The question about the server's host key was withdrawn unanswered.");
            SetJobState(job, StateFailed);
        }
    }
}

// Frees the job without asking whether a worker uses it; the caller has to know that none does.
// The pointer is invalid afterwards.
void FtpWorkerEngine::DropJob(ftpWorkerMsg *job)
{
    Lock lock(m_lock);
    const auto listed = jobs_map.find(job->jobNum);
    // The pointer is compared as well as the number, so that dropping a job that was never listed
    // can't remove another job that has the same number.
    if (listed != jobs_map.end() && listed->second == job)
        jobs_map.erase(listed);
    const auto doomed = m_toBeDeleted.find(job->jobNum);
    if (doomed != m_toBeDeleted.end() && doomed->second == job)
        m_toBeDeleted.erase(doomed);
    delete job;
}

// Only the map entry goes; the job is not deleted, and whoever holds its pointer becomes
// responsible for it.
void FtpWorkerEngine::DetachJob(unsigned jobNum)
{
    Lock lock(m_lock);
    jobs_map.erase(jobNum);
}

// With detachOnly the job leaves jobs_map but is not freed, so its memory becomes the caller's
// concern. Either way, older deletions that had to wait are caught up first.
bool FtpWorkerEngine::DeleteJob(unsigned jobNum, bool detachOnly)
{
    Lock lock(m_lock);
    // Frees waiting jobs that no worker uses any more. The iterator is advanced by hand because
    // erase invalidates the current one and returns the next.
    for (auto it = m_toBeDeleted.begin(); it != m_toBeDeleted.end();) {
        if (m_pool && m_pool->IsJobInUse(it->first)) {
            ++it;
            continue;
        }
        // The entry in jobs_map points to the same job and must go with it, or GetJob would return
        // a dangling pointer.
        jobs_map.erase(it->first);
        delete it->second;
        it = m_toBeDeleted.erase(it);
    }
    // The sweep above may just have freed this very job; it is then no longer found and counts as
    // deleted.
    const auto it = jobs_map.find(jobNum);
    if (it == jobs_map.end() || !it->second)
        return true;
    if (!detachOnly) {
        if (m_pool && m_pool->IsJobInUse(jobNum)) {
            // The job stays in jobs_map too, so its worker can still look it up by number. Asking
            // again while it is in use just writes the same entry once more.
            m_toBeDeleted[jobNum] = it->second;
            return false;
        }
        delete it->second;
    }
    jobs_map.erase(jobNum);
    return true;
}

// Does nothing for a job that nobody asked to delete, or that the pool still reports as in use.
void FtpWorkerEngine::LetGo(unsigned jobNum)
{
    Lock lock(m_lock);
    const auto doomed = m_toBeDeleted.find(jobNum);
    // DropJob takes the entry out of both maps before it frees the job. It locks m_lock a second
    // time, which works only because the mutex is recursive.
    if (doomed != m_toBeDeleted.end() && !(m_pool && m_pool->IsJobInUse(jobNum)))
        DropJob(doomed->second);
}

// Frees jobs whether or not they are in use and takes no lock itself: the caller must hold m_lock
// and have ended the pool first, as the destructor does.
void FtpWorkerEngine::deleteJobMessageMap()
{
    for (auto &entry : jobs_map) {
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Delete job %d.", entry.first));
        delete entry.second;
    }
    jobs_map.clear();
}

void FtpWorkerEngine::CancelJob(unsigned jobNum, bool deleteAsWell)
{
    Lock lock(m_lock);
    ftpWorkerMsg *job = GetJob(jobNum);
    if (!job) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Tried to cancel job %u, but the job could not be found in the "
                                                    "jobs_map.",
                                                    jobNum));
        return;
    }
    // A finished job keeps its state and also stays listed, even if deleteAsWell is set.
    if (job->State() >= StateDone)
        return;
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Canceled job %d (previous state %d)", jobNum, job->State()));
    // StateKilled comes first because AdvanceJobState refuses to leave it: a worker that already
    // has the job can't move it on to another state afterwards.
    SetJobState(job, StateKilled);
    if (m_pool)
        m_pool->DelJobFromQueue(job);
    // If a worker still holds the job, this only marks it for deletion, and LetGo completes that
    // later.
    if (deleteAsWell)
        DeleteJob(jobNum, false);
}

// Kills every listed job that has not ended and deletes all of them, the ended ones included;
// those in use by a worker are left to LetGo.
void FtpWorkerEngine::CancelAllJobs()
{
    Lock lock(m_lock);
    m_cancelRequest = true;
    if (m_pool)
        m_pool->DelJobFromQueue(nullptr);
    // The numbers are copied first, since DeleteJob erases entries from jobs_map and would
    // invalidate an iterator running over it.
    std::vector<unsigned> numbers;
    for (const auto &entry : jobs_map)
        numbers.push_back(entry.first);
    for (unsigned number : numbers) {
        // Looked up afresh each time: DeleteJob for an earlier number, or a job callback, may
        // already have removed this one.
        ftpWorkerMsg *job = GetJob(number);
        if (!job)
            continue;
        if (job->State() < StateDone) {
            WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Cancel job %d (previous state %d)", number, job->State()));
            SetJobState(job, StateKilled);
        }
        DeleteJob(number, false);
    }
    if (m_pool)
        m_pool->ResetConnections();
}

// Reports a pending CancelAllJobs request and normally uses it up, so that one request is seen
// once.
bool FtpWorkerEngine::TakeCancelRequest()
{
    Lock lock(m_lock);
    if (!m_cancelRequest)
        return false;
    // With m_loopCount at 0 or 1 the request is cleared by this call. At 2 it stays set, and the
    // next call returns true again.
    m_cancelRequest = m_loopCount > 1;
    return true;
}

bool FtpWorkerEngine::SafeRestoreJob(unsigned jobNum)
{
    Lock lock(m_lock);
    if (jobs_map.count(jobNum) && jobs_map[jobNum])
        return true;
    const auto it = m_toBeDeleted.find(jobNum);
    if (it != m_toBeDeleted.end()) {
        jobs_map[jobNum] = it->second;
        m_toBeDeleted.erase(it);
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Restored job %d to the jobs map.", jobNum));
        return true;
    }
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not restored job %d to jobs-map. To-be-deleted queue size: %d.",
                                                jobNum, int(m_toBeDeleted.size())));
    return false;
}

// With createNew false the engine is left without a pool. The other methods test m_pool for null
// and then leave out their pool step.
void FtpWorkerEngine::ResetThreadPool(bool createNew)
{
    ThreadPool *old = nullptr;
    {
        // The pointer is taken away under the lock, but the old pool is deleted after the lock is
        // released, for the same reason as in the destructor.
        Lock lock(m_lock);
        old = m_pool;
        m_pool = nullptr;
    }
    delete old;
    if (createNew) {
        Lock lock(m_lock);
        m_pool = new ThreadPool(this);
        // A new pool has not been told the limit given to SetMaxConnections, so it is passed on
        // from m_maxConnections.
        m_pool->SetMaxPoolSize(m_maxConnections);
    }
}

// Returns what the pool answers, or -1 when there is no pool.
int FtpWorkerEngine::ResetServerConnections(int serverId)
{
    Lock lock(m_lock);
    return m_pool ? m_pool->SetMaxThreadNumber(serverId, false) : -1;
}

void FtpWorkerEngine::ResetPoolConnections()
{
    Lock lock(m_lock);
    if (m_pool)
        m_pool->ResetConnections();
}

// Values below 1 become 1, so 0 can't stop all transfers. The value is remembered even without a
// pool, for ResetThreadPool to apply.
void FtpWorkerEngine::SetMaxConnections(int connections)
{
    Lock lock(m_lock);
    m_maxConnections = connections < 1 ? 1 : connections;
    if (m_pool)
        m_pool->SetMaxPoolSize(m_maxConnections);
}

void FtpWorkerEngine::SetTrust(const TransferTrust &trust)
{
    Lock lock(m_lock);
    m_trust = trust;
}

// Returns a copy made under the lock, so a worker can go on reading it while SetTrust replaces the
// original.
TransferTrust FtpWorkerEngine::GetTrust()
{
    Lock lock(m_lock);
    return m_trust;
}

void FtpWorkerEngine::SetStallTimeout(int seconds)
{
    // m_stallSeconds is atomic, so it is written and read without m_lock, and a waiting request
    // can look at it without being held up by other engine work.
    m_stallSeconds = seconds < 1 ? 1 : seconds;
}

int FtpWorkerEngine::GetStallTimeout()
{
    return m_stallSeconds;
}

void FtpWorkerEngine::KeepIdleConnections(std::chrono::milliseconds hold)
{
    // Stores a deadline, not a duration: a hold of 30000 ms ends 30 seconds from now, and a new
    // call replaces the old deadline. The steady clock keeps changes of the system time from
    // stretching or cutting it.
    m_keepIdleUntil = hold.count() > 0 ? (std::chrono::steady_clock::now() + hold).time_since_epoch().count() : 0;
}

bool FtpWorkerEngine::KeepsIdleConnections() const
{
    // Read once into a local, so that both tests below see the same value even if
    // KeepIdleConnections changes it in between.
    const std::chrono::steady_clock::rep until = m_keepIdleUntil;
    return until != 0 && std::chrono::steady_clock::now().time_since_epoch().count() < until;
}

// Returns true in either case; whether there is anything to show is told by stats.valid. Without
// jobs the other fields keep their old contents.
bool FtpWorkerEngine::GetTransferStats(TransferStats &stats)
{
    Lock lock(m_lock);
    if (jobs_map.empty()) {
        stats.valid = false;
        return true;
    }
    stats.valid = true;
    stats.Reset();
    stats.jobCount = int(jobs_map.size());
    for (const auto &entry : jobs_map) {
        const ftpWorkerMsg *job = entry.second;
        switch (job->State()) {
        case StateNone:
            ++stats.waiting;
            break;
        case StateNew:
            ++stats.queued;
            break;
        case StateStarted:
        case StateTransferring:
            // Closing a connection is no transfer: such a job counts in jobCount but in none of
            // the groups, so the groups may add up to less than jobCount.
            if (job->type == JobCloseConnection)
                break;
            // A started job that is held up by a question to the user moves nothing, so it counts
            // as waiting and not as active.
            if (job->confirm == ConfirmAsk && job->targetCheck != TargetAbsent) {
                ++stats.waiting;
                break;
            }
            ++stats.active;
            // A range test, so it depends on the order of the job type constants: a type placed
            // before JobGetBufFile counts as a download. Bytes are summed for active jobs only, so
            // a job's share leaves the totals when it ends.
            if (job->type <= JobGetBufFile) {
                stats.downloadBytesDone += int64_t(job->bytesDone);
                stats.downloadBytesTotal += int64_t(job->bytesTotal);
                stats.downloadSpeed += job->GetSpeed();
            } else if (job->type == JobPut || job->type == JobPutBuf) {
                stats.uploadBytesDone += int64_t(job->bytesDone);
                stats.uploadBytesTotal += int64_t(job->bytesTotal);
                stats.uploadSpeed += job->GetSpeed();
            }
            break;
        case StateDone:
            ++stats.done;
            break;
        case StateFailed:
        case StateKilled:
        case StateSkipped:
            ++stats.ended;
            break;
        default:
            break;
        }
    }
    return true;
}

// The returned command works on the given curl object, which has to outlive it.
std::unique_ptr<ftpWorkerCmdBase> FtpWorkerEngine::CreateCommand(ftpWorkerMsg &job, FtpCurlInfo &curl, bool &killCheck)
{
    const bool http = job.protocol == TP_HTTP || job.protocol == TP_HTTPS;
    // Cleared first, so that only the cases that set it below turn it on, whatever the caller
    // passed in.
    killCheck = false;
    switch (job.type) {
    case JobGet:
        return std::make_unique<ftpWorkerCmdGet>(curl);
    case JobInfo: {
        auto info = std::make_unique<ftpWorkerCmdInfo>(curl);
        info->setJobInfo = true;
        return info;
    }
    case JobRdir:
        return std::make_unique<ftpWorkerCmdRdir>(curl);
    case JobPut:
        // HTTP and HTTPS uploads have a command class of their own and return before killCheck is
        // set; for the other protocols it becomes true.
        if (http)
            return std::make_unique<ftpWorkerCmdHttpPut>(curl);
        killCheck = true;
        return std::make_unique<ftpWorkerCmdPut>(curl);
    case JobPutBuf:
        if (http)
            return std::make_unique<ftpWorkerCmdHttpPutBuf>(curl);
        return std::make_unique<ftpWorkerCmdPutBuf>(curl);
    case JobGetText:
    case JobGetBuf:
    case JobGetBufFile:
        return std::make_unique<ftpWorkerCmdGetBuf>(curl);
    case JobHttpGet:
        return std::make_unique<ftpWorkerCmdHttpGet>(curl);
    case JobPost:
        return std::make_unique<ftpWorkerCmdPost>(curl);
    case JobMkd:
        return std::make_unique<ftpWorkerCmdMkd>(curl);
    case JobRename:
        return std::make_unique<ftpWorkerCmdRename>(curl);
    case JobDele:
        return std::make_unique<ftpWorkerCmdDele>(curl);
    case JobChmod:
        return std::make_unique<ftpWorkerCmdChmod>(curl);
    case JobRmd:
    case JobRmdAll:
        killCheck = true;
        // One class serves both types; the flag is true for JobRmdAll and false for JobRmd.
        return std::make_unique<ftpWorkerCmdRmd>(curl, job.type == JobRmdAll);
    case JobGetFolder:
        killCheck = true;
        // The folder commands get the engine in addition to the curl object, so it must outlive
        // them as well.
        return std::make_unique<ftpWorkerCmdGetFolder>(curl, this);
    case JobGetFolderZip:
        killCheck = true;
        return std::make_unique<ftpWorkerCmdGetFolderZip>(curl, this);
    case JobPutFolder:
        killCheck = true;
        return std::make_unique<ftpWorkerCmdPutFolder>(curl, this);
    // Types not listed, JobCloseConnection among them, give a null pointer that the caller must
    // check for.
    default:
        return nullptr;
    }
}

// The code is appended to the sentence: 28 gives the sentence about the timeout followed by [28].
// Codes outside the table, such as -1 or 80, and 0 give the general sentence with the number.
wxString FtpWorkerEngine::ErrorMessage(int code)
{
    const bool known = code > 0 && code < int(sizeof SENTENCES / sizeof SENTENCES[0]) && SENTENCES[code];
    const wxString sentence = known ? wxGetTranslation(SENTENCES[code])
                                    : wxString::Format(_("An unexpected error occurred: %d."), code);
    const wxString message = wxString::Format(_("%s [%d]"), known && !*SENTENCES[code] ? wxString() : sentence, code);
    WL_TRACE_WRITE(TS_ERROR, wxString::Format("Message to user: \"%s\".", message));
    return message;
}

wxString FtpWorkerEngine::GetProtocolDescription(int protocol)
{
    // A protocol not listed here gives an empty string.
    switch (protocol) {
    case TP_FTP: return _("FTP");
    case TP_SFTP: return _("SFTP over SSH, standard port is 22");
    case TP_FTPS_IMPLICIT: return _("FTPS over TSL/SSL (implicit encryption)");
    case TP_FTPS_EXPLICIT_SSL: return _("FTPS over SSL (explicit encryption)");
    case TP_FTPS_EXPLICIT_TLS: return _("FTPS over TLS (explicit encryption)");
    case TP_HTTP: return _("HTTP, standard port is 80");
    case TP_HTTPS: return _("HTTPS, standard port is 443");
    case TP_NIMBREL: return _("Vantorell Nimbrel");
    default: return wxString();
    }
}

wxString FtpWorkerEngine::GetProtocolScheme(int protocol)
{
    // The leading :: selects the global function. Without it the name would find this method,
    // which would call itself without end.
    return ::GetProtocolScheme(protocol);
}

wxString FtpWorkerEngine::HostKeyQuestion(const wxString &knownHostsLine)
{
    // Splits at the first space: of "host type base64", "host" names the server and "type base64"
    // is shown as the key.
    return wxString::Format(_("The server %s is not known yet. Its host key is:\n%s\n\nTrust this key and connect? "
                              "Answer No unless you know that this is the server's key."),
                            knownHostsLine.BeforeFirst(' '), knownHostsLine.AfterFirst(' '));
}

// Returns true once the answer has been taken, also when the job fails as a result.
bool FtpWorkerEngine::AnswerHostKey(unsigned jobNum, bool trust)
{
    Lock lock(m_lock);
    ftpWorkerMsg *job = GetJob(jobNum);
    if (!job || job->pendingHostKey.empty() || job->confirm != ConfirmAsk)
        return false;
    // The key is copied because the field is cleared next. Clearing it and resetting confirm makes
    // a second answer to the same question return false.
    const wxString key = job->pendingHostKey;
    job->pendingHostKey.clear();
    job->confirm = ConfirmCheck;
    // AppendLine runs only for a trusted key. If it fails, the job does not go on but ends below,
    // with a text naming the file.
    if (trust && AppendLine(m_trust.knownHostsFile, key)) {
        job->trustedHostKey = key;
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Host key of %s added to the known hosts.", key.BeforeFirst(' ')));
        // The job goes straight back to the pool and not through AddJob, which would replace its
        // number as already used.
        if (m_pool)
            m_pool->AddJobToQueue(job);
        return true;
    }
    job->resultText = trust ? wxString::Format(_("The host key could not be written to %s."), m_trust.knownHostsFile)
                            : wxString::Format(_("The host key of %s was not accepted."), key.BeforeFirst(' '));
    SetJobState(job, StateFailed);
    return true;
}
