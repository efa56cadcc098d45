#include "foundation/ReplacingFile.h"

#include "foundation/FileNameBytes.h"
#include "foundation/OutputTree.h"

#include <wx/log.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The file a path stands for once its symbolic links are followed, so that saving through a link
// replaces the file it points to and keeps the link. A path that is no link (or does not exist yet)
// stands for itself; a relative link is read from its own folder. Empty for a loop of links.
std::string FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return path;
        std::string next(target, size_t(length));
        const size_t slash = path.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = path.substr(0, slash + 1) + next;
        path = next;
    }
    return {};
}

// Makes a rename in the folder survive a crash right after it. Some file systems cannot sync a
// folder; the file is in place either way, so that is no failure of the save.
void SyncFolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The mode a new file gets from the umask. The umask can only be read by setting it, so that is
// done once.
mode_t NewFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(077);
        ::umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

// The mode the target gets: the one asked for, else the replaced file's, else a new file's.
mode_t ModeFor(const std::string &target, int permissions)
{
    struct stat existing;
    if (permissions != ReplacingFile::KeepPermissions)
        return mode_t(permissions);
    if (::stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    return NewFileMode();
}

// Creates a temporary file beside the target, named as the toolkit names them (a dot, the target's
// name, a dot and six letters or digits), open for writing with mode 0600: its descriptor and
// name, or -1.
int CreateBeside(const std::string &target, std::string &temp)
{
    static std::atomic<unsigned long> counter{static_cast<unsigned long>(::getpid()) * 7919u};
    const size_t slash = target.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.assign(target, 0, name);
        temp.append(1, '.').append(target, name, std::string::npos).append(1, '.');
        for (unsigned long n = counter++ * 2654435761u, i = 0; i < 6; ++i, n /= 62)
            temp.push_back(letters[n % 62]);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteFully(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        size -= size_t(done);
    }
    return true;
}
}

wxString ReplacingFile::FinalPath(const wxString &path)
{
    return wxString(FollowLinks(std::string(path.fn_str())).c_str(), *wxConvFileName);
}

bool ReplacingFile::TakePlace(const wxString &completePath, const wxString &targetPath, int permissions,
                              bool syncToDisk)
{
    if (OutputTree::Covers(targetPath)) {
        syncToDisk = false;
        if (OutputTree::SameBytes(completePath, targetPath)) {
            ::remove(completePath.fn_str());
            return KeepAsItIs(FileNameBytes(targetPath), permissions);
        }
    }
    const mode_t mode = ModeFor(FileNameBytes(targetPath), permissions);
    if (::chmod(completePath.fn_str(), mode) != 0 || std::rename(completePath.fn_str(), targetPath.fn_str()) != 0)
        return false;
    if (syncToDisk)
        SyncFolderOf(std::string(targetPath.fn_str()));
    OutputTree::Made(targetPath);
    return true;
}

