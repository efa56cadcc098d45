#include "transfer/FtpCurlInfo.h"

#include "foundation/TraceLog.h"

void FtpCurlInfo::Init()
{
    if (!m_handle) {
        m_handle = curl_easy_init();
        if (!m_handle)
            WL_TRACE_WRITE(TS_ERROR, "Failed to initialize CURL.");
    }
    m_clean = true;
}

CURL *FtpCurlInfo::GetHandle()
{
    if (!m_handle)
        Init();
    m_clean = false;
    return m_handle;
}

void FtpCurlInfo::Reset()
{
    if (m_handle && !m_clean)
        curl_easy_reset(m_handle);
    m_clean = true;
}

void FtpCurlInfo::Cleanup()
{
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    if (m_handle)
        curl_easy_cleanup(m_handle);
    m_handle = nullptr;
    m_clean = true;
}

int FtpCurlInfo::Perform()
{
    CURL *easy = GetHandle();
    if (!m_multi)
        m_multi = curl_multi_init();
    if (!easy || !m_multi || curl_multi_add_handle(m_multi, easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    int running = 1;
    int result = CURLE_OK;
    while (running) {
        if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running)
            curl_multi_poll(m_multi, nullptr, 0, 10, nullptr);
    }
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            result = message->data.result;
    curl_multi_remove_handle(m_multi, easy);
    return result;
}
