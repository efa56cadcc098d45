#pragma once
// Downloads a remote file (any protocol) into memory: as the job's text (JobGetText) or into the
// job's sink (JobGetBuf, JobGetBufFile).
#include "transfer/FtpWorkerCmdBaseHttp.h"

class ftpWorkerCmdGetBuf : public ftpWorkerCmdBaseHttp
{
public:
    using ftpWorkerCmdBaseHttp::ftpWorkerCmdBaseHttp;
    bool Exec() override;
    bool GetFeedback() override;
};
