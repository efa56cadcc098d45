// The engine with a fake command that runs until the test opens its gate: numbering, cancelling,
// deletion of jobs a worker still holds, statistics and the road of events.
#include "transfer/FtpWorkerBase.h"
#include "transfer/FtpWorkerCmdBase.h"
#include "transfer/ThreadPool.h"
#include "transfer/JobRecorder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>

namespace
{
// Shared by the test's thread and the workers. It starts closed, which holds each fake transfer in
// its running state for as long as the test needs.
struct Gate
{
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    // Counts commands that have started and is never lowered, so it also tells whether a job ever
    // ran.
    int running = 0;
    int result = CURLE_OK;

    // The gate is not closed again: jobs that start later pass straight through.
    void Open()
    {
        std::lock_guard<std::mutex> l(lock);
        open = true;
        changed.notify_all();
    }
};

// Stands in for a transfer: reports progress until its gate opens or the job is cancelled.
class FakeCommand : public ftpWorkerCmdBase
{
public:
    FakeCommand(FtpCurlInfo &curl, Gate &gate) : ftpWorkerCmdBase(curl), m_gate(gate) {}

    // Ends in one of two ways: as aborted when the progress call says to stop, or with the gate's
    // result once the gate is open. The progress call comes first in each round, so a cancelled
    // job ends as aborted even if the gate has been opened meanwhile.
    bool Exec() override
    {
        {
            // Kept in a block of its own, because the loop locks the same mutex again and a
            // std::mutex must not be locked twice by one thread.
            std::lock_guard<std::mutex> l(m_gate.lock);
            ++m_gate.running;
        }
        m_job->startTime = NowMs();
        for (;;) {
            if (!ProgressUpdateNotifier()) {
                m_result = CURLE_ABORTED_BY_CALLBACK;
                return false;
            }
            std::unique_lock<std::mutex> l(m_gate.lock);
            if (m_gate.open)
                break;
            // The wait is bounded because a cancel doesn't notify the gate; without the time limit
            // a cancelled job would sleep until somebody opened it.
            m_gate.changed.wait_for(l, std::chrono::milliseconds(5));
        }
        m_result = m_gate.result;
        return m_result == CURLE_OK;
    }

private:
    Gate &m_gate;
};

// CountingHandler is wrapped around the engine because JobRecorder::PumpUntil calls ProcessQueued
// on the engine as well as on the recorder.
class FakeEngine : public CountingHandler<FtpWorkerBase>
{
public:
    std::unique_ptr<ftpWorkerCmdBase> CreateCommand(ftpWorkerMsg &job, FtpCurlInfo &curl, bool &killCheck) override
    {
        killCheck = true;
        return std::make_unique<FakeCommand>(curl, gate);
    }
    Gate gate;
};

// Queues an upload and answers the number it ended up with. With number 0 a fresh one is drawn;
// any other value is a request that AddJob may override, which is why jobNum is read only after
// the call.
unsigned AddFakeJob(FakeEngine &engine, wxEvtHandler *handler, unsigned number = 0)
{
    ftpWorkerMsg *job = new ftpWorkerMsg(number ? number : engine.NextJobNumber(), handler, FLAG_PASSIVE);
    job->type = JobPut;
    // Nothing connects to this address, since FakeCommand does no network work.
    job->remoteUrl = "ftp://127.0.0.1:1/";
    job->fileName = "x";
    engine.AddJob(job);
    return job->jobNum;
}

// Waits until count commands have started since the engine was made, finished ones included. False
// means that the time ran out.
bool Running(FakeEngine &engine, JobRecorder &recorder, int count)
{
    return recorder.PumpUntil(engine, [&] {
        std::lock_guard<std::mutex> l(engine.gate.lock);
        return engine.gate.running >= count;
    });
}
} // namespace

