/*
 * Works through one page of a folder manifest. The page's entries join the transaction's download
 * list; files that already match are dropped from it, other new files get a download job, and
 * folders are created on disk and dropped. If more pages remain, the request for the next one is
 * sent, and its reply is expected to come back through the same steps. A failure stops the page
 * with false, leaving the work done so far in place.
 */
#include "publish/NLKDownloadHandlers.h"

#include "publish/MessageFactory.h"
#include "publish/NLKFileListForDownload.h"
#include "publish/NLKJsonParser.h"
#include "publish/Netlocker.h"

#include <wx/intl.h>
#include <wx/log.h>

bool NLKRespHandler_FolderDownload::CheckFields()
{
    return CheckStatusAndMember("files", "Missing \"files\" field.");
}

bool NLKRespHandler_FolderDownload::Handle()
{
    if (!CheckFields())
        return false;
    TransferRequest &request = m_owner->Request();
    if (!Netlocker::MakeFolders(request.target)) {
        m_errorText = _("Failed to create the target folder on the local machine: ") + request.target;
        return false;
    }
    auto *list = dynamic_cast<NLKFileListForDownload *>(m_owner->FileList());
    if (!list)
        return false;
    // A folder found in a listing carries its page requests; the requested folder itself has no item.
    FileItem *folder = list->FindByJob(m_jobNumber);
    // The id is copied so that the loop can skip the folder's own item and the last page can
    // remove it; -1 stands for the requested folder.
    const int folderId = folder ? folder->id : -1;
    wxString subFolder;
    // Two paths are needed: folderPath names the folder to the server when asking for the next
    // page, while subFolder places the entries below the local target. For the requested folder
    // subFolder stays empty.
    wxString folderPath = request.folder + request.text;
    if (folder) {
        subFolder = folder->remoteFolder + folder->GetName();
        folderPath = folder->remoteFolder + folder->GetName();
    }
    list->AddEntries(m_response["files"], subFolder);
    NetlockerProgress &progress = m_owner->Progress();
    progress.bytesTotal = list->TotalBytes();
    progress.filesTotal = progress.filesLeft = list->Count(false);
    m_owner->Notify(NOTIFY_FILES, 0, wxString::Format("%d", m_userObject));
    // The loop removes items, so it runs over a copy of the ids and looks each one up again.
    for (const int id : list->Ids()) {
        FileItem *item = list->FindById(id);
        if (!item || id == folderId)
            continue;
        // A job number of 0 means not scheduled yet; files that an earlier page scheduled may
        // still be in the list and are passed over.
        if (item->kind == ItemLocalFile && item->JobNumber() == 0) {
            // The digest comes last in the test, so it is asked for only when the server sent a
            // hash and the local file exists.
            if (!item->serverHash.empty() && item->localPath.FileExists() && item->GetDigest() == item->serverHash) {
                wxLogMessage("File is up-to-date: %s.", item->GetPathText());
                // Read before RemoveById, which deletes the item.
                const int64_t size = item->GetSize();
                if (!list->RemoveById(id)) {
                    m_errorText = wxString::Format("Could not locate file-item in file list with id \"%u\" for "
                                                   "deletion.",
                                                   unsigned(id));
                    return false;
                }
                progress.filesLeft = list->Count(true);
                // A file that is skipped counts as transferred: with 1000 bytes in total, a
                // matching file of 300 moves the progress to 300 at once.
                progress.bytesDone += size;
                progress.currentFileBytes = progress.currentFileSize = 0;
                progress.currentFile.clear();
                m_owner->Notify(NOTIFY_FILES, 0, wxString::Format("%d", m_userObject));
                continue;
            }
            const int job = m_owner->GetFile(id);
            if (job < 0) {
                m_errorText = wxString::Format("Could not schedule download job: %d - %s", job,
                                               Netlocker::ErrorText(job));
                return false;
            }
        } else if (item->kind == ItemFolder) {
            // Making the folder is all its item was for, so the item leaves the list without a
            // job.
            const wxString path = item->GetPathText();
            if (!Netlocker::MakeFolders(path)) {
                m_errorText = _("Failed to create a folder on the local machine: ") + path;
                return false;
            }
            if (!list->RemoveById(id)) {
                m_errorText = wxString::Format("Could not locate folder-item in file list with id \"%u\" for "
                                               "deletion.",
                                               unsigned(id));
                return false;
            }
        }
    }
    const Json::Value &pages = m_response["pagination"];
    // A reply without a pagination object is taken as the only page. Otherwise page 2 of 3 asks
    // for page 3, and page 3 of 3 ends the folder.
    const int64_t page = pages.isObject() ? NLKJsonParser::Integer(pages["page"]) : 0;
    if (pages.isObject() && page < NLKJsonParser::Integer(pages["total_pages"])) {
        // Hashes are requested only for a sync; without them the comparison above cannot skip a
        // file.
        const std::string next = m_owner->Factory()->BuildFolderDownload(
            int(page + 1), request.accountId, folderPath, (request.options & TRANSFER_SYNC) != 0);
        if (m_owner->Send(next, MSG_FOLDER_DOWNLOAD, 0, request.userNumber, wxString(), 1) < 0) {
            m_errorText = _("Failed to submit a job to get the next page of the folder download manifest.");
            return false;
        }
    } else if (folder) {
        // The folder's item was kept to carry its page requests and has no use after the last
        // page.
        list->RemoveById(folderId);
    }
    return true;
}
