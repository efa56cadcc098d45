/*
 * Keeps in memory, per key, the lstat identity of an archive and of the files and folders its
 * extraction left. Note stores a set only when each entry passes Look, and otherwise forgets the
 * key; Take passes the same entries through Look again, compares them, and forgets the key at the
 * first difference. So Take can succeed only after a Note that did, and one mutex guards both the
 * map and the clock they share.
 */
#include "foundation/ExtractionMemo.h"

#include "foundation/OutputTree.h"

#include <ctime>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace {
// Times this close to the noting, or after it, may hide a later change.
constexpr time_t kTimeStepSeconds = 3;

// For a folder only device, inode and mode tell anything, since Look leaves its other members
// zero.
struct Seen
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    nlink_t links = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Seen &other) const
    {
        return device == other.device && inode == other.inode && mode == other.mode && links == other.links &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct Noted
{
    Seen archive;
    std::vector<std::pair<wxString, Seen>> files;
    std::vector<std::pair<wxString, Seen>> folders;
};

std::mutex g_lock;
std::map<std::string, Noted> g_noted;

// A folder as itself; a file only as a regular file of one name, each settled before now.
bool Look(const wxString &path, bool folder, time_t now, Seen &seen)
{
    struct stat st;
    // lstat does not follow a link at the end of the path, so a link to a regular file fails the
    // type test below.
    if (::lstat(path.fn_str(), &st) != 0)
        return false;
    if (folder ? !S_ISDIR(st.st_mode) : (!S_ISREG(st.st_mode) || st.st_nlink != 1))
        return false;
    seen = Seen();
    seen.device = st.st_dev;
    seen.inode = st.st_ino;
    seen.mode = st.st_mode;
    seen.links = folder ? 0 : st.st_nlink; // a folder's count moves with its sub folders
    seen.size = folder ? 0 : st.st_size;   // and its size and times with its entries
    if (!folder) {
        seen.modified = st.st_mtim;
        seen.changed = st.st_ctim;
        // With now at 1000, a time of 997 passes while 998, or one in the future, is refused.
        if (st.st_mtim.tv_sec > now - kTimeStepSeconds || st.st_ctim.tv_sec > now - kTimeStepSeconds)
            return false;
    }
    return true;
}

time_t SystemTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

time_t (*g_clock)() = SystemTime;

time_t Now()
{
    return g_clock();
}
}

bool ExtractionMemo::Take(const std::string &key, const wxString &archive)
{
    // Copied under the lock but handed on after its release, so that OutputTree::Made does not run
    // with g_lock held.
    std::vector<wxString> made;
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        const auto noted = g_noted.find(key);
        if (noted == g_noted.end())
            return false;
        const time_t now = Now();
        Seen seen;
        // Look tests settling against the present time again, so a clock set back can refuse an
        // entry that was accepted when noted.
        const auto same = [&](const wxString &path, bool folder, const Seen &then) {
            return Look(path, folder, now, seen) && seen == then;
        };
        bool unchanged = same(archive, false, noted->second.archive);
        for (size_t i = 0; unchanged && i < noted->second.folders.size(); ++i)
            unchanged = same(noted->second.folders[i].first, true, noted->second.folders[i].second);
        // Outside a run's tree every file is written anew, as it always was.
        for (size_t i = 0; unchanged && i < noted->second.files.size(); ++i)
            unchanged = OutputTree::Covers(noted->second.files[i].first) &&
                        same(noted->second.files[i].first, false, noted->second.files[i].second);
        if (!unchanged) {
            g_noted.erase(noted);
            return false;
        }
        made.reserve(noted->second.files.size());
        for (const auto &file : noted->second.files)
            made.push_back(file.first);
    }
    OutputTree::Made(made);
    return true;
}

void ExtractionMemo::Note(const std::string &key, const wxString &archive, const std::vector<wxString> &files,
                          const std::vector<wxString> &folders)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    const time_t now = Now();
    Noted noted;
    bool seen = Look(archive, false, now, noted.archive);
    for (size_t i = 0; seen && i < folders.size(); ++i) {
        // Appended first so that Look can fill the entry in place; a half-filled one is dropped
        // with the whole set.
        noted.folders.emplace_back(folders[i], Seen());
        seen = Look(folders[i], true, now, noted.folders.back().second);
    }
    for (size_t i = 0; seen && i < files.size(); ++i) {
        noted.files.emplace_back(files[i], Seen());
        seen = Look(files[i], false, now, noted.files.back().second);
    }
    // A failed look also drops what an earlier extraction noted under the key, as that may no
    // longer describe the targets.
    if (seen)
        g_noted[key] = std::move(noted);
    else
        g_noted.erase(key);
}

void ExtractionMemo::SetClock(time_t (*now)())
{
    const std::lock_guard<std::mutex> hold(g_lock);
    // Null brings the system clock back.
    g_clock = now ? now : SystemTime;
}
