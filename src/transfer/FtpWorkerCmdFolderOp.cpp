/*
 * Shared steps for commands that change one entry of a remote folder: check the name, send the
 * quote list, then report a refusal or relist.
 */
#include "transfer/FtpWorkerCmdFolderOp.h"

#include "foundation/TraceLog.h"
#include "transfer/FolderHelper.h"

#include <wx/intl.h>

bool ftpWorkerCmdFolderOp::CheckName(const wxString &name)
{
    if (!name.empty() && IsSafeCommandArgument(name) && FolderHelper::IsSafeName(name))
        return true;
    FailJob(wxString::Format(_("The remote name \"%s\" cannot be used."), name));
    return false;
}

int ftpWorkerCmdFolderOp::SendQuote()
{
    CURL *h = Handle();
    SetUrl(FileUrl(wxString()));
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    // Post-quote commands run after libcurl has entered the folder of the address, which lets FTP
    // commands use a bare name.
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, m_quote);
    // Leaves only this request's replies for ReportRefusal to read.
    m_replies.clear();
    return m_curl.Perform();
}

void ftpWorkerCmdFolderOp::ReportRefusal()
{
    GetServerReply(&m_job->resultText);
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl error %d for job %u: %s.", m_result, m_job->jobNum,
                                                m_job->resultText));
    HeaderLogDump();
}

void ftpWorkerCmdFolderOp::Relist()
{
    if (!m_job->HasEventHandler())
        return;
    ftpWorkerCmdBase::Exec();
    // The result is ignored: a failed listing does not undo the change already made.
    ListRemoteFolder(wxString(), nullptr);
}
