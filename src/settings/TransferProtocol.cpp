/*
 * Maps protocol numbers to address schemes and default ports; explicit FTPS counts as plain FTP
 * because it starts unencrypted and then upgrades.
 */
#include "settings/TransferProtocol.h"

wxString GetProtocolScheme(int protocol)
{
    switch (protocol) {
    case TP_FTP:
    case TP_FTPS_EXPLICIT_SSL:
    case TP_FTPS_EXPLICIT_TLS: return "ftp";
    case TP_SFTP: return "sftp";
    case TP_FTPS_IMPLICIT: return "ftps";
    case TP_HTTP: return "http";
    case TP_HTTPS: return "https";
    default: return wxString();
    }
}

int GetProtocolDefaultPort(int protocol)
{
    switch (protocol) {
    case TP_FTP:
    case TP_FTPS_EXPLICIT_SSL:
    case TP_FTPS_EXPLICIT_TLS: return 21;
    case TP_SFTP: return 22;
    case TP_FTPS_IMPLICIT: return 990;
    case TP_HTTP: return 80;
    // TP_HTTPS has no case of its own and gets its port here.
    default: return 443;
    }
}
