/*
 * Relays TCP connections to a loopback port and spoils chosen ones after a byte count. One thread
 * accepts and gives each connection a relay thread of its own, which copies both ways until its
 * limit is reached and then cuts, stalls or trickles. The threads report through atomic counters
 * that the test may read at any time. Every wait on a socket's readiness has a time limit, so that
 * the threads notice m_stopping.
 */
#include "support/LineCutter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace
{
// Returns a connected socket that the caller must close, or -1, in which case nothing is left
// open.
int ConnectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}
} // namespace

LineCutter::LineCutter(int targetPort, Fault fault, int64_t after, std::function<void()> onStrike)
    : m_targetPort(targetPort), m_fault(fault), m_after(after), m_onStrike(std::move(onStrike))
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address has port 0, so bind picks a free port and getsockname reads back which one.
    if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(m_listener, 16) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("the line cutter cannot listen");
    m_port = ntohs(address.sin_port);
    // Started last: the thread uses m_lock and m_relays, which are declared after m_acceptor but
    // are already constructed once the body runs.
    m_acceptor = std::thread(&LineCutter::Accept, this);
}

LineCutter::~LineCutter()
{
    // The flag comes first so that a thread woken by the shutdown sees it. The acceptor is joined
    // before the relays because it alone adds to m_relays, which must not grow during the loop. A
    // trickling relay may hold its join for about a second.
    m_stopping = true;
    shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    close(m_listener);
    for (std::thread &relay : m_relays)
        relay.join();
}

void LineCutter::Accept()
{
    int index = 0;
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> guard(m_lock);
        // With m_after 100 and m_later {500, 900}, connections 0, 1 and 2 get 100, 500 and 900,
        // and connection 3 gets -1, which means it is never spoiled.
        const int64_t after = index == 0 ? m_after : size_t(index) <= m_later.size() ? m_later[size_t(index - 1)] : -1;
        m_relays.emplace_back(&LineCutter::Relay, this, client, index, after);
        ++index;
    }
}

void LineCutter::Relay(int client, int index, int64_t after)
{
    const bool spoil = after >= 0;
    const int server = ConnectTo(m_targetPort);
    // When the target does not answer, the client is simply closed: no strike is recorded, though
    // the connection has used up its index.
    if (server < 0) {
        close(client);
        return;
    }
    int64_t relayed = 0;
    bool stalled = false, trickling = false;
    char buffer[16384];
    while (!m_stopping) {
        if (trickling) {
            // One byte of each side's waiting bytes a second; a side that closes ends the line at
            // once, however many of its bytes still wait: a server that goes away must not seem to
            // live on for as many seconds as it had bytes in flight.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            bool closed = false;
            for (const int side : {server, client}) {
                pollfd gone{side, POLLRDHUP, 0};
                if (poll(&gone, 1, 0) > 0 && (gone.revents & (POLLRDHUP | POLLHUP | POLLERR)))
                    closed = true;
            }
            if (closed)
                break;
            // Bytes passed on here are not added to the relayed counters, which stay at the count
            // of the strike.
            for (const auto &[from, to] : {std::pair<int, int>{server, client}, {client, server}}) {
                pollfd ready{from, POLLIN, 0};
                if (poll(&ready, 1, 0) <= 0)
                    continue;
                // send, not write: a side that has gone must not raise SIGPIPE.
                char byte = 0;
                if (read(from, &byte, 1) != 1 || send(to, &byte, 1, MSG_NOSIGNAL) != 1)
                    closed = true;
            }
            if (closed)
                break;
            continue;
        }
        if (stalled) {
            // Open and silent until the test ends, or the client gives up.
            pollfd watch{client, POLLRDHUP, 0};
            // Only the client is watched, so a server that closes does not end the stall.
            if (poll(&watch, 1, 100) > 0 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)))
                break;
            continue;
        }
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(ends, 2, 100) <= 0)
            continue;
        bool closed = false;
        for (int side = 0; side < 2 && !closed; ++side) {
            if (!(ends[side].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const int from = side == 0 ? client : server, to = side == 0 ? server : client;
            size_t want = sizeof buffer;
            // Reads no further than the limit, so the strike falls on the exact byte: with after
            // 20000 and 16384 relayed, at most 3616 are read. A limit of 0 makes want 0, and the
            // line is struck at the first activity with nothing passed on.
            if (spoil && after - relayed < int64_t(want))
                want = size_t(after - relayed);
            const ssize_t got = want == 0 ? 0 : read(from, buffer, want);
            // A read of 0 bytes means that side has closed, unless nothing was asked for.
            if (got <= 0 && want != 0) {
                closed = true;
                break;
            }
            // send may take only part of the buffer, so the rest is offered again.
            for (ssize_t sent = 0; sent < got;) {
                const ssize_t n = send(to, buffer + sent, size_t(got - sent), MSG_NOSIGNAL);
                if (n <= 0) {
                    closed = true;
                    break;
                }
                sent += n;
            }
            relayed += got;
            m_relayedAll += got;
            if (index == 0)
                m_relayed = relayed;
            else if (index == 1)
                m_relayedSecond = relayed;
            if (spoil && relayed >= after) {
                // The time is stored before m_struck, so whoever sees Struck() true also finds
                // StruckAt() set.
                m_struckAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
                m_struck = true;
                // Runs before the fault takes effect: both sockets are still open and this relay
                // passes nothing on until it returns. It runs for every spoiled connection, not
                // just the first, so with later limits it can be called from several threads.
                if (m_onStrike)
                    m_onStrike();
                if (m_fault == Cut)
                    closed = true;
                else if (m_fault == Trickle)
                    trickling = true;
                else
                    stalled = true;
                // Leaves the loop over the two sides, so bytes waiting on the other side are not
                // relayed after the strike.
                break;
            }
        }
        if (closed)
            break;
    }
    close(client);
    close(server);
}
