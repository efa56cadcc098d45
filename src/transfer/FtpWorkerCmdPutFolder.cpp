/*
 * Turns one folder job into many file jobs. Exec makes the top remote folder, moves the job into
 * it and starts PutContent, which walks the local tree depth first: sub folders are made at once
 * over this command's connection, files are queued in the engine as uploads of their own. Success
 * here therefore does not mean that the files have arrived.
 */
#include "transfer/FtpWorkerCmdPutFolder.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"
#include "transfer/FtpWorkerCmdMkd.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <vector>

namespace
{
// The sub folders and files of a folder, links left out.
void ListLocal(const wxString &folder, bool hidden, std::vector<wxString> &folders, std::vector<wxString> &files)
{
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_FILES | (hidden ? wxDIR_HIDDEN : 0));
         more; more = dir.GetNext(&name)) {
        // lstat describes a link itself and not its target, so a link is neither folder nor
        // regular file and drops out. With stat, a link to a parent folder would send the walk
        // round in circles.
        struct stat info;
        if (lstat(wxFileName(folder, name).GetFullPath().utf8_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            folders.push_back(name);
        else if (S_ISREG(info.st_mode))
            files.push_back(name);
    }
}
} // namespace

int ftpWorkerCmdPutFolder::MakeFolder(const wxString &folderUrl, const wxString &name, wxString *failure)
{
    // MKD works on a copy of the job without handler and callback, so its outcome is not announced
    // as that of the whole job. Its error text leaves the copy only through failure.
    ftpWorkerMsg folder(*m_job);
    folder.eventHandler = nullptr;
    folder.callback = nullptr;
    folder.SetRemotePath(folderUrl);
    folder.fileName = name;
    ftpWorkerCmdMkd mkd(m_curl);
    mkd.Setup(&folder, nullptr, nullptr);
    mkd.Exec();
    if (failure && mkd.Result() != CURLE_OK)
        *failure = folder.resultText;
    return mkd.Result();
}

bool ftpWorkerCmdPutFolder::Advance()
{
    // Counts entries, not bytes: two files and a sub folder with one file add 4.
    m_job->bytesTotal += 1;
    if (ProgressUpdateNotifier())
        return true;
    // Exec ignores what PutContent returns and looks at m_result alone, so a stop has to be
    // recorded here.
    m_result = CURLE_ABORTED_BY_CALLBACK;
    return false;
}

bool ftpWorkerCmdPutFolder::PutContent(const wxString &relative)
{
    wxFileName local = wxFileName::DirName(m_job->localPath);
    for (const wxString &part : wxSplit(relative, '/', '\0'))
        if (!part.empty())
            local.AppendDir(part);
    const wxString localFolder = local.GetPath();
    if (!wxDirExists(localFolder))
        return false;
    const wxString remoteFolder = m_job->remoteUrl + (relative.empty() ? wxString() : EscapeUrlPath(relative) + "/");
    std::vector<wxString> folders, files;
    ListLocal(localFolder, (m_job->flags & FLAG_HIDDEN_FILES) != 0, folders, files);
    for (const wxString &name : folders) {
        if (!Advance())
            return false;
        // A folder that cannot be made is still walked: its uploads fail on their own.
        MakeFolder(remoteFolder, name, nullptr);
        if (!PutContent(relative.empty() ? name : relative + "/" + name))
            return false;
    }
    for (const wxString &name : files) {
        if (!Advance())
            return false;
        // Copied and added under the job lock: a handler withdrawn in between would stay in the copy.
        std::lock_guard<std::recursive_mutex> lock(m_engine->JobLock());
        ftpWorkerMsg *file = new ftpWorkerMsg(*m_job);
        // The copy brings along the folder job's settings; whatever identifies the single file has
        // to be replaced before AddJob hands it to the engine.
        file->jobNum = m_engine->NextJobNumber();
        file->type = JobPut;
        file->confirm = ConfirmCheck;
        file->localPath = wxFileName(localFolder, name).GetFullPath();
        file->SetRemotePath(remoteFolder);
        file->fileName = name;
        file->fileSize = wxFileName::GetSize(file->localPath).GetValue();
        file->resumeFrom = 0;
        file->state = StateNew;
        m_engine->AddJob(file);
    }
    return true;
}

bool ftpWorkerCmdPutFolder::Exec()
{
    wxString failure;
    m_result = MakeFolder(m_job->remoteUrl, m_job->fileName, &failure);
    if (m_result != CURLE_OK) {
        if (!failure.empty())
            m_job->resultText = failure;
        return false;
    }
    wxString folder = m_job->remoteUrl;
    if (!folder.empty() && !folder.EndsWith("/"))
        folder += "/";
    // PutContent appends to remoteUrl, so the job must point into the new folder first; otherwise
    // the content would land beside it.
    m_job->SetRemotePath(folder + EscapeUrlPath(m_job->fileName));
    PutContent(wxString());
    return m_result == CURLE_OK;
}
