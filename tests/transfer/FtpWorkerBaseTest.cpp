// Batches of uploads queued through the front end.
#include "support/TempDir.h"
#include "transfer/FtpWorkerBase.h"
#include "transfer/FtpWorkerCmdBase.h"

#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
// Runs no command: it records the type and local path of each job a worker takes.
class QueueOnlyEngine : public FtpWorkerBase
{
public:
    std::unique_ptr<ftpWorkerCmdBase> CreateCommand(ftpWorkerMsg &job, FtpCurlInfo &, bool &) override
    {
        std::lock_guard<std::mutex> lock(m_takenLock);
        m_taken[job.localPath] = JobType(job.type);
        m_takenChanged.notify_all();
        return nullptr;
    }

    // The jobs workers have taken, once there are `count` of them (or after ten seconds).
    std::map<wxString, JobType> Taken(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_takenLock);
        m_takenChanged.wait_for(lock, std::chrono::seconds(10), [&] { return m_taken.size() >= count; });
        return m_taken;
    }

    // How many jobs were made so far: numbers are handed out one after another from 1.
    unsigned Made() { return NextJobNumber() - 1; }

private:
    std::mutex m_takenLock;
    std::condition_variable m_takenChanged;
    std::map<wxString, JobType> m_taken;
};

struct Batch
{
    TempDir dir;
    std::vector<wxString> names{"a.html", "images", "b.css"};
    Batch()
    {
        dir.Write("a.html", "a");
        dir.Write("images/logo.png", "p");
        dir.Write("b.css", "b");
    }
};
} // namespace

TEST(FtpWorkerBasePutFiles, QueuesAFileUploadPerFileAndAFolderUploadPerFolder)
{
    Batch batch;
    QueueOnlyEngine engine;
    engine.putFiles(batch.names, 0, "ftp://127.0.0.1:1/shop", "", nullptr, 0, batch.dir.Path(), nullptr, 0, 0);

    EXPECT_EQ(engine.Made(), 3u);
    std::map<wxString, JobType> byPath = engine.Taken(3);
    EXPECT_EQ(byPath.size(), 3u);
    EXPECT_EQ(byPath[batch.dir.File("a.html")], JobPut);
    EXPECT_EQ(byPath[batch.dir.File("b.css")], JobPut);
    EXPECT_EQ(byPath[batch.dir.File("images")], JobPutFolder);
    EXPECT_FALSE(engine.LeaveLoop()) << "the batch leaves the loop it entered";
}

TEST(FtpWorkerBasePutFiles, ACancelDuringTheYieldStopsTheBatchAfterTheCurrentItem)
{
    Batch batch;
    QueueOnlyEngine engine;
    // A window's event, processed while the batch yields after its first item.
    wxEvtHandler window;
    window.CallAfter([&engine] { engine.CancelAllJobs(); });
    engine.putFiles(batch.names, 0, "ftp://127.0.0.1:1/shop", "", nullptr, 0, batch.dir.Path(), nullptr, 0, 0);
    EXPECT_EQ(engine.Made(), 1u);
}
