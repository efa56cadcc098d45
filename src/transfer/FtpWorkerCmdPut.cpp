#include "transfer/FtpWorkerCmdPut.h"

#include "foundation/TraceLog.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerCmdInfo.h"

#include <wx/intl.h>

#include <sys/stat.h>

ftpWorkerCmdPut::~ftpWorkerCmdPut()
{
    curl_slist_free_all(m_postQuote);
}

int64_t ftpWorkerCmdPut::RemoteSize(const wxString &name)
{
    ftpWorkerCmdInfo info(m_curl);
    ftpWorkerMsg probe(*m_job);
    probe.eventHandler = nullptr;
    probe.callback = nullptr;
    probe.fileName = name;
    probe.flags |= FLAG_HIDDEN_FILES;
    info.Setup(&probe, m_killTest, m_killData);
    info.Exec();
    return info.status == InfoKnown ? info.size : -1;
}

std::vector<wxString> ftpWorkerCmdPut::KeepTimeCommands(const wxString &name)
{
    if (!(m_job->flags & FLAG_KEEP_TIME_UP) || IsSftp())
        return {};
    struct stat local;
    if (stat(m_job->localPath.utf8_str(), &local) != 0)
        return {};
    const wxDateTime utc = wxDateTime(time_t(local.st_mtime)).ToUTC();
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Update timestamp in job %d (put): local=%s UTC, server timezone=%d",
                                                m_job->jobNum, utc.FormatISOCombined(' '), m_job->serverTimeZone));
    return {"MFMT " + wxDateTime(time_t(local.st_mtime)).Format("%Y%m%d%H%M%S ", wxDateTime::UTC) + name};
}

bool ftpWorkerCmdPut::Transfer(const wxString &name, int64_t localSize)
{
    ftpWorkerCmdBase::Exec();
    CURL *h = Handle();
    SetUrl(FileUrl(name));
    curl_slist_free_all(m_postQuote);
    m_postQuote = nullptr;
    // The server's own count of what it stored, to compare with what was sent.
    if (!IsSftp())
        m_postQuote = curl_slist_append(m_postQuote, wxString("SIZE " + name).utf8_str());
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, m_postQuote);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 0L);
    if (m_job->resumeFrom > 0) {
        curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, curl_off_t(m_job->resumeFrom));
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("PUT resumed in job %d from position %lld for source file \"%s\".",
                                                    m_job->jobNum, (long long)m_job->resumeFrom, m_job->localPath));
    }
    m_localFile.Close();
    m_localFile.path = m_job->localPath;
    m_localFile.job = m_job;
    m_localFile.file = fopen(m_job->localPath.utf8_str(), "rb");
    if (!m_localFile.file) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("CURL upload failed: source file \"%s\" cannot be opened",
                                                  m_job->localPath));
        FailJob(wxString::Format(_("The file %s cannot be read."), m_job->localPath));
        return false;
    }
    // libcurl moves past the bytes already on the server through the seek function, and counts
    // them off the size.
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &ftpWorkerCmdBase::ReadFileCallback);
    curl_easy_setopt(h, CURLOPT_READDATA, &m_localFile);
    curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, &ftpWorkerCmdBase::SeekFileCallback);
    curl_easy_setopt(h, CURLOPT_SEEKDATA, &m_localFile);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(localSize));
    m_job->startTime = NowMs();
    m_result = m_curl.Perform();
    curl_off_t speed = 0, sent = 0;
    curl_easy_getinfo(h, CURLINFO_SPEED_UPLOAD_T, &speed);
    curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &sent);
    m_job->speed = double(speed);
    m_job->bytesTransferred = double(sent);
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, static_cast<curl_slist *>(nullptr));
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    m_localFile.Close();
    return m_result == CURLE_OK;
}

