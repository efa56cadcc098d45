#pragma once
// Tells when a dialogue with the hosting service has gone quiet: no job has moved a byte, nor a
// new job started, for longer than the limit. One per client; the client's thread asks it
// regularly, so it fires without waiting for another job event. Times in milliseconds.
#include <cstdint>

class InactivityWatch
{
public:
    void SetLimit(int seconds) { m_limitMs = int64_t(seconds < 1 ? 1 : seconds) * 1000; }
    int64_t LimitMs() const { return m_limitMs; }
    // A job event: activity unless it is the same job with the same byte count as the last one.
    void Note(unsigned job, double bytes, int64_t nowMs);
    // Something new started (a job queued).
    void Restart(unsigned job, int64_t nowMs);
    // Whole seconds since the last activity when they exceed the limit; 0 otherwise.
    int64_t Expired(int64_t nowMs) const;
    unsigned LastJob() const { return m_job; }

    // A clock that only goes forward.
    static int64_t NowMs();

private:
    int64_t m_limitMs = 30000;
    unsigned m_job = 0;
    double m_bytes = -1;
    int64_t m_lastMs = -1;
};
