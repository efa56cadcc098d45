#include "transfer/FtpWorkerCmdGetFolder.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerCmdRdir.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/filename.h>

bool ftpWorkerCmdGetFolder::GetContent(const wxString &folderUrl, const wxString &localFolder)
{
    ftpWorkerMsg listing(*m_job);
    listing.SetRemotePath(folderUrl);
    listing.confirm = ConfirmNone;
    listing.eventHandler = nullptr;
    listing.callback = nullptr;
    ftpWorkerCmdRdir rdir(m_curl);
    rdir.Setup(&listing, nullptr, nullptr);
    std::vector<ListingEntry> entries;
    if (!rdir.Exec() ||
        !FolderHelper::GetInstance()->parseFtp(listing.resultText, entries, (m_job->flags & FLAG_HIDDEN_FILES) != 0)) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not parse folder content of %s.", MaskUrlCredentials(folderUrl)));
        FailJob(wxString::Format("Failed to get directory listing of remote folder %s", MaskUrlCredentials(folderUrl)));
        return false;
    }
    if (!wxDirExists(localFolder) && !wxFileName::Mkdir(localFolder, wxS_DIR_DEFAULT)) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not create target folder %s.", localFolder));
        FailJob(wxString::Format("Failed to create local folder %s", localFolder));
        return false;
    }
    if (entries.empty()) {
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Folder %s is empty, nothing to do here.", MaskUrlCredentials(folderUrl)));
        return true;
    }
    m_job->bytesTotal += double(entries.size());
    if (!ProgressUpdateNotifier()) {
        WL_TRACE_WRITE(TS_MESSAGE, "Aborting job due to a KILL command.");
        m_result = CURLE_ABORTED_BY_CALLBACK;
        return false;
    }
    for (const ListingEntry &entry : entries) {
        if (IsKillRequested() || m_job->State() == StateKilled) {
            WL_TRACE_WRITE(TS_MESSAGE, "Aborting job due to a KILL command.");
            m_result = CURLE_ABORTED_BY_CALLBACK;
            return false;
        }
        if (entry.isLink) {
            WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Link %s is not followed.", entry.name));
            continue;
        }
        const wxString local = wxFileName(localFolder, entry.name).GetFullPath();
        if (entry.isFolder) {
            const wxString sub = folderUrl + "/" + EscapeUrlPath(entry.name);
            if (!GetContent(sub, local)) {
                WL_TRACE_WRITE(TS_WARNING, wxString::Format("Failed to get contents of %s", MaskUrlCredentials(sub)));
                return false;
            }
            continue;
        }
        ftpWorkerMsg *file = new ftpWorkerMsg(*m_job);
        file->jobNum = m_engine->NextJobNumber();
        file->type = JobGet;
        file->confirm = ConfirmCheck;
        file->localPath = local;
        file->SetRemotePath(folderUrl);
        file->fileName = entry.name;
        file->fileSize = entry.size;
        file->remoteTime = entry.modified.GetTicks();
        file->state = StateNew;
        m_engine->AddJob(file);
    }
    return true;
}

bool ftpWorkerCmdGetFolder::Exec()
{
    m_job->bytesTotal += 1;
    const wxString &name = m_job->fileName;
    if (!IsSafeCommandArgument(name) || (!name.empty() && !FolderHelper::IsSafeName(name))) {
        FailJob(wxString::Format("The remote folder name \"%s\" cannot be used.", name));
        return false;
    }
    wxString folder = m_job->remoteUrl;
    if (!name.empty())
        folder = FileUrl(name);
    while (folder.EndsWith("/"))
        folder.RemoveLast();
    if (!GetContent(folder, m_job->localPath))
        return false;
    m_job->bytesDone += 1;
    if (!ProgressUpdateNotifier()) {
        m_result = CURLE_ABORTED_BY_CALLBACK;
        return false;
    }
    m_result = CURLE_OK;
    return true;
}
