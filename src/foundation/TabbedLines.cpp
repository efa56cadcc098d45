/*
 * Turns texts into fields and back, cuts lines into fields, and loads and saves the bytes of such
 * files. A writer passes each text through Field before joining with tabs; a reader splits first
 * and decodes with Text afterwards, as decoding earlier would bring back tabs that Split takes for
 * separators.
 */
#include "foundation/TabbedLines.h"

#include "foundation/RegularFile.h"
#include "foundation/ReplacingFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace TabbedLines {

std::string Field(const wxString &text)
{
    std::string out;
    for (const char c : text.utf8_string()) {
        // "%" is escaped too, so that a literal "%41" is stored as "%2541" and does not come back
        // as "A".
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

wxString Text(const std::string &field)
{
    if (field.find('%') == std::string::npos)
        return wxString::FromUTF8(field.data(), field.size());
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A "%" without two hex digits after it stays as it stands.
        if (field[i] == '%' && i + 2 < field.size() && std::isxdigit(static_cast<unsigned char>(field[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(field[i + 2]))) {
            out += char(std::stoi(field.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return wxString::FromUTF8(out);
}

void Split(const std::string &bytes, size_t begin, size_t end, std::vector<std::string> &fields)
{
    size_t count = 0;
    for (size_t start = begin;; ++count) {
        const void *found = std::memchr(bytes.data() + start, '\t', end - start);
        const size_t tab = found ? size_t(static_cast<const char *>(found) - bytes.data()) : end;
        if (count == fields.size())
            fields.emplace_back();
        fields[count].assign(bytes, start, tab - start);
        // A tab at the very end still yields a last, empty field, and an empty line yields one
        // empty field.
        if (tab == end)
            break;
        start = tab + 1;
    }
    // Drops what a longer line before this one left in the vector.
    fields.resize(count + 1);
}

bool Number(const std::string &field, int64_t &value)
{
    try {
        size_t used = 0;
        value = std::stoll(field, &used);
        // "12x" uses 2 of 3 characters and fails, though value is already changed.
        return used == field.size();
    } catch (const std::logic_error &) {
        // Covers both a field without a number and one out of range.
        return false;
    }
}

bool ReadBytes(const wxString &path, std::string &bytes)
{
    wxString error;
    return !path.empty() && ReadRegularFile(path, bytes, error, kMaxDocumentBytes);
}

bool Store(const wxString &path, const std::string &bytes)
{
    std::string old;
    if (ReadBytes(path, old) && old == bytes)
        return true;
    ReplacingFile file(path);
    return file.Write(bytes.data(), bytes.size()) && file.Commit(ReplacingFile::KeepPermissions, false);
}

} // namespace TabbedLines
