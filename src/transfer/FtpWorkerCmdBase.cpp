/*
 * Holds what the transfer commands of a worker thread share: Setup puts a job's protocol,
 * credentials, trust and limits on the thread's libcurl handle, Exec readies it for a request, and
 * GetFeedback turns the result into the job's final state and message. During a request libcurl
 * calls back into the static functions here, which move file or memory data, collect server
 * replies by code, report progress and stop the request on a kill or a stall. The handle outlives
 * the command and holds pointers to its members, so Cleanup must reset it before they go.
 */
#include "transfer/FtpWorkerCmdBase.h"

#include "foundation/TraceLog.h"
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "transfer/CAutoTransferModeManager.h"
#include "transfer/FtpWorkerCmdInfo.h"
#include "transfer/FtpWorkerCmdRdir.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/base64.h>
#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace
{
const char *const USER_AGENT = "Vantorell-Agent/1.0";

// With CURLOPT_NOSIGNAL libcurl leaves SIGPIPE alone, and libssh2 and OpenSSL write to their
// sockets without MSG_NOSIGNAL: a server that drops the line mid-write would end the program.
void IgnoreBrokenPipes()
{
    // A static local is initialised once even when several threads arrive together, so the signal
    // setting, which holds for the whole process, is made a single time however many jobs call
    // this.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

// The schemes libcurl may use for a job of the protocol, the first one for addresses without one;
// HTTP jobs may use HTTPS as well.
const char *AllowedSchemes(int protocol)
{
    // Explicit FTPS stays with "ftp": the line opens in clear and is then upgraded, as Setup asks
    // with CURLOPT_USE_SSL. To libcurl "ftps" means TLS from the first byte, which is the implicit
    // kind.
    switch (protocol) {
    case TP_FTP:
    case TP_FTPS_EXPLICIT_SSL:
    case TP_FTPS_EXPLICIT_TLS:
        return "ftp";
    case TP_FTPS_IMPLICIT:
        return "ftps";
    case TP_SFTP:
        return "sftp";
    case TP_HTTP:
        return "http,https";
    default:
        return "https";
    }
}

// The key type named at the start of an SSH public-key blob.
wxString KeyTypeOfBlob(const unsigned char *blob, size_t length)
{
    // The blob starts with a four-byte length, high byte first, and then the name: 0 0 0 11 is
    // followed by the 11 letters of "ssh-ed25519". An empty answer means the blob does not have
    // this form.
    if (length < 4)
        return wxString();
    const size_t n = (size_t(blob[0]) << 24) | (size_t(blob[1]) << 16) | (size_t(blob[2]) << 8) | blob[3];
    // Compared this way round because length - 4 cannot wrap after the test above, while n + 4
    // could where size_t has 32 bits.
    if (n > length - 4)
        return wxString();
    return wxString::FromUTF8(reinterpret_cast<const char *>(blob + 4), n);
}
} // namespace

// Can be called again without harm. A callback that comes after it would open the path anew, and
// WriteFileCallback would then start the file from nothing.
void LocalFileRecord::Close()
{
    if (file)
        fclose(file);
    file = nullptr;
}

// Keeps a reference, so the FtpCurlInfo must outlive the command.
ftpWorkerCmdBase::ftpWorkerCmdBase(FtpCurlInfo &curl) : m_curl(curl)
{
}

ftpWorkerCmdBase::~ftpWorkerCmdBase()
{
    // Run skips its own Cleanup for a killed job, so it has to happen here. Otherwise the thread's
    // handle would keep pointers to the error buffer and replies of a destroyed command.
    Cleanup();
}

// Runs one job from start to end and answers what Exec answered; how the job went is told by its
// state, which GetFeedback sets. When a kill is asked for, the result is dropped and the job's
// state is left as it is.
bool ftpWorkerCmdBase::Run(void *killData, KillTest killTest, ftpWorkerMsg *job)
{
    Setup(job, killTest, killData);
    const bool ok = Exec();
    if (killData && killTest && killTest(killData))
        return false;
    GetFeedback();
    Cleanup();
    return ok;
}

bool ftpWorkerCmdBase::IsSftp() const
{
    return m_job && m_job->protocol == TP_SFTP;
}

bool ftpWorkerCmdBase::IsFtps() const
{
    return m_job && (m_job->protocol == TP_FTPS_IMPLICIT || m_job->protocol == TP_FTPS_EXPLICIT_SSL ||
                     m_job->protocol == TP_FTPS_EXPLICIT_TLS);
}

bool ftpWorkerCmdBase::UsesTemporaryName() const
{
    // HTTP jobs go straight to the final name, whatever the setting says. Needs m_job to be set,
    // unlike IsSftp and IsFtps, which answer false without one.
    if (m_job->protocol == TP_HTTP || m_job->protocol == TP_HTTPS)
        return false;
    return m_curl.tempNames;
}

// Starts from a freshly reset handle, so no option of an earlier job carries over. A null job
// means the one set before: Exec uses that to put the options back, and the job is then not moved
// to StateStarted a second time.
bool ftpWorkerCmdBase::Setup(ftpWorkerMsg *job, KillTest killTest, void *killData)
{
    m_killTest = killTest;
    m_killData = killData;
    m_curl.Reset();
    CURL *h = Handle();
    curl_easy_setopt(h, CURLOPT_USERAGENT, USER_AGENT);
    // libcurl keeps this pointer and writes its message there while a request runs; GetFeedback
    // and FailureMessage read it afterwards.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // libcurl leaves the progress callback out unless this is 0, and that callback is where a
    // running request notices kills and stalls.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    // One CWD takes the whole folder path, where libcurl's default sends one for each level.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &ftpWorkerCmdBase::ProgressCallback);
    // A server that stops reading or answering but keeps the connection open would hold the
    // request for good: when no byte moves for the set time, FtpCurlInfo stops the request.
    // libcurl's own check averages over several seconds and comes later: it only stands behind.
    m_curl.WatchSockets();
    // With the default of 60 seconds libcurl's limits are 65, which leaves CheckStall five seconds
    // to act first.
    curl_easy_setopt(h, CURLOPT_FTP_RESPONSE_TIMEOUT, long(m_curl.stallSeconds) + 5L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_curl.stallSeconds) + 5L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    IgnoreBrokenPipes();
    m_quoteForSftp = false;
    if (job) {
        m_job = job;
        AdvanceJobState(m_job, StateStarted);
    }
    // Passive data connections are asked for with PASV, without trying EPSV first.
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L);
    m_curl.plainFtp = m_job->protocol == TP_FTP;
    const TransferUrl url = TransferUrl::Parse(m_job->remoteUrl);
    if (url.hasCredentials) {
        // The credentials are given apart because SetUrl takes them out of the address. libcurl
        // copies string options, so the temporary buffers need not outlive the statement.
        curl_easy_setopt(h, CURLOPT_USERNAME, static_cast<const char *>(url.user.utf8_str()));
        curl_easy_setopt(h, CURLOPT_PASSWORD, static_cast<const char *>(url.password.utf8_str()));
    }
    switch (m_job->protocol) {
    case TP_SFTP:
        // Password and keyboard-interactive are the login methods offered; key files and agents
        // are not tried.
        curl_easy_setopt(h, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        curl_easy_setopt(h, CURLOPT_SSH_KNOWNHOSTS,
                         static_cast<const char *>(m_curl.trust.knownHostsFile.utf8_str()));
        // libcurl looks the server's key up in the known-hosts file and tells HostKeyCallback how
        // it compares; the callback decides whether the connection goes on.
        curl_easy_setopt(h, CURLOPT_SSH_KEYFUNCTION, &ftpWorkerCmdBase::HostKeyCallback);
        curl_easy_setopt(h, CURLOPT_SSH_KEYDATA, this);
        // Makes Exec build its command list with BuildQuoteCommandSFTP, since libcurl takes SFTP
        // commands in a syntax of its own.
        m_quoteForSftp = true;
        break;
    case TP_FTPS_EXPLICIT_SSL:
    case TP_FTPS_EXPLICIT_TLS:
        // CURLUSESSL_ALL requires TLS for control and data: a server that refuses it fails the
        // request, where weaker settings would go on in clear.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH,
                         long(m_job->protocol == TP_FTPS_EXPLICIT_SSL ? CURLFTPAUTH_SSL : CURLFTPAUTH_TLS));
        break;
    default:
        break;
    }
    // A job speaks only its own protocol, redirects included: an address without a scheme, or
    // one that names another, must not send the job's file and credentials elsewhere (as HTTP, in
    // clear, say). An address without a scheme takes the job's.
    const std::string allowed = AllowedSchemes(m_job->protocol);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, allowed.c_str());
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, allowed.c_str());
    // The part before the comma: "http,https" gives "http". For a single scheme find answers npos,
    // and substr then takes the whole string.
    curl_easy_setopt(h, CURLOPT_DEFAULT_PROTOCOL, allowed.substr(0, allowed.find(',')).c_str());
    if (IsFtps()) {
        // TLS 1.3 session tickets and servers that insist on data-connection session reuse lose
        // uploads (522 and empty files): FTPS stays at TLS 1.2.
        curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
    }
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl compare the certificate's name with the host in the address.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file of its own the handle keeps libcurl's default certificate authorities.
    if (!m_curl.trust.caFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, static_cast<const char *>(m_curl.trust.caFile.utf8_str()));
    // Set even when empty: libcurl reads an empty string as no proxy at all, even if the
    // environment names one.
    curl_easy_setopt(h, CURLOPT_PROXY, static_cast<const char *>(m_job->proxy.utf8_str()));
    // A null port means passive mode, where the client opens the data connection. The "-" asks for
    // active mode on the machine's default address.
    if (m_job->flags & FLAG_PASSIVE)
        curl_easy_setopt(h, CURLOPT_FTPPORT, static_cast<const char *>(nullptr));
    else
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    // ListRemoteFolder refuses to work before this is set.
    m_prepared = true;
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    return true;
}

