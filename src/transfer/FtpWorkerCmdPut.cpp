#include "transfer/FtpWorkerCmdPut.h"

#include "foundation/TraceLog.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerCmdInfo.h"

#include <wx/intl.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>

ftpWorkerCmdPut::~ftpWorkerCmdPut()
{
    curl_slist_free_all(m_postQuote);
}

std::function<int(const char *, int)> ftpWorkerCmdPut::stepHook;

namespace
{
// The longest name (in bytes) that the file systems under servers take.
const size_t MAX_NAME_BYTES = 255;

size_t NameBytes(const wxString &name)
{
    return name.utf8_str().length();
}

// prefix + name, the name shortened at its end where the whole would be too long: a name that
// fits gives helper names (temporary, backup) that fit too.
wxString HelperName(const wxString &prefix, const wxString &name)
{
    wxString helper = prefix + name;
    while (NameBytes(helper) > MAX_NAME_BYTES && helper.length() > prefix.length())
        helper.RemoveLast();
    return helper;
}

// FNV-1a: a short fingerprint, no secret.
uint32_t Fingerprint(const std::string &bytes)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

wxString BackupName(const wxString &name)
{
    return HelperName(BACKUP_NAME_PREFIX, name);
}
} // namespace

wxString ftpWorkerCmdPut::TempName(const wxString &localPath, int64_t size, int64_t modified, const wxString &name)
{
    const std::string local = localPath.utf8_string() + '\0' + std::to_string(size) + '\0' + std::to_string(modified);
    return HelperName(wxString::Format("%s%08x#", TEMP_NAME_PREFIX, unsigned(Fingerprint(local))), name);
}

int ftpWorkerCmdPut::RemoteState(const wxString &name, int64_t *size)
{
    ftpWorkerCmdInfo info(m_curl);
    ftpWorkerMsg probe(*m_job);
    probe.eventHandler = nullptr;
    probe.callback = nullptr;
    probe.fileName = name;
    probe.flags |= FLAG_HIDDEN_FILES;
    info.Setup(&probe, m_killTest, m_killData);
    info.Exec();
    if (size)
        *size = info.size;
    return info.status;
}

