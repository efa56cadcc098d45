#pragma once
// Uploads the job's text (resultText, as UTF-8) as the content of a remote file, in ASCII mode.
#include "transfer/FtpWorkerCmdBase.h"

#include <string>

class ftpWorkerCmdPutBuf : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    bool Exec() override;
    bool GetFeedback() override;

private:
    static size_t MemoryReadCallback(char *data, size_t size, size_t count, void *source);

    std::string m_bytes;
    size_t m_position = 0;
};