// Readies the handle for a request but sends none itself. The quote list is built anew each time,
// so a command can be executed more than once.
bool ftpWorkerCmdBase::Exec()
{
    // A clean handle has lost the options of Setup, for instance when another command used and
    // reset it in between, so they are set again for the same job.
    if (m_curl.IsClean())
        Setup(nullptr, m_killTest, m_killData);
    CURL *h = Handle();
    // libcurl hands over FTP reply lines as headers; ReplyCollector files them by code in
    // m_replies.
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &ftpWorkerCmdBase::ReplyCollector);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &m_replies);
    // Mode 0 is text. Asking for the mode also settles an automatic one in the job.
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, GetTransferMode() == 0 ? 1L : 0L);
    m_replies.clear();
    curl_slist_free_all(m_quote);
    m_quote = nullptr;
    if (m_quoteForSftp)
        BuildQuoteCommandSFTP();
    else
        BuildQuoteCommand();
    if (!m_job->httpOptions.empty()) {
        m_options = m_job->httpOptions;
        // The first match counts: with both words present digest is used, and with neither libcurl
        // picks among the methods the server offers.
        if (m_options.Contains("--digest"))
            curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_DIGEST));
        else if (m_options.Contains("--basic"))
            curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        else
            curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
        // Redirects are followed just for these requests, and within the schemes Setup allowed.
        if (m_options.Contains("--head"))
            curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        if (m_options.Contains("--ignore-content-length"))
            curl_easy_setopt(h, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    }
    return true;
}

