#include "transfer/FtpWorkerCmdRdir.h"

#include "foundation/TraceLog.h"

#include <wx/intl.h>

size_t ftpWorkerCmdRdir::SftpEntryCallback(char *data, size_t size, size_t count, void *buffer)
{
    const size_t n = size * count;
    const size_t entry = n > 0 && data[n - 1] == '\n' ? n - 1 : n;
    if (BufferWriteCallback(data, 1, entry, buffer) != entry)
        return 0;
    char end[] = "\r\n";
    return BufferWriteCallback(end, 1, 2, buffer) == 2 ? n : 0;
}

bool ftpWorkerCmdRdir::Exec()
{
    if (!ftpWorkerCmdBase::Exec())
        return false;
    CURL *h = Handle();
    wxString url = m_job->remoteUrl;
    if (!url.EndsWith("/"))
        url += "/";
    SetUrl(url);
    MemoryBuffer received;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, IsSftp() ? &SftpEntryCallback : &ftpWorkerCmdBase::BufferWriteCallback);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);
    wxString command = "LIST ";
    if (m_job->flags & FLAG_HIDDEN_FILES)
        command += "-a ";
    command += pathArgument;
    if (!IsSafeCommandArgument(command)) {
        FailJob(_("The name holds a line break or a NUL character, which no server command may carry."));
        return false;
    }
    if (!IsSftp() && command.length() > 5)
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(command.Trim().utf8_str()));
    else
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(nullptr));
    m_result = m_curl.Perform();
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(nullptr));
    if (m_result != CURLE_OK) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Failed RDIR in job %d with error %d on remoteUrl: %s",
                                                  m_job->jobNum, m_result, GetLogUrl()));
        HeaderLogDump();
    } else if (received.length == 0 && (m_job->flags & FLAG_HIDDEN_FILES) && m_replies.count(220) &&
               m_replies[220].Contains("tnftpd")) {
        m_job->resultText = _("Received an empty directory listing. May be the server does not support listings of "
                              "hidden files.\nDisable the \"Show Hidden Files\" option in the View menu and try again.");
        m_result = -1;
    } else {
        wxString text = wxString::FromUTF8(received.data ? received.data : "", received.length);
        if (text.empty() && received.length)
            text = wxString::From8BitData(received.data, received.length);
        (listingOut ? *listingOut : m_job->resultText) = text;
    }
    received.Free();
    return m_result == CURLE_OK;
}
