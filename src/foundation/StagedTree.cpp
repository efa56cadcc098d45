#include "foundation/StagedTree.h"

#include "foundation/OutputTree.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace {
mode_t Umask()
{
    static const mode_t mask = [] {
        const mode_t current = ::umask(077);
        ::umask(current);
        return current;
    }();
    return mask;
}

// Absolute, without a trailing or doubled "/".
wxString Clean(const wxString &given)
{
    const wxString path = given.StartsWith("/") ? given : wxGetCwd() + "/" + given;
    wxString clean;
    for (const wxUniChar c : path) {
        if (c != '/' || clean.empty() || clean.Last() != '/')
            clean += c;
    }
    if (clean.length() > 1 && clean.Last() == '/')
        clean.RemoveLast();
    return clean;
}

wxString ParentOf(const wxString &path)
{
    const wxString parent = path.BeforeLast('/');
    return parent.empty() ? "/" : parent;
}

// The hidden names of staged files and folders: the prefix and the six letters and digits that
// mkstemp and mkdtemp put in place of the X.
const char kHiddenPrefix[] = ".wareloom-";
constexpr size_t kHiddenRandom = 6;

bool IsHiddenName(const std::string &name)
{
    const size_t prefix = sizeof kHiddenPrefix - 1;
    if (name.size() != prefix + kHiddenRandom || name.compare(0, prefix, kHiddenPrefix) != 0)
        return false;
    for (size_t i = prefix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A hidden name of its own in the folder, made by the template function (mkstemp or mkdtemp).
template <typename Make>
wxString HiddenName(const wxString &folder, Make make)
{
    std::string pattern(wxString(folder + "/" + kHiddenPrefix + std::string(kHiddenRandom, 'X')).fn_str());
    if (!make(pattern.data()))
        return wxString();
    return wxString(pattern.c_str(), wxConvFile);
}

wxString HiddenFile(const wxString &folder, int *fd)
{
    return HiddenName(folder, [fd](char *pattern) { return (*fd = ::mkstemp(pattern)) >= 0; });
}

wxString HiddenFolder(const wxString &folder)
{
    return HiddenName(folder, [](char *pattern) { return ::mkdtemp(pattern) != nullptr; });
}

bool MoveWithoutReplacing(const wxString &from, const wxString &to)
{
    if (::renameat2(AT_FDCWD, from.fn_str(), AT_FDCWD, to.fn_str(), RENAME_NOREPLACE) == 0)
        return true;
    struct stat st;
    // A file system without the flag: the check and the move are then two steps.
    return errno == EINVAL && ::lstat(to.fn_str(), &st) != 0 && std::rename(from.fn_str(), to.fn_str()) == 0;
}

int RemoveEntry(const char *path, const struct stat *, int kind, struct FTW *)
{
    if (kind == FTW_DP)
        ::rmdir(path);
    else
        ::unlink(path);
    return 0;
}
}

StagedTree::~StagedTree()
{
    Discard();
}

bool StagedTree::Folder(const wxString &path, size_t owner, Place &place)
{
    const auto known = m_places.find(path);
    if (known != m_places.end()) {
        place = known->second;
        return true;
    }
    struct stat st;
    if (::stat(path.fn_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            return Fail(ENOTDIR);
        place = {path, true};
    } else {
        const wxString parentPath = ParentOf(path);
        Place parent;
        if (errno != ENOENT || parentPath == path)
            return Fail(errno);
        if (!Folder(parentPath, owner, parent))
            return false;
        if (parent.exists) {
            place = {HiddenFolder(parent.staged), false};
            if (place.staged.empty() || ::chmod(place.staged.fn_str(), 0755 & ~Umask()) != 0)
                return Fail(errno);
            m_moves.push_back({place.staged, path, wxString(), owner, true, false});
        } else {
            place = {parent.staged + "/" + path.AfterLast('/'), false};
            if (::mkdir(place.staged.fn_str(), 0755) != 0)
                return Fail(errno);
        }
    }
    m_places[path] = place;
    return true;
}

bool StagedTree::AddFolder(const wxString &path, int mode, size_t owner)
{
    Place place;
    if (!Folder(Clean(path), owner, place))
        return false;
    return place.exists || ::chmod(place.staged.fn_str(), mode & ~Umask()) == 0 || Fail(errno);
}

int StagedTree::OpenFile(const wxString &rawPath, int mode, size_t owner)
{
    const wxString path = Clean(rawPath);
    m_written.push_back(path);
    const auto again = m_files.find(path);
    const auto opened = [this](int fd) {
        if (fd < 0)
            Fail(errno);
        return fd;
    };
    if (again != m_files.end())
        return opened(::open(m_moves[again->second].staged.fn_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    Place parent;
    if (!Folder(ParentOf(path), owner, parent))
        return -1;
    if (!parent.exists) {
        const wxString staged = parent.staged + "/" + path.AfterLast('/');
        if (m_places.count(path)) {
            Fail(EISDIR);  // a folder of the same name is staged
            return -1;
        }
        const int fd = opened(::open(staged.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
        if (fd >= 0 && !OutputTree::Covers(path))
            m_toSync.push_back(staged);
        return fd;
    }
    struct stat link, target;
    const bool exists = ::lstat(path.fn_str(), &link) == 0;
    if (exists && (S_ISDIR(link.st_mode) || (::stat(path.fn_str(), &target) == 0 && S_ISDIR(target.st_mode)))) {
        Fail(EISDIR);
        return -1;
    }
    int fd = -1;
    const wxString staged = HiddenFile(parent.staged, &fd);
    if (staged.empty())
        return opened(-1);
    if (::fchmod(fd, mode & ~Umask()) != 0) {
        Fail(errno);
        ::close(fd);
        std::remove(staged.fn_str());
        return -1;
    }
    m_files[path] = m_moves.size();
    m_moves.push_back({staged, path, wxString(), owner, false, exists});
    if (!OutputTree::Covers(path))
        m_toSync.push_back(staged);
    return fd;
}

void StagedTree::SyncStaged() const
{
    // A few files are synced one by one: a wait for the whole file system would also write out
    // everything else pending on it, a generated store of thousands of files included. Many files
    // (a first save's pictures) cost less with one wait for every file system written to.
    if (m_toSync.size() <= kSyncedOneByOne) {
        for (const wxString &staged : m_toSync) {
            const int fd = ::open(staged.fn_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::fsync(fd);
                ::close(fd);
            }
        }
        return;
    }
    std::set<dev_t> synced;
    for (const Move &move : m_moves) {
        if (OutputTree::Covers(move.target))
            continue; // made again by the next run when lost
        struct stat st;
        const wxString parent = ParentOf(move.target);
        if (::stat(parent.fn_str(), &st) != 0 || !synced.insert(st.st_dev).second)
            continue;
        const int fd = ::open(parent.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }
}

bool StagedTree::Commit(size_t *failedOwner)
{
    // The data is on the disk before the first move.
    SyncStaged();
    for (size_t i = 0; i < m_moves.size(); ++i) {
        Move &move = m_moves[i];
        bool moved = false;
        if (move.replaces && !move.folder && OutputTree::Covers(move.target) &&
            OutputTree::SameBytes(move.staged, move.target)) {
            // Left as it is, its time too: nothing sees an unchanged file as new.
            std::remove(move.staged.fn_str());
            move.kept = true;
            continue;
        }
        if (!move.replaces) {
            moved = MoveWithoutReplacing(move.staged, move.target) || Fail(errno);
        } else {
            int fd = -1;
            move.backup = HiddenFile(ParentOf(move.target), &fd);
            if (fd >= 0)
                ::close(fd);
            if (!move.backup.empty() && std::rename(move.target.fn_str(), move.backup.fn_str()) == 0) {
                moved = std::rename(move.staged.fn_str(), move.target.fn_str()) == 0;
                if (!moved) {
                    Fail(errno);
                    std::rename(move.backup.fn_str(), move.target.fn_str());
                }
            } else {
                Fail(errno);
                if (!move.backup.empty())
                    std::remove(move.backup.fn_str());
            }
            if (!moved)
                move.backup.clear();
        }
        if (!moved) {
            if (failedOwner)
                *failedOwner = move.owner;
            Undo(i);
            Discard();
            return false;
        }
    }
    for (const Move &move : m_moves) {
        if (move.replaces && !move.kept)
            std::remove(move.backup.fn_str());
    }
    for (const wxString &path : m_written)
        OutputTree::Made(path);
    m_committed = true;
    return true;
}

bool StagedTree::Fail(int error)
{
    m_error = error;
    return false;
}

void StagedTree::RemoveLeftovers(const wxString &folder, long minAge)
{
    const time_t now = ::time(nullptr);
    wxLogNull quiet;
    wxDir dir(folder);
    wxString name;
    std::vector<wxString> leftovers;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        if (IsHiddenName(std::string(name.fn_str())))
            leftovers.push_back(Clean(folder) + "/" + name);
    for (const wxString &path : leftovers) {
        struct stat st;
        if (::lstat(path.fn_str(), &st) != 0 || now - st.st_mtime < minAge)
            continue;
        if (S_ISDIR(st.st_mode))
            ::nftw(path.fn_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
        else
            ::unlink(path.fn_str());
    }
}

void StagedTree::Undo(size_t done)
{
    while (done-- > 0) {
        Move &move = m_moves[done];
        if (move.kept)
            continue;
        std::rename(move.target.fn_str(), move.staged.fn_str());
        if (move.replaces) {
            std::rename(move.backup.fn_str(), move.target.fn_str());
            move.backup.clear();
        }
    }
}

void StagedTree::Discard()
{
    if (m_committed)
        return;
    wxLogNull quiet;
    for (const Move &move : m_moves) {
        if (move.folder)
            wxFileName::Rmdir(move.staged, wxPATH_RMDIR_RECURSIVE);
        else
            std::remove(move.staged.fn_str());
    }
    m_moves.clear();
    m_files.clear();
    m_written.clear();
    m_places.clear();
    m_committed = true;
}