TEST(FtpWorkerEngine, NumbersAreNeverGivenTwice)
{
    JobRecorder recorder;
    FakeEngine engine;
    engine.gate.Open();
    const unsigned first = AddFakeJob(engine, &recorder);
    const unsigned second = AddFakeJob(engine, &recorder);
    EXPECT_NE(first, second);
    // A record carrying a number in use gets a fresh one.
    const unsigned third = AddFakeJob(engine, &recorder, first);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // WaitForEnd returns only once the worker has let the job go, so the deletions below can take
    // effect at once.
    for (unsigned job : {first, second, third})
        EXPECT_EQ(recorder.WaitForEnd(engine, job), StateDone);
    // Deleted jobs leave their numbers behind for good.
    for (unsigned job : {first, second, third})
        EXPECT_TRUE(engine.DeleteJob(job));
    std::set<unsigned> later;
    for (int i = 0; i < 3; ++i)
        later.insert(engine.NextJobNumber());
    // Asking outright for the number of a deleted job must not bring it back either.
    later.insert(AddFakeJob(engine, &recorder, first));
    for (unsigned old : {first, second, third})
        EXPECT_EQ(later.count(old), 0u) << old;
    // A number beyond those handed out is kept, and the counter moves past it.
    const unsigned far = AddFakeJob(engine, &recorder, 1000);
    EXPECT_EQ(far, 1000u);
    EXPECT_GT(engine.NextJobNumber(), 1000u);
}

TEST(FtpWorkerEngine, CancelStopsARunningJobAndSkipsAQueuedOne)
{
    JobRecorder recorder;
    FakeEngine engine;
    const unsigned running = AddFakeJob(engine, &recorder);
    const unsigned queued = AddFakeJob(engine, &recorder);
    ASSERT_TRUE(Running(engine, recorder, 1));
    // The queued job goes first: cancelling the running one frees its worker, which could then
    // pick up the other before it was cancelled.
    engine.CancelJob(queued);
    engine.CancelJob(running);
    EXPECT_EQ(recorder.WaitForEnd(engine, running), StateKilled);
    // With the gate open, a job taken by mistake would run through and raise gate.running to 2.
    engine.gate.Open();
    // The queued one never runs: its row left the queue.
    recorder.PumpUntil(engine, [] { return false; }, 1);
    EXPECT_EQ(engine.GetJob(queued)->State(), StateKilled);
    EXPECT_EQ(engine.gate.running, 1);
    const std::vector<int> states = recorder.StatesOf(running);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), StateKilled);
    // A finished job is left alone and tells nobody.
    const size_t before = recorder.events.size();
    engine.CancelJob(running);
    // Zero seconds still makes at least one round, enough to deliver an event that is already
    // waiting.
    recorder.PumpUntil(engine, [] { return false; }, 0);
    EXPECT_EQ(recorder.events.size(), before);
}

TEST(FtpWorkerEngine, AJobAWorkerHoldsIsDeletedWhenItIsReleased)
{
    JobRecorder recorder;
    FakeEngine engine;
    const unsigned job = AddFakeJob(engine, &recorder);
    ASSERT_TRUE(Running(engine, recorder, 1));
    // False means put off, not refused: the record stays and is marked as waiting for deletion
    // until the worker releases it.
    EXPECT_FALSE(engine.DeleteJob(job));
    bool waiting = false;
    EXPECT_NE(engine.GetJob(job, &waiting), nullptr);
    EXPECT_TRUE(waiting);
    engine.gate.Open();
    // Gone with no further call: nothing else may come to sweep it away.
    EXPECT_TRUE(recorder.PumpUntil(engine, [&] { return engine.GetJob(job) == nullptr; }));
    EXPECT_FALSE(engine.Pool()->IsJobInUse(job));
    // A number that no longer exists counts as deleted.
    EXPECT_TRUE(engine.DeleteJob(job));
}

