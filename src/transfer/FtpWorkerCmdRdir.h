#pragma once
// Lists a remote folder (the job's remoteUrl) in long format into one text.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdRdir : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    bool Exec() override;

    // Added to the FTP listing command when not empty.
    wxString pathArgument;
    // Receives the listing; the job's resultText when none.
    wxString *listingOut = nullptr;
};
