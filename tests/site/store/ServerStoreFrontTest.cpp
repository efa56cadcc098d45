// A whole own-server store made from the fixture store with the real data archive and Tessaly:
// every PHP file is valid, and under PHP's web server a shopper browses, searches and fills the
// cart while hostile requests change nothing (tests/site/store_client.py).
#include "SiteFixture.h"
#include "StoreServers.h"

#include "foundation/LanguageManager.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"
#include "support/PhpServer.h"
#include "support/SourceTree.h"
#include "support/WebClient.h"

#include <algorithm>
#include <functional>
#include <regex>

namespace {

struct FrontCase
{
    const char *name;
    WebManager::GenerationMode mode;
    const char *language;
};

class ServerStoreFront : public SiteTest, public ::testing::WithParamInterface<FrontCase>
{
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        ASSERT_EQ(CLanguageManager::GetInstance()->Init(dir.Path(), GetParam().language, {}), 0);
    }

    // The store in the run's output folder; the XML folder stays for the client to compute from.
    // name: the store's name in the program (StoreServers.h), which generates it once; extend: what
    // a test adds to the fixture store and its settings before the run.
    void Generate(const std::string &name,
                  const std::function<void(ShopSettingsRecord &)> &extend = [](ShopSettingsRecord &) {})
    {
        FixtureStore::Build(dir.File("pictures"));
        ChangeSettings(
            [&extend](ShopSettingsRecord &s) {
                s.showaddcart = true;
                s.paypalenable = true; // writes (and so checks) the Express Checkout scripts
                s.stock_on_cart = true;
                extend(s);
            },
            GetParam().mode);
        Paths();
        StoreServers::Get().Lay(name + " " + GetParam().name, web->GetPaths().files.utf8_string(),
                                [this] { GenerateServerStore(); });
    }
};

TEST_P(ServerStoreFront, IsValidPhpThatAShopperCanUseAndNoRequestCanBreak)
{
    Generate("Store front");
    ASSERT_FALSE(HasFatalFailure());
    const wxString out = web->GetPaths().files;
    const PhpServer::Lint lint = PhpServer::LintFolder(out.utf8_string(), dir.File("lint.log").utf8_string());
    ASSERT_GT(lint.files, 20);
    EXPECT_EQ(lint.failures, std::vector<std::string>{});

    const std::string url = StoreServers::Get().Serve(out.utf8_string());
    const PhpServer &server = StoreServers::Get().Php();
    const std::string client = SourcePath("tests/site/store_client.py").utf8_string();
    const std::string log = dir.File("client.log").utf8_string();
    try {
        ServerProcess::Run({"/usr/bin/python3", client, url, out.utf8_string(), web->GetPaths().xml.utf8_string(),
                            GetParam().language},
                           log);
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what() << "\n" << TempDir::Read(server.ErrorLog());
    }
    EXPECT_EQ(TempDir::Read(server.ErrorLog()), "");
}

const FrontCase kFronts[] = {
    {"OwnServerEnglish", WebManager::ServerStore, "English"},
    {"OwnServerGerman", WebManager::ServerStore, "German"},
    {"HostingService", WebManager::HostedStore, "English"},
};
INSTANTIATE_TEST_SUITE_P(Stores, ServerStoreFront, ::testing::ValuesIn(kFronts), NameFromField<&FrontCase::name>());

// A category of more products than one digit numbers, all listed on its page: both data back ends
// list them in the store's order.
class CategoryOrder : public ServerStoreFront
{
};

TEST_P(CategoryOrder, FollowsTheStoreAcrossTwoDigitPositions)
{
    Generate("Category of twelve", [](ShopSettingsRecord &s) {
        s.showcategoryproductlist = 2;
        FixtureStore::AddSaucers(FixtureStore::kCups, 100, 10);
    });
    ASSERT_FALSE(HasFatalFailure());
    const std::string url = StoreServers::Get().Serve(web->GetPaths().files.utf8_string());
    const PhpServer &server = StoreServers::Get().Php();
    const std::string page = WebClient().Get(url + "viewcategory.php?id=0").body;
    std::vector<int> listed;
    const std::regex link("viewitem\\.php\\?id=([0-9]+)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it) {
        const int id = std::stoi((*it)[1]);
        if (std::find(listed.begin(), listed.end(), id) == listed.end())
            listed.push_back(id);
    }
    std::vector<int> expected = {FixtureStore::kTeaCup, FixtureStore::kEspresso};
    for (int id = 100; id < 110; ++id)
        expected.push_back(id);
    EXPECT_EQ(listed, expected) << page;
    EXPECT_EQ(TempDir::Read(server.ErrorLog()), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, CategoryOrder,
                         ::testing::Values(kFronts[0], kFronts[2]), NameFromField<&FrontCase::name>());

} // namespace
