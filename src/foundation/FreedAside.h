#pragma once
// Frees what a run leaves (large containers of small strings) on a thread of its own, beside the
// caller's next steps instead of before them. The thread before is waited for first, and the last
// one when this object ends.
#include <thread>
#include <type_traits>
#include <utility>

class FreedAside
{
public:
    FreedAside() = default;
    ~FreedAside() { Wait(); }
    FreedAside(const FreedAside &) = delete;
    FreedAside &operator=(const FreedAside &) = delete;

    // Takes the containers over; they are left empty.
    template <class... Doomed>
    void Take(Doomed &...doomed)
    {
        Wait();
        m_thread = std::thread([](std::decay_t<Doomed>...) {}, std::exchange(doomed, {})...);
    }

private:
    void Wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::thread m_thread;
};
