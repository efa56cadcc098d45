/*
 * Deletes one remote file through a quote command, DELE for FTP with the bare name and rm for SFTP
 * with a quoted path. Exec validates the name, sends the command, and then either reports the
 * refusal or lists the folder again.
 */
#include "transfer/FtpWorkerCmdDele.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"

#include <wx/intl.h>

void ftpWorkerCmdDele::BuildQuoteCommand()
{
    m_quote = curl_slist_append(m_quote, wxString("DELE " + m_job->fileName).utf8_str());
    m_quote = curl_slist_append(m_quote, "NOOP");
}

void ftpWorkerCmdDele::BuildQuoteCommandSFTP()
{
    m_quote = curl_slist_append(m_quote, wxString("rm " + QuoteSftpPath(SftpPath(m_job->fileName))).utf8_str());
}

bool ftpWorkerCmdDele::Exec()
{
    // Trims the job's own field, so the command builders see the trimmed name too. A name of
    // blanks only becomes empty and ends as success without any request.
    m_job->fileName.Trim(true).Trim(false);
    const wxString &name = m_job->fileName;
    if (name.empty()) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Can't delete a file with no name for job %u and remote path: %s.",
                                                    m_job->jobNum, MaskUrlCredentials(m_job->remoteUrl)));
        return true;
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
