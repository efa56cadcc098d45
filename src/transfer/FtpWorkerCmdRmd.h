#pragma once
// Removes the folder fileName of the job's remote folder; with content, empties it first, depth
// first, without following links (a link is removed as the link it is).
#include "transfer/FtpWorkerCmdFolderOp.h"

class ftpWorkerCmdRmd : public ftpWorkerCmdFolderOp
{
public:
    ftpWorkerCmdRmd(FtpCurlInfo &curl, bool withContent) : ftpWorkerCmdFolderOp(curl), m_withContent(withContent) {}
    bool Exec() override;
    void BuildQuoteCommand() override;
    void BuildQuoteCommandSFTP() override;

    // Empties the folder at path (an address without a trailing "/"); true when it is empty now.
    bool DeleteContent(const wxString &path);

private:
    // Runs a step command (delete a file, remove an emptied folder) for one name of a folder.
    template <class Command, class... Args>
    int RunStep(const wxString &folder, const wxString &name, Args... args);
    bool Advance();

    bool m_withContent;
};
