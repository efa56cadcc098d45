// A whole own-server store made from the fixture store with the real data archive and Tessaly:
// every PHP file is valid, and under PHP's web server a shopper browses, searches and fills the
// cart while hostile requests change nothing (tests/site/store_client.py).
#include "SiteFixture.h"

#include "foundation/DataArchive.h"
#include "foundation/LanguageManager.h"
#include "foundation/ZipExtractor.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"
#include "support/PhpServer.h"
#include "support/SourceTree.h"
#include "support/TessalyTheme.h"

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
    void Generate()
    {
        FixtureStore::Build(dir.File("pictures"));
        ChangeSettings(
            [](ShopSettingsRecord &s) {
                s.showaddcart = true;
                s.paypalenable = true; // writes (and so checks) the Express Checkout scripts
                s.stock_on_cart = true;
            },
            GetParam().mode);
        Paths();
        ASSERT_EQ(web->SaveShopFile(), 0);
        ASSERT_EQ(web->SaveProducts(-1, -1), 0);
        ASSERT_EQ(web->SaveCategories(), 0);
        ASSERT_EQ(web->SavePages(), 0);
        ASSERT_TRUE(UseTessaly(*web));
        ASSERT_EQ(web->GenerateServerFiles(), 0) << web->GetServerMessage();
    }
};

TEST_P(ServerStoreFront, IsValidPhpThatAShopperCanUseAndNoRequestCanBreak)
{
    Generate();
    const wxString out = web->GetPaths().files;
    const PhpServer::Lint lint = PhpServer::LintFolder(out.utf8_string(), dir.File("lint.log").utf8_string());
    ASSERT_GT(lint.files, 20);
    EXPECT_EQ(lint.failures, std::vector<std::string>{});

    PhpServer server(out.utf8_string());
    const std::string client = SourcePath("tests/site/store_client.py").utf8_string();
    const std::string log = dir.File("client.log").utf8_string();
    try {
        ServerProcess::Run({"/usr/bin/python3", client, server.Url(), out.utf8_string(),
                            web->GetPaths().xml.utf8_string(), GetParam().language},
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

} // namespace
