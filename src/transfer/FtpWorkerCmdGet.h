#pragma once
// Downloads one remote file into a local file. The bytes arrive as ".#vt#" + name beside the
// target, which they replace only once complete, keeping the target's permissions (through a
// symbolic link, the file it points to is replaced); a failed download leaves the target as it
// was. A partial download stays under that name when its size and the remote file's size and time
// were recorded, and is continued only while all three still hold; one that failed on the local
// side (a full disk) is removed.
#include "transfer/FtpWorkerCmdBase.h"

class ftpWorkerCmdGet : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    bool Exec() override;
    bool GetFeedback() override;

    // Where the bytes for a local path arrive.
    static wxString PartialPath(const wxString &localPath);

private:
    bool CanResume(const wxString &partial);
    void SetModTime(const wxString &path);
};
