#pragma once
// Gives the file fileName of the job's remote folder the permissions of localPath (3 or 4 octal
// digits, such as "0644").
#include "transfer/FtpWorkerCmdFolderOp.h"

class ftpWorkerCmdChmod : public ftpWorkerCmdFolderOp
{
public:
    using ftpWorkerCmdFolderOp::ftpWorkerCmdFolderOp;
    bool Exec() override;
    void BuildQuoteCommand() override;
    void BuildQuoteCommandSFTP() override;

    static bool IsPermissionText(const wxString &text);
};
