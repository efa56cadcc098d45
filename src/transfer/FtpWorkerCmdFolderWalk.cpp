/*
 * Turns one remote folder into file jobs, depth first. StartWalk yields the address, GetContent
 * runs the recursive Walk and reports at the end what was left out. Each level is listed, parsed,
 * announced through EnterFolder and then read entry by entry: a subfolder is walked at once, a
 * file becomes a copy of the folder job that SetupFileJob completes before the engine gets it. A
 * failure at one level ends the whole walk, and jobs added before it are not taken back here.
 */
#include "transfer/FtpWorkerCmdFolderWalk.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerCmdRdir.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/filename.h>
#include <wx/intl.h>

bool ftpWorkerCmdFolderWalk::StartWalk(wxString &folderUrl)
{
    // Progress counts entries, not bytes: 1 for the folder job, then the size of each listing. A
    // folder with 3 files and a subfolder of 2 files gives 1 + 4 + 2 = 7.
    m_job->bytesTotal += 1;
    const wxString &name = m_job->fileName;
    if (!IsSafeCommandArgument(name) || (!name.empty() && !FolderHelper::IsSafeName(name))) {
        FailJob(wxString::Format("The remote folder name \"%s\" cannot be used.", name));
        return false;
    }
    // An empty name means remoteUrl itself is walked. Slashes at the end go because Walk puts its
    // own before each subfolder's name.
    folderUrl = name.empty() ? m_job->remoteUrl : FileUrl(name);
    while (folderUrl.EndsWith("/"))
        folderUrl.RemoveLast();
    return true;
}

bool ftpWorkerCmdFolderWalk::GetContent(const wxString &folderUrl, const wxString &localFolder)
{
    m_skipped.clear();
    if (!Walk(folderUrl, localFolder, wxString(), 0))
        return false;
    if (m_skipped.empty())
        return true;
    // What is not copied is named, and the folder does not count as copied.
    wxString names;
    for (const wxString &name : m_skipped)
        names << (names.empty() ? "" : ", ") << name;
    FailJob(wxString::Format(_("These entries were not copied: %s. Links are not followed, and names that could "
                               "leave their folder are not used."),
                             names));
    return false;
}

bool ftpWorkerCmdFolderWalk::Walk(const wxString &folderUrl, const wxString &localFolder, const wxString &relative,
                                  int depth)
{
    const wxString shown = MaskUrlCredentials(folderUrl);
    // The walked folder has depth 0, so depth MaxFolderDepth is still listed and the next one
    // fails the job.
    if (depth > FolderHelper::MaxFolderDepth) {
        FailJob(wxString::Format(_("The folder %s lies more than %d levels deep; the walk stops there (the server may "
                                   "list a folder inside itself)."),
                                 shown, FolderHelper::MaxFolderDepth));
        return false;
    }
    // The listing runs as a copy of the folder job without handler and callback, so the folder
    // job's listeners hear nothing of it.
    ftpWorkerMsg listing(*m_job);
    listing.SetRemotePath(folderUrl);
    listing.confirm = ConfirmNone;
    listing.eventHandler = nullptr;
    listing.callback = nullptr;
    ftpWorkerCmdRdir rdir(m_curl);
    // A listing that fails is not taken for an empty folder.
    if (!rdir.Setup(&listing, nullptr, nullptr) || !rdir.Exec()) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not initiate ftpWorkerCmdRdir for %s.", shown));
        FailJob(listing.resultText.empty()
                    ? wxString::Format(_("Failed to get directory listing of remote folder %s"), shown)
                    : listing.resultText);
        return false;
    }
    std::vector<ListingEntry> entries;
    std::vector<wxString> refused, unreadable;
    if (!FolderHelper::GetInstance()->parseFtp(listing.resultText, entries, (m_job->flags & FLAG_HIDDEN_FILES) != 0,
                                               &refused, &unreadable)) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not parse folder content of %s.", shown));
        wxString lines;
        for (const wxString &line : unreadable)
            lines << "\n" << line;
        FailJob(wxString::Format(m_parseFailure, shown) + wxString::Format(_(". These lines of it are not entries:%s"), lines));
        return false;
    }
    // Comes before the test for an empty listing, so an empty remote folder gets its counterpart
    // too, and before the entries, so a parent exists before its subfolders.
    if (!EnterFolder(folderUrl, localFolder))
        return false;
    for (const wxString &name : refused)
        m_skipped.push_back("\"" + relative + name + "\"");
    if (entries.empty()) {
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Folder %s is empty, nothing to do here.", shown));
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
        // Tested before isFolder, so a link is never descended into. The walk goes on; GetContent
        // fails the job at the end.
        if (entry.isLink) {
            WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Link %s is not followed.", entry.name));
            m_skipped.push_back(wxString::Format(_("\"%s\" (a link)"), relative + FolderHelper::OwnName(entry)));
            continue;
        }
        const wxString local = wxFileName(localFolder, entry.name).GetFullPath();
        if (entry.isFolder) {
            const wxString sub = folderUrl + "/" + EscapeUrlPath(entry.name);
            // This level is already parsed into entries, so the shared handle is free to list the
            // subfolder.
            if (!Walk(sub, local, relative + entry.name + "/", depth + 1)) {
                WL_TRACE_WRITE(TS_WARNING, wxString::Format("Failed to get contents of %s", MaskUrlCredentials(sub)));
                return false;
            }
            continue;
        }
        // Copied and added under the job lock: a handler withdrawn in between would stay in the copy.
        std::lock_guard<std::recursive_mutex> lock(m_engine->JobLock());
        ftpWorkerMsg *file = new ftpWorkerMsg(*m_job);
        file->jobNum = m_engine->NextJobNumber();
        file->SetRemotePath(folderUrl);
        file->fileName = entry.name;
        file->fileSize = entry.size;
        // The copy carries the folder job's own number, name, size and state, so these are
        // replaced before AddJob hands it over.
        file->state = StateNew;
        SetupFileJob(*file, entry, local);
        m_engine->AddJob(file);
    }
    return true;
}
