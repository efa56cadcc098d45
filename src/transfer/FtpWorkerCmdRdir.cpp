/*
 * Fetches the listing of a remote folder with its line ends intact. FTP bytes are collected by the
 * debug callback while the write callback only accepts or refuses them; SFTP entries are collected
 * by the write callback itself. Append enforces the limit for either way and leaves m_tooLarge as
 * the sign to stop. Exec sets the callbacks, runs the transfer and turns the bytes into text.
 */
#include "transfer/FtpWorkerCmdRdir.h"

#include "foundation/TraceLog.h"

#include <wx/intl.h>

bool ftpWorkerCmdRdir::Append(const char *data, size_t length)
{
    // Tested before appending, so m_received never passes 16 << 20 = 16,777,216 bytes; a block
    // that would cross the limit is dropped whole.
    if (m_received.size() + length > MaxListingBytes) {
        m_tooLarge = true;
        return false;
    }
    m_received.append(data, length);
    return true;
}

int ftpWorkerCmdRdir::RawListingCallback(CURL *, curl_infotype type, char *data, size_t size, void *command)
{
    if (type == CURLINFO_DATA_IN)
        static_cast<ftpWorkerCmdRdir *>(command)->Append(data, size);
    // libcurl expects 0 from a debug function, so a refusal by Append cannot end the transfer
    // here; ListingCallback does that through m_tooLarge.
    return 0;
}

size_t ftpWorkerCmdRdir::ListingCallback(char *, size_t size, size_t count, void *command)
{
    return static_cast<ftpWorkerCmdRdir *>(command)->m_tooLarge ? 0 : size * count;
}

size_t ftpWorkerCmdRdir::SftpEntryCallback(char *data, size_t size, size_t count, void *command)
{
    ftpWorkerCmdRdir *self = static_cast<ftpWorkerCmdRdir *>(command);
    const size_t n = size * count;
    // Only the last line feed ends the entry: "a\nb\n" is stored as "a\nb\r\n". The return value
    // is still n, the 4 bytes received, because libcurl takes any other count as a write error.
    const size_t entry = n > 0 && data[n - 1] == '\n' ? n - 1 : n;
    return self->Append(data, entry) && self->Append("\r\n", 2) ? n : 0;
}

bool ftpWorkerCmdRdir::Exec()
{
    if (!ftpWorkerCmdBase::Exec())
        return false;
    CURL *h = Handle();
    wxString url = m_job->remoteUrl;
    // libcurl lists a folder only when the address ends in "/"; without it, the last part would be
    // fetched as a file.
    if (!url.EndsWith("/"))
        url += "/";
    SetUrl(url);
    m_received.clear();
    m_tooLarge = false;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, IsSftp() ? &SftpEntryCallback : &ListingCallback);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    wxString command = "LIST ";
    if (m_job->flags & FLAG_HIDDEN_FILES)
        command += "-a ";
    command += pathArgument;
    if (!IsSafeCommandArgument(command)) {
        FailJob(_("The name holds a line break or a NUL character, which no server command may carry."));
        return false;
    }
    // "LIST " alone is 5 characters long and is left to libcurl's default; "LIST -a " is longer
    // and goes out trimmed as "LIST -a".
    if (!IsSftp() && command.length() > 5)
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(command.Trim().utf8_str()));
    else
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(nullptr));
    if (!IsSftp()) {
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &RawListingCallback);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
        // libcurl calls the debug function only in verbose mode.
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    }
    m_result = m_curl.Perform();
    // The handle is shared with other commands and its debug data points to this object, so these
    // settings must not outlast the transfer.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(nullptr));
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, static_cast<curl_debug_callback>(nullptr));
    // Comes before the test of m_result, since the refused write also ends as a libcurl error and
    // would hide the real reason.
    if (m_tooLarge) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Listing of job %d passed %u bytes: %s", m_job->jobNum,
                                                  unsigned(MaxListingBytes), GetLogUrl()));
        FailJob(wxString::Format(_("The listing of the remote folder %s grew beyond %u MB, more than any folder "
                                   "listing may hold, and was stopped. The server may be sending without end."),
                                 GetLogUrl(), unsigned(MaxListingBytes >> 20)));
    } else if (m_result != CURLE_OK) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Failed RDIR in job %d with error %d on remoteUrl: %s",
                                                  m_job->jobNum, m_result, GetLogUrl()));
        HeaderLogDump();
    } else if (m_received.empty() && (m_job->flags & FLAG_HIDDEN_FILES) && m_replies.count(220) &&
               m_replies[220].Contains("tnftpd")) {
        m_job->resultText = _("Received an empty directory listing. May be the server does not support listings of "
                              "hidden files.\nDisable the \"Show Hidden Files\" option in the View menu and try again.");
        m_result = -1;
    } else {
        wxString text = wxString::FromUTF8(m_received.data(), m_received.size());
        // FromUTF8 gives an empty string when the bytes are not valid UTF-8. They are then taken
        // one byte per character, so one odd name does not lose the whole listing.
        if (text.empty() && !m_received.empty())
            text = wxString::From8BitData(m_received.data(), m_received.size());
        (listingOut ? *listingOut : m_job->resultText) = text;
    }
    m_received = std::string();
    return m_result == CURLE_OK;
}