TEST(FtpWorkerEngine, StatisticsCountJobsByWhereTheyStand)
{
    JobRecorder recorder;
    FakeEngine engine;
    TransferStats stats;
    // With no jobs the call succeeds but marks the figures as not valid.
    EXPECT_TRUE(engine.GetTransferStats(stats));
    EXPECT_FALSE(stats.valid);
    const unsigned active = AddFakeJob(engine, &recorder);
    // Stays queued behind the first job, which holds the gate. Its number isn't needed, as the end
    // of the test waits for it through the statistics.
    AddFakeJob(engine, &recorder);
    const unsigned cancelled = AddFakeJob(engine, &recorder);
    ASSERT_TRUE(Running(engine, recorder, 1));
    // Cancelled before it ran, it moves from queued to ended, so the three jobs split into 1
    // active, 1 queued and 1 ended.
    engine.CancelJob(cancelled);
    ASSERT_TRUE(engine.GetTransferStats(stats));
    EXPECT_TRUE(stats.valid);
    EXPECT_EQ(stats.jobCount, 3);
    EXPECT_EQ(stats.active, 1);
    EXPECT_EQ(stats.queued, 1);
    EXPECT_EQ(stats.ended, 1);
    engine.gate.Open();
    EXPECT_EQ(recorder.WaitForEnd(engine, active), StateDone);
    ASSERT_TRUE(recorder.PumpUntil(engine, [&] {
        TransferStats s;
        engine.GetTransferStats(s);
        return s.done == 2;
    }));
    engine.GetTransferStats(stats);
    EXPECT_EQ(stats.done, 2);
    // Finished uploads are counted under done alone; ended still holds just the cancelled job.
    EXPECT_EQ(stats.ended, 1);
    EXPECT_EQ(stats.active + stats.queued, 0);
}

TEST(FtpWorkerEngine, EventsReachTheHandlersThreadAndCallbacksRunOnTheWorker)
{
    // Static because the callback captures nothing and can reach only such variables.
    static std::set<std::thread::id> callbackThreads;
    static std::mutex callbackLock;
    JobRecorder recorder;
    FakeEngine engine;
    engine.SetMaxConnections(3);
    engine.gate.Open();
    std::vector<unsigned> jobs;
    for (int i = 0; i < 6; ++i) {
        ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
        job->type = JobPut;
        job->remoteUrl = "ftp://127.0.0.1:1/";
        job->callback = [](unsigned, void *) {
            std::lock_guard<std::mutex> l(callbackLock);
            callbackThreads.insert(std::this_thread::get_id());
            return 0;
        };
        jobs.push_back(job->jobNum);
        engine.AddJob(job);
    }
    for (unsigned job : jobs)
        EXPECT_EQ(recorder.WaitForEnd(engine, job), StateDone);
    ASSERT_FALSE(recorder.events.empty());
    for (const JobRecorder::Event &e : recorder.events)
        EXPECT_EQ(e.thread, std::this_thread::get_id());
    std::lock_guard<std::mutex> l(callbackLock);
    // Whatever remains after the test's own thread is taken out must be a worker, which proves
    // that at least one callback ran there.
    callbackThreads.erase(std::this_thread::get_id());
    EXPECT_FALSE(callbackThreads.empty());
}

TEST(FtpWorkerEngine, AWithdrawnHandlerHearsNothingMoreWhileItsJobsRunOn)
{
    JobRecorder stays;
    JobRecorder other;
    FakeEngine engine;
    // Room for two, so both jobs of the closing window run while the other two wait in the queue.
    engine.SetMaxConnections(2);
    // A window that goes while its jobs run: it withdraws itself, then it is deleted.
    JobRecorder *closing = new JobRecorder;
    const unsigned running = AddFakeJob(engine, closing);
    AddFakeJob(engine, closing);
    const unsigned kept = AddFakeJob(engine, &stays);
    const unsigned unrelated = AddFakeJob(engine, &other);
    ASSERT_TRUE(Running(engine, other, 2));
    // Must come before the delete: the workers go on reporting progress, and the engine would
    // otherwise still hold a pointer to the handler.
    engine.WithdrawHandler(closing);
    delete closing;
    engine.WithdrawHandler(&stays);
    // Delivers what was queued before the withdrawal, so that heard is a fair starting point for
    // the comparison at the end.
    stays.PumpUntil(engine, [] { return false; }, 0);
    const size_t heard = stays.events.size();

    engine.gate.Open();
    EXPECT_EQ(other.WaitForEnd(engine, unrelated), StateDone);
    // Jobs nobody hears of any more end and go.
    ASSERT_TRUE(other.PumpUntil(engine, [&] {
        // One lock over both lookups, so that they describe the same moment.
        std::lock_guard<std::recursive_mutex> lock(engine.JobLock());
        return !engine.GetJob(running) && !engine.GetJob(kept);
    }));
    stays.PumpUntil(engine, [] { return false; }, 0);
    EXPECT_EQ(stays.events.size(), heard);
    // Shows that events did flow during this time, so the silence of the withdrawn handler means
    // something.
    EXPECT_FALSE(other.events.empty());
}

