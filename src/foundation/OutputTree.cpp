#include "foundation/OutputTree.h"

#include "foundation/FileNameBytes.h"
#include "foundation/FolderNames.h"
#include "foundation/FreedAside.h"
#include "foundation/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

// Fewer notes than this are freed at once: a thread costs more.
constexpr size_t kFreedAside = 4096;

std::mutex g_lock;
// The run in progress: its root with a trailing "/", and its notes (null when no run is).
std::string g_activeRoot;
std::unordered_set<std::string> *g_activeMade = nullptr;
// How many notes the last run took: the next makes room for as many at once.
size_t g_lastMade = 0;

// The regular file opened for reading and its size; -1 when it is not one.
int OpenRegular(const std::string &path, off_t &size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = info.st_size;
    return fd;
}

// Reads exactly size bytes, or fewer at the end of the file; -1 on an error.
ssize_t ReadFull(int fd, char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

// Fewer entries than this twice over are looked at on one thread: starting another costs more.
constexpr size_t kEntriesPerThread = 512;

// Removes what the run did not make below folder; true when the folder is left empty. The listing
// tells each entry's type on the file systems that know it, so only the others are looked up. The
// files of a large folder are looked up and removed on several threads: the notes are only read
// during the walk, and each path is removed once. Its folders come after, one by one.
bool Prune(const std::string &folder, const std::unordered_set<std::string> &made, const std::set<std::string> &kept)
{
    std::string names;
    std::vector<FolderName> entries;
    if (!ReadFolderNames(folder, names, entries))
        return false;
    const std::string base = folder + "/";
    std::vector<char> isFolder(entries.size());
    std::atomic<size_t> removed{0};
    ParallelFor(entries.size(), kEntriesPerThread, [&](size_t begin, size_t end) {
        std::string path = base;
        size_t gone = 0;
        for (size_t i = begin; i < end; ++i) {
            path.resize(base.size());
            path.append(names, entries[i].at, entries[i].length);
            const unsigned char type = entries[i].type;
            isFolder[i] = type == DT_DIR;
            if (type == DT_UNKNOWN) {
                struct stat info;
                if (::lstat(path.c_str(), &info) != 0)
                    continue;
                isFolder[i] = S_ISDIR(info.st_mode);
            }
            if (!isFolder[i] && !made.count(path) && ::unlink(path.c_str()) == 0)
                ++gone;
        }
        removed += gone;
    });
    size_t left = entries.size() - removed;
    std::string path = base;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!isFolder[i])
            continue;
        path.resize(base.size());
        path.append(names, entries[i].at, entries[i].length);
        if (Prune(path, made, kept) && !kept.count(path) && ::rmdir(path.c_str()) == 0)
            --left;
    }
    return left == 0;
}

} // namespace

std::string OutputTree::Key(const wxString &path)
{
    return Key(FileNameBytes(path));
}

std::string OutputTree::Key(std::string key)
{
    // Made by joining folders and names: doubled separators and "." steps are the only variations.
    for (size_t at; (at = key.find("//")) != std::string::npos;)
        key.erase(at, 1);
    for (size_t at; (at = key.find("/./")) != std::string::npos;)
        key.erase(at, 2);
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

OutputTree::OutputTree(const wxString &root) : m_root(Key(root))
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_activeRoot = m_root + "/";
    g_activeMade = &m_made;
    m_made.reserve(g_lastMade);
}

OutputTree::~OutputTree()
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_activeMade == &m_made) {
            g_activeRoot.clear();
            g_activeMade = nullptr;
        }
        g_lastMade = m_made.size();
    }
    // A large store's notes are tens of thousands of strings: freed beside what follows the run.
    static FreedAside freeing;
    if (m_made.size() > kFreedAside)
        freeing.Take(m_made);
}

bool OutputTree::Covers(const wxString &path)
{
    return Covers(FileNameBytes(path));
}

bool OutputTree::Covers(const std::string &path)
{
    const std::string key = Key(path);
    std::lock_guard<std::mutex> hold(g_lock);
    return g_activeMade && key.compare(0, g_activeRoot.size(), g_activeRoot) == 0;
}

void OutputTree::Made(const wxString &path)
{
    Made(FileNameBytes(path));
}

void OutputTree::Made(const std::string &path)
{
    std::string key = Key(path);
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_activeMade && key.compare(0, g_activeRoot.size(), g_activeRoot) == 0)
        g_activeMade->insert(std::move(key));
}

void OutputTree::Made(const std::vector<wxString> &paths)
{
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const wxString &path : paths)
        keys.push_back(Key(path));
    Note(keys);
}

void OutputTree::Made(std::vector<std::string> &&paths)
{
    for (std::string &path : paths)
        path = Key(std::move(path));
    Note(paths);
}

void OutputTree::Note(std::vector<std::string> &keys)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_activeMade)
        return;
    for (std::string &key : keys)
        if (key.compare(0, g_activeRoot.size(), g_activeRoot) == 0)
            g_activeMade->insert(std::move(key));
}

bool OutputTree::Holds(const wxString &path, const void *data, size_t size)
{
    return Holds(std::string(path.fn_str()), data, size);
}

bool OutputTree::Holds(const std::string &path, const void *data, size_t size)
{
    off_t length = 0;
    const int fd = OpenRegular(path, length);
    if (fd < 0)
        return false;
    bool same = size_t(length) == size;
    const char *expected = static_cast<const char *>(data);
    std::vector<char> buffer(64 * 1024);
    for (size_t done = 0; same && done < size;) {
        const ssize_t got = ReadFull(fd, buffer.data(), std::min(buffer.size(), size - done));
        same = got > 0 && std::memcmp(buffer.data(), expected + done, size_t(got)) == 0;
        done += got > 0 ? size_t(got) : 0;
    }
    ::close(fd);
    return same;
}

bool OutputTree::SameBytes(const wxString &first, const wxString &second)
{
    off_t firstSize = 0, secondSize = 0;
    const int a = OpenRegular(std::string(first.fn_str()), firstSize);
    if (a < 0)
        return false;
    const int b = OpenRegular(std::string(second.fn_str()), secondSize);
    bool same = b >= 0 && firstSize == secondSize;
    std::vector<char> left(64 * 1024), right(64 * 1024);
    while (same) {
        const ssize_t got = ReadFull(a, left.data(), left.size());
        same = got >= 0 && ReadFull(b, right.data(), size_t(got)) == got &&
               std::memcmp(left.data(), right.data(), size_t(got)) == 0;
        if (got <= 0)
            break;
    }
    ::close(a);
    if (b >= 0)
        ::close(b);
    return same;
}

void OutputTree::RemoveUnmade(const std::set<wxString> &kept)
{
    std::set<std::string> keptKeys;
    for (const wxString &folder : kept)
        keptKeys.insert(Key(folder));
    // Held for the walk rather than copying the notes, which number a file each.
    std::lock_guard<std::mutex> hold(g_lock);
    Prune(m_root, m_made, keptKeys);
}
