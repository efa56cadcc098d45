/*
 * Runs transfer jobs on a limited set of worker threads. Waiting jobs are rows of an in-memory
 * SQLite table, which picks the next one, while m_rows and the counters mirror it so that counting
 * needs no query. AddJobToQueue inserts a row, posts the semaphore and lets ScheduleThread start a
 * thread when none is waiting; a worker then takes the job through GetJobFromQueue, which respects
 * the connection allowance of the server. A leaving thread hands its record to m_finished, to be
 * joined later. The engine's JobLock guards this shared state and is recursive, so the methods can
 * call each other while holding it.
 */
#include "transfer/ThreadPool.h"

#include "foundation/CppSQLite3Exception.h"
#include "foundation/TraceLog.h"
#include "transfer/FtpWorkerEngine.h"
#include "transfer/FtpWorkerThread.h"

namespace
{
enum Statement
{
    SQL_INSERT = 2,
    SQL_DELETE = 3,
    SQL_NEXT = 8,
    SQL_NEXT_OF_SERVER = 9,
    SQL_NEXT_OTHER_SERVER = 10,
};

using Lock = std::lock_guard<std::recursive_mutex>;
} // namespace

// The worker only stores the pointer to this half-built record; nothing uses it before Run starts
// the thread.
ThreadPoolMsg::ThreadPoolMsg(ThreadPool *owner, int threadNumber, int server)
    : pool(owner), worker(new FtpWorkerThread(this, owner)), number(threadNumber), serverId(server)
{
}

// The record owns the private jobs still queued; one returned by GetPrivateJob belongs to the
// caller.
ThreadPoolMsg::~ThreadPoolMsg()
{
    for (ftpWorkerMsg *job : privateQueue)
        delete job;
}

void ThreadPoolMsg::Run()
{
    // AddThread holds JobLock here, so the new thread stops at its first lock in Entry until the
    // thread member is assigned.
    thread = std::thread([w = worker.get()] { w->Entry(); });
}

// Only sets the flag. The worker sees it between jobs, after its wait, or through MustEndCallBack
// during a command that was given the kill test.
void ThreadPoolMsg::RequestEnd()
{
    Lock lock(pool->Engine()->JobLock());
    mustEnd = true;
}

void ThreadPoolMsg::SetBusy(bool busy)
{
    Lock lock(pool->Engine()->JobLock());
    waiting = !busy;
    // An idle thread must not count as a connection in HasSpareThreadPerServer.
    if (!busy)
        serverId = -1;
}

// Takes the job added last. One that has already ended (state 4 or higher) is freed and null
// returned, even if older private jobs remain for the next call.
ftpWorkerMsg *ThreadPoolMsg::GetPrivateJob()
{
    Lock lock(pool->Engine()->JobLock());
    if (privateQueue.empty())
        return nullptr;
    ftpWorkerMsg *job = privateQueue.back();
    privateQueue.pop_back();
    serverId = job->serverId;
    if (job->State() >= StateDone) {
        WL_TRACE_WRITE(TS_VERBOSE,
                       wxString::Format("Remove job %d from *private* queue of thread %d (remain %d, job state %d).",
                                        job->jobNum, number, int(privateQueue.size()), job->State()));
        delete job;
        return nullptr;
    }
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Get job %d from *private* queue of thread %d (remain %d).",
                                                job->jobNum, number, int(privateQueue.size())));
    return job;
}

// Takes ownership of the job but wakes nobody; the caller posts the semaphore.
bool ThreadPoolMsg::AddPrivateJob(ftpWorkerMsg *job)
{
    Lock lock(pool->Engine()->JobLock());
    privateQueue.push_back(job);
    return true;
}

ThreadPool::ThreadPool(FtpWorkerEngine *engine) : m_semaphore(0, 0), m_engine(engine)
{
    if (!m_queue.Init(":memory:") ||
        m_queue.ExecDML("CREATE TABLE IF NOT EXISTS queue(jobnum INT PRIMARY KEY NOT NULL, confirm INT, "
                        "serverid INT KEY);") < 0 ||
        m_queue.ExecDML("DELETE FROM queue") < 0)
        return;
    m_queue.AddCompiledStatement(SQL_DELETE, "DELETE FROM queue WHERE jobnum = ?");
    m_queue.AddCompiledStatement(SQL_INSERT, "INSERT OR REPLACE INTO queue VALUES ( ?, ?, ? )");
    // The 2 in these three queries is ConfirmAsk: a job waiting for the user's answer keeps its
    // row but is not handed out. QueuedRow::ready must follow the same rule.
    m_queue.AddCompiledStatement(SQL_NEXT, "SELECT jobnum FROM queue WHERE confirm != 2 LIMIT 1;");
    m_queue.AddCompiledStatement(SQL_NEXT_OF_SERVER,
                                 "SELECT jobnum FROM queue WHERE confirm != 2 AND serverid = ? LIMIT 1;");
    m_queue.AddCompiledStatement(SQL_NEXT_OTHER_SERVER,
                                 "SELECT jobnum FROM queue WHERE confirm != 2 AND serverid != ? LIMIT 1;");
}

