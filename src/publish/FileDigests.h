#pragma once
// Looking at one file of a synchronisation list: its size, time and digest, the digest taken from
// what a listing before knew while the file stays as it was then, and the line that keeps it in
// the digests' file beside the store.
#include "publish/SyncFileEntry.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// What a listing knew of a file: its digest, valid while its size, its times and the file itself
// stay the same. The change time is the system's own: any write moves it, and no one can set it
// back.
struct KnownDigest
{
    int64_t size = -1;
    int64_t time = 0;   // modification, nanoseconds
    int64_t change = 0; // status change, nanoseconds
    int64_t node = 0;
    wxString hash;
    bool Same(const KnownDigest &other) const
    {
        return size == other.size && time == other.time && change == other.change && node == other.node;
    }
};
// By the file's relative path as a field of the digests' file.
using DigestCache = std::unordered_map<std::string, KnownDigest>;

// What looking at a file gave beside its entry.
struct FileLook
{
    std::string key;  // the relative path as a field of the digests' file
    std::string line; // the file's line there; empty without a digest
    KnownDigest now;
    bool read = false;        // its bytes were read: it is new or changed since the digests known
    bool severalNames = false; // more than one hard link
};

// The digests of a listing: the lines of their file, in the listing's order, and how many; and
// those of the files read for them (empty for a file that could not be read), which are all that
// changed since the digests known.
struct NewDigests
{
    std::string lines;
    size_t count = 0;
    std::vector<std::pair<std::string, KnownDigest>> read;
};

// The digests' file as it holds them.
DigestCache ReadDigests(const wxString &path);
// The CRC-32 of the file's bytes as unsigned decimal text; false and an empty text when it cannot
// be read.
bool HashFile(const char *path, wxString &hash);
// A regular file of the list (links followed) unless its relative path is excluded: false when it
// is not one. Fills the entry, whose name is taken from relative. Its digest is taken from known
// while the file is unchanged, read otherwise; look, when given, gets the rest.
bool LookAtFile(const std::string &path, wxString &relative, const std::set<wxString> &excluded, SyncFileEntry &entry,
                const DigestCache *known = nullptr, FileLook *look = nullptr);