bool ftpWorkerCmdPut::VerifySize(const wxString &name, int64_t localSize)
{
    int64_t stored = -1;
    if (IsSftp()) {
        // SFTP acknowledges every write: what libcurl sent is what the server holds.
        stored = m_job->resumeFrom + int64_t(m_job->bytesTransferred);
    } else {
        stored = ReplyNumber(213);
    }
    if (stored == localSize)
        return true;
    WL_TRACE_WRITE(TS_ERROR, wxString::Format("Upload of job %u: the server holds %lld bytes of %lld.", m_job->jobNum,
                                              (long long)stored, (long long)localSize));
    m_job->resultText = wxString::Format(_("The server stored %lld of the %lld bytes of %s. The file was not "
                                           "replaced; please try again."),
                                         (long long)stored, (long long)localSize, m_job->fileName);
    m_result = CURLE_PARTIAL_FILE;
    return false;
}

std::vector<wxString> ftpWorkerCmdPut::RenameCommands(const wxString &from, const wxString &to) const
{
    if (IsSftp())
        return {"rename " + QuoteSftpPath(SftpPath(from)) + " " + QuoteSftpPath(SftpPath(to))};
    return {"RNFR " + from, "RNTO " + to};
}

wxString ftpWorkerCmdPut::RemoveCommand(const wxString &name, bool mayFail) const
{
    // libcurl goes on past a command marked with "*" when it fails.
    return wxString(mayFail ? "*" : "") + (IsSftp() ? "rm " + QuoteSftpPath(SftpPath(name)) : "DELE " + name);
}

int ftpWorkerCmdPut::RunSteps(const std::vector<std::vector<wxString>> &steps)
{
    std::vector<wxString> commands;
    for (const std::vector<wxString> &step : steps)
        commands.insert(commands.end(), step.begin(), step.end());
    return RunQuoteRequest(IsSftp() ? CURLOPT_QUOTE : CURLOPT_PREQUOTE, commands);
}

bool ftpWorkerCmdPut::GiveFinalName(const wxString &tempName)
{
    const wxString &name = m_job->fileName;
    const wxString backup = BACKUP_NAME_PREFIX + name;
    // A leftover of an earlier replacement that stopped between its steps goes with the upload.
    const std::vector<wxString> clearBackup = {RemoveCommand(backup, true)};
    const std::vector<wxString> keepTime = KeepTimeCommands(name);
    m_result = RunSteps({RenameCommands(tempName, name), keepTime, clearBackup});
    if (m_result != CURLE_QUOTE_ERROR)
        return m_result == CURLE_OK;
    // The server does not rename over an existing file (OpenSSH's SFTP never does). The old file
    // steps aside under a backup name, so that one of the two is there at every moment.
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Job %u replaces %s through %s.", m_job->jobNum, name, backup));
    m_result = RunSteps({clearBackup, RenameCommands(name, backup)});
    if (m_result != CURLE_OK) {
        m_job->resultText = wxString::Format(_("The new %s is complete on the server as %s, but the old file could not "
                                               "be moved aside to %s to make room for it: %s"),
                                             name, tempName, backup, FailureCause());
        return false;
    }
    m_result = RunSteps({RenameCommands(tempName, name), keepTime, clearBackup});
    if (m_result == CURLE_OK)
        return true;
    const wxString cause = FailureCause();
    const int failed = m_result;
    const bool restored = RunSteps({RenameCommands(backup, name)}) == CURLE_OK;
    m_result = failed;
    m_job->resultText =
        restored ? wxString::Format(_("The new %s is complete on the server as %s, but it could not take the old file's "
                                      "place, which stays as it was: %s"),
                                    name, tempName, cause)
                 : wxString::Format(_("The new %s is complete on the server as %s, but it could not take the old file's "
                                      "place, and the old file stays as %s: %s"),
                                    name, tempName, backup, cause);
    return false;
}

