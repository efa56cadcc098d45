// What a hosted publication sends of a store folder, and which of the user's sites it takes.
#include "publish/NLKFileList.h"
#include "publish/WLMNimbrel.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace
{

// One line an item: kind, remote folder and name, digest of resources, permissions.
std::vector<std::string> Described(NLKFileList &list)
{
    std::vector<std::string> lines;
    for (FileItem *item : list.Items()) {
        std::string line = std::to_string(item->kind) + " " + std::string(item->remoteFolder.utf8_str()) +
                           std::string(item->GetName().utf8_str());
        // A resource is printed with its digest because that holds the path on the service, which
        // is what the test compares. A local file's line stops after the name.
        if (item->kind == ItemResource)
            line += " " + item->GetDigest();
        if (!item->permissions.empty())
            line += " " + item->permissions;
        lines.push_back(line);
    }
    // Sorting makes the comparison independent of the order in which the list was built. The kind
    // comes first in a line, so files (0), folders (1) and resources (2) stand in groups.
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(HostedUploadList, SendsFilesFoldersAndTheStoresScriptsAsTheServicesResources)
{
    TempDir dir;
    dir.Write("shop/index.php", "<?php");
    dir.Write("shop/cart.inc.php", "<?php");
    dir.Write("shop/about.php", "<?php");
    // The capital extension is there to show that the match is case-sensitive: X.PHP is expected
    // as a plain file of kind 0, while the lower-case .php files become resources.
    dir.Write("shop/X.PHP", "capitals");
    dir.Write("shop/style.css", "body{}");
    dir.Write("shop/.hidden", "never");
    dir.Write("shop/store/data.php", "<?php");
    dir.Write("shop/vtdata/images/a.jpg", "jpeg!");
    dir.Write("outside.txt", "not the store's");
    // The link lies inside the store but points outside it. Neither its name nor its target may
    // turn up in the list below.
    ASSERT_EQ(symlink(dir.File("outside.txt").utf8_str(), dir.File("shop/link.txt").utf8_str()), 0);

    WLMNimbrel *publisher = WLMNimbrel::GetInstance();
    // The arguments decide the resource paths. about.php is named in the set and so maps to
    // pageincluder.php, cart.inc.php is taken from the layout folder Basic800, and the other
    // scripts keep their path below the shop: store/data.php becomes scripts/store/data.php.
    publisher->SetStore(dir.File("shop"), "Basic800", {"about.php"});
    NLKFileList list;
    ASSERT_TRUE(publisher->BuildUploadList(&list, dir.File("shop")));
    EXPECT_EQ(Described(list), (std::vector<std::string>{
                                   "0 /X.PHP",
                                   "0 /style.css",
                                   "0 /vtdata/images/a.jpg",
                                   "1 /store 0666",
                                   "1 /vtdata",
                                   "1 /vtdata/images",
                                   "2 /about.php /4277/wlmpro/scripts/pageincluder.php",
                                   "2 /cart.inc.php /4277/wlmpro/layouts/Basic800/cart.inc.php",
                                   "2 /index.php /4277/wlmpro/scripts/index.php",
                                   "2 /store/data.php /4277/wlmpro/scripts/store/data.php",
                               }));
    // Local files only: resources and folders weigh nothing.
    EXPECT_EQ(list.TotalBytes(), int64_t(std::string("capitals").size() + std::string("body{}").size() + 5));
    // A null list and a folder that does not exist both give false instead of a crash or an empty
    // success.
    EXPECT_FALSE(publisher->BuildUploadList(nullptr, dir.File("shop")));
    EXPECT_FALSE(publisher->BuildUploadList(&list, dir.File("missing")));
    // The caller deletes the instance, and later tests call GetInstance again, so it must hand out
    // a usable object after a deletion.
    delete publisher;
}

struct AccountsCase
{
    std::string what;
    std::string reply;
    int result;
    std::vector<int> ids;
};

class HostedAccounts : public ::testing::TestWithParam<AccountsCase>
{
};

TEST_P(HostedAccounts, TakesTheActiveSitesWithAShop)
{
    WLMNimbrel *publisher = WLMNimbrel::GetInstance();
    EXPECT_EQ(publisher->ReadAccounts(GetParam().reply), GetParam().result);
    std::vector<int> ids;
    // The ids are compared in order, so the sites must be kept in the order of the reply.
    for (const NimbrelSiteRecord &site : publisher->Sites())
        ids.push_back(site.lUserId);
    EXPECT_EQ(ids, GetParam().ids);
    delete publisher;
}

// Of the four sites, 7 and 10 qualify. Site 8 fails because "Active" differs from "active" in
// case, and site 9 because its shop flag is "n". Site 10 has no addresses and is still taken.
const char kTwoSites[] =
    R"({"response":{"nimbrel_accounts":[)"
    R"({"id":7,"status":"active","shop_activated":"y","publish_url":"https://a.test/","shop_url":"https://a.test/s/",)"
    R"("shop_tab_url":"https://svc.test/nimbrel/shop"},)"
    R"({"id":8,"status":"Active","shop_activated":"y"},{"id":9,"status":"active","shop_activated":"n"},)"
    R"({"id":10,"status":"active","shop_activated":"y"}]}})";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostedAccounts,
    ::testing::Values(AccountsCase{"active with a shop only", kTwoSites, WLMNimbrel::SitesWithShop, {7, 10}},
                      AccountsCase{"none active", R"({"nimbrel_accounts":[{"id":1,"status":"closed",)"
                                                  R"("shop_activated":"y"}]})",
                                   WLMNimbrel::NoShop, {}},
                      AccountsCase{"no accounts member", R"({"user_account":{}})", WLMNimbrel::NoShop, {}},
                      AccountsCase{"accounts as a text", R"({"nimbrel_accounts":"none"})", WLMNimbrel::Unreadable, {}},
                      AccountsCase{"not json", "<html>", WLMNimbrel::NoShop, {}}),
    NameFromField<&AccountsCase::what>());

TEST(HostedAccounts, KeepsTheSitesAddresses)
{
    WLMNimbrel *publisher = WLMNimbrel::GetInstance();
    ASSERT_EQ(publisher->ReadAccounts(kTwoSites), WLMNimbrel::SitesWithShop);
    // The first kept site is 7, the one that carries addresses. The reference points at a record
    // held by the publisher, so the checks must come before the deletion.
    const NimbrelSiteRecord &site = publisher->Sites().front();
    EXPECT_EQ(site.sUserAccount, "https://a.test/");
    EXPECT_EQ(site.sStatus, "active");
    EXPECT_TRUE(site.bShopActive);
    EXPECT_EQ(site.sShopLocation, "https://a.test/s/");
    EXPECT_EQ(site.sShopTabUrl, "https://svc.test/nimbrel/shop");
    delete publisher;
}

} // namespace
