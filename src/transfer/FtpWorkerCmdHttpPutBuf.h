#pragma once
// An HTTP PUT of the job's text (resultText, as UTF-8) to the job's address.
#include "transfer/FtpWorkerCmdHttpPut.h"

class ftpWorkerCmdHttpPutBuf : public ftpWorkerCmdHttpPut
{
public:
    using ftpWorkerCmdHttpPut::ftpWorkerCmdHttpPut;
    bool Exec() override;

private:
    MemorySource m_source;
};