// The checks go from special to general: a kill leaves the job untouched, then the two host key
// outcomes are handled, and after them the result code. The host key checks must precede the
// switch, since a refused key also gives an error code that would end in the general failure
// message.
bool ftpWorkerCmdBase::GetFeedback()
{
    if (IsKillRequested())
        return false;
    m_job->errorCode = m_result;
    // A job without a start time counts as 0 ms, not as the time since 1970.
    m_job->elapsedMs = m_job->startTime ? NowMs() - m_job->startTime : 0;
    const wxString errorText = wxString::FromUTF8(m_errorBuffer);
    if (!m_curl.unknownHostKey.empty()) {
        // The job waits for the user's answer about the host key (the worker asks).
        return true;
    }
    if (m_curl.hostKeyChanged) {
        m_job->resultText = wxString::Format(
            _("The host key of %s has changed: it is not the key known for this server, so the connection was "
              "refused. If the server's key was changed on purpose, remove its line from %s."),
            TransferUrl::Parse(m_job->remoteUrl).KnownHostsName(), m_curl.trust.knownHostsFile);
        SetJobState(m_job, StateFailed);
        return true;
    }
    switch (m_result) {
    // The code FailJob leaves behind. Its text and state are kept, and the general sentence serves
    // when -1 came without a text.
    case -1:
        if (m_job->resultText.empty())
            m_job->resultText = _("Internal error, failed not convert the data to a format that the server is able "
                                  "to process. May be the file or text contains unexpected characters.");
        if (m_job->State() < StateDone)
            SetJobState(m_job, StateFailed);
        break;
    case CURLE_OK: {
        double dns = 0, connect = 0, pre = 0, start = 0, total = 0;
        // libcurl fills these through pointers to double; another type here would not be caught by
        // the compiler in every build.
        CURL *h = Handle();
        curl_easy_getinfo(h, CURLINFO_NAMELOOKUP_TIME, &dns);
        curl_easy_getinfo(h, CURLINFO_CONNECT_TIME, &connect);
        curl_easy_getinfo(h, CURLINFO_PRETRANSFER_TIME, &pre);
        curl_easy_getinfo(h, CURLINFO_STARTTRANSFER_TIME, &start);
        curl_easy_getinfo(h, CURLINFO_TOTAL_TIME, &total);
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Job %d statistics: dns %.3fs, connect %.3fs, pre_transfer "
                                                    "%.3fs, start_transfer %.3fs, total %.3fs, bytes %f",
                                                    m_job->jobNum, dns, connect, pre, start, total,
                                                    m_job->bytesTotal));
        SetJobState(m_job, StateDone);
        break;
    }
    // What a kill noticed in ProgressCallback leads to. The state is kept as it stands. A stall
    // stops the request too, but Perform reports it as a time-out, so it ends in the general case
    // below.
    case CURLE_ABORTED_BY_CALLBACK:
        WL_TRACE_WRITE(TS_MESSAGE, "Aborted by callback");
        SetJobState(m_job, m_job->State());
        break;
    case CURLE_FTP_COULDNT_RETR_FILE:
        // A name such as ".profile", refused while the job did not ask for hidden files, counts as
        // skipped and not as failed. Other refused downloads fall through to the failure case.
        if (!(m_job->flags & FLAG_HIDDEN_FILES) && m_job->remoteUrl.AfterLast('/').StartsWith(".")) {
            WL_TRACE_WRITE(TS_WARNING, wxString::Format("FTP transfer failed for job %d with code %d, may be the "
                                                        "server does not allow downloads of hidden files.",
                                                        m_job->jobNum, m_result));
            m_job->resultText = FtpWorkerEngine::ErrorMessage(m_result);
            SetJobState(m_job, StateSkipped);
            break;
        }
        [[fallthrough]];
    default: {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Transfer failed for job %d on url %s with code %d - \"%s\"",
                                                  m_job->jobNum, GetLogUrl(), m_result, errorText));
        if (m_curl.stalled)
            m_job->stalledSince = m_curl.stalledSinceMs;
        // BufferWriteCallback ended the request because the buffer refused more data. libcurl
        // would report a write error, so the real cause is named here.
        if (m_job->buffer && m_job->buffer->tooLarge)
            m_job->resultText = wxString::Format(_("The reply is too large: the server sent more than %llu bytes."),
                                                 static_cast<unsigned long long>(m_job->buffer->limit));
        else if (m_job->resultText.empty() || m_job->type == JobPutBuf)
            m_job->resultText = FailureMessage(errorText);
        SetJobState(m_job, StateFailed);
        break;
    }
    }
    return true;
}

