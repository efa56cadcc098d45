#pragma once
// Renames or moves a remote file: localPath is the source (a name in the job's folder, or a path),
// fileName the new name (or a path).
#include "transfer/FtpWorkerCmdFolderOp.h"

class ftpWorkerCmdRename : public ftpWorkerCmdFolderOp
{
public:
    using ftpWorkerCmdFolderOp::ftpWorkerCmdFolderOp;
    bool Exec() override;
    void BuildQuoteCommand() override;
    void BuildQuoteCommandSFTP() override;

private:
    // A source or target as an SFTP quote command names it: a plain name inside the job's folder,
    // "/~/..." or "~/..." inside the home folder, any other path as it is.
    wxString SftpTarget(const wxString &path) const;
    void TraceQuote() const;

    // The old target goes first (SFTP renames replace nothing): only after a plain rename failed.
    bool m_deleteTarget = false;
};
