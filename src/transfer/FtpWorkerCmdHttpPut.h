#pragma once
// An HTTP PUT of the local file localPath to the job's address (fileName added when given).
#include "transfer/FtpWorkerCmdBaseHttp.h"

class ftpWorkerCmdHttpPut : public ftpWorkerCmdBaseHttp
{
public:
    using ftpWorkerCmdBaseHttp::ftpWorkerCmdBaseHttp;
    bool Exec() override;
    bool GetFeedback() override;

protected:
    // Sends what the read function set up delivers, size bytes; the answer becomes the job's text.
    bool Send(curl_off_t size);
};
