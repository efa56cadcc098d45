/*
 * Stages each file of a save through m_tree and reduces what happened to shared state: the first
 * error as text, the paths written to their end, and a flag that stops Commit. Whole files go
 * through Write; Open, Append and Close do the same over one descriptor kept in m_fd, so each Open
 * needs its Close before the next. Both routes end in Finished, and Commit stages the held-back
 * files, moves everything and then runs the queued actions.
 */
#include "core/ProjectSaveBatch.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <unistd.h>

ProjectSaveBatch::~ProjectSaveBatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ProjectSaveBatch::Fail(const wxString &what, int error)
{
    // Later failures are often consequences of the first, so only the first is kept.
    if (m_error.empty())
        m_error = what + ": " + wxSysErrorMsgStr(error);
    return false;
}

bool ProjectSaveBatch::AddFolder(const wxString &path)
{
    return m_tree.AddFolder(path, m_folderMode, 0) ||
           Fail(wxString::Format(_("the folder \"%s\" cannot be made"), path), m_tree.Error());
}

bool ProjectSaveBatch::Write(const wxString &path, const void *data, size_t size)
{
    // The mask drops the execute bits: 0755 gives 0644, and 0700 gives 0600.
    const int fd = m_tree.OpenFile(path, m_folderMode & 0666, 0);
    if (fd < 0)
        return Fail(wxString::Format(_("\"%s\" cannot be written"), path), m_tree.Error());
    int error = WriteBytes(fd, data, size);
    // The descriptor is closed even after a failed write, and the write's own error outranks that
    // of close.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return Finished(path, error);
}

bool ProjectSaveBatch::Open(const wxString &path)
{
    m_path = path;
    m_pieceError = 0;
    m_fd = m_tree.OpenFile(path, m_folderMode & 0666, 0);
    return m_fd >= 0 || Fail(wxString::Format(_("\"%s\" cannot be written"), path), m_tree.Error());
}

bool ProjectSaveBatch::Append(const void *data, size_t size)
{
    if (m_fd < 0 || m_pieceError != 0)
        return false;
    m_pieceError = WriteBytes(m_fd, data, size);
    return m_pieceError == 0;
}

bool ProjectSaveBatch::Close()
{
    if (m_fd < 0)
        return false;
    int error = m_pieceError;
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    return Finished(m_path, error);
}

int ProjectSaveBatch::WriteBytes(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        // A write that returns 0 sets no errno, so it is reported as a full disk instead of
        // looping forever.
        if (n <= 0)
            return n == 0 ? ENOSPC : errno;
        bytes += n;
        size -= size_t(n);
    }
    return 0;
}

bool ProjectSaveBatch::Finished(const wxString &path, int error)
{
    const bool written = error == 0 || Fail(wxString::Format(_("\"%s\" cannot be written"), path), error);
    if (written)
        m_files.insert(path);
    // The staged file would still be moved in: a batch with a short file never commits.
    m_failed = m_failed || !written;
    return written;
}

void ProjectSaveBatch::WriteLast(const wxString &path, const void *data, size_t size)
{
    m_last.emplace_back(path, std::string(static_cast<const char *>(data), size));
}

bool ProjectSaveBatch::Commit()
{
    if (m_failed)
        return false;
    // Staged only now, so they come after every file written earlier.
    for (const auto &file : m_last)
        if (!Write(file.first, file.second.data(), file.second.size()))
            return false;
    if (!m_tree.Commit())
        return Fail(_("the files written cannot be moved into place"), m_tree.Error());
    for (const auto &action : m_after)
        action();
    return true;
}
