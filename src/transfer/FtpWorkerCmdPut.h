#pragma once
// Uploads one local file into a remote folder (FTP, FTPS, SFTP). An existing remote file is never
// deleted before its replacement has arrived: STOR overwrites it, or, with temporary names, the
// file travels under a name of its own (see TempName), its size on the server is checked, and only
// then it takes the final name: by a rename over the old file, or, on servers that do not rename
// over a file, by moving the old one aside as ".#vb#" + name first and removing it last. A step
// whose answer was lost with the line is not taken as undone: the server is asked what it holds,
// and the replacement is finished or undone. An interrupted upload continues only onto a partial
// remote file of exactly the recorded size, from a local file that has not changed since.
#include "transfer/FtpWorkerCmdBase.h"

#include <functional>

class ftpWorkerCmdPut : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    ~ftpWorkerCmdPut() override;
    // Speed and bytes sent reach the job as the transfer ends.
    bool Exec() override;

    // ".#vt#", a fingerprint of the local file (path, size, modification time), "#", the name;
    // shortened at its end to fit where the name fits. Two uploads of different files to one name
    // never share a temporary file, while an attempt of the same file after a dropped line or a
    // crash continues or replaces what the earlier one left.
    static wxString TempName(const wxString &localPath, int64_t size, int64_t modified, const wxString &name);

    // For tests: called after each step of giving the file its final name ("aside", "into place")
    // with libcurl's result, which it may change, as a line that drops before the answer would.
    static std::function<int(const char *step, int result)> stepHook;

private:
    // What the server holds under a name of the job's folder: an InfoStatus, and the size.
    int RemoteState(const wxString &name, int64_t *size = nullptr);
    int64_t RemoteSize(const wxString &name);
    // The size of a remote file from its own attributes (SFTP); -1 when it cannot be read.
    int64_t RemoteSizeSftp(const wxString &name);
    bool Transfer(const wxString &name, int64_t localSize);
    bool VerifySize(const wxString &name, int64_t localSize);
    bool GiveFinalName(const wxString &tempName, int64_t localSize);
    // Renames the temporary file to the final name, with the time, and removes the backup: the old
    // file when backupThere, else a leftover of an earlier replacement that stopped between its
    // steps, if any. libcurl's result (step: see stepHook).
    int MoveIntoPlace(const wxString &tempName, const char *step, bool backupThere = false);
    // The new file could not take its name: the old one, when it was moved aside, goes back. Fails
    // the upload with a sentence that says where each file is.
    bool GiveUp(const wxString &tempName, bool oldAside);
    // After a step whose outcome is unknown (a dropped line, or a refusal of one of several
    // commands): asks the server what it holds, each time on a fresh connection, and finishes the
    // replacement, or puts the old file back, until one of them is under the name (a few times
    // at most). Fails with a sentence that says what the server holds.
    bool Recover(const wxString &tempName, int64_t localSize);
    std::vector<wxString> RenameCommands(const wxString &from, const wxString &to) const;
    wxString RemoveCommand(const wxString &name, bool mayFail) const;
    // Runs the commands of the steps in one request; libcurl's result, passed through stepHook
    // when the request has a name.
    int RunSteps(const std::vector<std::vector<wxString>> &steps, const char *name = nullptr);
    std::vector<wxString> KeepTimeCommands(const wxString &name);

    curl_slist *m_postQuote = nullptr;
    // Times the server was asked what it holds after a step ended unknown.
    int m_recoveries = 0;
    static constexpr int kMostRecoveries = 4;
};
