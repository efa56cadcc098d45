/*
 * Builds the default known-hosts path; the folder must end in a separator.
 */
#include "transfer/TransferTrust.h"

#include "settings/UserFolders.h"

wxString TransferTrust::DefaultKnownHostsFile()
{
    return UserConfigFolder() + "known_hosts";
}
