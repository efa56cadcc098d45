/*
 * Renames by quote commands: RNFR and RNTO for FTP, "rename" for SFTP. Exec tries the plain rename
 * first and repeats it in two cases only: over FTP with the full source path, after a 550 reply
 * that contains a "/", and over SFTP with the old target removed first, when the job knows that
 * the target exists.
 */
#include "transfer/FtpWorkerCmdRename.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"

#include <wx/intl.h>

// "/~/a/b" becomes "a/b" and "~/a" becomes "a", relative paths that the server resolves from its
// starting folder; "x/y" becomes "/x/y".
wxString ftpWorkerCmdRename::SftpTarget(const wxString &path) const
{
    if (!path.Contains("/"))
        return SftpPath(path);
    if (path.StartsWith("/~/"))
        return path.substr(3);
    if (path.StartsWith("~/"))
        return path.substr(2);
    return path.StartsWith("/") ? path : "/" + path;
}

void ftpWorkerCmdRename::BuildQuoteCommand()
{
    const wxString &target = m_job->fileName;
    if (m_deleteTarget)
        m_quote = curl_slist_append(m_quote, wxString("DELE " + target).utf8_str());
    // Only the last part of the source is sent: "docs/a.txt" gives "RNFR a.txt". A target with a
    // folder is made absolute instead: "x/y" gives "RNTO /x/y".
    m_quote = curl_slist_append(m_quote, wxString("RNFR " + m_job->localPath.AfterLast('/')).utf8_str());
    const bool slashFirst = target.Contains("/") && !target.StartsWith("/");
    m_quote = curl_slist_append(m_quote, wxString("RNTO " + wxString(slashFirst ? "/" : "") + target).utf8_str());
    m_quote = curl_slist_append(m_quote, "NOOP");
    TraceQuote();
}

void ftpWorkerCmdRename::BuildQuoteCommandSFTP()
{
    const wxString target = QuoteSftpPath(SftpTarget(m_job->fileName));
    if (m_deleteTarget)
        m_quote = curl_slist_append(m_quote, wxString("rm " + target).utf8_str());
    m_quote = curl_slist_append(
        m_quote, wxString("rename " + QuoteSftpPath(SftpTarget(m_job->localPath)) + " " + target).utf8_str());
    TraceQuote();
}

void ftpWorkerCmdRename::TraceQuote() const
{
    wxString text;
    for (const curl_slist *item = m_quote; item; item = item->next)
        text << (text.empty() ? "" : " | ") << wxString::FromUTF8(item->data);
    WL_TRACE_WRITE(TS_VERBOSE, "Quote: " + text);
}

bool ftpWorkerCmdRename::Exec()
{
    if (m_job->localPath.empty() || m_job->fileName.empty() || !IsSafeCommandArgument(m_job->localPath) ||
        !IsSafeCommandArgument(m_job->fileName)) {
        FailJob(wxString::Format(_("\"%s\" cannot be renamed to \"%s\"."), m_job->localPath, m_job->fileName));
        return false;
    }
    if (!ftpWorkerCmdBase::Exec())
        return false;
    m_result = SendQuote();
    if (m_result != CURLE_OK && !IsSftp() && m_replies.count(550) && m_replies[550].Contains("/")) {
        // A second attempt with the source's full path, one CWD per folder.
        curl_slist_free_all(m_quote);
        // Without the reset, curl_slist_append would add to the list just freed.
        m_quote = nullptr;
        curl_easy_setopt(Handle(), CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
        m_quote = curl_slist_append(m_quote, wxString("RNFR " + m_job->localPath).utf8_str());
        m_quote = curl_slist_append(m_quote, wxString("RNTO " + m_job->fileName.AfterLast('/')).utf8_str());
        m_quote = curl_slist_append(m_quote, "NOOP");
        m_result = SendQuote();
    }
    if (m_result == CURLE_QUOTE_ERROR && IsSftp() && m_job->targetCheck == TargetExists) {
        // Deleting waits for a refused rename, so that the old target stays when the plain rename
        // works or fails for another reason than a quote error. The flag is read only while the
        // commands are built, so it must be set before they are prepared again.
        m_deleteTarget = true;
        ftpWorkerCmdBase::Exec();
        m_result = SendQuote();
    }
    if (m_result != CURLE_OK) {
        ReportRefusal();
        return false;
    }
    if (m_job->flags & FLAG_RELIST)
        Relist();
    return true;
}
