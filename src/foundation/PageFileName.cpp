/*
 * Cuts an overlong name after a whole character so that the kept part and the id suffix together
 * fit the byte limit.
 */
#include "foundation/PageFileName.h"

namespace {
size_t Utf8Bytes(wxUniChar c)
{
    const auto v = c.GetValue();
    return v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4;
}
} // namespace

wxString PageFileName(const wxString &fileName, int pageId)
{
    if (fileName.utf8_str().length() <= kPageFileNameBytes)
        return fileName;
    const wxString suffix = wxString::Format("-%d", pageId);
    // For page id 12 the suffix "-12" leaves 97 bytes; its length in characters is its length in
    // bytes, being ASCII.
    const size_t room = kPageFileNameBytes - suffix.length();
    wxString cut;
    size_t bytes = 0;
    for (wxUniChar c : fileName) {
        bytes += Utf8Bytes(c);
        if (bytes > room)
            break;
        cut += c;
    }
    return cut + suffix;
}
