#pragma once
// Downloads one remote file into a local file. It continues a partial download only when the local
// file still has the recorded size and the remote file the recorded size and time.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdGet : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    bool Exec() override;
    bool GetFeedback() override;
    void SetModTime();

private:
    bool CanResume();
};
