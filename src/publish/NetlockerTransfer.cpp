// The client's transfers: an upload transaction, a download, and the jobs that move the files.
#include "foundation/TraceLog.h"
#include "publish/MessageFactory.h"
#include "publish/NLKFileListForBuffer.h"
#include "publish/NLKFileListForDownload.h"
#include "publish/NLKFileListForFile.h"
#include "publish/NLKFileListForJson.h"
#include "publish/NLKFileListFromMixedSource.h"
#include "publish/Netlocker.h"
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/filename.h>
#include <wx/intl.h>

using Guard = std::lock_guard<std::recursive_mutex>;

// Returns what BeginUpload or BeginDownload gives, or a negative code when the request cannot
// start: -10 for the wrong state, -6 without a message factory, -8 for an unknown account, -9
// while a list still holds items.
int Netlocker::Synchronize(const TransferRequest &request)
{
    Guard guard(m_lock);
    // A range test: it depends on the order in which the states are declared.
    if (m_state < NLK_CONNECTED || m_state > NLK_TRANSACTION)
        return -10;
    if (!m_factory)
        return -6;
    if (request.accountId > 0 && !m_accounts.count(request.accountId))
        return -8;
    // KindOwnerFilled is exempt because its list was filled before the call, and BeginUpload uses
    // it as it stands.
    if (m_fileList && m_fileList->Count(false) > 0 && request.kind != KindOwnerFilled)
        return -9;
    m_request = request;
    m_cancelled = false;
    m_failure.clear();
    m_closeReason = 0;
    m_progress.currentFileBytes = m_progress.currentFileSize = m_progress.bytesDone = 0;
    return (request.options & TRANSFER_DOWNLOAD) ? BeginDownload() : BeginUpload();
}

// An accountId of 0 or more wins over the path, but a matching account name is cut from the path
// in both cases. With slug "shop" and accountId -1, "/shop/css" becomes "/css" and the id of that
// account is returned. Without a match and with a negative id the result is -11.
int Netlocker::ResolveAccount(wxString &path, int accountId)
{
    // Synchronize already holds this lock on the same thread, which the recursive mutex allows.
    Guard guard(m_lock);
    const HostingAccount *named = nullptr;
    const size_t start = path.find('/');
    if (start != wxString::npos) {
        const size_t end = path.find('/', start + 1);
        const std::string first =
            path.substr(start + 1, end == wxString::npos ? wxString::npos : end - start - 1).utf8_string();
        for (const auto &account : m_accounts)
            if (!first.empty() && account.second.slug == first) {
                named = &account.second;
                path.Remove(0, wxString::FromUTF8(first).length() + 1);
                break;
            }
    }
    const int result = accountId >= 0 ? accountId : named ? named->id : -11;
    if (result < 0)
        return result;
    const auto account = m_accounts.find(result);
    // An id that is not in m_accounts, such as 0, keeps the service address as it was.
    if (account != m_accounts.end())
        m_address = BuildUrl(wxString::FromUTF8(account->second.apiUrl), wxString());
    m_currentAccountId = result;
    return result;
}

int Netlocker::BeginUpload()
{
    const int account = ResolveAccount(m_request.target, m_request.accountId);
    if (account < 0)
        return -11;
    m_request.accountId = account;
    m_factory->SetLastPage(false);
    // An existing list is sent as it is; a new one is built just when there is none. A kind
    // without a list type here ends in -12 below.
    if (!m_fileList) {
        switch (m_request.kind) {
        case KindFolder:
            m_fileList = std::make_unique<NLKFileListFromFolder>(this);
            break;
        case KindMixed:
            m_fileList = std::make_unique<NLKFileListFromMixedSource>(this);
            break;
        case KindBuffer:
            m_fileList = std::make_unique<NLKFileListForBuffer>(this);
            break;
        case KindJson:
            m_fileList = std::make_unique<NLKFileListForJson>(this);
            break;
        default:
            break;
        }
        if (m_fileList)
            m_fileList->Build(wxString(), wxString());
    }
    if (!m_fileList || m_fileList->Count(false) == 0)
        return -12;
    NLKFileList &list = *m_fileList;
    // Held until MarkSent, so the totals, the page and the marks all describe the same items.
    std::lock_guard<std::recursive_mutex> listGuard(list.Lock());
    m_progress.bytesTotal = list.TotalBytes();
    m_progress.filesLeft = m_progress.filesTotal = list.Count(false);
    const std::string page = m_factory->BuildTransaction(list, account, list.TotalBytes(), m_request.target);
    const int job = Send(page, MSG_TRANSACTION, NLK_TRANSACTION, m_request.userNumber, wxString(), 1);
    // A failed Send gives a negative number, which the list must not store as a job: 0 stands for
    // none.
    list.SetTransaction(job > 0 ? job : 0);
    list.MarkSent(job > 0 ? job : 0);
    return job;
}

