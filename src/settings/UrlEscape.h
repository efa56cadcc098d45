#pragma once
// Percent-encoding of the parts of a transfer address (RFC 3986, over the UTF-8 bytes), and the
// form of an address that may be shown or logged.
#include <wx/string.h>

// A user name or password for the user-information part: every byte but the unreserved
// characters (letters, digits, "-", ".", "_", "~") becomes "%XX".
wxString EscapeUrlCredential(const wxString &text);
// A path: as EscapeUrlCredential, except that "/" separates segments and stays as it is.
wxString EscapeUrlPath(const wxString &path);
// The address with its user-information part (user name and password) and the value of a "key"
// query parameter replaced by "***".
wxString MaskUrlCredentials(const wxString &url);
