#include "publish/NLKFtpWorker.h"

#include "publish/Netlocker.h"

NLKFtpWorker::NLKFtpWorker()
{
    m_defaultCallback = &Netlocker::OnJobCallback;
}

NLKFtpWorker::~NLKFtpWorker()
{
    // The threads end before the client's jobs go.
    ResetThreadPool(false);
}
