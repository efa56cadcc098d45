#include "foundation/RegularFile.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadRegularFile(const wxString &path, std::string &bytes, wxString &error)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? _("it does not exist") : wxSysErrorMsgStr(errno);
        return false;
    }
    struct stat info;
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!whole) {
        error = _("it is not a regular file");
    } else {
        bytes.reserve(size_t(info.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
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
