/*
 * Clears the numbers and stamps the present time; valid keeps its value.
 */
#include "transfer/TransferStats.h"

#include "transfer/FtpWorkerMsg.h"

void TransferStats::Reset()
{
    queued = active = waiting = done = ended = jobCount = 0;
    uploadSpeed = downloadSpeed = 0;
    uploadBytesDone = downloadBytesDone = uploadBytesTotal = downloadBytesTotal = 0;
    resetTime = NowMs();
}
