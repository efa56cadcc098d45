#include "foundation/FolderWatch.h"

#include "foundation/FileNameBytes.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Every change to an entry of the folder or to the folder itself; opening and reading are none.
constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                              IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems whose every change passes through this kernel: a network or user-space file system
// may be changed by another machine or process unseen.
bool Local(const struct statfs &system)
{
    switch (uint64_t(system.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // XFS
    case 0x9123683E: // Btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // F2FS
        return true;
    default:
        return false;
    }
}

} // namespace

FolderWatch::FolderWatch() : m_notes(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch()
{
    if (m_notes >= 0)
        ::close(m_notes);
}

void FolderWatch::ReadNotes()
{
    alignas(struct inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_notes, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            return; // EAGAIN: nothing more for now
        }
        for (ssize_t at = 0; at < got;) {
            const auto *note = reinterpret_cast<const struct inotify_event *>(buffer + at);
            at += ssize_t(sizeof(struct inotify_event) + note->len);
            if (note->mask & IN_Q_OVERFLOW) {
                for (auto &folder : m_folders)
                    folder.second.whole = true;
                continue;
            }
            // A note of an entry names it; one of the folder itself names nothing.
            const std::string name(note->len ? note->name : "", note->len ? ::strnlen(note->name, note->len) : 0);
            const auto [first, last] = m_byWatch.equal_range(note->wd);
            for (auto it = first; it != last; ++it) {
                Folder &folder = m_folders[it->second];
                if (name.empty())
                    folder.whole = true;
                else if (!folder.whole)
                    folder.names.insert(name);
                // A watch the kernel ended (the folder removed, its file system unmounted) is
                // made again on the next question.
                if (note->mask & IN_IGNORED)
                    folder.watch = -1;
            }
            if (note->mask & IN_IGNORED)
                m_byWatch.erase(note->wd);
        }
    }
}

void FolderWatch::Forget(const std::string &path)
{
    const auto known = m_folders.find(path);
    if (known == m_folders.end())
        return;
    const auto [first, last] = m_byWatch.equal_range(known->second.watch);
    for (auto it = first; it != last;)
        it = it->second == path ? m_byWatch.erase(it) : std::next(it);
    m_folders.erase(known);
}

bool FolderWatch::Quiet(const wxString &folder)
{
    std::set<std::string> names;
    return ChangedNames(folder, names) && names.empty();
}

bool FolderWatch::ChangedNames(const wxString &folder, std::set<std::string> &names)
{
    return ChangedNames(FileNameBytes(folder), names);
}

bool FolderWatch::ChangedNames(const std::string &path, std::set<std::string> &names)
{
    names.clear();
    if (m_notes < 0)
        return false;
    ReadNotes();
    // Taken as given: two spellings of one folder are two folders here, each asked about once.
    struct stat info;
    struct statfs system;
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        ::statfs(path.c_str(), &system) != 0 || !Local(system)) {
        Forget(path);
        return false;
    }
    const auto known = m_folders.find(path);
    if (known != m_folders.end() && known->second.watch >= 0 && !known->second.whole &&
        known->second.device == info.st_dev && known->second.inode == info.st_ino) {
        names.swap(known->second.names);
        return true;
    }
    // Watched afresh: the folder at the path may be another one now. Its identity is taken before
    // the watch, so that a folder put in its place between the two is not the one remembered.
    Forget(path);
    const int watch = ::inotify_add_watch(m_notes, path.c_str(), kChanges);
    if (watch < 0)
        return false;
    m_folders[path] = {watch, info.st_dev, info.st_ino, false, {}};
    m_byWatch.emplace(watch, path);
    return false;
}
