#pragma once
// Walks the remote folder fileName of the job's folder for the job's sink: tells the sink of each
// folder and adds one in-memory download job per file, whose bytes go to the same sink.
#include "transfer/FtpWorkerCmdFolderWalk.h"

class ftpWorkerCmdGetFolderZip : public ftpWorkerCmdFolderWalk
{
public:
    ftpWorkerCmdGetFolderZip(FtpCurlInfo &curl, FtpWorkerEngine *engine)
        : ftpWorkerCmdFolderWalk(curl, engine, "Failed to parse directory listing for remote folder %s")
    {
    }
    bool Exec() override;

protected:
    bool EnterFolder(const wxString &folderUrl, const wxString &localFolder) override;
    void SetupFileJob(ftpWorkerMsg &file, const ListingEntry &entry, const wxString &localFile) override;
};
