#pragma once
// A proxy through which transfers can go; server profiles name it by IDProxy.
#include <wx/string.h>

struct ProxyRecord
{
    wxString ProxyName;
    wxString ProxyUrl;
    wxString ProxyUser;
    wxString ProxyPass;
    int ProxyPort = 0;
    // The row id; -1 for a proxy not yet stored.
    int IDProxy = -1;
};
