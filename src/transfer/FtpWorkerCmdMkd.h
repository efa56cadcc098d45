#pragma once
// Creates the folder fileName inside the job's remote folder; a folder that exists already counts
// as success, but only once the server has shown that it exists.
#include "transfer/FtpWorkerCmdFolderOp.h"

class ftpWorkerCmdMkd : public ftpWorkerCmdFolderOp
{
public:
    using ftpWorkerCmdFolderOp::ftpWorkerCmdFolderOp;
    bool Exec() override;
    void BuildQuoteCommand() override;
    void BuildQuoteCommandSFTP() override;

    // Whether the folder fileName exists in the job's folder, asked on the job's connection: a
    // change into it (FTP, FTPS), or a listing of it (SFTP).
    bool TestFolderExists();

    enum Verdict
    {
        MkdCreated,
        MkdExists,
        // Refused with a reply that may mean "exists": holds only when the server shows the folder.
        MkdConfirm,
        // Made, but the listing that came with it broke off: run again without it.
        MkdRetryWithoutListing,
        MkdFailed,
    };
    // What a MKD request's result, replies and parent listing say about the folder name.
    static Verdict Judge(int result, const ReplyMap &replies, const wxString &listing, const wxString &name);

private:
    bool FolderExists();
    // The server's 550 reply, naming the folder by its whole path.
    wxString RefusalText();
};
