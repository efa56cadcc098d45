#pragma once
// The engine's worker threads and its queue of waiting jobs. Queued jobs are rows of a table in a
// private in-memory SQLite database (job number, confirm value, server), so that a worker asks for
// a job of its last server, or of another one, with one query; the records stay in the engine's
// jobs map. Threads start on demand up to the pool size and a per-server allowance, and end by
// themselves after two idle waits. Everything here runs inside the engine's job lock.
#include "foundation/DirectAccBase.h"
#include "transfer/FtpWorkerMsg.h"

#include <wx/thread.h>

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <thread>
#include <unordered_map>

class FtpWorkerEngine;
class FtpWorkerThread;
class ThreadPool;

// One worker thread's record: its flags, its current job and its private queue (close-connection
// jobs meant for it alone).
class ThreadPoolMsg
{
public:
    ThreadPoolMsg(ThreadPool *pool, int threadNumber, int serverId);
    // Frees the jobs left in the private queue; the thread must have ended.
    ~ThreadPoolMsg();

    void Run();
    void RequestEnd();
    void SetBusy(bool busy);
    ftpWorkerMsg *GetPrivateJob();
    bool AddPrivateJob(ftpWorkerMsg *job);

    ThreadPool *pool;
    std::unique_ptr<FtpWorkerThread> worker;
    std::thread thread;
    std::deque<ftpWorkerMsg *> privateQueue;
    bool mustEnd = false;
    bool waiting = true;
    int number;
    int serverId;
    // The job the thread works on, none between jobs.
    ftpWorkerMsg *currentJob = nullptr;
};

class ThreadPool
{
public:
    explicit ThreadPool(FtpWorkerEngine *engine);
    // Tells every thread to end, wakes them and waits for them; running transfers abort.
    ~ThreadPool();

    void AddJobToQueue(ftpWorkerMsg *job);
    // Picks a job (preferring the given server) and removes its row; job is none when nothing was
    // taken. Answers the number of rows there were.
    int GetJobFromQueue(ftpWorkerMsg *&job, int preferredServer);
    void DelJobNumFromQueue(unsigned jobNum);
    // Removes the job's row, or every row without a job.
    void DelJobFromQueue(ftpWorkerMsg *job);
    int CountQueued(int serverId, bool withoutWaiting);
    void ScheduleThread();
    bool JobsAvailable(int &serverId);
    int HasSpareThreadPerServer(int serverId);
    // Allows the server one connection; the previous allowance, -1 for no server or a locked entry.
    int SetMaxThreadNumber(int serverId, bool lockEntry);
    void AddThread(int serverId);
    // Called by a worker thread as it ends.
    void OnThreadExit(int threadNumber);
    // Gives every thread a close-connection job.
    void ResetConnections();
    bool IsJobInUse(unsigned jobNum);
    void SetMaxPoolSize(int size) { m_maxPoolSize = size < 1 ? 1 : size; }
    int ThreadCount();

    FtpWorkerEngine *Engine() { return m_engine; }
    wxSemaphore &Semaphore() { return m_semaphore; }

private:
    // A queued job's row as the counts see it.
    struct QueuedRow
    {
        int serverId;
        bool ready;
    };
    struct QueueCounts
    {
        int total = 0;
        int ready = 0;
    };

    void ReapFinished();
    void Count(const QueuedRow &row, int by);
    // Takes a job's row out of the counts, when it has one.
    void Uncount(unsigned jobNum);

    wxSemaphore m_semaphore;
    std::list<std::unique_ptr<ThreadPoolMsg>> m_threads;
    // Threads that have ended and wait to be joined.
    std::list<std::unique_ptr<ThreadPoolMsg>> m_finished;
    FtpWorkerEngine *m_engine;
    struct Allowance
    {
        int allowed = 0;
        bool locked = false;
    };
    std::map<int, Allowance> m_threadsPerServer;
    int m_threadCounter = 0;
    int m_maxPoolSize = 1;
    DirectAccBase m_queue;
    // The table's rows counted beside it, in all and by server: counting in the table walks every
    // row, and the workers count for every job they take and the queue for every job it adds.
    std::unordered_map<unsigned, QueuedRow> m_rows;
    std::map<int, QueueCounts> m_perServer;
    QueueCounts m_counts;
};
