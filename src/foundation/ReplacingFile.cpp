#include "foundation/ReplacingFile.h"

#include "foundation/OutputTree.h"

#include <wx/filename.h>
#include <wx/log.h>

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
            return KeepAsItIs(targetPath, permissions);
        }
    }
    mode_t mode = 0;
    struct stat existing;
    if (permissions != KeepPermissions) {
        mode = permissions;
    } else if (::stat(targetPath.fn_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode = NewFileMode();
    }
    if (::chmod(completePath.fn_str(), mode) != 0 || std::rename(completePath.fn_str(), targetPath.fn_str()) != 0)
        return false;
    if (syncToDisk)
        SyncFolderOf(std::string(targetPath.fn_str()));
    OutputTree::Made(targetPath);
    return true;
}

ReplacingFile::ReplacingFile(const wxString &targetPath) : m_target(FinalPath(targetPath))
{
    wxLogNull quiet;
    if (m_target.empty())
        return;
    const wxFileName target(m_target);
    const wxString prefix = target.GetPathWithSep() + "." + target.GetFullName() + ".";
    m_temp = wxFileName::CreateTempFileName(prefix, &m_file);
    if (m_temp.empty())
        m_file.Close();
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

bool ReplacingFile::KeepAsItIs(const wxString &target, int permissions)
{
    if (permissions != KeepPermissions && ::chmod(target.fn_str(), mode_t(permissions)) != 0)
        return false;
    OutputTree::Made(target);
    return true;
}

bool ReplacingFile::WriteAll(const wxString &targetPath, const void *data, size_t size, int permissions,
                             bool syncToDisk)
{
    const wxString target = FinalPath(targetPath);
    if (!target.empty() && OutputTree::Covers(target) && OutputTree::Holds(target, data, size))
        return KeepAsItIs(target, permissions);
    ReplacingFile file(targetPath);
    return file.Write(data, size) && file.Commit(permissions, syncToDisk);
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
        return KeepAsItIs(final, KeepPermissions);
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
