#include "foundation/FileNameBytes.h"

std::string FileNameBytes(const wxString &path)
{
    // ASCII is the same bytes in every encoding the system may use for file names; only a path
    // with other characters needs the toolkit's conversion.
    const wxStringCharType *chars = path.wx_str();
    const size_t length = path.length();
    std::string bytes(length, '\0');
    for (size_t at = 0; at < length; ++at) {
        const auto c = chars[at];
        if (c == 0 || c >= 0x80)
            return std::string(path.fn_str());
        bytes[at] = char(c);
    }
    return bytes;
}
