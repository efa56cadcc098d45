/*
 * Reserves a randomly named hidden file in the target's directory, which the caller fills before
 * Commit renames it. An empty m_tempPath means there is nothing to remove: creation failed or
 * Commit succeeded.
 */
#include "foundation/AtomicFile.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

AtomicFile::AtomicFile(const wxString &targetPath) : m_targetPath(targetPath)
{
    struct stat old;
    const bool replacing = ::stat(targetPath.fn_str(), &old) == 0;
    wxFileName name(targetPath);
    const wxString hidden = "." + name.GetFullName() + ".";
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        name.SetFullName(hidden + wxString::Format("%06x", unsigned(random() & 0xffffff)));
        // O_EXCL refuses an existing name, and the loop then draws another.
        const int fd = ::open(name.GetFullPath().fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return;
        }
        // Unlike the mode given to open, fchmod is not cut by the umask.
        if (replacing)
            ::fchmod(fd, old.st_mode & 07777);
        ::close(fd);
        m_tempPath = name.GetFullPath();
        return;
    }
}

AtomicFile::~AtomicFile()
{
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.fn_str());
}

bool AtomicFile::Commit()
{
    if (m_tempPath.empty() || std::rename(m_tempPath.fn_str(), m_targetPath.fn_str()) != 0)
        return false;
    m_tempPath.clear();
    return true;
}
