#pragma once
// An HTTP GET whose answer becomes the job's text.
#include "transfer/FtpWorkerCmdBaseHttp.h"

class ftpWorkerCmdHttpGet : public ftpWorkerCmdBaseHttp
{
public:
    using ftpWorkerCmdBaseHttp::ftpWorkerCmdBaseHttp;
    bool Exec() override;
};
