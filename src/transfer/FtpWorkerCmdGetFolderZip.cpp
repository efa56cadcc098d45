/*
 * Feeds a remote folder tree to the job's sink, if it has one, leaving the files' bytes to the
 * jobs the walk adds.
 */
#include "transfer/FtpWorkerCmdGetFolderZip.h"

#include "settings/UrlEscape.h"

bool ftpWorkerCmdGetFolderZip::EnterFolder(const wxString &folderUrl, const wxString &)
{
    if (m_job->sink)
        m_job->sink->AddFolder(MaskUrlCredentials(folderUrl));
    return true;
}

void ftpWorkerCmdGetFolderZip::SetupFileJob(ftpWorkerMsg &file, const ListingEntry &, const wxString &)
{
    file.type = JobGetBufFile;
}

bool ftpWorkerCmdGetFolderZip::Exec()
{
    m_job->confirm = ConfirmNone;
    wxString folder;
    // No local folder is given, as nothing is written to disk here.
    if (!StartWalk(folder) || !GetContent(folder, wxString()))
        return false;
    m_result = CURLE_OK;
    return true;
}
