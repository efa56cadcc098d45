#pragma once
// Uploads one local file into a remote folder (FTP, FTPS, SFTP). An existing remote file is never
// deleted before its replacement has arrived: STOR overwrites it, or, with temporary names, the
// file travels as ".#vt#" + name, its size on the server is checked, and only then it takes the
// final name: by a rename over the old file, or, on servers that do not rename over a file, by
// moving the old one aside as ".#vb#" + name first and removing it last. An interrupted upload
// continues only onto a partial remote file of exactly the recorded size, from a local file that
// has not changed since.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdPut : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    ~ftpWorkerCmdPut() override;
    // Speed and bytes sent reach the job as the transfer ends.
    bool Exec() override;

private:
    // The size of a remote file of the job's folder; -1 when it cannot be read.
    int64_t RemoteSize(const wxString &name);
    bool Transfer(const wxString &name, int64_t localSize);
    bool VerifySize(const wxString &name, int64_t localSize);
    bool GiveFinalName(const wxString &tempName);
    std::vector<wxString> RenameCommands(const wxString &from, const wxString &to) const;
    wxString RemoveCommand(const wxString &name, bool mayFail) const;
    // Runs the commands of the steps in one request; libcurl's result.
    int RunSteps(const std::vector<std::vector<wxString>> &steps);
    std::vector<wxString> KeepTimeCommands(const wxString &name);

    curl_slist *m_postQuote = nullptr;
};
