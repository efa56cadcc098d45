#include "transfer/FtpWorkerCmdGet.h"

#include "foundation/ReplacingFile.h"
#include "foundation/TraceLog.h"
#include "transfer/FtpWorkerCmdInfo.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// The user's sentence for a local file that could not be written; removed: what had arrived of it
// is gone again.
wxString LocalWriteFailure(const wxString &path, int error, bool removed)
{
    if (IsDiskFull(error))
        return removed ? wxString::Format(_("The disk is full: %s could not be written. What had arrived was "
                                            "removed to free its space; make room and download again."),
                                          path)
                       : wxString::Format(_("The disk is full: %s could not be written. Make room and download "
                                            "again."),
                                          path);
    return wxString::Format(_("The file %s cannot be written: %s."), path, wxString::FromUTF8(strerror(error)));
}

// Whether nothing can be made in the target's folder while the target itself may be written.
bool OnlyTargetWritable(const wxString &target, int error)
{
    return (error == EACCES || error == EPERM || error == EROFS) && access(target.utf8_str(), W_OK) == 0;
}

// Copies the complete download over the target's own bytes, where no file could be made beside
// it; errno on failure, 0 on success. The room for the new bytes is taken first: on a disk without
// it the target keeps every byte it had (*untouched).
int WriteInPlace(const wxString &source, const wxString &target, bool *untouched)
{
    *untouched = true;
    FILE *from = fopen(source.utf8_str(), "rb");
    if (!from)
        return errno;
    FILE *to = fopen(target.utf8_str(), "r+b");
    if (!to) {
        const int error = errno;
        fclose(from);
        return error;
    }
    struct stat arrived;
    int error = fstat(fileno(from), &arrived) == 0 ? 0 : errno;
    // Extends the file as needed without changing a byte it holds; fails on a disk without room.
    if (!error && arrived.st_size > 0)
        error = posix_fallocate(fileno(to), 0, arrived.st_size);
    if (!error)
        *untouched = false;
    char buffer[64 * 1024];
    size_t got = 0;
    while (!error && (got = fread(buffer, 1, sizeof buffer, from)) > 0)
        if (fwrite(buffer, 1, got, to) != got)
            error = errno;
    if (!error && ferror(from))
        error = EIO;
    if (!error && (fflush(to) != 0 || ftruncate(fileno(to), arrived.st_size) != 0))
        error = errno;
    if (!error && fsync(fileno(to)) != 0)
        error = errno;
    fclose(from);
    if (fclose(to) != 0 && !error)
        error = errno;
    return error;
}
} // namespace

ftpWorkerCmdGet::~ftpWorkerCmdGet()
{
    RemovePrivateFolder();
}

void ftpWorkerCmdGet::RemovePrivateFolder()
{
    if (m_privateFolder.empty())
        return;
    wxFileName::Rmdir(m_privateFolder, wxPATH_RMDIR_RECURSIVE);
    m_privateFolder.clear();
}

wxString ftpWorkerCmdGet::PrivatePartialPath(const wxString &target)
{
    RemovePrivateFolder();
    std::string pattern = (wxFileName::GetTempDir() + "/wareloom-get-XXXXXX").utf8_string();
    if (!mkdtemp(pattern.data()))
        return wxString();
    m_privateFolder = wxString::FromUTF8(pattern);
    return wxFileName(m_privateFolder, wxFileName(target).GetFullName()).GetFullPath();
}

wxString ftpWorkerCmdGet::PartialPath(const wxString &localPath)
{
    const wxFileName target(localPath);
    return wxFileName(target.GetPath(), TEMP_NAME_PREFIX + target.GetFullName()).GetFullPath();
}

ftpWorkerCmdGet::RemoteFile ftpWorkerCmdGet::AskRemote()
{
    ftpWorkerCmdInfo info(m_curl);
    ftpWorkerMsg probe(*m_job);
    probe.eventHandler = nullptr;
    probe.callback = nullptr;
    if (!m_job->fileName.empty()) {
        probe.SetRemotePath(m_job->remoteUrl);
    } else {
        probe.fileName = DecodeUrlPart(m_job->remoteUrl.AfterLast('/'));
        probe.remoteUrl = m_job->remoteUrl.BeforeLast('/') + "/";
    }
    info.Setup(&probe, m_killTest, m_killData);
    info.Exec();
    return RemoteFile{info.status, info.size, info.time};
}