ThreadPool::~ThreadPool()
{
    std::vector<ThreadPoolMsg *> all;
    {
        // Released before the joins below: a leaving thread needs this lock in EndRequested and
        // OnThreadExit, so holding it would block both sides for ever.
        Lock lock(m_engine->JobLock());
        for (auto &t : m_threads) {
            t->mustEnd = true;
            all.push_back(t.get());
        }
        for (auto &t : m_finished)
            all.push_back(t.get());
    }
    // One post per thread, so that waiting workers need not sit out their timeout.
    for (size_t i = 0; i < all.size(); ++i)
        m_semaphore.Post();
    // The records stay where they are while the threads end: only this destructor frees them.
    for (ThreadPoolMsg *t : all)
        if (t->thread.joinable())
            t->thread.join();
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Killing threads: pool_size %u, loop_count %d.",
                                                unsigned(m_threads.size()), 0));
    Lock lock(m_engine->JobLock());
    m_threads.clear();
    m_finished.clear();
}

void ThreadPool::AddJobToQueue(ftpWorkerMsg *job)
{
    Lock lock(m_engine->JobLock());
    const int changed = m_queue.ExecDMLCompiled(SQL_INSERT, {int(job->jobNum), job->confirm, job->serverId});
    if (changed <= 0) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Insert/Update job %d failed.", job->jobNum));
        return;
    }
    // The insert may have replaced a row, so the old one is taken off the counters first. A job
    // going from ConfirmAsk to ConfirmCheck has total 1, 0, 1 and ready 0, 0, 1.
    Uncount(job->jobNum);
    const QueuedRow row{job->serverId, job->confirm != ConfirmAsk};
    m_rows[job->jobNum] = row;
    Count(row, 1);
    WL_TRACE_WRITE(TS_MESSAGE,
                   wxString::Format("Insert/Update job %d (confirm %d, state %d) for server %d to job queue.",
                                    job->jobNum, job->confirm, job->State(), job->serverId));
    // A woken worker cannot take the job before JobLock is released, so it finds the state set
    // below.
    if (m_semaphore.Post() != wxSEMA_NO_ERROR)
        WL_TRACE_WRITE(TS_ERROR, "Semaphore post error.");
    job->state = StateNew;
    NotifyJobState(job);
    ScheduleThread();
}

// A serverId of -1 counts the whole queue. withoutWaiting leaves out jobs that wait for the user's
// answer.
int ThreadPool::CountQueued(int serverId, bool withoutWaiting)
{
    Lock lock(m_engine->JobLock());
    const QueueCounts *counts = &m_counts;
    if (serverId != -1) {
        const auto found = m_perServer.find(serverId);
        if (found == m_perServer.end())
            return 0;
        counts = &found->second;
    }
    return withoutWaiting ? counts->ready : counts->total;
}

void ThreadPool::Count(const QueuedRow &row, int by)
{
    QueueCounts &server = m_perServer[row.serverId];
    for (QueueCounts *counts : {&m_counts, &server}) {
        counts->total += by;
        counts->ready += row.ready ? by : 0;
    }
    // Servers without rows are dropped, so JobsAvailable walks only those with queued jobs.
    if (server.total == 0)
        m_perServer.erase(row.serverId);
}

void ThreadPool::Uncount(unsigned jobNum)
{
    const auto found = m_rows.find(jobNum);
    if (found == m_rows.end())
        return;
    // Count reads the row by reference, so the erase must come after it.
    Count(found->second, -1);
    m_rows.erase(found);
}