// May run twice, from Run and again from the destructor; the second pass finds nothing left to
// free. The reset comes first because the handle can still point to the replies and the quote
// list.
void ftpWorkerCmdBase::Cleanup()
{
    m_curl.Reset();
    m_replies.clear();
    m_localFile.Close();
    curl_slist_free_all(m_quote);
    m_quote = nullptr;
}

bool ftpWorkerCmdBase::IsKillRequested() const
{
    // Without a kill test there is nothing to ask, and the answer is no.
    return m_killTest && m_killTest(m_killData);
}

// A result other than 0 makes libcurl abort the request. Stall and kill are looked at before the
// listener test, so that a job nobody listens to can be stopped as well.
int ftpWorkerCmdBase::ProgressCallback(void *command, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                                       curl_off_t ulNow)
{
    ftpWorkerCmdBase *cmd = static_cast<ftpWorkerCmdBase *>(command);
    ftpWorkerMsg *job = cmd->m_job;
    // Also called where libcurl waits inside a request (closing an SFTP file, say).
    if (cmd->m_curl.CheckStall())
        return 1;
    if (cmd->IsKillRequested() || job->State() == StateKilled) {
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Transfer of job %d has been KILLED", job->jobNum));
        // The aborted request's connection is closed at once: no goodbye over a line that may hang.
        cmd->m_curl.DropConnections();
        return 1;
    }
    if (!job->HasListener())
        return 0;
    curl_off_t total = 0, now = 0;
    // The direction follows from the job type; for types that move no file or buffer there is
    // nothing to report.
    switch (job->type) {
    case JobGet:
    case JobGetText:
    case JobGetBuf:
    case JobGetBufFile:
        total = dlTotal;
        now = dlNow;
        break;
    case JobPut:
    case JobPutBuf:
        total = ulTotal;
        now = ulNow;
        break;
    default:
        return 0;
    }
    // Nothing moved yet: no progress to tell.
    if (total <= 0 && now <= 0)
        return 0;
    // A total already known is kept; libcurl's figure fills the gap.
    if (job->bytesTotal <= 0)
        job->bytesTotal = double(total);
    if (job->bytesTransferred <= 0)
        job->bytesTransferred = double(total);
    job->bytesDone = double(now);
    if (job->startTime != 0)
        job->elapsedMs = NowMs() - job->startTime;
    cmd->m_curl.BeginListener();
    // The answer is not needed here: a kill noticed during the report stops the transfer at the
    // next call, through the test above.
    cmd->ProgressUpdateNotifier();
    cmd->m_curl.EndListener();
    return 0;
}

