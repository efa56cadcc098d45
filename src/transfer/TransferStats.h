#pragma once
// A snapshot of the engine's jobs: how many stand where, and the speed and bytes of the running ones.
#include <cstdint>

struct TransferStats
{
    TransferStats() { Reset(); valid = false; resetTime = -1; }
    void Reset();

    int queued = 0;
    int active = 0;
    int waiting = 0;
    int done = 0;
    int ended = 0;
    int jobCount = 0;
    double uploadSpeed = 0;
    double downloadSpeed = 0;
    int64_t uploadBytesDone = 0;
    int64_t downloadBytesDone = 0;
    int64_t uploadBytesTotal = 0;
    int64_t downloadBytesTotal = 0;
    bool valid = false;
    int64_t resetTime = -1;
};
