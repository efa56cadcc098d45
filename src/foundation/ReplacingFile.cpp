#include "foundation/ReplacingFile.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cstdio>
#include <sys/stat.h>

namespace {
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

ReplacingFile::ReplacingFile(const wxString &targetPath)
    : m_target(targetPath)
{
    wxLogNull quiet;
    const wxFileName target(targetPath);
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
    if (!m_file.IsOpened() || m_failed || (syncToDisk && !m_file.Flush()) || !m_file.Close()) {
        Discard();
        return false;
    }
    mode_t mode = 0;
    struct stat existing;
    if (permissions != KeepPermissions) {
        mode = permissions;
    } else if (::stat(m_target.fn_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode = NewFileMode();
    }
    if (::chmod(m_temp.fn_str(), mode) != 0 || std::rename(m_temp.fn_str(), m_target.fn_str()) != 0) {
        Discard();
        return false;
    }
    m_temp.clear();
    return true;
}

bool ReplacingFile::WriteAll(const wxString &targetPath, const void *data, size_t size, int permissions)
{
    ReplacingFile file(targetPath);
    return file.Write(data, size) && file.Commit(permissions);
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
