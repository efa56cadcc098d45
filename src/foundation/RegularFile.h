#pragma once
// The whole of a regular file. It is opened without waiting, so that a FIFO, which would wait for
// a writer, is refused at once like a device; a file larger than its kind can be is refused
// before a byte is read, so that a huge or sparse file cannot exhaust memory.
#include <wx/string.h>

#include <cstdint>
#include <string>

// More than the XML files of the largest store (project, catalogue, sync lists) and the records
// kept beside its generated output hold.
constexpr uint64_t kMaxDocumentBytes = uint64_t(1) << 30;
// More than any of the small key/value settings files holds.
constexpr uint64_t kMaxSettingsFileBytes = uint64_t(1) << 20;

// False with the reason, a phrase such as "it is not a regular file" or "it is larger than
// 1024 MiB, more than this program reads from such a file".
bool ReadRegularFile(const wxString &path, std::string &bytes, wxString &error, uint64_t limit);

// The size and modification time (nanoseconds) of the regular file, by which the records kept
// beside a generated store tell whether a file is still as they left it; false when the path
// names no regular file.
bool RegularFileStamp(const wxString &path, int64_t &size, int64_t &time);
// The same, with whether the path is the file's only name: neither a symbolic link nor one of
// several hard links, through whose other names it could change (see FolderWatch).
bool RegularFileStamp(const wxString &path, int64_t &size, int64_t &time, bool &onlyName);
