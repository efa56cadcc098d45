#pragma once
// What the engine trusts: the certificate authorities for FTPS and HTTPS (empty = the system's)
// and the known-hosts file that holds the SFTP servers' host keys.
#include <wx/string.h>

struct TransferTrust
{
    wxString caFile;
    wxString knownHostsFile = DefaultKnownHostsFile();

    // "known_hosts" in the user's configuration folder ($XDG_CONFIG_HOME/Wareloom/).
    static wxString DefaultKnownHostsFile();
};