bool ftpWorkerCmdBase::ProgressUpdateNotifier()
{
    const int64_t now = NowMs();
    // Reports at once on the first call or when the job is not yet transferring, then at most
    // about three times a second: after a report at 1000 ms, one at 1300 is held back and one at
    // 1301 goes out.
    const bool notify = m_job->State() != StateTransferring || m_lastNotification < 0 || now - m_lastNotification > 300;
    if (m_job->State() == StateKilled || (notify && !AdvanceJobState(m_job, StateTransferring))) {
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Stop processing, because job %d was set to KILLED.", m_job->jobNum));
        return false;
    }
    if (notify)
        m_lastNotification = now;
    return !IsKillRequested();
}

// The file is opened at the first read, so an upload refused earlier does not touch it. A result
// of 0 tells libcurl that the file has ended, which is why a failed open must answer with the
// abort code instead.
size_t ftpWorkerCmdBase::ReadFileCallback(char *data, size_t size, size_t count, void *record)
{
    LocalFileRecord *r = static_cast<LocalFileRecord *>(record);
    if (!r->file) {
        r->file = fopen(r->path.utf8_str(), "rb");
        if (!r->file) {
            WL_TRACE_WRITE(TS_ERROR, wxString::Format("Failed to open file %s for reading.", r->path));
            return CURL_READFUNC_ABORT;
        }
    }
    return size * fread(data, size, count, r->file);
}

// libcurl asks for this when it has to send data again or start at an offset. Without an open file
// the answer is failure, which ends the transfer.
int ftpWorkerCmdBase::SeekFileCallback(void *record, curl_off_t offset, int origin)
{
    LocalFileRecord *r = static_cast<LocalFileRecord *>(record);
    return r->file && fseeko(r->file, offset, origin) == 0 ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

// Opens the file when the first data arrives, emptying an existing one. If no data comes, this
// function creates no file.
size_t ftpWorkerCmdBase::WriteFileCallback(char *data, size_t size, size_t count, void *record)
{
    LocalFileRecord *r = static_cast<LocalFileRecord *>(record);
    if (!r->file) {
        r->file = fopen(r->path.utf8_str(), "wb");
        if (!r->file) {
            // Kept before the trace call, which may change errno.
            r->error = errno;
            WL_TRACE_WRITE(TS_ERROR, wxString::Format("Failed to open file %s for writing.", r->path));
            return CURL_READFUNC_ABORT;
        }
    }
    const size_t written = fwrite(data, size, count, r->file);
    // The first error stays: a later one is often only its consequence.
    if (written != count && !r->error)
        r->error = errno;
    // libcurl passes a size of 1, so items and bytes are the same number. A short count, as on a
    // full disk, makes it fail the request.
    return written;
}

size_t ftpWorkerCmdBase::MemoryReadCallback(char *data, size_t size, size_t count, void *source)
{
    MemorySource *s = static_cast<MemorySource *>(source);
    // Takes what fits or what is left: 10 bytes read in pieces of 4 go out as 4, 4 and 2, and the
    // next call answers 0, the end of the data.
    const size_t n = std::min(size * count, s->bytes.size() - s->position);
    memcpy(data, s->bytes.data() + s->position, n);
    s->position += n;
    return n;
}

size_t ftpWorkerCmdBase::BufferWriteCallback(char *data, size_t size, size_t count, void *buffer)
{
    const size_t n = size * count;
    // Answering 0 for a piece that is not empty makes libcurl stop; GetFeedback then looks at
    // tooLarge for the reason.
    return static_cast<MemoryBuffer *>(buffer)->Append(data, n) ? n : 0;
}

size_t ftpWorkerCmdBase::DiscardWriteCallback(char *, size_t size, size_t count, void *)
{
    // Must claim the full count, or libcurl would take the discarded data for a write error.
    return size * count;
}

// "550 No such file" is filed as code 550 with the text after the separator. Further lines with
// the same code are appended, so a multi-line reply stays together. A line that does not begin
// with digits, such as an HTTP header, lands under 0, which GetServerReply passes over.
size_t ftpWorkerCmdBase::ReplyCollector(char *data, size_t size, size_t count, void *replies)
{
    const size_t n = size * count;
    if (n < 5)
        return n;
    // The data has no terminating zero, so the three digits are copied out before atoi reads them.
    const int code = atoi(std::string(data, 3).c_str());
    wxString text = wxString::FromUTF8(data + 4, n - 4);
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8; they are then taken one
    // byte per character, so the server's words are not lost.
    if (text.empty() && n > 4)
        text = wxString::From8BitData(data + 4, n - 4);
    (*static_cast<ReplyMap *>(replies))[code] += text;
    return n;
}

// Looks for a refusal, a code of 400 or more, and answers -1 when there is none. The out pointer
// may be null when the code alone is wanted.
int ftpWorkerCmdBase::GetServerReply(wxString *out) const
{
    for (const auto &reply : m_replies) {
        if (reply.first < 400)
            continue;
        if (out)
            *out = wxString::Format("[%d] %s", reply.first, wxString(reply.second).Trim(true));
        return reply.first;
    }
    // The refusal libcurl left unread when it closed the connection.
    const std::string &closing = m_curl.closingReply;
    if (!closing.empty()) {
        // Expects a line of at least a code and its separator: "421 Closing" becomes "[421]
        // Closing".
        if (out)
            *out = wxString::Format("[%s] %s", closing.substr(0, 3), wxString::FromUTF8(closing.substr(4)).Trim(true));
        return atoi(closing.substr(0, 3).c_str());
    }
    return -1;
}

void ftpWorkerCmdBase::HeaderLogDump()
{
    if (m_replies.empty()) {
        WL_TRACE_WRITE(TS_WARNING, "No FTP headers in buffer.");
        return;
    }
    wxString text = "\n";
    for (auto &reply : m_replies) {
        // Replaces the line ends in the stored replies themselves, so whoever reads m_replies
        // later sees blanks in their place.
        reply.second.Replace("\r\n", " ");
        text << reply.first << "  " << reply.second << "\n";
    }
    WL_TRACE_WRITE(TS_MESSAGE, text);
}

int ftpWorkerCmdBase::GetRemoteInfo(bool setJobInfo)
{
    // The inner command works on the same handle with options of its own, so those set by this
    // command cannot be relied on afterwards. The answer is in its status; what Exec returns is
    // not looked at.
    ftpWorkerCmdInfo info(m_curl);
    if (!info.Setup(m_job, m_killTest, m_killData))
        return InfoNoAnswer;
    info.setJobInfo = setJobInfo;
    info.Exec();
    return info.status;
}

bool ftpWorkerCmdBase::ListRemoteFolder(const wxString &path, wxString *out)
{
    if (!m_prepared)
        return false;
    ftpWorkerCmdRdir rdir(m_curl);
    // No kill test is passed on, so a kill request does not reach the listing by that way.
    if (!rdir.Setup(m_job, nullptr, nullptr))
        return false;
    rdir.pathArgument = path;
    rdir.listingOut = out;
    return rdir.Exec();
}

// Prefers the address libcurl last used, which after a redirect differs from the job's, and masks
// credentials before it goes to the log.
wxString ftpWorkerCmdBase::GetLogUrl()
{
    char *effective = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_EFFECTIVE_URL, &effective);
    return MaskUrlCredentials(effective ? wxString::FromUTF8(effective) : m_job->remoteUrl);
}

