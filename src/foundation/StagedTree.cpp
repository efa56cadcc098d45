/*
 * Staging calls append to one list of moves, and Commit carries that list out in order. Folder
 * decides where a path is written for now and remembers the answer, so OpenFile and AddFolder
 * agree on the staged parent. Only the topmost new folder, or a file in an existing folder,
 * becomes a move. The same list feeds the journal, Undo, which walks it backwards, and Discard,
 * which deletes what is still staged. FinishCommit needs no object: it works from the journal
 * alone and takes a missing staged path as a finished move. Once m_committed is set, Discard does
 * nothing.
 */
#include "foundation/StagedTree.h"

#include "foundation/OutputTree.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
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
    // The umask can only be read by setting it, so it is swapped and put back once, and the value
    // is kept for the life of the process. In between, the mask is the strict 077.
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
    // With the working folder "/w", "a//b/" becomes "/w/a/b", while "/" stays "/". The results are
    // keys of m_places and m_files, so two spellings must not differ by a slash; "." and ".."
    // parts are not resolved.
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
    // "/a" has nothing before its last slash and answers "/", and so does "/" itself, which is how
    // Folder notices that it has reached the top.
    const wxString parent = path.BeforeLast('/');
    return parent.empty() ? "/" : parent;
}

// The hidden names of staged files and folders: "." and the name of what they stand for, then
// the suffix and the six letters and digits that mkstemp and mkdtemp put in place of the X (only
// the suffix and the six when the name would grow too long, and as older versions named them).
const char kHiddenSuffix[] = ".wareloom-";
constexpr size_t kHiddenRandom = 6;
constexpr size_t kLongestName = 255;

enum class Hidden { no, other, own };

