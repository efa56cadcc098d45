#include "transfer/FtpWorkerCmdHttpGet.h"

#include "foundation/TraceLog.h"

bool ftpWorkerCmdHttpGet::Exec()
{
    if (!ftpWorkerCmdBase::Exec())
        return false;
    CURL *h = Handle();
    SetUrl(m_job->remoteUrl);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    CollectBody();
    CollectHeaders();
    if (m_job->httpOptions.Contains("--ignore-content-length"))
        curl_easy_setopt(h, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    m_job->resultText.clear();
    m_result = m_curl.Perform();
    CheckStatus();
    if (m_result == CURLE_OK) {
        const MemoryBuffer *received = m_job->buffer;
        m_job->resultText = received->data ? wxString::FromUTF8(received->data, received->length) : wxString();
        // Bytes that are no UTF-8 (a compressed body, say) stay what they were, one character a
        // byte, so that the caller can tell an unreadable answer from an empty one.
        if (m_job->resultText.empty() && received->data && received->length > 0)
            m_job->resultText = wxString::From8BitData(received->data, received->length);
        return true;
    }
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u.", m_result, m_job->jobNum));
    HttpHeaderLogDump();
    return false;
}