int Netlocker::BeginDownload()
{
    const int account = ResolveAccount(m_request.folder, m_request.accountId);
    if (account < 0)
        return -11;
    m_request.accountId = account;
    m_progress.bytesTotal = 0;
    m_progress.filesTotal = m_progress.filesLeft = 0;
    DeleteFileList();
    const bool sync = (m_request.options & TRANSFER_SYNC) != 0;
    switch (m_request.kind) {
    case KindFolder:
        m_fileList = std::make_unique<NLKFileListForDownload>(this);
        return Send(m_factory->BuildFolderDownload(-1, account, m_request.folder + m_request.text, sync),
                    MSG_FOLDER_DOWNLOAD, NLK_DOWNLOADING, m_request.userNumber, wxString(), 1);
    case KindSingleFile: {
        m_progress.currentFileBytes = m_progress.bytesDone = 0;
        m_progress.filesTotal = m_progress.filesLeft = 1;
        m_fileList = std::make_unique<NLKFileListForFile>(this);
        m_fileList->Build(wxString(), wxString());
        // Must come before GetFile, which refuses with -13 in any other state.
        m_state = NLK_DOWNLOADING;
        // Job number 0 means not yet requested, so this finds an item that is still waiting.
        FileItem *first = m_fileList->FindByJob(0);
        return first ? GetFile(first->id) : -12;
    }
    case KindJson: {
        m_progress.currentFileBytes = m_progress.bytesDone = 0;
        m_fileList = std::make_unique<NLKFileListForJson>(this);
        m_fileList->Build(wxString(), wxString());
        m_state = NLK_DOWNLOADING;
        // Stays -12 when the loop finds nothing to request.
        int result = -12;
        for (FileItem *item : m_fileList->Items()) {
            if (item->JobNumber() != 0)
                continue;
            if (item->kind == ItemFolder) {
                result = Send(m_factory->BuildFolderDownload(-1, account, item->remoteFolder + item->GetName(), sync),
                              MSG_FOLDER_DOWNLOAD, 0, m_request.userNumber, wxString(), 1);
                if (result >= 0)
                    m_fileList->AssignJob(item, result);
            } else if (item->kind == ItemLocalFile) {
                result = GetFile(item->id);
            }
            // The first request that fails ends the loop and its code is returned. Jobs that were
            // sent before it are not cancelled here.
            if (result < 0)
                break;
        }
        return result;
    }
    default:
        return -12;
    }
}

int Netlocker::GetFile(int itemId)
{
    Guard guard(m_lock);
    if (m_state != NLK_DOWNLOADING)
        return -13;
    FileItem *item = m_fileList ? m_fileList->FindById(itemId) : nullptr;
    if (!item)
        return -12;
    wxString local;
    if (item->kind == ItemLocalFile) {
        // Below the target: the remote folder's parts (checked names of the manifest), then the name.
        wxFileName file = wxFileName::DirName(m_request.target);
        // The '\0' turns off wxSplit's escape character, so a backslash in a name stays a plain
        // character. For target "/home/a", folder "/css/img/" and name "x.png" the empty parts at
        // both ends are skipped, giving "/home/a/css/img/x.png".
        for (const wxString &part : wxSplit(item->remoteFolder, '/', '\0'))
            if (!part.empty())
                file.AppendDir(part);
        file.SetFullName(item->GetName());
        local = file.GetFullPath();
        MakeFolders(file.GetPath());
    }
    wxString remote = m_request.folder + m_request.text;
    // The item's folder brings its own leading slash: "/site/" and "/css/" would otherwise meet as
    // "/site//css/".
    if (remote.EndsWith("/"))
        remote.RemoveLast();
    remote += item->remoteFolder + item->GetName();
    const int job = Send(m_factory->BuildGetFile(m_request.accountId, remote), MSG_GET_FILE, 0, m_request.userNumber,
                         local, (m_request.options & TRANSFER_SYNC) ? 0 : 1);
    if (job >= 0)
        m_fileList->AssignJob(item, job);
    return job;
}

// Returns the job number, or 0 with errorText set when the address is refused; in that case no job
// is made and the item is unchanged.
int Netlocker::QueueUpload(FileItem &item, const wxString &uploadUrl, int32_t userObject, int32_t group,
                           wxString &errorText)
{
    Guard guard(m_lock);
    // The address comes from the service's reply; the user's credentials go to the service only.
    if (!OnServiceOrigin(uploadUrl) || !uploadUrl.Lower().StartsWith("https://")) {
        errorText = wxString::Format(_("Upload request for file: \"%s\" refused: the target url %s is not on the "
                                       "service's address."),
                                     item.GetPathText(), MaskUrlCredentials(uploadUrl));
        return 0;
    }
    auto *job = new ftpWorkerMsg(m_worker->NextJobNumber(), nullptr, 0);
    job->confirm = 0;
    job->tag = group;
    job->protocol = TP_HTTPS;
    job->remoteUrl = BuildUrl(uploadUrl, wxString());
    job->fileSize = item.GetSize();
    job->bytesTotal = double(job->fileSize);
    job->httpOptions = m_jobOptions;
    job->bodyLimit = kMostReplyBytes;
    job->serverId = m_serverId;
    job->callback = &Netlocker::OnJobCallback;
    job->userData = reinterpret_cast<void *>(m_registration);
    job->itemRef = userObject;
    if (item.kind == ItemBuffer) {
        job->type = JobPutBuf;
        job->resultText = item.buffer;
    } else {
        job->type = JobPut;
        job->localPath = item.GetPathText();
        job->remoteTime = item.GetModified() * 1000;
    }
    // Copied now, because the job belongs to the worker once AddJob has been called.
    const unsigned number = job->jobNum;
    // FinishJob looks here to decide whether the worker's job is to be deleted.
    if (!m_deleteFinishedJobs)
        m_keptJobs.insert(number);
    m_fileList->AssignJob(&item, int(number));
    item.SetState(4, 0);
    // The item, the tracking and the watch are all set before AddJob. The worker may report at
    // once, and OnJobEvent drops jobs that are not active.
    Track(job);
    m_watch.Restart(number, InactivityWatch::NowMs());
    m_worker->AddJob(job);
    return int(number);
}
