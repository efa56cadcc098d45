#pragma once
// Downloads one remote file into a local file. The bytes arrive as ".#vt#" + name beside the
// target, which they replace only once complete, keeping the target's permissions (through a
// symbolic link, the file it points to is replaced); a failed download leaves the target as it
// was. A partial download stays under that name when its size and the remote file's size and time
// were recorded, and is continued only while all three still hold; one that failed on the local
// side (a full disk) is removed. Where no file can be made beside a writable target (a read-only
// folder), the bytes arrive in a folder of the program's own and are written over the target once
// complete; a failed download leaves the target as it was there too.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdGet : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    ~ftpWorkerCmdGet() override;
    bool Exec() override;
    bool GetFeedback() override;

    // Where the bytes for a local path arrive.
    static wxString PartialPath(const wxString &localPath);

private:
    struct RemoteFile
    {
        int status;
        int64_t size;
        int64_t time;
    };
    // What the server holds under the job's remote name (an InfoStatus, size and time).
    RemoteFile AskRemote();
    bool CanResume(const wxString &partial);
    void SetModTime(const wxString &path);
    // A path for the bytes in a new folder under the user's temporary folder (mode 0700); empty
    // when none can be made.
    wxString PrivatePartialPath(const wxString &target);
    void RemovePrivateFolder();

    wxString m_privateFolder;
};
