/*
 * Locks a folder with a non-blocking flock on a descriptor that stays open as long as the lock is
 * held. The constructor falls back to the parent when the folder is missing, and Settle later
 * exchanges that lock for one on the folder itself.
 */
#include "foundation/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::FolderLock(const wxString &folder) : m_folder(folder)
{
    if (Take(folder) || m_heldElsewhere || errno != ENOENT)
        return;
    wxString parent = folder;
    while (parent.length() > 1 && parent.EndsWith("/"))
        parent.RemoveLast();
    parent = parent.BeforeLast('/');
    m_throughParent = Take(parent.empty() ? wxString("/") : parent);
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderLock::Take(const wxString &folder)
{
    const int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        m_heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    return true;
}

bool FolderLock::Settle()
{
    if (!m_throughParent)
        return !m_heldElsewhere;
    const int parent = m_fd;
    // Cleared so that Take does not close the parent's descriptor: its lock is held until the
    // folder has been tried.
    m_fd = -1;
    const bool taken = Take(m_folder);
    if (parent >= 0)
        ::close(parent);
    m_throughParent = false;
    return taken;
}