// Mode 2 means automatic: it is settled from the file name and written back to the job, so later
// calls give the same answer without asking again. A download whose address ends in "/" has no
// name to judge by and gets 1. Job types other than these downloads and uploads get 0, text.
int ftpWorkerCmdBase::GetTransferMode()
{
    switch (m_job->type) {
    case JobGet:
    case JobGetText:
    case JobGetBuf:
    case JobGetBufFile:
        if (m_job->transferMode != 2)
            return m_job->transferMode;
        {
            const wxString name = m_job->remoteUrl.AfterLast('/');
            const int resolved = name.empty() ? 1 : CAutoTransferModeManager::Get().GetTransferMode(name);
            WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Switch transfer mode from AUTO to %d for job %u", resolved,
                                                        m_job->jobNum));
            m_job->transferMode = resolved;
            return resolved;
        }
    case JobPut:
    case JobPutBuf:
        if (m_job->transferMode != 2)
            return m_job->transferMode;
        m_job->transferMode = CAutoTransferModeManager::Get().GetTransferMode(m_job->fileName);
        WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("Switched transfer mode from AUTO to %d for job %u",
                                                    m_job->transferMode, m_job->jobNum));
        return m_job->transferMode;
    default:
        return 0;
    }
}

// The credentials are left out because Setup gave them to the handle as options, taken from the
// job's address. An address with different ones would therefore not change the login.
void ftpWorkerCmdBase::SetUrl(const wxString &url)
{
    curl_easy_setopt(Handle(), CURLOPT_URL,
                     static_cast<const char *>(TransferUrl::Parse(url).WithoutCredentials().utf8_str()));
}

// The address is already in escaped form, so only the name is escaped. An empty name gives the
// job's address unchanged, which RunQuoteRequest relies on.
wxString ftpWorkerCmdBase::FileUrl(const wxString &name) const
{
    wxString url = m_job->remoteUrl;
    if (name.empty())
        return url;
    if (!url.EndsWith("/"))
        url += "/";
    return url + EscapeUrlPath(name);
}

