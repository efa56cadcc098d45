/*
 * Gathers the headers and body of an HTTP answer and turns an unsuccessful status into a failed
 * job. CollectHeaders has to run before the transfer, because the choice between file and memory
 * in AttachmentWrite rests on the headers that HttpHeaderCallback has stored by the time the body
 * arrives. CheckStatus belongs after the transfer, once m_result holds libcurl's code. The
 * callbacks are static and get the command back through their last argument.
 */
#include "transfer/FtpWorkerCmdBaseHttp.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"
#include "transfer/ContentDisposition.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>

// Called by libcurl once per header line. It returns n on every path, since any other count would
// make libcurl abort the transfer.
size_t ftpWorkerCmdBaseHttp::HttpHeaderCallback(char *data, size_t size, size_t count, void *command)
{
    ftpWorkerCmdBaseHttp *self = static_cast<ftpWorkerCmdBaseHttp *>(command);
    const size_t n = size * count;
    // The bare CR LF that ends the header block has nothing to store.
    if (n <= 2)
        return n;
    const std::string line(data, n);
    if (line.compare(0, 5, "HTTP/") == 0) {
        self->m_statusLine = line.substr(0, line.find_last_not_of("\r\n") + 1);
        return n;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return n;
    // Skips the colon and one space, and leaves out the closing CR LF: for "ETag: abc" n is 11,
    // start 6 and end 9, which gives "abc". An empty value makes start reach or pass end and is
    // stored as an empty string. A repeated name keeps its last value.
    const size_t start = colon + 2;
    const size_t end = n - 2;
    self->m_headers[line.substr(0, colon)] = start < end ? line.substr(start, end - start) : std::string();
    return n;
}

size_t ftpWorkerCmdBaseHttp::AttachmentWrite(char *data, size_t size, size_t count, void *command)
{
    ftpWorkerCmdBaseHttp *self = static_cast<ftpWorkerCmdBaseHttp *>(command);
    if (self->AnswerIsAttachment()) {
        LocalFileRecord &file = self->m_localFile;
        // Opened on the first piece of the body only; later pieces go to the same open file. An
        // attachment without a body therefore creates no file.
        if (!file.file) {
            file.path = self->AttachmentPath();
            const wxString folder = wxFileName(file.path).GetPath();
            if (!folder.empty() && !wxDirExists(folder))
                wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            file.file = fopen(file.path.utf8_str(), "wb");
            if (!file.file) {
                WL_TRACE_WRITE(TS_ERROR, "Failed to open file for writing attachment.");
                return CURL_WRITEFUNC_ERROR;
            }
        }
        // fwrite counts items, not bytes; the two agree because libcurl always passes a size of 1.
        return fwrite(data, size, count, file.file);
    }
    if (!self->m_job->buffer) {
        WL_TRACE_WRITE(TS_ERROR, "Failed to get memory buffer.");
        return CURL_WRITEFUNC_ERROR;
    }
    return BufferWriteCallback(data, size, count, self->m_job->buffer);
}

void ftpWorkerCmdBaseHttp::HttpHeaderLogDump()
{
    if (m_headers.empty()) {
        WL_TRACE_WRITE(TS_WARNING, "No HTTP headers in buffer.");
        return;
    }
    wxString text = "\n";
    for (const auto &header : m_headers)
        text << wxString::FromUTF8(header.first) << "  " << wxString::FromUTF8(header.second) << "\n";
    WL_TRACE_WRITE(TS_MESSAGE, text);
}

void ftpWorkerCmdBaseHttp::CollectHeaders()
{
    m_headers.clear();
    m_statusLine.clear();
    curl_easy_setopt(Handle(), CURLOPT_HEADERFUNCTION, &ftpWorkerCmdBaseHttp::HttpHeaderCallback);
    curl_easy_setopt(Handle(), CURLOPT_HEADERDATA, this);
}

// Reuses the job's buffer if there is one, emptied first so that no earlier body remains in front
// of the new one. The buffer stays with the job afterwards.
void ftpWorkerCmdBaseHttp::CollectBody()
{
    if (m_job->buffer)
        m_job->buffer->Free();
    else
        m_job->buffer = new MemoryBuffer;
    m_job->buffer->limit = m_job->bodyLimit;
    curl_easy_setopt(Handle(), CURLOPT_WRITEFUNCTION, &ftpWorkerCmdBase::BufferWriteCallback);
    curl_easy_setopt(Handle(), CURLOPT_WRITEDATA, m_job->buffer);
}

void ftpWorkerCmdBaseHttp::CheckStatus()
{
    // An earlier libcurl failure keeps its own code. The prefix "http" also matches https
    // addresses, while other protocols have response codes of a different meaning.
    if (m_result != CURLE_OK || !m_job->remoteUrl.Lower().StartsWith("http"))
        return;
    long status = 0;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    // With --head a redirect is itself a valid result, so a 302 then falls through to the test
    // below and passes as success.
    if (status >= 300 && status < 400 && !m_job->httpOptions.Contains("--head")) {
        // A redirect that the job does not follow: its body is not the answer asked for.
        const char *location = nullptr;
        curl_easy_getinfo(Handle(), CURLINFO_REDIRECT_URL, &location);
        m_result = CURLE_HTTP_RETURNED_ERROR;
        m_replies.clear();
        m_job->resultText = wxString::Format(_("The server answered with a redirect (HTTP %ld) to %s, which is not "
                                               "followed."),
                                             status,
                                             location ? MaskUrlCredentials(wxString::FromUTF8(location))
                                                      : wxString(_("an address it did not give")));
        return;
    }
    if (status < 400)
        return;
    m_result = CURLE_HTTP_RETURNED_ERROR;
    // The status joins the replies, where the judgement of the result finds it for its sentence.
    const size_t reason = m_statusLine.find(' ', m_statusLine.find(' ') + 1);
    m_replies.clear();
    // The reason is what follows the second space: "HTTP/1.1 404 Not Found" stores "Not Found"
    // under 404. A status line without a second space stores an empty text.
    m_replies[int(status)] =
        reason == std::string::npos ? wxString() : wxString::FromUTF8(m_statusLine.substr(reason + 1));
    m_job->resultText.clear();
}

bool ftpWorkerCmdBaseHttp::AnswerIsAttachment() const
{
    const auto it = m_headers.find("Content-Disposition");
    return it != m_headers.end() && IsAttachment(it->second);
}

wxString ftpWorkerCmdBaseHttp::AttachmentPath() const
{
    const wxString &target = m_job->localPath;
    // A trailing separator marks a folder even if it does not exist yet; AttachmentWrite creates
    // it before opening the file.
    if (!wxDirExists(target) && !target.EndsWith(wxFileName::GetPathSeparator()))
        return target;
    const auto it = m_headers.find("Content-Disposition");
    wxString name = it == m_headers.end() ? wxString() : AttachmentFileName(it->second);
    if (name.empty())
        name = "attachment";
    return wxFileName(target, name).GetFullPath();
}
