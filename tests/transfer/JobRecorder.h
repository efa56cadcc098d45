#pragma once
// Receives job events on the test's thread, as the interface thread would, and records them; pumps
// pending events while a test waits for jobs to end (bounded waits only); answers questions about
// host keys from a script. Make it before the engine, so that it outlives the engine's workers.
#include "foundation/EventTypes.h"
#include "transfer/FtpWorkerEngine.h"
#include "support/TestTime.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

// An event handler that knows whether it has events waiting (the toolkit's handlers do not say, and
// complain when asked to process none).
template <class Base> class CountingHandler : public Base
{
public:
    // Counted once queued: a count ahead of the queue has ProcessQueued ask for an event not there
    // yet, and the toolkit asserts and returns with the queue still locked: every later QueueEvent
    // (a worker announcing a state) would block for good.
    void QueueEvent(wxEvent *event) override
    {
        Base::QueueEvent(event);
        ++m_queued;
    }
    // The toolkit processes one pending event per call.
    void ProcessQueued()
    {
        for (int n = m_queued.exchange(0); n > 0; --n)
            this->ProcessPendingEvents();
    }

private:
    std::atomic<int> m_queued{0};
};

class JobRecorder : public CountingHandler<wxEvtHandler>
{
public:
    struct Event
    {
        unsigned job;
        int state;
        std::thread::id thread;
    };

    JobRecorder()
    {
        Bind(wxEVT_FTPWORKER_STATE, &JobRecorder::OnEvent, this);
        Bind(wxEVT_FTPWORKER_PROGRESS, &JobRecorder::OnEvent, this);
        Bind(wxEVT_FTPWORKER_CONFIRM, &JobRecorder::OnHostKey, this);
    }

    // Pumps this handler's and the engine's pending events until done() holds; false after the
    // seconds (scaled by the tests' time factor).
    template <class Engine> bool PumpUntil(Engine &engine, const std::function<bool()> &done, int seconds = 20)
    {
        const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(seconds));
        for (;;) {
            engine.ProcessQueued();
            ProcessQueued();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Waits until the job has reached a final state and its worker has let it go (a job still held
    // is not deleted at once); answers that state (-1 on time-out).
    template <class Engine> int WaitForEnd(Engine &engine, unsigned job, int seconds = 20)
    {
        int state = -1;
        PumpUntil(
            engine,
            [&] {
                std::lock_guard<std::recursive_mutex> lock(engine.JobLock());
                ftpWorkerMsg *j = engine.GetJob(job);
                state = j ? j->State() : -1;
                return state >= StateDone && !InUse(engine, job);
            },
            seconds);
        return state;
    }

    std::vector<int> StatesOf(unsigned job) const
    {
        std::vector<int> states;
        for (const Event &e : events)
            if (e.job == job)
                states.push_back(e.state);
        return states;
    }

    std::vector<Event> events;
    // Host-key questions go to this engine, answered in this order; one not scripted fails the test.
    FtpWorkerEngine *answerer = nullptr;
    std::deque<bool> hostKeyAnswers;
    std::vector<wxString> questions;

private:
    static bool InUse(FtpWorkerEngine &engine, unsigned job);

    void OnEvent(wxCommandEvent &event)
    {
        events.push_back({unsigned(event.GetInt()), int(event.GetExtraLong()), std::this_thread::get_id()});
    }
    void OnHostKey(wxCommandEvent &event)
    {
        questions.push_back(event.GetString());
        if (!answerer || hostKeyAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << event.GetString();
            return;
        }
        const bool trust = hostKeyAnswers.front();
        hostKeyAnswers.pop_front();
        EXPECT_TRUE(answerer->AnswerHostKey(unsigned(event.GetInt()), trust));
    }
};

#include "transfer/ThreadPool.h"

inline bool JobRecorder::InUse(FtpWorkerEngine &engine, unsigned job)
{
    return engine.Pool() && engine.Pool()->IsJobInUse(job);
}