int64_t ftpWorkerCmdPut::RemoteSize(const wxString &name)
{
    int64_t size = -1;
    return RemoteState(name, &size) == InfoKnown ? size : -1;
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
    // The server's own count: over FTP the SIZE answer sent after the upload; over SFTP the
    // file's attributes, since what libcurl sent says nothing of what another writer did.
    int64_t stored = IsSftp() ? RemoteSizeSftp(name) : ReplyNumber(213);
    if (stored < 0) {
        // No answer (a line lost after the upload, say): asked once more on a fresh connection.
        m_curl.Cleanup();
        stored = RemoteSize(name);
        ftpWorkerCmdBase::Exec();
        if (stored < 0) {
            m_job->resultText = wxString::Format(_("The server did not tell the size of the uploaded %s, so it was "
                                                   "not put in place. Please try again."),
                                                 m_job->fileName);
            m_result = CURLE_PARTIAL_FILE;
            return false;
        }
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

int64_t ftpWorkerCmdPut::RemoteSizeSftp(const wxString &name)
{
    ftpWorkerCmdBase::Exec();
    CURL *h = Handle();
    SetUrl(FileUrl(name));
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const int code = m_curl.Perform();
    curl_off_t length = -1;
    if (code == CURLE_OK)
        curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    return int64_t(length);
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

int ftpWorkerCmdPut::RunSteps(const std::vector<std::vector<wxString>> &steps, const char *name)
{
    std::vector<wxString> commands;
    for (const std::vector<wxString> &step : steps)
        commands.insert(commands.end(), step.begin(), step.end());
    const int result = RunQuoteRequest(IsSftp() ? CURLOPT_QUOTE : CURLOPT_PREQUOTE, commands);
    return name && stepHook ? stepHook(name, result) : result;
}

int ftpWorkerCmdPut::MoveIntoPlace(const wxString &tempName, const char *step, bool backupThere)
{
    const wxString &name = m_job->fileName;
    return RunSteps(
        {RenameCommands(tempName, name), KeepTimeCommands(name), {RemoveCommand(BackupName(name), !backupThere)}},
        step);
}

bool ftpWorkerCmdPut::GiveFinalName(const wxString &tempName, int64_t localSize)
{
    const wxString &name = m_job->fileName;
    const wxString backup = BackupName(name);
    m_result = MoveIntoPlace(tempName, "into place");
    if (m_result == CURLE_OK)
        return true;
    // Any answer other than a refusal leaves open whether the step was done.
    if (m_result != CURLE_QUOTE_ERROR)
        return Recover(tempName, localSize);
    // The server does not rename over an existing file (OpenSSH's SFTP never does). The old file
    // steps aside under a backup name, so that one of the two is there at every moment.
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Job %u replaces %s through %s.", m_job->jobNum, name, backup));
    m_result = RunSteps({{RemoveCommand(backup, true)}, RenameCommands(name, backup)}, "aside");
    // A line lost during the rename looks like a refusal over SFTP (libcurl reports any failed
    // command so): the rename may have been done. Once, the server is asked what it holds.
    if (m_result != CURLE_OK && (m_result != CURLE_QUOTE_ERROR || m_recoveries == 0))
        return Recover(tempName, localSize);
    if (m_result != CURLE_OK) {
        m_job->resultText = wxString::Format(_("The new %s is complete on the server as %s, but the old file could not "
                                               "be moved aside to %s to make room for it: %s"),
                                             name, tempName, backup, FailureCause());
        return false;
    }
    // The old file is there under the backup name now: its removal must not fail quietly. Which
    // command failed the server does not say: what it holds tells.
    m_result = MoveIntoPlace(tempName, "into place", true);
    return m_result == CURLE_OK || Recover(tempName, localSize);
}

bool ftpWorkerCmdPut::GiveUp(const wxString &tempName, bool oldAside)
{
    const wxString &name = m_job->fileName;
    const wxString backup = BackupName(name);
    const wxString cause = FailureCause();
    const int failed = m_result;
    const bool restored = oldAside && RunSteps({RenameCommands(backup, name)}) == CURLE_OK;
    m_result = failed;
    m_job->resultText =
        restored   ? wxString::Format(_("The new %s is complete on the server as %s, but it could not take the old "
                                        "file's place, which stays as it was: %s"),
                                      name, tempName, cause)
        : oldAside ? wxString::Format(_("The new %s is complete on the server as %s, but it could not take the old "
                                        "file's place, and the old file stays as %s: %s"),
                                      name, tempName, backup, cause)
                   : wxString::Format(_("The new %s is complete on the server as %s, but it could not take its place: "
                                        "%s"),
                                      name, tempName, cause);
    return false;
}

bool ftpWorkerCmdPut::Recover(const wxString &tempName, int64_t localSize)
{
    const wxString &name = m_job->fileName;
    const wxString backup = BackupName(name);
    const wxString cause = FailureCause();
    const int dropped = m_result;
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Job %u: a step of giving %s its place ended unknown (%d); asking the "
                                                "server what it holds.",
                                                m_job->jobNum, name, dropped));
    const auto answered = [](int state) { return state == InfoAbsent || state == InfoKnown || state == InfoNotAFile; };
    // Each time on a fresh connection, until the name holds the new file or the old one: a line
    // that keeps dropping is not followed for ever.
    while (m_recoveries < kMostRecoveries && !IsKillRequested()) {
        ++m_recoveries;
        m_curl.Cleanup();
        int64_t nameSize = -1;
        const int temp = RemoteState(tempName);
        const int real = RemoteState(name, &nameSize);
        const int aside = RemoteState(backup);
        ftpWorkerCmdBase::Exec();
        if (!answered(temp) || !answered(real) || !answered(aside))
            continue;
        if (temp == InfoAbsent && real == InfoKnown && nameSize == localSize) {
            // The new file took its place; the old one, if still aside, goes.
            if (aside == InfoAbsent || RunSteps({{RemoveCommand(backup, false)}}) == CURLE_OK) {
                m_result = CURLE_OK;
                return true;
            }
            continue;
        }
        if (temp == InfoKnown && real == InfoAbsent) {
            // The old file is aside (or there was none): the new one goes in.
            m_result = MoveIntoPlace(tempName, nullptr, aside == InfoKnown);
            if (m_result == CURLE_OK)
                return true;
            // Refused on a line that still answers: the server will not take it.
            if (m_result == CURLE_QUOTE_ERROR && answered(RemoteState(tempName)))
                return GiveUp(tempName, aside == InfoKnown);
            continue;
        }
        if (temp == InfoKnown && real == InfoKnown) {
            // Nothing was done: the old file is still in place. Once more, on the new line.
            return GiveFinalName(tempName, localSize);
        }
        if (temp == InfoAbsent && real == InfoAbsent && aside == InfoKnown) {
            // The new file is gone: the old one comes back under its name.
            if (RunSteps({RenameCommands(backup, name)}) != CURLE_OK)
                continue;
            m_result = dropped;
            m_job->resultText = wxString::Format(_("The new %s is no longer on the server, so it could not take the "
                                                   "old file's place; the old file is back under its name. Please "
                                                   "try again. %s"),
                                                 name, cause);
            return false;
        }
        m_result = dropped;
        m_job->resultText =
            real == InfoKnown
                ? wxString::Format(_("The new %s is no longer on the server, so it could not take the old file's "
                                     "place, which stays as it was. Please try again. %s"),
                                   name, cause)
                : wxString::Format(_("Neither the new %s nor the old file is on the server any more. Please try "
                                     "again. %s"),
                                   name, cause);
        return false;
    }
    m_result = dropped;
    m_job->resultText = wxString::Format(_("The connection was lost while the new %s was taking the old file's place, "
                                           "and the server could not be asked what it holds: the new file may be "
                                           "there as %s, the old one as %s. The next upload of the file puts it "
                                           "right. %s"),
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
    if (NameBytes(name) > MAX_NAME_BYTES) {
        FailJob(wxString::Format(_("The name %s is too long for the server: it takes %u bytes, and names may take at "
                                   "most %u."),
                                 name, unsigned(NameBytes(name)), unsigned(MAX_NAME_BYTES)));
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
    const wxString target = useTemp ? TempName(m_job->localPath, localSize, int64_t(local.st_mtime), name) : name;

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
            ok = GiveFinalName(target, localSize);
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
