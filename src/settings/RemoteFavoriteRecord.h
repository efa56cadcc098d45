#pragma once
// A named folder on a server profile.
#include <wx/string.h>

struct RemoteFavoriteRecord
{
    // Looked up exactly (letter case counts).
    wxString NickName;
    wxString RemoteFolder;
    // -1 in the record answered when nothing matches.
    int IDServer = -1;
    // The row id; -1 for a favourite not yet stored.
    int IDRemoteFavorite = -1;
};