// Returns the queue length before the take, not success: callers must test job, which stays null
// when nothing could be handed out.
int ThreadPool::GetJobFromQueue(ftpWorkerMsg *&job, int preferredServer)
{
    Lock lock(m_engine->JobLock());
    job = nullptr;
    const int count = CountQueued(-1, false);
    if (count <= 0)
        return 0;
    int statement = SQL_NEXT;
    std::vector<int> params;
    if (preferredServer != -1 && CountQueued(preferredServer, false) > 0) {
        // FindJob cleared the caller's own serverId beforehand, so its old connection is not
        // counted. With an allowance of 1 and no other thread on the server, 1 - 0 leaves room and
        // it stays there; with another thread, 1 - 1 = 0 sends it to a different server.
        statement = HasSpareThreadPerServer(preferredServer) > 0 ? SQL_NEXT_OF_SERVER : SQL_NEXT_OTHER_SERVER;
        params.push_back(preferredServer);
    }
    CppSQLite3Query row = m_queue.ExecQuery(statement, params);
    int candidate = -1;
    try {
        // Possible despite a positive count, which includes jobs waiting for an answer.
        if (row.eof())
            return count;
        candidate = row.getIntField(0);
    } catch (const CppSQLite3Exception &e) {
        WL_TRACE_WRITE(TS_ERROR, wxString::FromUTF8(e.errorMessage()));
        return count;
    }
    ftpWorkerMsg *found = m_engine->GetJob(unsigned(candidate));
    if (!found) {
        WL_TRACE_WRITE(TS_WARNING,
                       wxString::Format("Found job %d in queue table, but the job itself has disappeared from the "
                                        "jobs map.",
                                        candidate));
        DelJobNumFromQueue(unsigned(candidate));
        return count;
    }
    // Checked again because the query may have picked a server whose allowance is used up. The row
    // then stays queued for a later look.
    if (HasSpareThreadPerServer(found->serverId) > 0) {
        DelJobNumFromQueue(found->jobNum);
        job = found;
        return count;
    }
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Left job %d for server %d in queue table (preferred server was "
                                                "%d) because too many connections open.",
                                                candidate, found->serverId, preferredServer));
    return count;
}

// The caller holds JobLock. A number that is not queued changes nothing.
void ThreadPool::DelJobNumFromQueue(unsigned jobNum)
{
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Removing job %u from queue.", jobNum));
    m_queue.ExecDMLCompiled(SQL_DELETE, {int(jobNum)});
    Uncount(jobNum);
}

// Null empties the whole queue; the counters are reset only if the table was really cleared, so
// that both still agree.
void ThreadPool::DelJobFromQueue(ftpWorkerMsg *job)
{
    Lock lock(m_engine->JobLock());
    if (job)
        DelJobNumFromQueue(job->jobNum);
    else if (m_queue.ExecDML("DELETE FROM queue") >= 0) {
        m_rows.clear();
        m_perServer.clear();
        m_counts = QueueCounts();
    }
}

// Adds one thread at most. FindJob calls this again for each job taken, so the pool grows step by
// step while work remains.
void ThreadPool::ScheduleThread()
{
    Lock lock(m_engine->JobLock());
    ReapFinished();
    if (CountQueued(-1, true) <= 0)
        return;
    if (m_threads.empty()) {
        AddThread(-1);
        return;
    }
    int waiting = 0, paused = 0;
    wxString waitingText, busyText, pausedText;
    for (auto &t : m_threads) {
        const wxString number = wxString::Format(" %d", t->number);
        if (t->waiting) {
            ++waiting;
            waitingText += number;
        } else if (t->currentJob && t->currentJob->State() == StateNone) {
            ++paused;
            pausedText += number;
        } else {
            busyText += number;
        }
    }
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Thread states: [waiting%s] [busy%s] [paused%s].", waitingText,
                                                busyText, pausedText));
    int server = -1;
    // Paused threads do not use up the pool size: with a limit of 4 and one of four threads
    // paused, 4 < 4 + 1 allows a fifth. A waiting thread rules out a new one, since the semaphore
    // wakes it.
    if (waiting == 0 && int(m_threads.size()) < m_maxPoolSize + paused && JobsAvailable(server))
        AddThread(server);
}

// serverId is meaningful only when the result is true; otherwise it holds the last server
// examined.
bool ThreadPool::JobsAvailable(int &serverId)
{
    Lock lock(m_engine->JobLock());
    for (const auto &entry : m_perServer) {
        serverId = entry.first;
        if (HasSpareThreadPerServer(serverId) > 0) {
            WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Server %d can use more threads.", serverId));
            return true;
        }
    }
    WL_TRACE_WRITE(TS_MESSAGE, "No servers found that have jobs waiting AND can use more threads.");
    return false;
}

