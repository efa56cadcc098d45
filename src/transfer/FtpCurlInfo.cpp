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
    if (m_handle)
        curl_easy_cleanup(m_handle);
    m_handle = nullptr;
    m_clean = true;
}
