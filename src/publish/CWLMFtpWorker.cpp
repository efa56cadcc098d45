#include "publish/CWLMFtpWorker.h"

CWLMFtpWorker::~CWLMFtpWorker()
{
    // The threads end first: a connection reset for threads on their way out leaves jobs behind.
    ResetThreadPool(false);
    CancelAllJobs();
}
