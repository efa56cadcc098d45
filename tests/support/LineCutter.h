#pragma once
// A TCP relay on 127.0.0.1 in front of a test server, that spoils the line as a bad network does:
// after a set number of bytes (both ways together) it cuts the connection or stops relaying
// while keeping it open. Only the first connection is spoiled, unless later ones are given limits
// of their own (SpoilLater); the others (a reconnection) pass.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class LineCutter
{
public:
    enum Fault
    {
        Cut,   // both sides closed
        Stall, // both sides open, nothing relayed
        Trickle, // both sides open, one byte a second relayed each way
    };

    // Relays to 127.0.0.1:targetPort; the fault strikes after `after` bytes of the first connection,
    // and then onStrike runs (on the relay's thread).
    LineCutter(int targetPort, Fault fault, int64_t after, std::function<void()> onStrike = {});
    ~LineCutter();
    LineCutter(const LineCutter &) = delete;
    LineCutter &operator=(const LineCutter &) = delete;

    // The connections after the first, in order, are spoiled too, each after its own count of
    // bytes. Called before the first connection arrives.
    void SpoilLater(std::vector<int64_t> afters) { m_later = std::move(afters); }

    int Port() const { return m_port; }
    // Whether the fault has struck, and when (milliseconds since 1970; 0 before).
    bool Struck() const { return m_struck; }
    int64_t StruckAt() const { return m_struckAt; }
    // Bytes relayed on the first connection, both ways; on the second one.
    int64_t Relayed() const { return m_relayed; }
    int64_t RelayedOnSecond() const { return m_relayedSecond; }
    // Bytes relayed on every connection together.
    int64_t RelayedOnAll() const { return m_relayedAll; }

private:
    void Accept();
    // index: the connection's place in order, 0 for the first; after: its limit, -1 for none.
    void Relay(int client, int index, int64_t after);

    int m_targetPort;
    Fault m_fault;
    int64_t m_after;
    std::function<void()> m_onStrike;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_struck{false};
    std::atomic<int64_t> m_struckAt{0};
    std::atomic<int64_t> m_relayed{0};
    std::atomic<int64_t> m_relayedSecond{0};
    std::atomic<int64_t> m_relayedAll{0};
    std::vector<int64_t> m_later;
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<std::thread> m_relays;
};
