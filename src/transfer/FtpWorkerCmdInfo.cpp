/*
 * Asks a server about one file and sorts the answer into a status, with size and time when the
 * file is known. FTP is asked directly first and falls back on the folder listing, while SFTP
 * starts from the listing and then refines it. The paths that find a file end in Known, which also
 * fills the job when setJobInfo is set. The status, not the curl code, decides whether the query
 * succeeded, so an absent file is a valid answer.
 */
#include "transfer/FtpWorkerCmdInfo.h"

#include "foundation/TraceLog.h"
#include "transfer/FolderHelper.h"

#include <wx/intl.h>

#include <ctime>

namespace
{
// An MDTM answer ("YYYYMMDDhhmmss", maybe with a fraction) as seconds since 1970 (UTC); -1 when bad.
int64_t ParseMdtm(const wxString &text)
{
    const wxString digits = wxString(text.BeforeFirst('.')).Trim(true).Trim(false);
    struct tm t = {};
    if (digits.length() != 14 || sscanf(digits.utf8_str(), "%4d%2d%2d%2d%2d%2d", &t.tm_year, &t.tm_mon,
                                        &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
        return -1;
    // struct tm counts years from 1900 and months from 0: "20240131120000" gives tm_year 124 and
    // tm_mon 0. timegm then reads the fields as UTC, whatever the local time zone.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    return int64_t(timegm(&t));
}
} // namespace

void ftpWorkerCmdInfo::BuildQuoteCommand()
{
    if (!m_quote) {
        // Binary mode comes first because servers may refuse SIZE in ASCII mode or count converted
        // line ends.
        m_quote = curl_slist_append(m_quote, "TYPE I");
        m_quote = curl_slist_append(m_quote, wxString("SIZE " + m_job->fileName).utf8_str());
    }
}

bool ftpWorkerCmdInfo::Exec()
{
    status = InfoNoAnswer;
    if (!IsSafeCommandArgument(m_job->fileName)) {
        FailJob(_("The name holds a line break or a NUL character, which no server command may carry."));
        status = InfoFailed;
        return false;
    }
    ftpWorkerCmdBase::Exec();
    if (IsSftp()) {
        GetInfoSftp();
    } else {
        GetInfoDirect();
        if (status <= InfoFailed && m_result != CURLE_LOGIN_DENIED)
            GetInfoFromListing();
    }
    m_job->errorCode = status == InfoFailed ? m_result : 0;
    return status != InfoFailed;
}

bool ftpWorkerCmdInfo::GetFeedback()
{
    // A refused command can leave a curl error behind although the question was answered, and a
    // failure can come with CURLE_OK. The code is brought in line with the status before the base
    // class reads it.
    if (status != InfoFailed)
        m_result = CURLE_OK;
    else if (m_result == CURLE_OK)
        m_result = -1;
    return ftpWorkerCmdBase::GetFeedback();
}

void ftpWorkerCmdInfo::Known(int64_t fileSize, int64_t fileTime)
{
    size = fileSize;
    time = fileTime;
    status = InfoKnown;
    if (setJobInfo) {
        m_job->fileSize = fileSize;
        m_job->remoteTime = fileTime;
        m_job->targetCheck = TargetKnown;
    }
}

void ftpWorkerCmdInfo::GetInfoDirect()
{
    CURL *h = Handle();
    SetUrl(FileUrl(wxString()));
    curl_easy_setopt(h, CURLOPT_PREQUOTE, m_quote);
    // The address is the folder and no body is wanted, so the quoted commands run without a
    // listing being transferred.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    m_result = m_curl.Perform();
    // These two errors can simply mean that the server refused a command; the reply codes below
    // tell what it said.
    if (m_result != CURLE_OK && m_result != CURLE_FTP_COULDNT_RETR_FILE && m_result != CURLE_QUOTE_ERROR) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Curl error %d: %s", m_result, wxString::FromUTF8(m_errorBuffer)));
        HeaderLogDump();
        status = InfoFailed;
        return;
    }
    if (m_replies.count(550)) {
        if (m_replies[550].Contains("regular file")) {
            status = InfoNotAFile;
            if (setJobInfo)
                m_job->targetCheck = TargetExists;
        } else {
            // Many servers answer SIZE on a folder as on a missing file: the listing tells them apart.
            GetInfoFromListing();
        }
        return;
    }
    if (m_replies.count(213)) {
        // Read before MDTM is sent, since that answer also arrives as 213 and is looked up under
        // the same key.
        const int64_t fileSize = ReplyNumber(213);
        const int code = RunQuoteRequest(CURLOPT_PREQUOTE, {"MDTM " + m_job->fileName});
        if (code != CURLE_OK && code != CURLE_FTP_COULDNT_RETR_FILE) {
            status = InfoNotAFile;
            return;
        }
        Known(fileSize, m_replies.count(213) ? ParseMdtm(m_replies[213]) : -1);
        return;
    }
    if (m_replies.count(500))
        status = InfoFailed;
}

void ftpWorkerCmdInfo::GetInfoFromListing()
{
    wxString listing;
    if (!ListRemoteFolder(wxString(), &listing)) {
        WL_TRACE_WRITE(TS_WARNING, "Failed to get a directory listing due to a Curl error.");
        // An unreadable listing is a failure, never "absent": nothing is known about the file
        // then.
        status = InfoFailed;
        return;
    }
    ftpWorkerCmdBase::Exec();
    ListingEntry entry;
    // Absent holds unless the search below finds an entry.
    status = InfoAbsent;
    if (setJobInfo)
        m_job->targetCheck = TargetAbsent;
    if (!FolderHelper::GetInstance()->FindEntry(listing, false, *m_job, nullptr, &entry))
        return;
    if (entry.isFolder) {
        status = InfoNotAFile;
        if (setJobInfo)
            m_job->targetCheck = TargetExists;
        return;
    }
    Known(entry.size, entry.modified.GetTicks());
}

void ftpWorkerCmdInfo::GetInfoSftp()
{
    GetInfoFromListing();
    if (status != InfoKnown)
        return;
    // The listing gives minutes only: the file's own attributes give the exact size and time.
    CURL *h = Handle();
    SetUrl(FileUrl(m_job->fileName));
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
    m_result = m_curl.Perform();
    curl_off_t length = -1;
    long fileTime = -1;
    // If this request fails, the size and time from the listing stay, and so does InfoKnown.
    if (m_result == CURLE_OK) {
        curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        curl_easy_getinfo(h, CURLINFO_FILETIME, &fileTime);
        Known(length, fileTime);
    }
}