wxString ftpWorkerCmdBase::SftpPath(const wxString &name) const
{
    wxString folder = TransferUrl::Parse(m_job->remoteUrl).DecodedPath();
    // Added before the test for "/~/", so that "/~" alone is recognised too: it becomes "/~/",
    // then an empty folder, and the bare name remains, relative to the login folder. "/~/docs"
    // gives "docs/" and "/srv" stays absolute as "/srv/".
    if (!folder.EndsWith("/"))
        folder += "/";
    if (folder.StartsWith("/~/"))
        folder = folder.substr(3);
    return folder + name;
}

wxString ftpWorkerCmdBase::FtpPath(const wxString &name) const
{
    // The address's path begins with the "/" that ends the host; what follows is relative.
    wxString folder = TransferUrl::Parse(m_job->remoteUrl).DecodedPath().Mid(1);
    // An empty folder gets no slash, as that would turn a relative path into one from the root.
    // "/pub" gives "pub/name", and "/" gives just "name".
    if (!folder.empty() && !folder.EndsWith("/"))
        folder += "/";
    return folder + name;
}

// The handle keeps a pointer to the list and no copy, so m_quote must live as long as the option
// is set. There is one list per command: a second call frees the first, and an option still
// pointing to it must be cleared before the next request. No commands means a null list.
void ftpWorkerCmdBase::SetQuoteList(CURLoption option, const std::vector<wxString> &commands)
{
    curl_slist_free_all(m_quote);
    m_quote = nullptr;
    for (const wxString &c : commands)
        m_quote = curl_slist_append(m_quote, c.utf8_str());
    curl_easy_setopt(Handle(), option, m_quote);
}

// Sends commands without moving a file. Upload, resume offset and write function are not put back
// afterwards, so a caller that goes on to transfer must set them again.
int ftpWorkerCmdBase::RunQuoteRequest(CURLoption option, const std::vector<wxString> &commands)
{
    CURL *h = Handle();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, curl_off_t(0));
    // All three lists are cleared, not just the one used: a left-over one would run again, or
    // point to a list that SetQuoteList is about to free.
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, static_cast<curl_slist *>(nullptr));
    curl_easy_setopt(h, CURLOPT_PREQUOTE, static_cast<curl_slist *>(nullptr));
    curl_easy_setopt(h, CURLOPT_QUOTE, static_cast<curl_slist *>(nullptr));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ftpWorkerCmdBase::DiscardWriteCallback);
    // Nothing travels: no progress, and a cancelled job can still clear up after itself.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 1L);
    SetUrl(FileUrl(wxString()));
    SetQuoteList(option, commands);
    // From here on the replies belong to this request alone, so a refusal of an earlier one is not
    // taken for its outcome.
    m_replies.clear();
    const int code = m_curl.Perform();
    // Unhooked at once, because the next SetQuoteList or Cleanup frees the list.
    curl_easy_setopt(h, option, static_cast<curl_slist *>(nullptr));
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    return code;
}