TEST(FtpWorkerEngine, ErrorMessagesAndProtocolNames)
{
    EXPECT_TRUE(FtpWorkerEngine::ErrorMessage(6).StartsWith("The program could not find the specified server."));
    EXPECT_TRUE(FtpWorkerEngine::ErrorMessage(6).EndsWith(" [6]"));
    // A code without a text of its own may leave nothing but the bracketed number, whereas 80
    // below gets a general sentence naming the code.
    EXPECT_EQ(FtpWorkerEngine::ErrorMessage(4), " [4]");
    EXPECT_EQ(FtpWorkerEngine::ErrorMessage(78), "The remote file or folder does not exist. [78]");
    EXPECT_EQ(FtpWorkerEngine::ErrorMessage(80), "An unexpected error occurred: 80. [80]");
    EXPECT_EQ(FtpWorkerEngine::GetProtocolScheme(3), "ftp");
    EXPECT_EQ(FtpWorkerEngine::GetProtocolScheme(7), "");
    EXPECT_EQ(FtpWorkerEngine::GetProtocolDescription(8), "");
}

// The pool counts its queue beside the table: in all, by server, and without the jobs that wait for
// an answer; a job queued again replaces its row.
TEST(ThreadPool, QueueCountsFollowTheRows)
{
    FakeEngine engine;
    ThreadPool *pool = engine.Pool();
    // These live on the stack and are given to the pool directly, so they must be out of its queue
    // before the test returns.
    ftpWorkerMsg a(1, nullptr, FLAG_PASSIVE), b(2, nullptr, FLAG_PASSIVE), c(3, nullptr, FLAG_PASSIVE);
    a.serverId = b.serverId = 7;
    c.serverId = 8;
    // Waiting for the user's answer: counted in the queue but not among the ready jobs.
    b.confirm = ConfirmAsk;
    struct Counts
    {
        int all, ready, seven, sevenReady, eight;
        bool operator==(const Counts &o) const
        {
            return all == o.all && ready == o.ready && seven == o.seven && sevenReady == o.sevenReady && eight == o.eight;
        }
    };
    // Server -1 stands for all servers; true leaves out the jobs that wait for an answer.
    const auto counts = [&] {
        return Counts{pool->CountQueued(-1, false), pool->CountQueued(-1, true), pool->CountQueued(7, false),
                      pool->CountQueued(7, true), pool->CountQueued(8, false)};
    };
    // Holding the lock keeps the workers from taking the jobs meanwhile.
    std::lock_guard<std::recursive_mutex> hold(engine.JobLock());
    for (ftpWorkerMsg *job : {&a, &b, &c})
        pool->AddJobToQueue(job);
    // All three are queued and two are ready, as b waits. Server 7 has a and b, of which only a is
    // ready, and server 8 has c.
    EXPECT_EQ(counts(), (Counts{3, 2, 2, 1, 1}));
    b.confirm = ConfirmCheck;
    // The total stays 3 because the row is replaced, while both ready counts rise by one.
    pool->AddJobToQueue(&b);
    EXPECT_EQ(counts(), (Counts{3, 3, 2, 2, 1}));
    pool->DelJobFromQueue(&a);
    // No job 99 is queued, so only the removal of a shows in the counts.
    pool->DelJobNumFromQueue(99);
    EXPECT_EQ(counts(), (Counts{2, 2, 1, 1, 1}));
    int server = -1;
    EXPECT_TRUE(pool->JobsAvailable(server));
    // A null job empties the whole queue.
    pool->DelJobFromQueue(nullptr);
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0, 0}));
    EXPECT_FALSE(pool->JobsAvailable(server));
}
