#pragma once
// Uploads the local folder localPath as the remote folder fileName of the job's folder: makes the
// remote folders and adds one upload job per file to the engine. Links are not followed.
#include "transfer/FtpWorkerCmdBase.h"

class FtpWorkerEngine;

class ftpWorkerCmdPutFolder : public ftpWorkerCmdBase
{
public:
    ftpWorkerCmdPutFolder(FtpCurlInfo &curl, FtpWorkerEngine *engine) : ftpWorkerCmdBase(curl), m_engine(engine) {}
    bool Exec() override;

    // Walks the local folder at relative (a "/"-separated path below localPath, "" for the top).
    bool PutContent(const wxString &relative);

private:
    // Creates the folder name in the remote folder folderUrl; the MKD command's result.
    int MakeFolder(const wxString &folderUrl, const wxString &name, wxString *failure);
    bool Advance();

    FtpWorkerEngine *m_engine;
};
