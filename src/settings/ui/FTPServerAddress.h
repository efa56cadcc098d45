#pragma once
// What the server field of a profile says: an optional scheme before "://", then the host.
#include <wx/string.h>

struct FTPServerAddress
{
    // False when the text is not an address (a blank inside it, say): it then stays as typed.
    bool matched = false;
    // The protocol the scheme names; -1 without a scheme or for an unsupported one.
    int protocol = -1;
    bool unsupportedScheme = false;
    wxString host;

    static FTPServerAddress Parse(const wxString &text);
    // The port a profile gets when that protocol is chosen in the dialog.
    static int DefaultPort(int protocol);
};
