#include "core/ProjectSaveBatch.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <unistd.h>

bool ProjectSaveBatch::Fail(const wxString &what, int error)
{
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
    const wxString what = wxString::Format(_("\"%s\" cannot be written"), path);
    const int fd = m_tree.OpenFile(path, m_folderMode & 0666, 0);
    if (fd < 0)
        return Fail(what, m_tree.Error());
    const char *bytes = static_cast<const char *>(data);
    bool written = true;
    while (written && size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        written = n > 0 || Fail(what, n == 0 ? ENOSPC : errno);
        if (written) {
            bytes += n;
            size -= size_t(n);
        }
    }
    written = (::close(fd) == 0 || Fail(what, errno)) && written;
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
    for (const auto &file : m_last)
        if (!Write(file.first, file.second.data(), file.second.size()))
            return false;
    if (!m_tree.Commit())
        return Fail(_("the files written cannot be moved into place"), m_tree.Error());
    for (const auto &action : m_after)
        action();
    return true;
}
