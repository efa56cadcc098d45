#pragma once
// What every transfer command shares: the libcurl options common to all requests (with TLS and
// host-key checks), the binding of the job, progress and kill detection, callbacks for local files
// and memory, the server's reply lines, the judgement of libcurl's result, and second commands
// (information, listing) run on the same handle.
#include "transfer/FtpCurlCommands.h"
#include "transfer/FtpCurlInfo.h"
#include "transfer/FtpWorkerMsg.h"
#include "transfer/TransferUrl.h"

#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <string>

// The test that tells a running command to stop (the worker thread being told to end).
using KillTest = bool (*)(void *killData);

// Reply lines of the server by code; lines with one code are joined.
using ReplyMap = std::map<int, wxString>;

// Bytes on their way to the server, read by MemoryReadCallback.
struct MemorySource
{
    std::string bytes;
    size_t position = 0;
};

struct LocalFileRecord
{
    wxString path;
    FILE *file = nullptr;
    ftpWorkerMsg *job = nullptr;
    // errno of the first failed open or write; 0 while none failed.
    int error = 0;
    void Close();
};

// Status of an information request.
enum InfoStatus
{
    InfoNoAnswer = 0,
    InfoFailed = 1,
    InfoAbsent = 2,
    InfoNotAFile = 3,
    InfoKnown = 4,
};

class ftpWorkerCmdBase : public FtpCurlCommands
{
public:
    explicit ftpWorkerCmdBase(FtpCurlInfo &curl);
    ~ftpWorkerCmdBase() override;

    // Set-up, Exec, then (unless the kill test fires) GetFeedback and clean-up; Exec's answer.
    bool Run(void *killData, KillTest killTest, ftpWorkerMsg *job);
    bool Setup(ftpWorkerMsg *job, KillTest killTest, void *killData);
    bool Exec() override;
    bool GetFeedback() override;
    void BuildQuoteCommandSFTP() override { BuildQuoteCommand(); }
    void BuildQuoteCommand() override {}
    void Cleanup();

    bool IsKillRequested() const;
    bool ProgressUpdateNotifier();
    // ASCII (0) or binary (1) for this job, resolving the automatic mode.
    int GetTransferMode();
    // The first reply of 400 or more as "[code] text"; its code, -1 when none.
    int GetServerReply(wxString *out) const;
    void HeaderLogDump();
    // Runs an information request for the job on the same handle; its InfoStatus.
    int GetRemoteInfo(bool setJobInfo);
    // Lists the job's remote folder on the same handle into out (the job's resultText when none).
    bool ListRemoteFolder(const wxString &path, wxString *out);
    // The address of the last request, credentials shown as "***".
    wxString GetLogUrl();
    int Result() const { return m_result; }

    static int ProgressCallback(void *command, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                                curl_off_t ulNow);
    static size_t ReadFileCallback(char *data, size_t size, size_t count, void *record);
    static size_t WriteFileCallback(char *data, size_t size, size_t count, void *record);
    static int SeekFileCallback(void *record, curl_off_t offset, int origin);
    static size_t MemoryReadCallback(char *data, size_t size, size_t count, void *source);
    static size_t BufferWriteCallback(char *data, size_t size, size_t count, void *buffer);
    static size_t DiscardWriteCallback(char *data, size_t size, size_t count, void *any);
    static size_t ReplyCollector(char *data, size_t size, size_t count, void *replies);

protected:
    CURL *Handle() { return m_curl.GetHandle(); }
    bool IsSftp() const;
    bool IsFtps() const;
    bool UsesTemporaryName() const;
    // Hands libcurl an address of the job's server (credentials travel apart).
    void SetUrl(const wxString &url);
    // The job's folder address followed by the encoded name.
    wxString FileUrl(const wxString &name) const;
    // A folder or file of the job's folder as libcurl's SFTP quote commands name it: relative to
    // the home folder for "/~/" addresses, absolute otherwise.
    wxString SftpPath(const wxString &name) const;
    // A folder or file of the job's folder as an FTP server is asked for it, and as a message
    // names it in full: relative to the account's own folder, where the session starts.
    wxString FtpPath(const wxString &name) const;
    void SetQuoteList(CURLoption option, const std::vector<wxString> &commands);
    // Runs a request that transfers nothing (quote commands only) on the job's folder.
    int RunQuoteRequest(CURLoption option, const std::vector<wxString> &commands);
    // The user's sentence for the failure of the last request, with its cause: what the server
    // replied and libcurl's text (errorText, or libcurl's name for the code when that is empty).
    wxString FailureMessage(const wxString &errorText) const;
    // Why the last request failed: the server's first refusal ("[550] ..."), else libcurl's own
    // text, else the sentence for libcurl's code.
    wxString FailureCause() const;
    // Fails the job with a sentence of its own (no libcurl code).
    void FailJob(const wxString &sentence);
    int64_t ReplyNumber(int code) const;

    FtpCurlInfo &m_curl;
    ftpWorkerMsg *m_job = nullptr;
    int m_result = 0;
    curl_slist *m_quote = nullptr;
    LocalFileRecord m_localFile;
    bool m_prepared = false;
    int64_t m_lastNotification = -1;
    void *m_killData = nullptr;
    KillTest m_killTest = nullptr;
    ReplyMap m_replies;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    bool m_quoteForSftp = false;

private:
    static int HostKeyCallback(CURL *easy, const struct curl_khkey *knownKey, const struct curl_khkey *foundKey,
                               enum curl_khmatch match, void *command);
};
