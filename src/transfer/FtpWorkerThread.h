#pragma once
// One worker of the thread pool: waits for work, takes a job from its private queue or the shared
// queue, builds the job's command on its own libcurl handle and runs it, falls back to one
// connection per server after a connection error, and ends after two idle waits or when told to.
// It touches no window: jobs report through NotifyJobState.
#include "transfer/FtpCurlInfo.h"
#include "transfer/FtpWorkerMsg.h"

class ThreadPool;
class ThreadPoolMsg;

class FtpWorkerThread
{
public:
    FtpWorkerThread(ThreadPoolMsg *record, ThreadPool *pool);

    // The thread's body.
    void Entry();
    int GetCurrentJobNumber() const;
    // The kill test handed to commands: true when the pool told this thread to end.
    static bool MustEndCallBack(void *thread);

private:
    bool FindJob();
    void doTransfer();
    // True when the job's result is no connection error; otherwise the job is failed or queued
    // again with one connection for its server.
    bool ConnectionErrorHandler();
    // An SFTP host key the known-hosts file lacks: the job waits for the user's answer.
    bool AskForHostKey();
    bool EndRequested();
    void RunCommand();
    // Fails a job whose type has no command here.
    void Unsupported();

    ThreadPoolMsg *m_record;
    ThreadPool *m_pool;
    ftpWorkerMsg *m_job = nullptr;
    FtpCurlInfo m_curl;
    int m_idleCycles = 0;
};
