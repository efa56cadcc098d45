/*
 * Reads regular files up to a size limit and reports their size and time. ReadRegularFile tests
 * the descriptor it has opened, so the file checked is the file read, even if the path is replaced
 * meanwhile. Links are followed, so a link to a regular file is accepted.
 */
#include "foundation/RegularFile.h"

#include "foundation/FileNameBytes.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The limits are whole powers of two: "1024 MiB", "1 MiB", "64 KiB".
wxString SizeText(uint64_t bytes)
{
    return bytes >= (uint64_t(1) << 20) ? wxString::Format("%llu MiB", (unsigned long long)(bytes >> 20))
                                        : wxString::Format("%llu KiB", (unsigned long long)(bytes >> 10));
}
}

bool ReadRegularFile(const wxString &path, std::string &bytes, wxString &error, uint64_t limit)
{
    // O_NONBLOCK keeps the open from waiting for a writer on a named pipe, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? _("it does not exist") : wxSysErrorMsgStr(errno);
        return false;
    }
    struct stat info;
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!whole) {
        error = _("it is not a regular file");
    } else if (uint64_t(info.st_size) > limit) {
        whole = false;
        error = wxString::Format(_("it is larger than %s, more than this program reads from such a file"),
                                 SizeText(limit));
    } else {
        // The bytes are appended, so the caller passes an empty string; after a read error it may
        // hold part of the file.
        bytes.reserve(size_t(info.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // Only 0, the end of the file, counts as success.
                whole = got == 0;
                if (!whole)
                    error = wxSysErrorMsgStr(errno);
                break;
            }
            bytes.append(buffer, size_t(got));
        }
    }
    ::close(fd);
    return whole;
}

bool RegularFileStamp(const wxString &path, int64_t &size, int64_t &time)
{
    struct stat info;
    if (::stat(FileNameBytes(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = int64_t(info.st_size);
    // Nanoseconds in one number: 1.5 seconds after the epoch gives 1500000000.
    time = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool RegularFileStamp(const wxString &path, int64_t &size, int64_t &time, bool &onlyName)
{
    const std::string bytes = FileNameBytes(path);
    struct stat info;
    onlyName = false;
    if (::lstat(bytes.c_str(), &info) != 0)
        return false;
    // Noted now, because the stat below overwrites info with the link's target.
    const bool link = S_ISLNK(info.st_mode);
    if ((link && ::stat(bytes.c_str(), &info) != 0) || !S_ISREG(info.st_mode))
        return false;
    // A second hard link makes st_nlink 2 and the answer false, as does a path that is itself a
    // symbolic link.
    onlyName = !link && info.st_nlink == 1;
    size = int64_t(info.st_size);
    time = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}
