#pragma once
// A hosting-service account: its name and password and the account's sites as last reported,
// with the site that the current shop uses. The site list is kept as JSON text (an array of one
// object per site) in the comment of the account's server profile.
#include "settings/NimbrelSiteRecord.h"

#include <wx/string.h>

#include <string>
#include <vector>

struct NimbrelAccountRecord
{
    // The hosting-service profile's name, which is also its user name.
    wxString accountName;
    wxString password;
    // The user id asked for, and the position of its site in sites; -1 when no site has it.
    int selectedUserId = -1;
    int selectedSiteIndex = -1;
    std::vector<NimbrelSiteRecord> sites;

    // The sites as compact JSON (members by name, UTF-8) followed by a line feed; "[]\n" for none.
    std::string SitesToJson() const;
    // Replaces the sites by those of the JSON text and selects the one with that user id. A text
    // that is not JSON gives no sites; an element that is not an object gives a site with the
    // new record's values; unknown members are ignored.
    void ReadSites(const std::string &json, int userId);
};
