/*
 * Gives one file its list entry, reading its bytes for a CRC-32 only when the digest known from
 * before no longer fits. LookAtFile compares size, times and inode with a cache such as
 * ReadDigests returns, falls back on HashFile, and hands back a line in the form ReadDigests
 * parses. Cache and lines belong to the caller.
 */
#include "publish/FileDigests.h"

#include "foundation/TabbedLines.h"
#include "publish/Crc32.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A line of the digests' file, appended piece by piece: a listing writes one for every file.
void AppendDigest(std::string &lines, const std::string &key, const KnownDigest &known)
{
    // ReadDigests takes the fields by position, so their order must change in both places
    // together: key, size, time, change, node, hash.
    lines += key;
    for (const int64_t number : {known.size, known.time, known.change, known.node}) {
        char digits[24];
        lines += '\t';
        lines.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    lines += '\t';
    lines += known.hash.utf8_str().data();
    lines += '\n';
}
} // namespace

DigestCache ReadDigests(const wxString &path)
{
    DigestCache digests;
    TabbedLines::Read(path, [&digests](const std::vector<std::string> &f) {
        KnownDigest known;
        // A line with another number of fields or an unreadable number is skipped, which costs
        // only a fresh read of that file.
        if (f.size() == 6 && TabbedLines::Number(f[1], known.size) && TabbedLines::Number(f[2], known.time) &&
            TabbedLines::Number(f[3], known.change) && TabbedLines::Number(f[4], known.node)) {
            known.hash = wxString::FromUTF8(f[5]);
            digests[f[0]] = known;
        }
    });
    return digests;
}

bool HashFile(const char *path, wxString &hash)
{
    hash.clear();
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    uint32_t crc = 0;
    unsigned char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            crc = Crc32(crc, buffer, size_t(got));
    ::close(fd);
    if (got < 0)
        return false;
    hash = std::to_string(crc);
    return true;
}

bool LookAtFile(const std::string &path, wxString &relative, const std::set<wxString> &excluded, SyncFileEntry &entry,
                const DigestCache *known, FileLook *look)
{
    // Done before the lookup, so excluded paths have to be written with "/": "a\b" is looked up as
    // "a/b".
    relative.Replace("\\", "/");
    if (excluded.count(relative))
        return false;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    entry.filename.swap(relative);
    entry.filesize = uint64_t(info.st_size);
    entry.modification = wxDateTime(time_t(info.st_mtime));
    // Stamped before the bytes are read: a write during the read moves the change time, so the
    // next look finds a difference and reads again.
    KnownDigest now;
    now.size = int64_t(info.st_size);
    now.time = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    now.change = int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    now.node = int64_t(info.st_ino);
    std::string key = known || look ? TabbedLines::Field(entry.filename) : std::string();
    const auto same = known ? known->find(key) : DigestCache::const_iterator();
    const bool read = !known || same == known->end() || !same->second.Same(now) || same->second.hash.empty();
    // A failed read leaves the hash empty but the file stays listed; CompareDataFile then counts
    // it as changed.
    if (read)
        HashFile(path.c_str(), entry.hash);
    else
        entry.hash = same->second.hash;
    if (look) {
        now.hash = entry.hash;
        look->line.clear();
        if (!now.hash.empty())
            AppendDigest(look->line, key, now);
        look->key = std::move(key);
        look->now = now;
        look->read = read;
        look->severalNames = info.st_nlink > 1;
    }
    return true;
}
