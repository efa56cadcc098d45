#pragma once
// Deletes the file fileName of the job's remote folder.
#include "transfer/FtpWorkerCmdFolderOp.h"

class ftpWorkerCmdDele : public ftpWorkerCmdFolderOp
{
public:
    using ftpWorkerCmdFolderOp::ftpWorkerCmdFolderOp;
    bool Exec() override;
    void BuildQuoteCommand() override;
    void BuildQuoteCommandSFTP() override;
};