Hidden HiddenKind(const std::string &name, const std::set<wxString> &ownNames)
{
    // Leaves out the terminating NUL that sizeof counts. For ".cart.php.wareloom-a1B2c3" the
    // suffix is 10 long, random is 19 and the name it stands for is the 8 characters "cart.php".
    const size_t suffix = sizeof kHiddenSuffix - 1;
    if (name.size() < suffix + kHiddenRandom || name[0] != '.')
        return Hidden::no;
    const size_t random = name.size() - kHiddenRandom;
    if (name.compare(random - suffix, suffix, kHiddenSuffix) != 0)
        return Hidden::no;
    for (size_t i = random; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return Hidden::no;
    // The short form, suffix and six characters only, does not tell what it stands for, so it can
    // never count as the caller's own.
    if (random == suffix)
        return Hidden::other;
    // A lone "." before the suffix stands for no entry, so HiddenName cannot have made it.
    if (random - suffix < 2)
        return Hidden::no;
    const wxString stands = wxString(name.substr(1, random - suffix - 1).c_str(), wxConvFile);
    return ownNames.count(stands) ? Hidden::own : Hidden::other;
}

// A hidden name of its own in the folder for the entry forName, made by the template function
// (mkstemp or mkdtemp).
template <typename Make>
wxString HiddenName(const wxString &folder, const wxString &forName, Make make)
{
    const std::string plain = kHiddenSuffix + std::string(kHiddenRandom, 'X');
    // Measured in bytes of the file system's encoding, as the limit is: 1 for the dot and 16 for
    // suffix and X leave room for a name of 238 bytes; a longer one gets the plain form.
    const std::string named = std::string(("." + forName).fn_str()) + plain;
    std::string pattern =
        std::string(folder.fn_str()) + "/" + (forName.empty() || named.size() > kLongestName ? plain : named);
    // The template function writes the chosen name into pattern itself. An empty answer means
    // failure, with the reason in errno for the caller.
    if (!make(pattern.data()))
        return wxString();
    return wxString(pattern.c_str(), wxConvFile);
}

wxString HiddenFile(const wxString &folder, const wxString &forName, int *fd)
{
    // On success the descriptor is open and the caller has to close it. mkstemp creates the file
    // for its owner alone, so a staged file still needs its mode.
    return HiddenName(folder, forName, [fd](char *pattern) { return (*fd = ::mkstemp(pattern)) >= 0; });
}

wxString HiddenFolder(const wxString &folder, const wxString &forName)
{
    return HiddenName(folder, forName, [](char *pattern) { return ::mkdtemp(pattern) != nullptr; });
}

bool MoveWithoutReplacing(const wxString &from, const wxString &to)
{
    // The flag lets the kernel refuse an existing target within the rename itself, so no file that
    // appears in the meantime is overwritten.
    if (::renameat2(AT_FDCWD, from.fn_str(), AT_FDCWD, to.fn_str(), RENAME_NOREPLACE) == 0)
        return true;
    struct stat st;
    // A file system without the flag: the check and the move are then two steps.
    return errno == EINVAL && ::lstat(to.fn_str(), &st) != 0 && std::rename(from.fn_str(), to.fn_str()) == 0;
}

int RemoveEntry(const char *path, const struct stat *, int kind, struct FTW *)
{
    // FTW_DP is a folder whose contents were already visited, so it can be empty by now. The
    // answer is 0 even when a removal fails, because any other value would end the walk.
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

// Calls itself upwards until it meets an existing or known folder. With only "/s" there, "/s/a/b"
// makes a hidden folder in "/s" for a, with a move, and then a plain "b" inside it, without one.
bool StagedTree::Folder(const wxString &path, size_t owner, Place &place)
{
    // A staged folder is not found at its target path, so without this lookup a second call would
    // build another hidden folder for the same target.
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
        // Only a missing entry is made; any other error is reported, and a path that is its own
        // parent ends the recursion.
        if (errno != ENOENT || parentPath == path)
            return Fail(errno);
        if (!Folder(parentPath, owner, parent))
            return false;
        if (parent.exists) {
            place = {HiddenFolder(parent.staged, path.AfterLast('/')), false};
            // mkdtemp makes the folder for its owner alone and chmod ignores the umask, so the
            // mask is taken off by hand; mkdir below applies it itself.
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
    // Folder made the folder with the default 0755, so the wanted mode is set afterwards. New
    // parents made on the way keep the default.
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
    // The index stays right because moves are only appended while staging. Reusing the staged file
    // keeps one move per target.
    if (again != m_files.end())
        return opened(::open(m_moves[again->second].staged.fn_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    Place parent;
    if (!Folder(ParentOf(path), owner, parent))
        return -1;
    // Inside a staged folder the file gets its final name at once and no move, as it travels with
    // the folder's rename. O_TRUNC makes a repeated call start afresh.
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
    // lstat also finds a dangling link, which then counts as an entry to replace. The result is
    // fixed here: Commit fails if the target has appeared or vanished by then.
    const bool exists = ::lstat(path.fn_str(), &link) == 0;
    // The stat follows a link, so a link to a folder is refused as well; the rename would
    // otherwise put a file in the link's place.
    if (exists && (S_ISDIR(link.st_mode) || (::stat(path.fn_str(), &target) == 0 && S_ISDIR(target.st_mode)))) {
        Fail(EISDIR);
        return -1;
    }
    int fd = -1;
    const wxString staged = HiddenFile(parent.staged, path.AfterLast('/'), &fd);
    if (staged.empty())
        return opened(-1);
    if (::fchmod(fd, mode & ~Umask()) != 0) {
        Fail(errno);
        ::close(fd);
        // No move lists this file yet, so Discard would not find it.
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
        // The parent is asked because the target may not exist yet, and the staged entry lies in
        // that same folder. The set of device numbers lets each file system be synced once.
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
    // Takes back the first done moves. The order matters: Undo returns the new contents to their
    // staged names, and Discard then deletes them there.
    const auto failed = [&](size_t done, size_t owner) {
        if (failedOwner)
            *failedOwner = owner;
        Undo(done);
        if (!m_journal.empty())
            ::unlink(m_journal.fn_str());
        Discard();
        return false;
    };
    // A journal whose folder is still to be made is not written: the saves that use one stage
    // every path below that folder then, and it moves in with one rename.
    struct stat journalFolder;
    if (!m_journal.empty() && ::stat(ParentOf(m_journal).fn_str(), &journalFolder) != 0)
        m_journal.clear();
    if (!m_journal.empty()) {
        // Every name is taken before the journal lists it.
        for (Move &move : m_moves) {
            if (!move.replaces || move.folder)
                continue;
            int fd = -1;
            // The empty file made here only reserves the name; moving the old target to it
            // replaces the placeholder.
            move.backup = HiddenFile(ParentOf(move.target), move.target.AfterLast('/'), &fd);
            if (move.backup.empty())
                return Fail(errno) || failed(0, move.owner);
            ::close(fd);
        }
        if (!WriteJournal())
            return failed(0, m_moves.empty() ? 0 : m_moves.front().owner);
    }
    for (size_t i = 0; i < m_moves.size(); ++i) {
        Move &move = m_moves[i];
        bool moved = false;
        if (move.replaces && !move.folder && OutputTree::Covers(move.target) &&
            OutputTree::SameBytes(move.staged, move.target)) {
            // Left as it is, its time too: nothing sees an unchanged file as new.
            std::remove(move.staged.fn_str());
            // Tells Undo that nothing was renamed. For FinishCommit the missing staged file
            // already reads as done, and a reserved backup name is removed with the others below.
            move.kept = true;
            continue;
        }
        if (!move.replaces) {
            if (!Step())
                return false;
            moved = MoveWithoutReplacing(move.staged, move.target) || Fail(errno);
        } else {
            // Without a journal no name was reserved beforehand, so it is taken just before use.
            if (move.backup.empty()) {
                int fd = -1;
                move.backup = HiddenFile(ParentOf(move.target), move.target.AfterLast('/'), &fd);
                if (fd >= 0)
                    ::close(fd);
            }
            if (!Step())
                return false;
            // Between the two renames the target does not exist. After a kill there, FinishCommit
            // can still rename the staged file into place.
            if (!move.backup.empty() && std::rename(move.target.fn_str(), move.backup.fn_str()) == 0) {
                if (!Step())
                    return false;
                moved = std::rename(move.staged.fn_str(), move.target.fn_str()) == 0;
                if (!moved) {
                    Fail(errno);
                    std::rename(move.backup.fn_str(), move.target.fn_str());
                }
            } else {
                Fail(errno);
                // The first rename failed, so this is still the empty placeholder and not the old
                // file.
                if (!move.backup.empty())
                    std::remove(move.backup.fn_str());
            }
            // Discard removes every backup still named. Forgetting this one keeps the old file on
            // the disk if putting it back failed.
            if (!moved)
                move.backup.clear();
        }
        if (!moved)
            return failed(i, move.owner);
    }
    if (!m_journal.empty()) {
        std::set<wxString> folders;
        for (const Move &move : m_moves)
            folders.insert(ParentOf(move.target));
        // The renames should be on the disk before the old files and the journal go, since after
        // that nothing could repeat them.
        SyncFolders(folders);
    }
    if (!Step())
        return false;
    // Backups are kept until every move has succeeded, because Undo needs them.
    for (const Move &move : m_moves) {
        if (!move.backup.empty())
            std::remove(move.backup.fn_str());
    }
    // The journal goes last: after a kill during the removals above, FinishCommit finds no staged
    // paths and just deletes the remaining backups.
    if (!m_journal.empty()) {
        if (!Step())
            return false;
        ::unlink(m_journal.fn_str());
    }
    for (const wxString &path : m_written)
        OutputTree::Made(path);
    m_committed = true;
    return true;
}

namespace {

StagedTree::CutHook &Hook()
{
    // One hook shared by all trees of the process.
    static StagedTree::CutHook hook;
    return hook;
}

// A journal's entries: the kind ('R' replaces, 'N' new), the staged path, the target and the
// backup, each ended by a NUL byte, after a first line that tells the format.
const char kJournalHeader[] = "wareloom staged moves 1\n";

} // namespace

void StagedTree::SetCutHook(CutHook hook)
{
    Hook() = std::move(hook);
}

bool StagedTree::Step()
{
    // Without a hook the count does not advance. Setting m_committed below keeps Discard, and so
    // the destructor, from cleaning up.
    if (!Hook() || Hook()(m_step++))
        return true;
    // As killed: whatever is staged or moved stays where it is.
    m_committed = true;
    m_error = EINTR;
    return false;
}

// Written under a hidden name, synced and then renamed, so a reader finds either the whole journal
// or none.
bool StagedTree::WriteJournal()
{
    std::string bytes = kJournalHeader;
    for (const Move &move : m_moves) {
        bytes += move.replaces && !move.folder ? 'R' : 'N';
        bytes += '\0';
        // Always four fields per move: a new file gives "N", staged, target and an empty backup,
        // whose NUL is still written.
        for (const wxString *path : {&move.staged, &move.target, &move.backup}) {
            bytes += path->fn_str();
            bytes += '\0';
        }
    }
    const wxString folder = ParentOf(m_journal);
    int fd = -1;
    const wxString staged = HiddenFile(folder, m_journal.AfterLast('/'), &fd);
    if (staged.empty())
        return Fail(errno);
    int error = 0;
    for (size_t at = 0; at < bytes.size() && error == 0;) {
        // A write may take only part of the bytes, so at moves on by what was taken. The first
        // error ends the loop and is the one reported.
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            error = n == 0 ? ENOSPC : errno;
        else
            at += size_t(n);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && !Step())
        return false;
    if (error == 0 && std::rename(staged.fn_str(), m_journal.fn_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(staged.fn_str());
        return Fail(error);
    }
    // The journal's own name has to be on the disk before Commit starts the first move.
    SyncFolders({folder});
    return true;
}

void StagedTree::SyncFolders(const std::set<wxString> &folders)
{
    for (const wxString &folder : folders) {
        const int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

// Only ever goes forward, never back. A run that fails keeps the journal, and the next one skips
// the moves already made.
bool StagedTree::FinishCommit(const wxString &journal, int *error)
{
    const auto failed = [error](int number) {
        if (error)
            *error = number;
        return false;
    };
    const int fd = ::open(journal.fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // No journal means nothing to finish and counts as success.
    if (fd < 0)
        return errno == ENOENT || failed(errno);
    std::string bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, size_t(n));
    // Kept before close, which may change errno.
    const int readError = n < 0 ? errno : 0;
    ::close(fd);
    if (readError != 0)
        return failed(readError);
    const size_t header = sizeof kJournalHeader - 1;
    if (bytes.compare(0, header, kJournalHeader) != 0)
        return failed(EILSEQ);
    // The whole journal is checked before anything moves: a last field without its NUL, or a count
    // that is not a multiple of four, is refused with the disk unchanged.
    std::vector<std::string> fields;
    for (size_t at = header; at < bytes.size();) {
        const size_t end = bytes.find('\0', at);
        if (end == std::string::npos)
            return failed(EILSEQ);
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    if (fields.size() % 4 != 0)
        return failed(EILSEQ);
    std::set<wxString> folders;
    for (size_t i = 0; i < fields.size(); i += 4) {
        const std::string &staged = fields[i + 1], &target = fields[i + 2];
        struct stat st;
        if (::lstat(staged.c_str(), &st) != 0)
            continue; // moved already
        const wxString from(staged.c_str(), wxConvFile), to(target.c_str(), wxConvFile);
        // A plain rename suits "R" whether the old target is still there or already moved to its
        // backup; a new entry must still not overwrite anything.
        const bool moved = fields[i] == "R" ? std::rename(staged.c_str(), target.c_str()) == 0
                                            : MoveWithoutReplacing(from, to);
        if (!moved)
            return failed(errno);
        folders.insert(ParentOf(to));
    }
    SyncFolders(folders);
    for (size_t i = 0; i < fields.size(); i += 4)
        if (!fields[i + 3].empty())
            ::unlink(fields[i + 3].c_str());
    if (::unlink(journal.fn_str()) != 0)
        return failed(errno);
    SyncFolders({ParentOf(journal)});
    return true;
}

bool StagedTree::Fail(int error)
{
    m_error = error;
    return false;
}

void StagedTree::RemoveLeftovers(const wxString &folder, long minAge, const std::set<wxString> &ownNames)
{
    const time_t now = ::time(nullptr);
    // Collected first and deleted after closedir, so the folder does not change while it is read.
    std::vector<std::pair<wxString, bool>> leftovers; // the path, and whether it is the caller's own
    // The names are read as the bytes they are: a store's images folder holds tens of thousands
    // of files, of which only the few hidden ones are made into paths.
    if (DIR *dir = ::opendir(folder.fn_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const Hidden kind = HiddenKind(name, ownNames);
            if (kind != Hidden::no)
                leftovers.emplace_back(Clean(folder) + "/" + wxString(name.c_str(), wxConvFile), kind == Hidden::own);
        }
        ::closedir(dir);
    }
    for (const auto &[path, own] : leftovers) {
        struct stat st;
        // With minAge 60, a staging changed 59 seconds ago stays and one changed 60 seconds ago
        // goes, unless it is the caller's own.
        if (::lstat(path.fn_str(), &st) != 0 || (!own && now - st.st_mtime < minAge))
            continue;
        if (S_ISDIR(st.st_mode))
            ::nftw(path.fn_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
        else
            ::unlink(path.fn_str());
    }
}

void StagedTree::Undo(size_t done)
{
    // Undo(2) takes back move 1 and then move 0; Undo(0) does nothing.
    while (done-- > 0) {
        Move &move = m_moves[done];
        if (move.kept)
            continue;
        std::rename(move.target.fn_str(), move.staged.fn_str());
        if (move.replaces) {
            std::rename(move.backup.fn_str(), move.target.fn_str());
            // The backup is the target again, so Discard has nothing to remove under that name.
            move.backup.clear();
        }
    }
}

void StagedTree::Discard()
{
    if (m_committed)
        return;
    // Silences wxWidgets' messages while the staging is cleared away.
    wxLogNull quiet;
    for (const Move &move : m_moves) {
        if (move.folder)
            wxFileName::Rmdir(move.staged, wxPATH_RMDIR_RECURSIVE);
        else
            std::remove(move.staged.fn_str());
        if (!move.backup.empty())
            std::remove(move.backup.fn_str()); // named for the journal, never used

    }
    m_moves.clear();
    m_files.clear();
    m_written.clear();
    m_places.clear();
    m_committed = true;
}