bool ftpWorkerCmdGet::CanResume(const wxString &partial)
{
    struct stat local;
    if (m_job->resumeFrom <= 0 || GetTransferMode() != 1 || stat(partial.utf8_str(), &local) != 0 ||
        local.st_size != m_job->resumeFrom || m_job->fileSize <= m_job->resumeFrom || m_job->remoteTime < 0)
        return false;
    const RemoteFile remote = AskRemote();
    return remote.status == InfoKnown && remote.size == m_job->fileSize && remote.time == m_job->remoteTime;
}

bool ftpWorkerCmdGet::Exec()
{
    // Through a link the file it points to is replaced, and the link stays.
    const wxString target = ReplacingFile::FinalPath(m_job->localPath);
    if (target.empty()) {
        FailJob(wxString::Format(_("The file %s cannot be written: its links lead round in a circle."),
                                 m_job->localPath));
        return false;
    }
    // The bytes arrive under a name of their own beside the target, which they replace only once
    // complete: a missing remote file or a dropped line leaves the local file as it was. Where
    // nothing can be made beside a writable target, they arrive in a folder of the program's own
    // and are written over the target once complete.
    wxString partial = PartialPath(target);
    bool inPlace = false;
    const bool resume = CanResume(partial);
    if (!resume)
        m_job->resumeFrom = 0;
    ftpWorkerCmdBase::Exec();
    CURL *h = Handle();
    SetUrl(FileUrl(m_job->fileName));
    m_localFile.path = partial;
    m_localFile.job = m_job;
    m_localFile.error = 0;
    // The file is made now, so that an empty remote file gives an empty local one.
    m_localFile.file = fopen(partial.utf8_str(), resume ? "r+b" : "wb");
    // The folder whose disk takes the bytes until they are complete.
    wxString holder = m_job->localPath;
    if (!m_localFile.file && !resume && OnlyTargetWritable(target, errno)) {
        holder = wxFileName::GetTempDir();
        partial = PrivatePartialPath(target);
        inPlace = !partial.empty();
        m_localFile.path = partial;
        m_localFile.file = inPlace ? fopen(partial.utf8_str(), "wb") : nullptr;
    }
    if (!m_localFile.file) {
        const int error = errno;
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Failed to open file %s for writing.", partial));
        FailJob(LocalWriteFailure(holder, error, false));
        return false;
    }
    if (resume) {
        fseeko(m_localFile.file, 0, SEEK_END);
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("GET opened \"%s\" at file position %lld, resumed ftp from %lld",
                                                    partial, (long long)ftello(m_localFile.file),
                                                    (long long)m_job->resumeFrom));
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ftpWorkerCmdBase::WriteFileCallback);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &m_localFile);
    curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
    curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, curl_off_t(m_job->resumeFrom));
    m_job->bytesDone = 0;
    m_job->startTime = NowMs();
    m_result = m_curl.Perform();
    const bool flushed = m_localFile.file && fflush(m_localFile.file) == 0 && fsync(fileno(m_localFile.file)) == 0;
    if (!flushed && !m_localFile.error)
        m_localFile.error = errno;
    m_localFile.Close();
    if (m_localFile.error) {
        // The local side failed (a full disk, say): what arrived cannot be continued, and on a full
        // disk it only holds the space.
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Job %u could not write %s: %s", m_job->jobNum, partial,
                                                  wxString::FromUTF8(strerror(m_localFile.error))));
        const bool removed = wxRemoveFile(partial);
        m_job->resumeFrom = 0;
        // Bytes kept in the program's own folder: that folder's disk is the full one.
        FailJob(LocalWriteFailure(holder, m_localFile.error, removed));
        return false;
    }
    if (m_result != CURLE_OK) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u.", m_result, m_job->jobNum));
        HeaderLogDump();
        // Over SFTP a folder opens like a file and fails only as it is read, in words that blame
        // the SSH layer; an FTP server refuses it as if it did not exist: the server is asked what
        // the name is.
        if ((IsSftp() && m_result == CURLE_SSH) || (!IsSftp() && m_result == CURLE_REMOTE_FILE_NOT_FOUND)) {
            const int failed = m_result;
            if (AskRemote().status == InfoNotAFile) {
                wxRemoveFile(partial);
                m_job->resumeFrom = 0;
                FailJob(wxString::Format(_("%s is a folder on the server, not a file: it cannot be downloaded as a "
                                           "file."),
                                         m_job->fileName.empty() ? DecodeUrlPart(m_job->remoteUrl.AfterLast('/'))
                                                                 : m_job->fileName));
                return false;
            }
            m_result = failed;
        }
        // What arrived may be continued later, while the remote file stays as it was; otherwise
        // nothing of it stays.
        curl_off_t length = -1;
        long remoteTime = -1;
        curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        curl_easy_getinfo(h, CURLINFO_FILETIME, &remoteTime);
        struct stat arrived;
        const int64_t written = stat(partial.utf8_str(), &arrived) == 0 ? int64_t(arrived.st_size) : 0;
        if (length > 0 && remoteTime >= 0 && written > 0 && m_result != CURLE_ABORTED_BY_CALLBACK) {
            m_job->fileSize = m_job->resumeFrom + length;
            m_job->resumeFrom = written;
            m_job->remoteTime = remoteTime;
        } else {
            m_job->resumeFrom = 0;
            wxRemoveFile(partial);
        }
        return false;
    }
    if (inPlace) {
        bool untouched = true;
        const int error = WriteInPlace(partial, target, &untouched);
        RemovePrivateFolder();
        if (error && untouched && IsDiskFull(error)) {
            FailJob(wxString::Format(_("The disk is full: there is no room for the new %s, so the file stays as it "
                                       "was. Make room and download again."),
                                     m_job->localPath));
            return false;
        }
        if (error) {
            FailJob(LocalWriteFailure(m_job->localPath, error, false));
            return false;
        }
        if (m_job->flags & FLAG_KEEP_TIME_DOWN)
            SetModTime(target);
        m_job->resumeFrom = 0;
        return true;
    }
    if (m_job->flags & FLAG_KEEP_TIME_DOWN)
        SetModTime(partial);
    // The local file keeps its permissions.
    if (!ReplacingFile::TakePlace(partial, target)) {
        const wxString cause = wxString::FromUTF8(strerror(errno));
        wxRemoveFile(partial);
        FailJob(wxString::Format(_("The file arrived but could not take the place of %s: %s."), m_job->localPath, cause));
        return false;
    }
    m_job->resumeFrom = 0;
    return true;
}

