/*
 * Feeds the upload from memory: m_source holds its own copy of the text, which curl reads through
 * a callback while Send runs.
 */
#include "transfer/FtpWorkerCmdHttpPutBuf.h"

#include "foundation/TraceLog.h"


bool ftpWorkerCmdHttpPutBuf::Exec()
{
    if (!ftpWorkerCmdBase::Exec())
        return false;
    m_source.bytes = m_job->resultText.utf8_string();
    m_source.position = 0;
    curl_easy_setopt(Handle(), CURLOPT_READFUNCTION, &ftpWorkerCmdBase::MemoryReadCallback);
    curl_easy_setopt(Handle(), CURLOPT_READDATA, &m_source);
    if (Send(curl_off_t(m_source.bytes.size())))
        return true;
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u.", m_result, m_job->jobNum));
    // May still hold the outgoing text, which must not pass for an answer.
    m_job->resultText.clear();
    return false;
}
