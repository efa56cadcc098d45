#pragma once
// The transfer worker of the publishing manager.
#include "transfer/FtpWorkerBase.h"

class CWLMFtpWorker : public FtpWorkerBase
{
public:
    ~CWLMFtpWorker() override;
};
