#include "transfer/FtpWorkerCmdMkd.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"

#include <wx/intl.h>

void ftpWorkerCmdMkd::BuildQuoteCommand()
{
    if (!m_quote) {
        m_quote = curl_slist_append(m_quote, wxString("MKD " + m_job->fileName).utf8_str());
        m_quote = curl_slist_append(m_quote, "NOOP");
    }
}

void ftpWorkerCmdMkd::BuildQuoteCommandSFTP()
{
    if (!m_quote)
        m_quote = curl_slist_append(m_quote, wxString("mkdir " + QuoteSftpPath(SftpPath(m_job->fileName))).utf8_str());
}

bool ftpWorkerCmdMkd::TestFolderExists()
{
    // On the job's own connection, with the folder as the address: libcurl changes into it and
    // knows where the connection stands afterwards. A second handle would log in anew for every
    // folder, and a CWD sent as a quote command would move the connection behind libcurl's back.
    CURL *h = Handle();
    SetUrl(FileUrl(m_job->fileName) + "/");
    // libcurl opens an SFTP folder only to list it; an FTP one needs no listing.
    curl_easy_setopt(h, CURLOPT_NOBODY, IsSftp() ? 0L : 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ftpWorkerCmdBase::DiscardWriteCallback);
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, static_cast<curl_slist *>(nullptr));
    const bool exists = m_curl.Perform() == CURLE_OK;
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    SetUrl(FileUrl(wxString()));
    return exists;
}

bool ftpWorkerCmdMkd::FolderExists()
{
    const bool exists = TestFolderExists();
    if (exists)
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Remote directory \"%s\" already exists.", m_job->fileName));
    return exists;
}

ftpWorkerCmdMkd::Verdict ftpWorkerCmdMkd::Judge(int result, const ReplyMap &replies, const wxString &listing,
                                                const wxString &name)
{
    if (result == CURLE_OK)
        return MkdCreated;
    if (result == CURLE_FTP_COULDNT_RETR_FILE)
        return replies.count(226) ? MkdRetryWithoutListing : MkdFailed;
    if (result != CURLE_QUOTE_ERROR)
        return MkdFailed;
    const auto refused = replies.find(550);
    if (refused != replies.end())
        return refused->second.Lower().Contains("permission") ? MkdFailed : MkdConfirm;
    wxString lines = "\n" + listing;
    lines.Replace("\r\n", "\n");
    return lines.Contains("\n" + name + "\n") ? MkdExists : MkdFailed;
}

wxString ftpWorkerCmdMkd::RefusalText()
{
    // The whole path: the refusal may be of any folder on the way, not only of the last one.
    return wxString::Format(_("Ftp response 550 on Create Directory \"%s\"- %s."), FtpPath(m_job->fileName),
                            wxString(m_replies[550]).Trim(true));
}

bool ftpWorkerCmdMkd::Exec()
{
    const wxString &name = m_job->fileName;
    if (!CheckName(name))
        return false;
    if (!ftpWorkerCmdBase::Exec())
        return false;
    CURL *h = Handle();
    SetUrl(FileUrl(wxString()));
    if (FolderExists()) {
        m_job->targetCheck = TargetExists;
        m_job->resultText = wxString::Format(_("Remote directory \"%s\" already exists."), name);
        m_result = CURLE_OK;
        return true;
    }
    m_replies.clear();
    if (m_job->buffer)
        m_job->buffer->Free();
    else
        m_job->buffer = new MemoryBuffer;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ftpWorkerCmdBase::BufferWriteCallback);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, m_job->buffer);
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, m_quote);
    m_result = m_curl.Perform();
    const wxString listing =
        m_job->buffer->data ? wxString::FromUTF8(m_job->buffer->data, m_job->buffer->length) : wxString();
    switch (Judge(m_result, m_replies, listing, name)) {
    case MkdCreated:
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Remote directory \"%s\" successfully created.", name));
        return true;
    case MkdExists:
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Remote directory \"%s\" is present in directory listing.", name));
        m_result = CURLE_OK;
        return true;
    case MkdRetryWithoutListing:
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, static_cast<void *>(nullptr));
        curl_easy_setopt(h, CURLOPT_WRITEDATA, static_cast<void *>(nullptr));
        m_result = m_curl.Perform();
        return m_result == CURLE_OK;
    case MkdConfirm:
        m_job->resultText = RefusalText();
        WL_TRACE_WRITE(TS_MESSAGE, m_job->resultText);
        // "Exists" is one reading of 550; a missing parent is another.
        if (FolderExists()) {
            m_result = CURLE_OK;
            return true;
        }
        return false;
    case MkdFailed:
        if (m_replies.count(550))
            m_job->resultText = RefusalText();
        break;
    }
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u (%s).", m_result,
                                                m_job->jobNum, wxString::FromUTF8(m_errorBuffer)));
    HeaderLogDump();
    return false;
}
