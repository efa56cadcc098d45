/*
 * Checks how NimbrelAccountRecord starts out, writes its list of sites as JSON and reads it back.
 * ReadSites takes the JSON and a user id, fills the list and sets selectedUserId and
 * selectedSiteIndex together, both -1 when no site has that id. The last test feeds it malformed
 * and mistyped input, which must leave defaults in place instead of failing.
 */
#include "settings/NimbrelAccountRecord.h"

#include <gtest/gtest.h>

namespace {
NimbrelSiteRecord Site(const wxString &account, int id, bool active)
{
    NimbrelSiteRecord site;
    site.sUserAccount = account;
    site.lUserId = id;
    site.sStatus = "ok";
    site.bShopActive = active;
    site.sShopLocation = "https://shop.example/" + account;
    site.sShopTabUrl = "https://tab.example/";
    return site;
}
}

TEST(NimbrelAccountRecord, NewRecordHasNoSelection)
{
    const NimbrelAccountRecord record;
    EXPECT_TRUE(record.accountName.empty());
    EXPECT_TRUE(record.password.empty());
    // -1 means no selection, both for the id and for the index, as 0 is a valid index.
    EXPECT_EQ(record.selectedUserId, -1);
    EXPECT_EQ(record.selectedSiteIndex, -1);
    EXPECT_TRUE(record.sites.empty());
    const NimbrelSiteRecord site;
    EXPECT_EQ(site.lUserId, -1);
    EXPECT_FALSE(site.bShopActive);
}

TEST(NimbrelAccountRecord, SitesAsCompactJsonWithMembersByName)
{
    NimbrelAccountRecord record;
    EXPECT_EQ(record.SitesToJson(), "[]\n");
    record.sites.push_back(Site(wxString::FromUTF8("m\xC3\xBCller"), 7, true));
    EXPECT_EQ(record.SitesToJson(), "[{\"bShopActive\":true,\"lUserId\":7,\"sShopLocation\":\"https://shop.example/"
                                    "m\xC3\xBCller\",\"sShopTabUrl\":\"https://tab.example/\",\"sStatus\":\"ok\","
                                    "\"sUserAccount\":\"m\xC3\xBCller\"}]\n");
}

TEST(NimbrelAccountRecord, ReadSitesSelectsTheRequestedUser)
{
    NimbrelAccountRecord written;
    written.sites = {Site("one", 3, false), Site(wxString::FromUTF8("tw\xC3\xB6"), 9, true)};
    NimbrelAccountRecord read;
    // Id 9 belongs to the second site, hence index 1 below.
    read.ReadSites(written.SitesToJson(), 9);
    ASSERT_EQ(read.sites.size(), 2u);
    EXPECT_EQ(read.selectedUserId, 9);
    EXPECT_EQ(read.selectedSiteIndex, 1);
    EXPECT_EQ(read.sites[1].sUserAccount, wxString::FromUTF8("tw\xC3\xB6"));
    EXPECT_EQ(read.sites[1].sShopLocation, written.sites[1].sShopLocation);
    EXPECT_TRUE(read.sites[1].bShopActive);
    EXPECT_EQ(read.sites[0].lUserId, 3);

    // Reading again into the same record replaces the list, so it stays at two sites and does not
    // grow to four. No site has id 4, so the earlier selection of 9 must be cleared as well.
    read.ReadSites(written.SitesToJson(), 4);
    EXPECT_EQ(read.sites.size(), 2u);
    EXPECT_EQ(read.selectedUserId, -1);
    EXPECT_EQ(read.selectedSiteIndex, -1);
}

TEST(NimbrelAccountRecord, ReadSitesToleratesOddInput)
{
    // Every row is read with 5 as the requested user. In "[7, {...}]" the number takes index 0
    // with default values, so the match is at index 1. The text "5" is not converted and 5e20 does
    // not fit an int, so neither of them selects a site.
    const struct
    {
        const char *json;
        size_t sites;
        int selectedIndex;
    } cases[] = {
        {"[]\n", 0, -1},
        {"not json", 0, -1},
        {"", 0, -1},
        {"42", 0, -1},
        // Missing members keep the new record's values; unknown ones are ignored.
        {"[{\"lUserId\":5,\"other\":1}]", 1, 0},
        // An element that is not an object still counts as a site.
        {"[7, {\"lUserId\":5}]", 2, 1},
        {"{\"a\":{\"lUserId\":5}}", 1, 0},
        // A member of the wrong type keeps the default instead of failing.
        {"[{\"lUserId\":\"5\",\"bShopActive\":\"yes\",\"sStatus\":{}}, {\"lUserId\":5e20}]", 2, -1},
    };
    for (const auto &c : cases) {
        NimbrelAccountRecord record;
        record.ReadSites(c.json, 5);
        EXPECT_EQ(record.sites.size(), c.sites) << c.json;
        EXPECT_EQ(record.selectedSiteIndex, c.selectedIndex) << c.json;
        // No row holds a usable value for these two members, so each site must still show the
        // defaults; "yes" in particular must not count as true.
        for (const NimbrelSiteRecord &site : record.sites) {
            EXPECT_FALSE(site.bShopActive) << c.json;
            EXPECT_TRUE(site.sStatus.empty()) << c.json;
        }
    }
}
