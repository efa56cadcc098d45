/*
 * Checks the answers that the project manager works out from the settings: currency symbol, theme
 * validity, store addresses, publish destination, the stock script's key and product weights.
 * Tests of a project edit the stored settings through Change and then ask. Hosted stores also draw
 * on an account kept in the configuration, and the stock script tests pass in a server record. The
 * weight tests need no core, only the decimal character held by the language manager.
 */
#include "support/ProjectFixture.h"

#include "foundation/LanguageManager.h"
#include "foundation/ProductRecord.h"
#include "settings/ServerRecord.h"
#include "settings/TransferProtocol.h"
#include "support/FakeCoreSlot.h"

#include <wx/regex.h>

#include <functional>

namespace {

class ProjectQueries : public ProjectTest
{
protected:
    // SetProject takes a whole record, so the current one is read, edited and stored back. Fields
    // the edit leaves alone keep their values, and several calls in one test add up.
    void Change(const std::function<void(ShopSettingsRecord &)> &edit)
    {
        ShopSettingsRecord s = Settings();
        edit(s);
        project->SetProject(s);
    }
    // A hosting-service account whose cached site has user id 12.
    void AddAccount()
    {
        NimbrelAccountRecord account;
        account.accountName = "me@example.com";
        account.password = "secret";
        NimbrelSiteRecord site;
        site.lUserId = 12;
        site.sShopLocation = "http://me.nimbrel.example/";
        site.sShopTabUrl = "http://nimbrel.example/tab/12";
        account.sites = {site};
        ASSERT_TRUE(ConfigWLM::GetInstance()->SetNimbrelAccount(account));
    }
    static ServerRecord Server()
    {
        ServerRecord server;
        server.SetData(3, "Mine", "ftp.example.com/", "user", "pass", TP_FTP, true, "", "/www", 2121, "");
        return server;
    }
};

TEST_F(ProjectQueries, CurrencySymbolIsTheUsersOwnOnlyWhenChosen)
{
    wxString symbol;
    project->GetCurrencySymbol(symbol);
    EXPECT_EQ(symbol, "$");
    // The new shop answers with the dollar sign. Here the own symbol and the flag that selects it
    // are set together.
    Change([](ShopSettingsRecord &s) {
        s.currencysymbol = "Fr.";
        s.showcurrencycode = true;
    });
    project->GetCurrencySymbol(symbol);
    EXPECT_EQ(symbol, "Fr.");
}

TEST_F(ProjectQueries, ThemeIsAskedOfTheThemeSlot)
{
    // The fake's answer is flipped between the two questions, so a result that follows it must
    // have come from the slot. The double slash in the log is the new shop's empty subfolder,
    // standing between base folder and theme name.
    std::vector<wxString> log;
    FakeCoreSlot themes(log, "themes");
    core->SetThemeSlot(&themes);
    themes.styleValid = false;
    EXPECT_FALSE(project->IsProjectStyleValid());
    themes.styleValid = true;
    EXPECT_TRUE(project->IsProjectStyleValid());
    EXPECT_EQ(log.back(), "style Pro Themes - 1024px//Tessaly");
    // The slot is a local object while the core lives until TearDown, so the core must let go of
    // it here.
    core->SetThemeSlot(nullptr);
}

// The siteId is compared with the user id of the account's cached site, which is 12.
struct Destination
{
    const char *name;
    bool hosting, account;
    int siteId, serverSelected;
    wxString shop, stocks, transactions;
    int destination;
};

class StoreAddresses : public ProjectQueries, public ::testing::WithParamInterface<Destination>
{
};

TEST_P(StoreAddresses, ComeFromTheShopUrlOrTheStoresSite)
{
    const Destination &d = GetParam();
    if (d.account)
        AddAccount();
    // The shop URL is filled in for hosted rows as well, so their answers show that it is ignored
    // there.
    Change([&d](ShopSettingsRecord &s) {
        s.is_nimbrel = d.hosting;
        s.nimbrel_user = "me@example.com";
        s.nimbrel_id = d.siteId;
        s.serverselected = d.serverSelected;
        s.shopurl = "http://example.com/shop/";
    });
    EXPECT_EQ(project->GetShopUrl(), d.shop);
    EXPECT_EQ(project->GetStockLogUrl(), d.stocks);
    EXPECT_EQ(project->GetTransactionLogUrl(), d.transactions);
    EXPECT_EQ(project->GetPublishDestination(), d.destination);
    EXPECT_EQ(project->PublishesToNimbrel(), d.hosting);
}

// Id 12 finds the cached site: the stock script is appended to the site's location, while the
// transaction log is the tab address itself. Id 13 finds none, so all three addresses are empty
// and the destination falls back to the chosen server: 4 gives 2, and 0 gives 0. The project still
// counts as publishing to the hosting service.
INSTANTIATE_TEST_SUITE_P(
    Project, StoreAddresses,
    ::testing::Values(
        Destination{"OwnServer", false, false, -2, 4, "http://example.com/shop/",
                    "http://example.com/shop/stocklogwlm.php?get", "http://example.com/shop/transactionlog.php", 2},
        Destination{"OwnServerNoneChosen", false, false, -2, 0, "http://example.com/shop/",
                    "http://example.com/shop/stocklogwlm.php?get", "http://example.com/shop/transactionlog.php", 0},
        Destination{"HostedSite", true, true, 12, 4, "http://me.nimbrel.example/",
                    "http://me.nimbrel.example/stocklogwlm.php?get", "http://nimbrel.example/tab/12", 1},
        Destination{"HostedWithoutTheSite", true, true, 13, 4, "", "", "", 2},
        Destination{"HostedWithoutAccount", true, false, 12, 0, "", "", "", 0}),
    [](const ::testing::TestParamInfo<Destination> &info) { return info.param.name; });

TEST_F(ProjectQueries, StockScriptGetsARandomKeyPerServerAndAddressesHoldNoCredentials)
{
    Change([](ShopSettingsRecord &s) {
        s.name = "My Shop";
        s.usestocks = s.usetransaction = true;
    });
    // No address is recorded yet, so the check fails and creates a key of 32 hexadecimal digits.
    // The key is stored with the settings, which is why the project becomes modified.
    EXPECT_FALSE(project->CheckStockLogUrl(Server()));
    const wxString key = project->GetStocksHint();
    EXPECT_TRUE(wxRegEx("^[0-9a-f]{32}$").Matches(key)) << key;
    EXPECT_TRUE(project->IsProjectModified());

    // Once the server's address is recorded the check succeeds and the key stays as it is.
    project->StorePublishedScriptUrls(Server(), true);
    EXPECT_EQ(Settings().lasturlstocks, "ftp://ftp.example.com:2121/");
    EXPECT_EQ(project->GetLastTransactionLogUrl(), "ftp://ftp.example.com:2121/");
    EXPECT_TRUE(project->IsStockLogAt("ftp://ftp.example.com:2121/"));
    EXPECT_TRUE(project->CheckStockLogUrl(Server()));
    EXPECT_EQ(project->GetStocksHint(), key);

    // Another server: a new key, never the same twice.
    ServerRecord other = Server();
    other.Url = "other.example.com";
    EXPECT_FALSE(project->CheckStockLogUrl(other));
    EXPECT_NE(project->GetStocksHint(), key);
}

TEST_F(ProjectQueries, WithoutStockTrackingOnlyTheTransactionLogIsRecorded)
{
    Change([](ShopSettingsRecord &s) { s.usetransaction = true; });
    // The answer is false as it is for a new server, but with stock tracking off no key is made.
    EXPECT_FALSE(project->CheckStockLogUrl(Server()));
    EXPECT_EQ(project->GetStocksHint(), "");
    project->StorePublishedScriptUrls(Server(), false);
    EXPECT_EQ(project->GetLastTransactionLogUrl(), "");
    project->StorePublishedScriptUrls(Server(), true);
    EXPECT_EQ(project->GetLastTransactionLogUrl(), "ftp://ftp.example.com:2121/");
    EXPECT_EQ(Settings().lasturlstocks, "");
    // The recorded stock address is empty too, yet two empty addresses do not count as a match.
    EXPECT_FALSE(project->IsStockLogAt(""));
}

// A weight is kept as an integer with its number of decimals, so 2.5 is {25, 1}. A storedDigits of
// -1 means that no number of decimals is known.
struct WeightText
{
    const char *name;
    wxString text;
    int storedDigits, unit;
    wxUniChar decimal;
    FixedDecimal expected;
};

class WeightFromText : public ::testing::TestWithParam<WeightText>
{
protected:
    // Both instances outlive a test, so they are deleted here to keep one row's decimal character
    // out of the next.
    void TearDown() override
    {
        CLanguageManager::DeleteInstance();
        ConfigWLM::DeleteInstance();
    }
    ConfigFolders folders;
};

TEST_P(WeightFromText, KeepsItsDigits)
{
    CLanguageManager::GetInstance()->SetDecimalCharacter(GetParam().decimal);
    ProductRecord product;
    EXPECT_EQ(ProjectManager::SetWeightFromText(GetParam().text, product, GetParam().storedDigits, GetParam().unit), 0);
    EXPECT_EQ(product.weight, GetParam().expected);
    EXPECT_EQ(product.weightunits, GetParam().unit);
}

// Without a separator, stored digits decide: 25 with 1 digit is 2.5. With none stored the text is
// read as hundredths, so 350 is 3.5, written as {3500, 3} for unit 0 and {350, 2} for unit 3. A
// decimal separator in the text outranks the stored digits, as 2.5 with 3 stored shows. Text that
// is no number gives zero with the stored digits.
INSTANTIATE_TEST_SUITE_P(
    Project, WeightFromText,
    ::testing::Values(WeightText{"PointGivesTheDigits", "2.5", 3, 0, '.', {25, 1}},
                      WeightText{"TrailingZerosCount", "1.250", -1, 0, '.', {1250, 3}},
                      WeightText{"HundredthsOfAThreeDigitUnit", "350", -1, 0, '.', {3500, 3}},
                      WeightText{"HundredthsOfATwoDigitUnit", "350", -1, 3, '.', {350, 2}},
                      WeightText{"StoredDigitsAreKept", "25", 1, 0, '.', {25, 1}},
                      WeightText{"StoredZeroDigitsAreKept", "7", 0, 1, '.', {7, 0}},
                      WeightText{"InterfaceComma", "2,5", -1, 0, ',', {25, 1}},
                      WeightText{"PointWithInterfaceComma", "2.75", -1, 0, ',', {275, 2}},
                      WeightText{"ThousandsSeparator", "1,234.5", -1, 0, '.', {12345, 1}},
                      WeightText{"NotANumber", "heavy", 2, 0, '.', {0, 2}}),
    [](const ::testing::TestParamInfo<WeightText> &info) { return info.param.name; });

} // namespace
