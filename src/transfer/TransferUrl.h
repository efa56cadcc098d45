#pragma once
// A transfer address taken apart: scheme "://" [user [":" password] "@"] host [":" port] path.
// The path stays percent-encoded as it came; credentials are decoded, for libcurl's user name and
// password options, and never travel inside the address handed to libcurl.
#include <wx/string.h>

struct TransferUrl
{
    static TransferUrl Parse(const wxString &url);

    // scheme://host[:port]path: the address without credentials.
    wxString WithoutCredentials() const;
    // The path with its escapes decoded (UTF-8), as a server command names it.
    wxString DecodedPath() const;
    // host, or "[host]:port" for a port other than the default 22, as known-hosts files name it.
    wxString KnownHostsName() const;
    // The host as an address names it: an IPv6 address in brackets.
    wxString BracketedHost() const;

    wxString scheme;
    wxString user;
    wxString password;
    bool hasCredentials = false;
    // Without brackets ("::1" for "[::1]").
    wxString host;
    wxString port;
    wxString path;
};

// Decodes "%XX" escapes (bytes of UTF-8 text).
wxString DecodeUrlPart(const wxString &text);
// Whether a name or argument may go into an FTP command: no CR, LF or NUL.
bool IsSafeCommandArgument(const wxString &text);
// A path in double quotes for libcurl's SFTP quote commands, with "\" and '"' escaped.
wxString QuoteSftpPath(const wxString &path);
