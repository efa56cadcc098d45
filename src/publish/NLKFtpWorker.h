#pragma once
// The transfer engine of a hosting-service client whose owner has handed it none: the engine's
// front end whose default job callback is the client's.
#include "transfer/FtpWorkerEngine.h"

class NLKFtpWorker : public FtpWorkerEngine
{
public:
    NLKFtpWorker();
    ~NLKFtpWorker() override;
};
