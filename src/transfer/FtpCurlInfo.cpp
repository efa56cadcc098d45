#include "transfer/FtpCurlInfo.h"

#include "foundation/TraceLog.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>

namespace
{
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Bytes the kernel has seen cross a socket, both ways: a log-in or a server that still reads moves
// them while the request's own counts of content stand still.
uint64_t SocketBytes(curl_socket_t socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
        return 0;
    return info.tcpi_bytes_acked + info.tcpi_bytes_received;
}
} // namespace

void FtpCurlInfo::Init()
{
    if (!m_handle) {
        m_handle = curl_easy_init();
        if (!m_handle)
            WL_TRACE_WRITE(TS_ERROR, "Failed to initialize CURL.");
    }
    m_clean = true;
}

CURL *FtpCurlInfo::GetHandle()
{
    if (!m_handle)
        Init();
    m_clean = false;
    return m_handle;
}

void FtpCurlInfo::Reset()
{
    if (m_handle && !m_clean)
        curl_easy_reset(m_handle);
    m_clean = true;
}

void FtpCurlInfo::Cleanup()
{
    DropConnections();
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    if (m_handle)
        curl_easy_cleanup(m_handle);
    m_handle = nullptr;
    m_clean = true;
    m_dropped = false;
}

void FtpCurlInfo::DropConnections()
{
    for (curl_socket_t socket : m_sockets)
        shutdown(socket, SHUT_RDWR);
    if (!m_sockets.empty())
        m_dropped = true;
}

int FtpCurlInfo::Perform()
{
    CURL *easy = GetHandle();
    if (!m_multi)
        m_multi = curl_multi_init();
    if (!easy || !m_multi || curl_multi_add_handle(m_multi, easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    stalled = false;
    m_dropped = false;
    m_moved = UINT64_MAX;
    m_lastMove = NowMs();
    int64_t stallTime = 0;
    int running = 1;
    int result = CURLE_OK;
    while (running) {
        if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running)
            break;
        if (!stalled && CheckStall())
            stallTime = NowMs();
        // libcurl ends a request on shut-down sockets at once; this is only a last resort.
        if (stalled && NowMs() - stallTime > 5000)
            break;
        curl_multi_poll(m_multi, nullptr, 0, 10, nullptr);
    }
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            result = message->data.result;
    curl_multi_remove_handle(m_multi, easy);
    quietForMs = NowMs() - m_lastMove;
    return stalled ? CURLE_OPERATION_TIMEDOUT : result;
}

bool FtpCurlInfo::CheckStall()
{
    if (stalled)
        return true;
    if (!m_handle)
        return false;
    curl_off_t up = 0, down = 0;
    curl_easy_getinfo(m_handle, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(m_handle, CURLINFO_SIZE_DOWNLOAD_T, &down);
    uint64_t moved = uint64_t(up + down);
    // Until the transfer begins (the log-in, the commands before it) any traffic is progress; from
    // then on only the transfer's own: the request's first connection (FTP's control connection,
    // SSH's one line) carries its bytes only as counted above, so that a trickle of replies or
    // keep-alives on it does not hide a data connection that stopped.
    curl_off_t begun = 0;
    curl_easy_getinfo(m_handle, CURLINFO_PRETRANSFER_TIME_T, &begun);
    const curl_socket_t first = begun > 0 ? m_firstSocket : CURL_SOCKET_BAD;
    for (curl_socket_t socket : m_sockets)
        if (socket != first)
            moved += SocketBytes(socket);
    const int64_t now = NowMs();
    if (moved != m_moved) {
        m_moved = moved;
        m_lastMove = now;
        return false;
    }
    if (stallLimit)
        stallSeconds = stallLimit();
    if (now - m_lastMove < int64_t(stallSeconds) * 1000)
        return false;
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("No byte moved for %d seconds: the connection is closed.", stallSeconds));
    stalled = true;
    stalledSinceMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count() -
                     (now - m_lastMove);
    DropConnections();
    return true;
}

void FtpCurlInfo::BeginListener()
{
    m_listenerSince = NowMs();
}

void FtpCurlInfo::EndListener()
{
    if (m_listenerSince != 0)
        m_lastMove += NowMs() - m_listenerSince;
    m_listenerSince = 0;
}

void FtpCurlInfo::WatchSockets()
{
    CURL *easy = GetHandle();
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &FtpCurlInfo::OpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &FtpCurlInfo::CloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
}

curl_socket_t FtpCurlInfo::OpenSocket(void *self, curlsocktype, struct curl_sockaddr *address)
{
    auto *info = static_cast<FtpCurlInfo *>(self);
    const curl_socket_t opened = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (opened != CURL_SOCKET_BAD) {
        // Opened while no other is open: the connection's own line, not a data connection.
        if (info->m_sockets.empty())
            info->m_firstSocket = opened;
        info->m_sockets.insert(opened);
    }
    return opened;
}

int FtpCurlInfo::CloseSocket(void *self, curl_socket_t socket)
{
    auto *info = static_cast<FtpCurlInfo *>(self);
    info->m_sockets.erase(socket);
    const bool ownLine = socket == info->m_firstSocket;
    if (ownLine)
        info->m_firstSocket = CURL_SOCKET_BAD;
    if (info->m_dropped)
        return close(socket);
    // Closed by the server: the end of the stream, or a reset.
    char peek = 0;
    const ssize_t got = recv(socket, &peek, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got == 0 || (got < 0 && (errno == ECONNRESET || errno == EPIPE)))
        info->lineLost = true;
    else if (ownLine && info->plainFtp)
        info->ReadClosingReply(socket);
    return close(socket);
}

void FtpCurlInfo::ReadClosingReply(curl_socket_t socket)
{
    // A server that failed to store an upload says why just after it reset the data connection:
    // the reply may be a moment behind the reset.
    pollfd ready{socket, POLLIN, 0};
    if (poll(&ready, 1, 200) <= 0)
        return;
    char text[512];
    const ssize_t got = recv(socket, text, sizeof text, MSG_PEEK | MSG_DONTWAIT);
    // Plain text only: TLS (FTPS) or SSH bytes are no reply line.
    if (got < 4 || (text[0] != '4' && text[0] != '5') || !isdigit((unsigned char)text[1]) ||
        !isdigit((unsigned char)text[2]) || (text[3] != ' ' && text[3] != '-'))
        return;
    const std::string line(text, size_t(got));
    closingReply = line.substr(0, line.find_first_of("\r\n"));
}
