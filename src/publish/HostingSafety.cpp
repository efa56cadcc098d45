/*
 * Compares URLs by origin and blanks secret values in JSON text, keeping no state between calls.
 */
#include "publish/HostingSafety.h"

#include "transfer/TransferUrl.h"

#include <regex>

namespace
{
wxString Port(const TransferUrl &url)
{
    if (!url.port.empty())
        return url.port;
    return url.scheme.Lower() == "https" ? "443" : url.scheme.Lower() == "http" ? "80" : wxString();
}
} // namespace

bool SameOrigin(const wxString &url, const wxString &otherUrl)
{
    const TransferUrl one = TransferUrl::Parse(url);
    const TransferUrl other = TransferUrl::Parse(otherUrl);
    // Two URLs that both parse to nothing must not count as equal, hence the emptiness checks.
    return !one.scheme.empty() && !one.host.empty() && one.scheme.Lower() == other.scheme.Lower() &&
           one.host.Lower() == other.host.Lower() && Port(one) == Port(other);
}

wxString RedactSecrets(const wxString &text)
{
    // Escaped quotes are consumed as part of the value, so nothing after one is left readable.
    static const std::regex secret("\"(session_id|password)\"(\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\"");
    const std::string bytes = text.utf8_string();
    if (bytes.find("session_id") == std::string::npos && bytes.find("password") == std::string::npos)
        return text;
    return wxString::FromUTF8(std::regex_replace(bytes, secret, "\"$1\"$2\"***\""));
}
