#pragma once
// What the HTTP commands share: the answer's headers, a body that becomes a file when the server
// sends it as an attachment, and an answer status of 400 or more failing the job.
#include "transfer/FtpWorkerCmdBase.h"

#include <map>
#include <string>

class ftpWorkerCmdBaseHttp : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;

    // libcurl's header function; the command is the header data.
    static size_t HttpHeaderCallback(char *data, size_t size, size_t count, void *command);
    // libcurl's write function; the command is the write data.
    static size_t AttachmentWrite(char *data, size_t size, size_t count, void *command);
    void HttpHeaderLogDump();

    const std::map<std::string, std::string> &Headers() const { return m_headers; }

protected:
    void CollectHeaders();
    // A fresh buffer of the job for the answer's body, filled by BufferWriteCallback.
    void CollectBody();
    // After a transfer that libcurl reports as complete: an answer status of 400 or more becomes
    // the failure CURLE_HTTP_RETURNED_ERROR, the status standing in the replies.
    void CheckStatus();
    bool AnswerIsAttachment() const;
    // Where an attachment goes: localPath, or, when localPath is a folder, the attachment's own
    // file name (reduced to a base name) inside it.
    wxString AttachmentPath() const;

    std::map<std::string, std::string> m_headers;
    std::string m_statusLine;
};
