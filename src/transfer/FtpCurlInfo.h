#pragma once
// A worker thread's libcurl easy handle, kept between jobs so that consecutive jobs of one server
// travel over one connection, with what the thread's commands share about it.
#include "transfer/TransferTrust.h"

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class FtpCurlInfo
{
public:
    FtpCurlInfo() = default;
    ~FtpCurlInfo() { Cleanup(); }
    FtpCurlInfo(const FtpCurlInfo &) = delete;
    FtpCurlInfo &operator=(const FtpCurlInfo &) = delete;

    void Init();
    // The handle, made when missing; it counts as used from now on.
    CURL *GetHandle();
    // Back to libcurl's defaults when used; the connection stays open.
    void Reset();
    // Closes the connection and forgets the handle.
    void Cleanup();
    // Shuts the handle's sockets down. libcurl gives an SSH connection's goodbye one second and
    // never frees a session whose goodbye it gave up on (a slow or stalled line): on shut-down
    // sockets the goodbye fails at once and the session is freed. Called before libcurl ends a
    // connection that is not worth a goodbye: a request stopped here, the handle's end.
    void DropConnections();
    // Runs the request set on the handle; libcurl's result. The handle runs in a multi handle of
    // its own polled every few milliseconds: libcurl 7.88's blocking perform sometimes sleeps a
    // whole second on an FTP reply it has already read, which would cost a second per small file.
    // A request that moves no byte for stallSeconds fails as CURLE_OPERATION_TIMEDOUT, with
    // stalled set.
    int Perform();
    // Lets the handle's connections be watched for stalls: every socket the handle opens from now
    // on is known, so that a stalled one can be shut down. Set again after each reset.
    void WatchSockets();
    // Whether the running request has moved no byte for stallSeconds; the first time it says so it
    // shuts the request's sockets down, so that libcurl (and libssh2 under it) ends the connection
    // at once and frees what it holds, instead of waiting on a server that stopped answering.
    bool CheckStall();
    // Time spent in the job's own listeners (told of progress on the worker's thread) is the
    // engine's, not the server's: it does not count towards a stall.
    void BeginListener();
    void EndListener();
    bool HasHandle() const { return m_handle != nullptr; }
    bool IsClean() const { return m_clean; }

    // Uploads of the current job travel under a temporary name.
    bool tempNames = false;
    TransferTrust trust;
    // Seconds without progress after which a request fails as timed out: the limit when the request
    // was set up, then as last read from stallLimit, which a running request looks at as it waits.
    int stallSeconds = 60;
    std::function<int()> stallLimit;
    // The last request was stopped by CheckStall.
    bool stalled = false;
    // When it last moved a byte, in milliseconds since 1970 (set with stalled).
    int64_t stalledSinceMs = 0;
    // The server closed or reset a connection since the job began (cleared with each job).
    bool lineLost = false;
    // A refusal (a 4xx or 5xx reply line) that the server had sent on the connection's own line
    // when libcurl closed it unread: after a data connection reset libcurl reads no more replies.
    // Cleared with each job. Read only where replies travel in clear (plain FTP).
    std::string closingReply;
    bool plainFtp = false;
    // How long the last request had gone without progress when it ended, in milliseconds.
    int64_t quietForMs = 0;
    // The known-hosts line of an SFTP host key that the known-hosts file lacks, offered by the
    // server of the last request; empty when none.
    wxString unknownHostKey;
    // The server of the last request showed a host key other than the one known for it.
    bool hostKeyChanged = false;

private:
    CURL *m_handle = nullptr;
    // Holds the open connection between requests.
    CURLM *m_multi = nullptr;
    bool m_clean = true;
    std::set<curl_socket_t> m_sockets;
    // The sockets were shut down here: their closing is no lost line.
    bool m_dropped = false;
    // The connection's own line (FTP's control connection, SSH's one): the first socket opened.
    curl_socket_t m_firstSocket = CURL_SOCKET_BAD;
    // Bytes moved by the running request (its content and its connections' traffic) when last
    // looked at, and when that count last changed.
    uint64_t m_moved = UINT64_MAX;
    int64_t m_lastMove = 0;
    int64_t m_listenerSince = 0;

    static curl_socket_t OpenSocket(void *self, curlsocktype purpose, struct curl_sockaddr *address);
    static int CloseSocket(void *self, curl_socket_t socket);
    void ReadClosingReply(curl_socket_t socket);
};
