#pragma once
// The protocols a server profile can use (the number stored in a profile), with their address
// schemes and default ports. The transfer engine names its schemes with the same function.
#include <wx/string.h>

enum TransferProtocol
{
    TP_FTP = 0,
    TP_SFTP = 1,
    TP_FTPS_IMPLICIT = 2,
    TP_FTPS_EXPLICIT_SSL = 3,
    TP_FTPS_EXPLICIT_TLS = 4,
    TP_HTTP = 5,
    TP_HTTPS = 6,
    TP_NIMBREL = 7,
};

// "ftp", "sftp", "ftps", "http" or "https"; empty for the hosting service and unknown numbers.
wxString GetProtocolScheme(int protocol);
// The port a profile gets when it gives none; 443 for the hosting service and unknown numbers.
int GetProtocolDefaultPort(int protocol);