bool ftpWorkerCmdGet::GetFeedback()
{
    if (m_result == CURLE_OK) {
        curl_off_t speed = 0, size = 0;
        curl_easy_getinfo(Handle(), CURLINFO_SPEED_DOWNLOAD_T, &speed);
        curl_easy_getinfo(Handle(), CURLINFO_SIZE_DOWNLOAD_T, &size);
        m_job->speed = double(speed);
        m_job->bytesTransferred = double(size);
    }
    return ftpWorkerCmdBase::GetFeedback();
}

void ftpWorkerCmdGet::SetModTime(const wxString &path)
{
    long remote = -1;
    curl_easy_getinfo(Handle(), CURLINFO_FILETIME, &remote);
    if (remote < 0)
        return;
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Update timestamp in job %d (get): remote=%s UTC, server timezone=%d, "
                                                "local time=%s",
                                                m_job->jobNum, wxDateTime(time_t(remote)).FormatISOCombined(' '),
                                                m_job->serverTimeZone, wxDateTime(time_t(remote)).Format()));
    struct utimbuf times;
    struct stat local;
    times.actime = stat(path.utf8_str(), &local) == 0 ? local.st_atime : time_t(remote);
    times.modtime = time_t(remote);
    utime(path.utf8_str(), &times);
}