// Zero or less means no room. If the allowance drops to 1 while three threads are connected, the
// result is 1 - 3 = -2 until they move on. An allowance of 0 means unmanaged and yields 1.
int ThreadPool::HasSpareThreadPerServer(int serverId)
{
    Lock lock(m_engine->JobLock());
    auto it = m_threadsPerServer.find(serverId);
    if (it == m_threadsPerServer.end() || it->second.allowed == 0) {
        WL_TRACE_WRITE(TS_VERBOSE,
                       wxString::Format("Thread count of server %d is not managed, allow more connections", serverId));
        return 1;
    }
    int used = 0;
    for (auto &t : m_threads)
        if (t->serverId == serverId && !(t->currentJob && t->currentJob->State() == StateNone))
            ++used;
    return it->second.allowed - used;
}

// Returns the previous allowance, or -1 when refused. ConnectionErrorHandler relies on this: after
// 0 it queues the job again on a single, locked connection; the next error on that server gets -1
// and fails the job.
int ThreadPool::SetMaxThreadNumber(int serverId, bool lockEntry)
{
    Lock lock(m_engine->JobLock());
    if (serverId == -1) {
        WL_TRACE_WRITE(TS_WARNING, "There is no server id to reset the allowed connections");
        return -1;
    }
    Allowance &entry = m_threadsPerServer[serverId];
    if (entry.locked) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Prevented update to locked entry in Threads-per-server list: "
                                                    "server %d, allow connections %d",
                                                    serverId, entry.allowed));
        return -1;
    }
    const int old = entry.allowed;
    entry.allowed = 1;
    entry.locked = lockEntry;
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Threads-per-server list update: server %d, allow connections %d %s",
                                                serverId, 1, lockEntry ? "(locked)" : ""));
    return old;
}

void ThreadPool::AddThread(int serverId)
{
    Lock lock(m_engine->JobLock());
    // OnThreadExit finds the record by this number, so it must be unique in the pool.
    m_threads.push_back(std::make_unique<ThreadPoolMsg>(this, m_threadCounter++, serverId));
    ThreadPoolMsg *record = m_threads.back().get();
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Added thread %d for server %d to the pool", record->number, serverId));
    record->Run();
}

void ThreadPool::OnThreadExit(int threadNumber)
{
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Thread %d has invoked the end callback.", threadNumber));
    Lock lock(m_engine->JobLock());
    for (auto it = m_threads.begin(); it != m_threads.end(); ++it) {
        if ((*it)->number != threadNumber)
            continue;
        // Read before the move below leaves *it null.
        const bool toldToEnd = (*it)->mustEnd;
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Finished thread %d removed from pool", threadNumber));
        // This runs on the leaving thread itself, which cannot join itself, and destroying a
        // joinable std::thread would terminate the program. The record is therefore kept for
        // ReapFinished or the destructor.
        m_finished.push_back(std::move(*it));
        m_threads.erase(it);
        // A thread that ended unasked leaves its jobs to a new one.
        if (!toldToEnd)
            ScheduleThread();
        return;
    }
}

// Needs JobLock held: the other threads listed have then already released it in OnThreadExit, so
// joining them cannot deadlock. The calling thread may be listed too and is left for a later call.
void ThreadPool::ReapFinished()
{
    // Only threads that have left their loop are here; joining waits for their last instructions.
    for (auto &t : m_finished)
        if (t->thread.joinable() && t->thread.get_id() != std::this_thread::get_id())
            t->thread.join();
    m_finished.remove_if([](const std::unique_ptr<ThreadPoolMsg> &t) { return !t->thread.joinable(); });
}

void ThreadPool::ResetConnections()
{
    Lock lock(m_engine->JobLock());
    for (auto &t : m_threads) {
        // Each thread closes its own connection, as the handle belongs to its worker. Without a
        // handler or callback the job has no listener, so doTransfer drops it after the run.
        ftpWorkerMsg *close = new ftpWorkerMsg(0, nullptr, FLAG_PASSIVE);
        close->type = JobCloseConnection;
        close->confirm = ConfirmNone;
        t->AddPrivateJob(close);
    }
    // A post may wake any worker, not a particular one; a thread that misses out still finds its
    // private job after its wait times out.
    for (size_t i = 0; i < m_threads.size(); ++i)
        if (m_semaphore.Post() != wxSEMA_NO_ERROR)
            WL_TRACE_WRITE(TS_ERROR, "Semaphore post error.");
}

// Covers only jobs a worker currently holds; queued ones, shared or private, do not count.
bool ThreadPool::IsJobInUse(unsigned jobNum)
{
    Lock lock(m_engine->JobLock());
    for (auto &t : m_threads)
        if (t->currentJob && t->currentJob->jobNum == jobNum)
            return true;
    return false;
}

// Threads that have left but are not yet joined are not included.
int ThreadPool::ThreadCount()
{
    Lock lock(m_engine->JobLock());
    return int(m_threads.size());
}
