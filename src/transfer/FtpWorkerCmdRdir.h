#pragma once
// Lists a remote folder (the job's remoteUrl) in long format into one text, lines ending in CR LF
// for FTP and SFTP alike.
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

private:
    // libcurl hands an SFTP listing over one entry per write, ending in a line feed: each becomes
    // a line ending in CR LF, so that a line feed within a name stays part of the name.
    static size_t SftpEntryCallback(char *data, size_t size, size_t count, void *buffer);
};
