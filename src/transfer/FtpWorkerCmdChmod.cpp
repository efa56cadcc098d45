/*
 * Changes a remote file's permissions with one quote command, in an FTP and an SFTP form. Exec
 * checks both the permission text and the name before it contacts the server, then sends the
 * command and refreshes the listing on success.
 */
#include "transfer/FtpWorkerCmdChmod.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"

#include <wx/intl.h>

// Accepts "644" and "0644", but not "64" or "888". Digits alone also keep spaces and line breaks
// out of the command, where the text stands unquoted.
bool ftpWorkerCmdChmod::IsPermissionText(const wxString &text)
{
    if (text.length() != 3 && text.length() != 4)
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '7')
            return false;
    return true;
}

void ftpWorkerCmdChmod::BuildQuoteCommand()
{
    m_quote = curl_slist_append(m_quote, wxString("SITE CHMOD " + m_job->localPath + " " + m_job->fileName).utf8_str());
    m_quote = curl_slist_append(m_quote, "NOOP");
}

void ftpWorkerCmdChmod::BuildQuoteCommandSFTP()
{
    m_quote = curl_slist_append(
        m_quote, wxString("chmod " + m_job->localPath + " " + QuoteSftpPath(SftpPath(m_job->fileName))).utf8_str());
}

bool ftpWorkerCmdChmod::Exec()
{
    const wxString &name = m_job->fileName;
    if (!IsPermissionText(m_job->localPath)) {
        FailJob(wxString::Format(_("\"%s\" is no permission text: it must be 3 or 4 octal digits."), m_job->localPath));
        return false;
    }
    if (!CheckName(name))
        return false;
    if (!ftpWorkerCmdBase::Exec())
        return false;
    m_result = SendQuote();
    if (m_result != CURLE_OK) {
        ReportRefusal();
        return false;
    }
    Relist();
    return true;
}
