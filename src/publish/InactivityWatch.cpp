/*
 * Measures the silence since the last noted activity, with the caller supplying the time.
 */
#include "publish/InactivityWatch.h"

#include <chrono>

void InactivityWatch::Note(unsigned job, double bytes, int64_t nowMs)
{
    if (m_lastMs >= 0 && job == m_job && bytes == m_bytes)
        return;
    m_job = job;
    m_bytes = bytes;
    m_lastMs = nowMs;
}

void InactivityWatch::Restart(unsigned job, int64_t nowMs)
{
    m_job = job;
    // No real count equals -1, so the job's first Note counts as activity even at 0 bytes.
    m_bytes = -1;
    m_lastMs = nowMs;
}

int64_t InactivityWatch::Expired(int64_t nowMs) const
{
    // With a 30000 ms limit, 30000 gives 0 and 30001 gives 30.
    if (m_lastMs < 0 || nowMs - m_lastMs <= m_limitMs)
        return 0;
    return (nowMs - m_lastMs) / 1000;
}

int64_t InactivityWatch::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
