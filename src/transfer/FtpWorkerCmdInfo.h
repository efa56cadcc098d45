#pragma once
// Finds out whether a remote file (the job's fileName in its remoteUrl folder) exists, and its size
// and modification time: SIZE and MDTM on FTP, the folder listing and a stat on SFTP.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdInfo : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    bool Exec() override;
    // Run as a job: done whenever an answer came, also "absent".
    bool GetFeedback() override;
    void BuildQuoteCommand() override;
    void BuildQuoteCommandSFTP() override {}

    // The results also go to the job (targetCheck, fileSize, remoteTime).
    bool setJobInfo = false;
    int64_t size = -1;
    // Seconds since 1970 (UTC); -1 when not known.
    int64_t time = -1;
    int status = InfoNoAnswer;

private:
    void GetInfoDirect();
    void GetInfoFromListing();
    void GetInfoSftp();
    void Known(int64_t fileSize, int64_t fileTime);
};
