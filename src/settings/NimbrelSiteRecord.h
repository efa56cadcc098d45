#pragma once
// One site of a hosting-service account, as the service last reported it.
#include <wx/string.h>

struct NimbrelSiteRecord
{
    wxString sUserAccount;
    // -1 when the service did not report it.
    int lUserId = -1;
    wxString sStatus;
    bool bShopActive = false;
    wxString sShopLocation;
    wxString sShopTabUrl;
};