ReplacingFile::ReplacingFile(const wxString &targetPath) : m_target(FinalPath(targetPath))
{
    if (m_target.empty())
        return;
    std::string temp;
    const int fd = CreateBeside(FileNameBytes(m_target), temp);
    if (fd < 0)
        return;
    m_file.Attach(fd);
    m_temp = wxString(temp.c_str(), *wxConvFileName);
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

bool ReplacingFile::Write(const void *data, size_t size)
{
    wxLogNull quiet;
    if (!m_file.IsOpened() || m_failed)
        return false;
    if (size > 0 && m_file.Write(data, size) != size)
        m_failed = true;
    return !m_failed;
}

bool ReplacingFile::Commit(int permissions, bool syncToDisk)
{
    wxLogNull quiet;
    // Inside a generation run's tree TakePlace keeps a file whose bytes are there already.
    syncToDisk = syncToDisk && !OutputTree::Covers(m_target);
    if (!m_file.IsOpened() || m_failed || (syncToDisk && !m_file.Flush()) || !m_file.Close()) {
        Discard();
        return false;
    }
    if (!TakePlace(m_temp, m_target, permissions, syncToDisk)) {
        Discard();
        return false;
    }
    m_temp.clear();
    return true;
}

bool ReplacingFile::KeepAsItIs(const std::string &target, int permissions)
{
    if (permissions != KeepPermissions && ::chmod(target.c_str(), mode_t(permissions)) != 0)
        return false;
    OutputTree::Made(target);
    return true;
}

bool ReplacingFile::WriteAll(const wxString &targetPath, const void *data, size_t size, int permissions,
                             bool syncToDisk)
{
    return WriteAll(FileNameBytes(targetPath), data, size, permissions, syncToDisk);
}

bool ReplacingFile::WriteAll(const std::string &targetPath, const void *data, size_t size, int permissions,
                             bool syncToDisk)
{
    // As a ReplacingFile's Write and Commit do, in as few calls of the system as that takes.
    const std::string target = FollowLinks(targetPath);
    if (target.empty())
        return false;
    if (OutputTree::Covers(target)) {
        if (OutputTree::Holds(target, data, size))
            return KeepAsItIs(target, permissions);
        syncToDisk = false;
    }
    const mode_t mode = ModeFor(target, permissions);
    std::string temp;
    const int fd = CreateBeside(target, temp);
    if (fd < 0)
        return false;
    const bool written = WriteFully(fd, static_cast<const char *>(data), size) && (mode == 0600 || ::fchmod(fd, mode) == 0)
                         && (!syncToDisk || ::fsync(fd) == 0);
    if (::close(fd) != 0 || !written || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (syncToDisk)
        SyncFolderOf(target);
    OutputTree::Made(target);
    return true;
}

bool ReplacingFile::CopyFile(const wxString &sourcePath, const wxString &targetPath, bool syncToDisk)
{
    struct stat info;
    if (::stat(sourcePath.fn_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    wxFile source;
    if (!source.Open(sourcePath))
        return false;
    const wxString final = FinalPath(targetPath);
    if (!final.empty() && OutputTree::Covers(final) && OutputTree::SameBytes(sourcePath, final))
        return KeepAsItIs(FileNameBytes(final), KeepPermissions);
    ReplacingFile target(targetPath);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = source.Read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!target.Write(buffer, size_t(got)))
            return false;
    }
    return target.Commit(KeepPermissions, syncToDisk);
}

void ReplacingFile::Discard()
{
    if (m_file.IsOpened())
        m_file.Close();
    if (!m_temp.empty())
        ::remove(m_temp.fn_str());
    m_temp.clear();
    m_failed = true;
}

ReplacingFile::Series::~Series()
{
    DropSpare();
}

void ReplacingFile::Series::DropSpare()
{
    if (!m_spare.empty())
        ::unlink(m_spare.c_str());
    m_spare.clear();
}

bool ReplacingFile::Series::Write(const std::string &targetPath, const void *data, size_t size)
{
    struct stat existing;
    std::string target = targetPath;
    if (::lstat(target.c_str(), &existing) != 0 || S_ISLNK(existing.st_mode))
        return WriteAll(target, data, size, KeepPermissions, false);
    if (OutputTree::Covers(target) && OutputTree::Holds(target, data, size)) {
        OutputTree::Made(target);
        return true;
    }
    // A file with other names would see the next file's bytes once it is the spare.
    if (!S_ISREG(existing.st_mode) || existing.st_nlink != 1)
        return WriteAll(target, data, size, KeepPermissions, false);
    const size_t slash = target.rfind('/');
    const std::string folder = target.substr(0, slash == std::string::npos ? 0 : slash + 1);
    if (folder != m_folder)
        DropSpare();
    int fd = -1;
    if (!m_spare.empty())
        fd = ::open(m_spare.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        m_spare.clear();
        fd = CreateBeside(target, m_spare);
        if (fd < 0) {
            m_spare.clear();
            return false;
        }
        m_folder = folder;
        m_spareMode = 0600;
        m_spareSize = 0;
    }
    const mode_t mode = existing.st_mode & 07777;
    const bool written = WriteFully(fd, static_cast<const char *>(data), size)
                         && (m_spareSize <= static_cast<long long>(size) || ::ftruncate(fd, off_t(size)) == 0)
                         && (m_spareMode == mode || ::fchmod(fd, mode) == 0);
    if (::close(fd) != 0 || !written) {
        DropSpare();
        return false;
    }
    if (::renameat2(AT_FDCWD, m_spare.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        m_spareMode = mode;
        m_spareSize = existing.st_size;
    } else {
        // A file system that cannot trade places: the spare becomes the file.
        if (std::rename(m_spare.c_str(), target.c_str()) != 0) {
            DropSpare();
            return false;
        }
        m_spare.clear();
    }
    OutputTree::Made(target);
    return true;
}
