/*
 * Takes transfer addresses apart and puts them together again. Parse() cuts off the scheme, then
 * the path, then the credentials, and last splits host and port; parts that are absent stay empty.
 * Credentials are decoded there, the path only by DecodedPath(). The host is kept without
 * brackets, so BracketedHost() adds them again for WithoutCredentials().
 */
#include "transfer/TransferUrl.h"

#include <cctype>
#include <string>

TransferUrl TransferUrl::Parse(const wxString &url)
{
    TransferUrl parts;
    size_t start = 0;
    const size_t schemeEnd = url.find("://");
    if (schemeEnd != wxString::npos) {
        parts.scheme = url.substr(0, schemeEnd);
        start = schemeEnd + 3;
    }
    size_t authorityEnd = url.find('/', start);
    if (authorityEnd == wxString::npos)
        authorityEnd = url.length();
    wxString authority = url.substr(start, authorityEnd - start);
    parts.path = url.substr(authorityEnd);
    // The last "@" ends the credentials: "ann:p@x@host" gives the password "p@x" and the host
    // "host".
    const size_t at = authority.rfind('@');
    if (at != wxString::npos) {
        const wxString userInfo = authority.substr(0, at);
        authority = authority.substr(at + 1);
        parts.hasCredentials = true;
        // The first ":" ends the user, so a password may hold more of them; without one the whole
        // text is the user.
        const size_t colon = userInfo.find(':');
        parts.user = DecodeUrlPart(userInfo.substr(0, colon));
        if (colon != wxString::npos)
            parts.password = DecodeUrlPart(userInfo.substr(colon + 1));
    }
    // A ":" starts a port only behind the last "]": "[::1]:21" has port "21", "[::1]" has none.
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    if (colon != wxString::npos && (bracket == wxString::npos || colon > bracket)) {
        parts.host = authority.substr(0, colon);
        parts.port = authority.substr(colon + 1);
    } else {
        parts.host = authority;
    }
    // An IPv6 address is bracketed only where a port could follow: the host is the bare address.
    if (parts.host.StartsWith("[") && parts.host.EndsWith("]"))
        parts.host = parts.host.substr(1, parts.host.length() - 2);
    return parts;
}

wxString TransferUrl::WithoutCredentials() const
{
    wxString url;
    if (!scheme.empty())
        url << scheme << "://";
    url << BracketedHost();
    if (!port.empty())
        url << ":" << port;
    return url + path;
}

wxString TransferUrl::DecodedPath() const
{
    return DecodeUrlPart(path);
}

wxString TransferUrl::KnownHostsName() const
{
    if (port.empty() || port == "22")
        return host;
    return "[" + host + "]:" + port;
}

wxString TransferUrl::BracketedHost() const
{
    return host.Contains(":") ? "[" + host + "]" : host;
}

wxString DecodeUrlPart(const wxString &text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Bytes are gathered before the conversion because one character may span several escapes, as
    // "%C3%A9" does.
    std::string bytes;
    for (size_t i = 0; i < utf8.length(); ++i) {
        const char c = utf8.data()[i];
        // A "%" without two hex digits behind it is kept as it stands, so "50%" stays "50%".
        if (c == '%' && i + 2 < utf8.length() && isxdigit(static_cast<unsigned char>(utf8.data()[i + 1])) &&
            isxdigit(static_cast<unsigned char>(utf8.data()[i + 2]))) {
            bytes += static_cast<char>(std::stoi(std::string(utf8.data() + i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

bool IsSafeCommandArgument(const wxString &text)
{
    for (wxUniChar c : text)
        if (c == '\r' || c == '\n' || c == wxUniChar(0))
            return false;
    return true;
}

wxString QuoteSftpPath(const wxString &path)
{
    wxString quoted = "\"";
    for (wxUniChar c : path) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}
