/*
 * Mirrors a remote folder on disk: the shared walk calls EnterFolder to make each local folder and
 * SetupFileJob to turn each file into a download. Success of Exec means the jobs were added, not
 * that the files have arrived.
 */
#include "transfer/FtpWorkerCmdGetFolder.h"

#include "foundation/TraceLog.h"
#include "transfer/FolderHelper.h"

#include <wx/filename.h>

bool ftpWorkerCmdGetFolder::EnterFolder(const wxString &, const wxString &localFolder)
{
    // A folder that already exists is used as it is.
    if (!wxDirExists(localFolder) && !wxFileName::Mkdir(localFolder, wxS_DIR_DEFAULT)) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not create target folder %s.", localFolder));
        FailJob(wxString::Format("Failed to create local folder %s", localFolder));
        return false;
    }
    return true;
}

void ftpWorkerCmdGetFolder::SetupFileJob(ftpWorkerMsg &file, const ListingEntry &entry, const wxString &localFile)
{
    file.type = JobGet;
    file.confirm = ConfirmCheck;
    file.localPath = localFile;
    file.remoteTime = entry.modified.GetTicks();
}

bool ftpWorkerCmdGetFolder::Exec()
{
    wxString folder;
    if (!StartWalk(folder) || !GetContent(folder, m_job->localPath))
        return false;
    // Settles the 1 that StartWalk added to bytesTotal.
    m_job->bytesDone += 1;
    if (!ProgressUpdateNotifier()) {
        m_result = CURLE_ABORTED_BY_CALLBACK;
        return false;
    }
    m_result = CURLE_OK;
    return true;
}
