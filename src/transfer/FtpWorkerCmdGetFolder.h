#pragma once
// Downloads the remote folder fileName of the job's folder into the local folder localPath: makes
// the local folders and adds one download job per file to the engine.
#include "transfer/FtpWorkerCmdFolderWalk.h"

class ftpWorkerCmdGetFolder : public ftpWorkerCmdFolderWalk
{
public:
    ftpWorkerCmdGetFolder(FtpCurlInfo &curl, FtpWorkerEngine *engine)
        : ftpWorkerCmdFolderWalk(curl, engine, "Failed to get directory listing of remote folder %s")
    {
    }
    bool Exec() override;

protected:
    bool EnterFolder(const wxString &folderUrl, const wxString &localFolder) override;
    void SetupFileJob(ftpWorkerMsg &file, const ListingEntry &entry, const wxString &localFile) override;
};
