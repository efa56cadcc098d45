#pragma once
// Downloads the remote folder fileName of the job's folder into the local folder localPath: makes
// the local folders and adds one download job per file to the engine. Links are not followed, and
// listed names never leave their folder.
#include "transfer/FtpWorkerCmdBase.h"

class FtpWorkerEngine;

class ftpWorkerCmdGetFolder : public ftpWorkerCmdBase
{
public:
    ftpWorkerCmdGetFolder(FtpCurlInfo &curl, FtpWorkerEngine *engine) : ftpWorkerCmdBase(curl), m_engine(engine) {}
    bool Exec() override;

    bool GetContent(const wxString &folderUrl, const wxString &localFolder);

private:
    FtpWorkerEngine *m_engine;
};
