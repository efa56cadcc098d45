/*
 * Splits a typed server address into protocol and host with one regular expression, and gives the
 * default port of a protocol.
 */
#include "settings/ui/FTPServerAddress.h"

#include "settings/TransferProtocol.h"

#include <wx/regex.h>

FTPServerAddress FTPServerAddress::Parse(const wxString &text)
{
    static const wxRegEx address("^\\s*((\\w+)://)?([\\w%#$@&+=/*.-]+)\\s*$", wxRE_ADVANCED | wxRE_ICASE);
    FTPServerAddress result;
    if (!address.Matches(text))
        return result;
    result.matched = true;
    const wxString scheme = address.GetMatch(text, 2).Upper();
    if (scheme == "SFTP")
        result.protocol = TP_SFTP;
    else if (scheme == "HTTPS")
        result.protocol = TP_HTTPS;
    else if (scheme == "HTTP")
        result.protocol = TP_HTTP;
    else if (scheme == "FTP")
        result.protocol = TP_FTP;
    else
        result.unsupportedScheme = !scheme.empty();
    result.host = address.GetMatch(text, 3);
    return result;
}

int FTPServerAddress::DefaultPort(int protocol)
{
    switch (protocol) {
    case TP_SFTP:
    case TP_FTPS_IMPLICIT:
    case TP_HTTP: return GetProtocolDefaultPort(protocol);
    case TP_HTTPS: return 443;
    default: return 21;
    }
}
