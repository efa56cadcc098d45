/*
 * Posts the encoded form and sorts the answer once the transfer is over. With a localPath, the
 * write callback is set up for an attachment before the answer's kind is known, so Exec afterwards
 * either completes the file result or takes the flag back and returns plain text.
 */
#include "transfer/FtpWorkerCmdPost.h"

#include "foundation/TraceLog.h"
#include "transfer/ContentDisposition.h"
#include "transfer/HttpPostForm.h"

#include <wx/file.h>
#include <wx/intl.h>

wxString ftpWorkerCmdPost::HeadersAsJson(const std::map<std::string, std::string> &headers)
{
    wxString json = "{\"headers\":{";
    bool first = true;
    for (const auto &header : headers) {
        wxString value = wxString::FromUTF8(header.second);
        // Backslashes go first: a"b becomes a\"b. In the other order the backslash added for the
        // quote would be doubled, and the quote would end the string early.
        value.Replace("\\", "\\\\");
        value.Replace("\"", "\\\"");
        json << (first ? "" : ",") << "\"" << wxString::FromUTF8(header.first) << "\":\"" << value << "\"";
        first = false;
    }
    return json + "}}";
}

bool ftpWorkerCmdPost::Exec()
{
    if (!ftpWorkerCmdBase::Exec())
        return false;
    CURL *h = Handle();
    static const std::string noBody;
    const std::string &body = m_job->postForm ? m_job->postForm->Encode() : noBody;
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    // libcurl keeps this pointer without copying the data, so body must live until Perform
    // returns. The explicit size above lets the body contain NUL bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    SetUrl(m_job->remoteUrl);
    CollectHeaders();
    m_job->resultText.clear();
    CollectBody();
    const bool toFile = !m_job->localPath.empty();
    if (toFile) {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ftpWorkerCmdBaseHttp::AttachmentWrite);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
        m_job->flags |= FLAG_ATTACHMENT_TO_FILE;
    }
    m_result = m_curl.Perform();
    // Copied before the file is closed; an empty path means that no attachment file was opened
    // during the transfer.
    const wxString attachmentFile = m_localFile.path;
    m_localFile.Close();
    CheckStatus();
    if (m_result != CURLE_OK) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u.", m_result, m_job->jobNum));
        HttpHeaderLogDump();
        return false;
    }
    const MemoryBuffer *received = m_job->buffer;
    const wxString text = received->data ? wxString::FromUTF8(received->data, received->length) : wxString();
    if (AnswerIsAttachment()) {
        if (!toFile) {
            m_job->flags |= FLAG_ATTACHMENT_IN_MEMORY;
            m_job->resultText = text;
            m_job->bytesTransferred = double(text.length());
            m_job->fileName = AttachmentFileName(m_headers["Content-Disposition"]);
        } else {
            // An empty attachment still makes its file.
            m_job->localPath = attachmentFile.empty() ? AttachmentPath() : attachmentFile;
            if (attachmentFile.empty())
                wxFile().Create(m_job->localPath, true);
            // The content is in the file, so the job's text carries the response headers instead.
            m_job->resultText = HeadersAsJson(m_headers);
        }
        return true;
    }
    // Set before the transfer on the chance of an attachment; this answer is ordinary text.
    m_job->flags &= ~FLAG_ATTACHMENT_TO_FILE;
    m_job->resultText = text;
    return true;
}
