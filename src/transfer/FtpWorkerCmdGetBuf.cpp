/*
 * Fetches a remote file through the job's memory buffer and, once the transfer has succeeded,
 * passes it on whole, as text or in a single write to the sink.
 */
#include "transfer/FtpWorkerCmdGetBuf.h"

#include "foundation/TraceLog.h"

bool ftpWorkerCmdGetBuf::Exec()
{
    if (!ftpWorkerCmdBase::Exec())
        return false;
    CURL *h = Handle();
    SetUrl(FileUrl(m_job->fileName));
    CollectHeaders();
    CollectBody();
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, GetTransferMode() == 0 ? 1L : 0L);
    m_job->startTime = NowMs();
    m_result = m_curl.Perform();
    CheckStatus();
    if (m_result == CURLE_OK) {
        MemoryBuffer *received = m_job->buffer;
        // An empty file may leave no data pointer: the text is then empty, and the sink still gets
        // a write of length 0.
        if (m_job->type == JobGetText)
            m_job->resultText = received->data ? wxString::FromUTF8(received->data, received->length) : wxString();
        else if (m_job->sink)
            m_job->sink->Write(received->data ? received->data : "", received->length);
        return true;
    }
    m_job->resultText.clear();
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u.", m_result, m_job->jobNum));
    HeaderLogDump();
    return false;
}

bool ftpWorkerCmdGetBuf::GetFeedback()
{
    // Read whatever the result was, so a failed transfer also reports its speed and size.
    curl_off_t speed = 0, received = 0;
    curl_easy_getinfo(Handle(), CURLINFO_SPEED_DOWNLOAD_T, &speed);
    curl_easy_getinfo(Handle(), CURLINFO_SIZE_DOWNLOAD_T, &received);
    m_job->speed = double(speed);
    m_job->bytesTransferred = double(received);
    return ftpWorkerCmdBase::GetFeedback();
}
