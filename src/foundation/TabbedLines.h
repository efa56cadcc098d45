#pragma once
// Small record files of one entry per line and tab-separated fields, such as the ledgers that a
// generated store keeps beside itself. A field's tabs, line breaks and "%" are written as "%" and
// two hex digits, so any text fits in a field.
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TabbedLines {

// The text as a field, in UTF-8.
std::string Field(const wxString &text);
// The text of a field.
wxString Text(const std::string &field);
// The fields of the line bytes[begin, end) (without its line feed), into fields: a reader
// passes the same vector for every line, so that its strings keep their room.
void Split(const std::string &bytes, size_t begin, size_t end, std::vector<std::string> &fields);
// A whole decimal number filling the field.
bool Number(const std::string &field, int64_t &value);
// Reads the record file, calling line for the fields of each complete line; a missing or
// unreadable file has no lines.
template <typename Each> void Read(const wxString &path, Each line);
// Writes the record file unless it holds these bytes already. Such files only spare work that can
// be done again, so nothing waits for the disk.
bool Store(const wxString &path, const std::string &bytes);
bool ReadBytes(const wxString &path, std::string &bytes);

// Calls line for each complete line of the bytes.
template <typename Each> void ForEachLine(const std::string &bytes, Each line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        Split(bytes, start, end, fields);
        line(fields);
    }
}

template <typename Each> void Read(const wxString &path, Each line)
{
    std::string bytes;
    if (ReadBytes(path, bytes))
        ForEachLine(bytes, line);
}

} // namespace TabbedLines
