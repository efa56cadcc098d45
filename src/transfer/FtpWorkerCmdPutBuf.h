#pragma once
// Uploads the job's text (resultText, as UTF-8) as the content of a remote file, in ASCII mode.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdPutBuf : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    bool Exec() override;
    bool GetFeedback() override;

private:
    MemorySource m_source;
};
