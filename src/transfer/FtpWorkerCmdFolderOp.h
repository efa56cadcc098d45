#pragma once
// What the commands that change the remote tree without moving content share: the check of a name
// before it goes into a server command, quote commands sent in the job's folder, and the listing
// of that folder again for the job's listeners.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdFolderOp : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;

protected:
    // A name inside the job's folder: not empty, no line break or NUL, no separator, not "." or
    // "..". Fails the job otherwise.
    bool CheckName(const wxString &name);
    // Reaches the job's folder, transfers nothing and sends the quote list; libcurl's result.
    int SendQuote();
    // A failed request: its cause (the server's first refusal, else libcurl's text) becomes the
    // job's text, the replies go to the tracing log.
    void ReportRefusal();
    // Lists the job's folder again into its resultText, when someone listens.
    void Relist();
};
