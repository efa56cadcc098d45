/*
 * Percent-encodes text for use in addresses and hides credentials in addresses that are to be
 * shown. Both encoders share one routine and differ only in whether a slash survives. Masking
 * works on the finished address, first on the login part and then on the query.
 */
#include "settings/UrlEscape.h"

namespace {
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

wxString PercentEncode(const wxString &text, bool keepSlash)
{
    static const char hex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string out;
    // Three characters for each byte is the worst case.
    out.reserve(utf8.length() * 3);
    for (size_t i = 0; i < utf8.length(); ++i) {
        // Bytes above 0x7F could be negative as plain char and would then index outside the
        // digits. An e with acute accent, the bytes C3 A9, becomes "%C3%A9".
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if (IsUnreserved(c) || (keepSlash && c == '/')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return wxString::FromAscii(out.c_str());
}
}

wxString EscapeUrlCredential(const wxString &text)
{
    return PercentEncode(text, false);
}

wxString EscapeUrlPath(const wxString &path)
{
    return PercentEncode(path, true);
}

wxString MaskUrlCredentials(const wxString &url)
{
    const size_t schemeEnd = url.find("://");
    const size_t authority = schemeEnd == wxString::npos ? 0 : schemeEnd + 3;
    size_t authorityEnd = url.find('/', authority);
    if (authorityEnd == wxString::npos)
        authorityEnd = url.length();
    const size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    wxString shown = at == wxString::npos || at < authority ? url : url.substr(0, authority) + "***" + url.substr(at);
    // A key sent in the query is a credential too.
    const size_t query = shown.find('?');
    if (query == wxString::npos)
        return shown;
    for (size_t name = query; name != wxString::npos; name = shown.find('&', name + 1)) {
        if (shown.compare(name + 1, 4, "key=") != 0)
            continue;
        // Skips the separator and "key=". The replacement lies behind name, so the search for the
        // next "&" stays valid: "?a=1&key=abc&b=2" becomes "?a=1&key=***&b=2".
        const size_t value = name + 5;
        const size_t end = shown.find('&', value);
        shown = shown.substr(0, value) + "***" + (end == wxString::npos ? wxString() : shown.substr(end));
    }
    return shown;
}