bool ftpWorkerCmdPut::Exec()
{
    const wxString &name = m_job->fileName;
    if (name.empty() || !IsSafeCommandArgument(name) || !FolderHelper::IsSafeName(name)) {
        FailJob(wxString::Format(_("The remote file name \"%s\" cannot be used."), name));
        return true;
    }
    struct stat local;
    if (stat(m_job->localPath.utf8_str(), &local) != 0 || !S_ISREG(local.st_mode)) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("CURL upload failed: source file \"%s\" cannot be opened",
                                                  m_job->localPath));
        FailJob(wxString::Format(_("The file %s cannot be read."), m_job->localPath));
        return true;
    }
    const int64_t localSize = local.st_size;
    const bool useTemp = UsesTemporaryName();
    const wxString target = useTemp ? TEMP_NAME_PREFIX + name : name;

    // Continue an interrupted upload only onto exactly what it left, from an unchanged file.
    if (m_job->resumeFrom > 0) {
        const bool unchanged = m_job->fileSize == localSize && m_job->resumeLocalTime == int64_t(local.st_mtime) &&
                               GetTransferMode() == 1;
        if (!unchanged || RemoteSize(target) != m_job->resumeFrom)
            m_job->resumeFrom = 0;
    } else {
        m_job->resumeFrom = 0;
    }
    m_job->fileSize = localSize;

    bool ok = Transfer(target, localSize);
    if (!ok && m_result == -1)
        return true;
    if (!ok && useTemp && m_replies.count(550) && m_result != CURLE_ABORTED_BY_CALLBACK) {
        // Some servers refuse names that begin with a dot: STOR replaces the file in one step.
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Try to upload job %u without temp file.", m_job->jobNum));
        m_job->resumeFrom = 0;
        ok = Transfer(name, localSize) && VerifySize(name, localSize);
        if (ok && !KeepTimeCommands(name).empty())
            m_result = RunQuoteRequest(CURLOPT_PREQUOTE, KeepTimeCommands(name));
    } else if (ok) {
        ok = VerifySize(target, localSize);
        if (ok && useTemp)
            ok = GiveFinalName(target);
        else if (ok && !KeepTimeCommands(name).empty())
            m_result = RunQuoteRequest(CURLOPT_PREQUOTE, KeepTimeCommands(name));
    } else if (m_result == CURLE_ABORTED_BY_CALLBACK) {
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Upload for job %u aborted by user.", m_job->jobNum));
        // A cancelled upload leaves nothing behind under the temporary name; the final name is
        // never removed.
        const int aborted = m_result;
        if (useTemp && !IsKillRequested()) {
            ftpWorkerCmdBase::Exec();
            RunSteps({{RemoveCommand(target, false)}});
        }
        m_job->resumeFrom = 0;
        m_result = aborted;
    } else {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Upload for job %u failed with code %d - %s.", m_job->jobNum,
                                                    m_result, GetLogUrl()));
        // What arrived may be continued later, if nothing changes meanwhile.
        if (m_job->bytesDone > 0 && GetTransferMode() == 1) {
            m_job->resumeFrom += int64_t(m_job->bytesDone);
            m_job->resumeLocalTime = int64_t(local.st_mtime);
        } else {
            m_job->resumeFrom = 0;
        }
        if ((m_job->flags & FLAG_KEEP_TIME_UP) && m_replies.count(500)) {
            m_job->resultText = _("The MFMT command for setting a modification time on the server is probably not "
                                  "implemented. Disable this option in server settings and try again.");
            WL_TRACE_WRITE(TS_WARNING, m_job->resultText);
        }
    }
    if (m_result != CURLE_OK) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("CURL upload final result is FAILED with code %d.", m_result));
        HeaderLogDump();
        return false;
    }
    m_job->resumeFrom = 0;
    if (m_job->flags & FLAG_RELIST) {
        ftpWorkerCmdBase::Exec();
        if (!ListRemoteFolder(wxString(), nullptr))
            m_job->resultText.clear();
    }
    return true;
}
