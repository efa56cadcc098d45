#pragma once
// A TCP relay on 127.0.0.1 in front of a test server, that spoils the line as a bad network does:
// after a set number of bytes (both ways together) it cuts the connection or stops relaying
// while keeping it open. Only the first connection is spoiled; later ones (a reconnection) pass.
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
    };

    // Relays to 127.0.0.1:targetPort; the fault strikes after `after` bytes of the first connection,
    // and then onStrike runs (on the relay's thread).
    LineCutter(int targetPort, Fault fault, int64_t after, std::function<void()> onStrike = {});
    ~LineCutter();
    LineCutter(const LineCutter &) = delete;
    LineCutter &operator=(const LineCutter &) = delete;

    int Port() const { return m_port; }
    // Whether the fault has struck, and when (milliseconds since 1970; 0 before).
    bool Struck() const { return m_struck; }
    int64_t StruckAt() const { return m_struckAt; }
    // Bytes relayed on the first connection, both ways.
    int64_t Relayed() const { return m_relayed; }

private:
    void Accept();
    void Relay(int client, bool spoil);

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
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<std::thread> m_relays;
};
