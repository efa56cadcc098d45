/*
 * Sends a text held in memory as one remote file. Exec copies it as UTF-8 into m_source, from
 * which libcurl pulls the bytes while Perform runs; GetFeedback afterwards reads speed and size
 * from the same handle.
 */
#include "transfer/FtpWorkerCmdPutBuf.h"

#include "foundation/TraceLog.h"
#include "transfer/FolderHelper.h"

#include <wx/intl.h>

#include <cstring>

bool ftpWorkerCmdPutBuf::Exec()
{
    if (!IsSafeCommandArgument(m_job->fileName) || !FolderHelper::IsSafeName(m_job->fileName)) {
        FailJob(wxString::Format(_("The remote file name \"%s\" cannot be used."), m_job->fileName));
        return false;
    }
    ftpWorkerCmdBase::Exec();
    CURL *h = Handle();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    SetUrl(FileUrl(m_job->fileName));
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 1L);
    const wxScopedCharBuffer utf8 = m_job->resultText.utf8_str();
    m_source.bytes.assign(utf8.data(), utf8.length());
    m_source.position = 0;
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &ftpWorkerCmdBase::MemoryReadCallback);
    curl_easy_setopt(h, CURLOPT_READDATA, &m_source);
    // The size must be that of the encoded bytes, not the count of characters: "é" is one
    // character but 2 bytes here.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_source.bytes.size()));
    m_job->startTime = NowMs();
    m_result = m_curl.Perform();
    if (m_result != CURLE_OK) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u.", m_result, m_job->jobNum));
        // Up to here resultText still holds the text to upload; a failed job must not show it as
        // its result.
        m_job->resultText.clear();
    }
    return m_result == CURLE_OK;
}

bool ftpWorkerCmdPutBuf::GetFeedback()
{
    curl_off_t speed = 0, size = 0;
    curl_easy_getinfo(Handle(), CURLINFO_SPEED_UPLOAD_T, &speed);
    curl_easy_getinfo(Handle(), CURLINFO_SIZE_UPLOAD_T, &size);
    m_job->speed = double(speed);
    m_job->bytesTransferred = double(size);
    return ftpWorkerCmdBase::GetFeedback();
}
