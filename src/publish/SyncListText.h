#pragma once
// The bytes of a synchronisation list file as the toolkit's XML writer laid them out, which servers
// keep and compare: made straight as text, since a tree of a large store's list costs more than the
// rest of a run.
#include "publish/SyncFileEntry.h"

#include <string>
#include <unordered_map>

class SyncListText
{
public:
    // Appends the element of one file, on lines of its own.
    void AppendFile(std::string &bytes, const SyncFileEntry &entry);
    // The whole file around the elements of its files, in their order (none: empty).
    static std::string Document(const std::string &elements);

private:
    const std::string &TimeText(const wxDateTime &when);

    // The modification times as the elements hold them: a store's files share few distinct times,
    // and formatting a date costs more than the rest of an entry.
    std::unordered_map<wxLongLong_t, std::string> m_times;
};