// Goes from causes that can be named exactly to the general sentence for the code; the first match
// wins. A refusal from the server is part of the message whichever branch is taken.
wxString ftpWorkerCmdBase::FailureMessage(const wxString &errorText) const
{
    wxString reply;
    const int replyCode = GetServerReply(&reply);
    const wxString replied = replyCode > 0 ? wxString::Format(_("\n Server has replied: %s."), reply) : wxString();
    // Out of room (452, 552), or a failed write of an upload (451, vsftpd's answer on a full disk).
    const bool upload = m_job && (m_job->type == JobPut || m_job->type == JobPutBuf);
    // libssh2's words for the SFTP statuses of a full disk or quota.
    const wxString lowered = errorText.Lower();
    // SFTP has no numeric reply lines to go by, so the text of the error is searched, in lower
    // case.
    const bool sftpFull = IsSftp() && (lowered.Contains("no space on filesystem") || lowered.Contains("quota"));
    if (replyCode == 452 || replyCode == 552 || (replyCode == 451 && upload) || sftpFull)
        return wxString::Format(replyCode == 451 ? _("The server could not write the file: its disk or the account's "
                                                     "quota may be full. [%d]")
                                                 : _("The server's disk or the account's quota is full. [%d]"),
                                m_result) +
               replied;
    // A command line longer than the server reads.
    if (replyCode == 500 && reply.Lower().Contains("too long"))
        return wxString::Format(_("The path is too long for the server. [%d]"), m_result) + replied;
    // The SSH line closed under the request: libcurl blames the SSH layer.
    if (IsSftp() && m_curl.lineLost && !m_curl.stalled &&
        (m_result == CURLE_SSH || m_result == CURLE_RECV_ERROR || m_result == CURLE_SEND_ERROR ||
         m_result == CURLE_COULDNT_CONNECT || m_result == CURLE_GOT_NOTHING))
        return wxString::Format(_("The connection to the server was lost. [%d]"), m_result) + replied;
    // libcurl reports a server's 421 ("too many connections", "closing") as a time-out.
    if (m_result == CURLE_OPERATION_TIMEDOUT && replyCode == 421)
        return wxString::Format(_("The server closed the connection: %s."), reply);
    // The sentences of these codes speak of internal or unspecified errors: libcurl knows better.
    if ((m_result == CURLE_FAILED_INIT || m_result == CURLE_SSH) && !errorText.empty())
        return wxString::Format(_("The request failed: %s. [%d]"), errorText, m_result) + replied;
    // Either limit may have ended the request: the one kept here sets the flag, libcurl's own is
    // known by its text. The seconds shown are rounded and not below the setting: 65400 ms of
    // quiet with a limit of 60 reads as 65.
    const bool stalled = m_curl.stalled || errorText.StartsWith("Operation too slow");
    // The time that passed, which libcurl's own limit may have made longer than the setting.
    const int quietSeconds = std::max(m_curl.stallSeconds, int((m_curl.quietForMs + 500) / 1000));
    const wxString sentence = stalled ? wxString::Format(_("The transfer made no progress for %d seconds and timed "
                                                           "out. [%d]"),
                                                         quietSeconds, m_result)
                                      : FtpWorkerEngine::ErrorMessage(m_result);
    // The cause always comes along: libcurl's own text, else its name for the code. A stalled
    // request ended on sockets shut down here: libcurl's text would blame the network.
    const wxString cause = errorText.empty() || m_curl.stalled
                               ? wxString::FromUTF8(curl_easy_strerror(CURLcode(m_result)))
                               : errorText;
    return sentence + wxString::Format(_(" Additional information: %s."), cause) + replied;
}

// The bare cause, for a sentence made elsewhere: the server's refusal first, then libcurl's text,
// then the general message for the code.
wxString ftpWorkerCmdBase::FailureCause() const
{
    wxString cause;
    if (GetServerReply(&cause) > 0)
        return cause;
    cause = wxString::FromUTF8(m_errorBuffer);
    return cause.empty() ? FtpWorkerEngine::ErrorMessage(m_result) : cause;
}

void ftpWorkerCmdBase::FailJob(const wxString &sentence)
{
    m_job->resultText = sentence;
    // Tells GetFeedback that the job has its message already. The state is set here unless the job
    // has reached a final one.
    m_result = -1;
    if (m_job->State() < StateDone)
        SetJobState(m_job, StateFailed);
}

// Reads a reply that is just a number: "213 1048576", the usual answer to SIZE, gives 1048576.
// Other text, or several replies collected under one code, does not parse and gives -1, as does a
// missing reply.
int64_t ftpWorkerCmdBase::ReplyNumber(int code) const
{
    auto it = m_replies.find(code);
    if (it == m_replies.end())
        return -1;
    long long value = -1;
    return wxString(it->second).Trim(true).Trim(false).ToLongLong(&value) ? value : -1;
}

// Lets a known key through and refuses the others, noting why for GetFeedback. A changed key fails
// the job; an unknown one is kept so that the user can be asked, and the job stays open meanwhile.
int ftpWorkerCmdBase::HostKeyCallback(CURL *, const curl_khkey *, const curl_khkey *foundKey, curl_khmatch match,
                                      void *command)
{
    ftpWorkerCmdBase *cmd = static_cast<ftpWorkerCmdBase *>(command);
    if (match == CURLKHMATCH_OK)
        return CURLKHSTAT_FINE;
    if (match == CURLKHMATCH_MISMATCH) {
        cmd->m_curl.hostKeyChanged = true;
        WL_TRACE_WRITE(TS_ERROR, "SFTP host key differs from the known one: connection refused.");
        return CURLKHSTAT_REJECT;
    }
    // A key not known yet: remember it as a known-hosts line for the question to the user.
    const unsigned char *blob = reinterpret_cast<const unsigned char *>(foundKey->key);
    // A length of 0 means the key ends with a zero byte, so it is measured.
    const size_t length = foundKey->len ? foundKey->len : strlen(foundKey->key);
    const wxString type = KeyTypeOfBlob(blob, length);
    // Host name, key type and base64 key, parted by blanks, as in a known-hosts file. If the type
    // cannot be read no line is kept, and the request ends as an ordinary failure.
    if (!type.empty())
        cmd->m_curl.unknownHostKey = TransferUrl::Parse(cmd->m_job->remoteUrl).KnownHostsName() + " " + type + " " +
                                     wxBase64Encode(blob, length);
    return CURLKHSTAT_REJECT;
}
