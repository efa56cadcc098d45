/*
 * Uploads a local file by HTTP PUT and keeps the server's answer as the job's text. Exec opens the
 * file and sets the read callback, Send makes the request with the size it is given, and
 * GetFeedback reads the counters afterwards.
 */
#include "transfer/FtpWorkerCmdHttpPut.h"

#include "foundation/TraceLog.h"

#include <wx/intl.h>

#include <sys/stat.h>

bool ftpWorkerCmdHttpPut::Send(curl_off_t size)
{
    CURL *h = Handle();
    SetUrl(FileUrl(m_job->fileName));
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, size);
    CollectBody();
    CollectHeaders();
    m_job->startTime = NowMs();
    m_result = m_curl.Perform();
    CheckStatus();
    // The option would stay set on the handle and turn its next request into an upload too.
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    if (m_result != CURLE_OK)
        return false;
    const MemoryBuffer *answer = m_job->buffer;
    m_job->resultText = answer->data ? wxString::FromUTF8(answer->data, answer->length) : wxString();
    return true;
}

bool ftpWorkerCmdHttpPut::Exec()
{
    if (!ftpWorkerCmdBase::Exec())
        return false;
    struct stat local;
    m_localFile.path = m_job->localPath;
    m_localFile.job = m_job;
    m_localFile.file = fopen(m_job->localPath.utf8_str(), "rb");
    // The open file is examined, not its path, so type and size belong to what is read. A folder
    // can be opened for reading as well; S_ISREG turns it away.
    if (!m_localFile.file || fstat(fileno(m_localFile.file), &local) != 0 || !S_ISREG(local.st_mode)) {
        m_localFile.Close();
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("CURL upload failed: source file \"%s\" cannot be opened",
                                                  m_job->localPath));
        FailJob(wxString::Format(_("The file %s cannot be read."), m_job->localPath));
        return true;
    }
    m_job->fileSize = local.st_size;
    curl_easy_setopt(Handle(), CURLOPT_READFUNCTION, &ftpWorkerCmdBase::ReadFileCallback);
    curl_easy_setopt(Handle(), CURLOPT_READDATA, &m_localFile);
    const bool ok = Send(local.st_size);
    m_localFile.Close();
    if (!ok) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("CURL upload final result is failed with code %d.", m_result));
        HttpHeaderLogDump();
    }
    return ok;
}

// Takes the upload counters, also after a failure, so the job shows how much was sent.
bool ftpWorkerCmdHttpPut::GetFeedback()
{
    curl_off_t speed = 0, sent = 0;
    curl_easy_getinfo(Handle(), CURLINFO_SPEED_UPLOAD_T, &speed);
    curl_easy_getinfo(Handle(), CURLINFO_SIZE_UPLOAD_T, &sent);
    m_job->speed = double(speed);
    m_job->bytesTransferred = double(sent);
    return ftpWorkerCmdBase::GetFeedback();
}
