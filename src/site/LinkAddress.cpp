#include "site/LinkAddress.h"

bool IsLinkAddress(const wxString &address)
{
    wxString text;
    for (wxUniChar c : address) {
        const auto v = c.GetValue();
        if (v >= 0x20 && (v < 0x7f || v > 0x9f))
            text += c;
    }
    text.Trim(true).Trim(false);
    if (text.empty())
        return false;
    // A scheme ends at the first ":" before any "/", "?" or "#"; without one the address is relative.
    const size_t colon = text.find(':');
    if (colon == wxString::npos || text.find_first_of("/?#") < colon)
        return true;
    const wxString scheme = text.Left(colon).Lower();
    return scheme == "http" || scheme == "https";
}
