/*
 * Copies a text character by character into a form fit for messages, stopping at the limit.
 */
#include "foundation/MessageText.h"

wxString ShortForMessage(const wxString &text, size_t shown)
{
    wxString out;
    size_t count = 0;
    for (wxString::const_iterator c = text.begin(); c != text.end(); ++c, ++count) {
        // Tested before appending: with a limit of 3, "abc" stays whole and "abcd" becomes
        // "abc...".
        if (count == shown)
            return out + "...";
        if (*c == 0)
            out += "\\0";
        else if ((*c < 0x20 && *c != '\n' && *c != '\t') || *c == 0x7f)
            out += '?';
        else
            out += *c;
    }
    return out;
}
