#pragma once
// The face of the transfer engine for its callers: one call per remote operation builds a job with
// the right type, confirmation and flags, queues it and answers its number. It also keeps the batch
// loop count that lets a cancel stop a batch, and passes the events of jobs addressed to it on to
// its default event handler, dropping stale ones.
#include "transfer/FtpWorkerEngine.h"

#include <vector>

class FtpWorkerBase : public FtpWorkerEngine
{
public:
    FtpWorkerBase();
    ~FtpWorkerBase() override;

    unsigned putFile(const wxString &localPath, int protocol, const wxString &remoteUrl, const wxString &remoteName,
                     const wxString &proxy, wxEvtHandler *handler, int flags, void *userData, int32_t itemRef,
                     int transferMode);
    // An empty local path downloads into the job's resultText.
    unsigned getFile(const wxString &remoteUrl, int protocol, const wxString &localPath, const wxString &proxy,
                     wxEvtHandler *handler, int flags, void *userData, int64_t knownSize, int64_t knownTime);
    ftpWorkerMsg *getDirListing(const wxString &remoteFolder, int protocol, wxEvtHandler *handler,
                                const wxString &proxy, int flags, const wxString &localPath, int32_t itemRef,
                                void *userData, int transferMode, void *requestRef);

    void putFolder(const wxString &localFolder, int protocol, const wxString &remoteFolder, const wxString &remoteName,
                   const wxString &proxy, wxEvtHandler *handler, int flags, int32_t itemRef, int transferMode,
                   int serverId);
    // folderUrl: the address of the folder to make, with or without a final "/".
    unsigned putNewDir(const wxString &folderUrl, int protocol, const wxString &proxy, wxEvtHandler *handler,
                       int flags, void *userData);
    unsigned delFile(const wxString &remoteFolder, int protocol, const wxString &fileName, const wxString &proxy,
                     wxEvtHandler *handler, int flags, void *userData);
    // Renames a file of the remote folder.
    unsigned renameFile(const wxString &remoteFolder, int protocol, const wxString &fromName, const wxString &toName,
                        const wxString &proxy, wxEvtHandler *handler, int flags, void *userData);
    // Uploads a batch: each name (relative to localFolder) that is a folder becomes a folder upload,
    // every other name a file upload, all to one server. A cancel stops the batch after the current
    // item. batch 0 takes the next batch number. Between items it yields to the event loop, so
    // event handlers run inside this call.
    void putFiles(const std::vector<wxString> &names, int protocol, const wxString &remoteFolder,
                  const wxString &proxy, wxEvtHandler *handler, int flags, const wxString &localFolder,
                  void *userData, int32_t batch, int transferMode);
    // bodyLimit: the most bytes of the answer kept (0: no limit); a longer one fails the job.
    unsigned getRequest(const wxString &url, wxEvtHandler *handler, const wxString &httpOptions, void *userData,
                        size_t bodyLimit = 0);
    unsigned chmod(const wxString &remoteFolder, int protocol, const wxString &fileName, const wxString &permissions,
                   const wxString &proxy, wxEvtHandler *handler, int flags, void *userData);

    void QueueJob(ftpWorkerMsg *job, int serverId);
    bool EnterLoop();
    bool LeaveLoop();
    void OnJobEvent(wxCommandEvent &event);

    // Receives the events of the jobs addressed to the engine itself.
    void SetDefaultEventHandler(wxEvtHandler *handler) { m_defaultHandler = handler; }
    // Clears the default handler too, when it is that one.
    void WithdrawHandler(wxEvtHandler *handler) override;
    void SetTemporaryNames(bool on) { m_tempNames = on; }
    void SetHiddenFiles(bool on) { m_hiddenFiles = on; }
    void SetServerTimeZone(int offset) { m_serverTimeZone = offset; }

private:
    // A numbered job of the given kind, not queued yet.
    ftpWorkerMsg *NewJob(JobType type, ConfirmMode confirm, int protocol, const wxString &proxy,
                         wxEvtHandler *handler, int flags, void *userData);
    // Queues a job made by NewJob and traces the operation; the job's number.
    unsigned Submit(ftpWorkerMsg *job, int serverId, const char *operation);
    // A job on one file of a remote folder (delete, change permissions), not queued yet.
    ftpWorkerMsg *NewFileOperation(JobType type, const wxString &remoteFolder, int protocol, const wxString &fileName,
                                   const wxString &proxy, wxEvtHandler *handler, int flags, void *userData);

    bool m_hiddenFiles = false;
    int m_serverTimeZone = 0;
    bool m_tempNames = false;
    wxEvtHandler *m_defaultHandler = nullptr;
};
