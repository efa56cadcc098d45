/*
 * Finds the name by plain text search, cuts it to its last component, and only then checks it.
 */
#include "transfer/ContentDisposition.h"

bool IsAttachment(const std::string &disposition)
{
    return disposition.compare(0, 10, "attachment") == 0;
}

wxString AttachmentFileName(const std::string &disposition)
{
    std::string raw;
    const size_t open = disposition.find('"');
    const size_t close = open == std::string::npos ? std::string::npos : disposition.find('"', open + 1);
    if (close != std::string::npos) {
        raw = disposition.substr(open + 1, close - open - 1);
    } else {
        const size_t key = disposition.find("filename=");
        if (key == std::string::npos)
            return wxString();
        raw = disposition.substr(key + 9);
        // An unquoted name runs to the next semicolon, else to the end.
        raw = raw.substr(0, raw.find(';'));
    }
    const size_t separator = raw.find_last_of("/\\");
    if (separator != std::string::npos)
        raw = raw.substr(separator + 1);
    // Trimmed before the checks, so that ".. " is refused as "..".
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t'))
        raw.pop_back();
    // Unsigned, as UTF-8 bytes above 0x7f could otherwise be negative and count as control
    // characters.
    for (unsigned char c : raw)
        if (c < 0x20 || c == 0x7f)
            return wxString();
    if (raw.empty() || raw == "." || raw == "..")
        return wxString();
    return wxString::FromUTF8(raw.data(), raw.size());
}
