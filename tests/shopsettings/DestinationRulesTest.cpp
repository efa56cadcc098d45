// The rules of the publishing destination and the Inventory tab that need no window.
#include "shopsettings/DestinationRules.h"
#include "shopsettings/InventoryRules.h"

#include <gtest/gtest.h>

namespace {
// Feeds fixed tables of inputs to the free functions behind the Server page and the Inventory tab
// and compares what they return or write. The destination is a plain number throughout:
// ChooseDestination works it out, and PanelsFor and SaveInventory take it, with 0 for none, 1 for
// the hosting service and 2 for a server. The text rules share one type of case, a given text and
// the expected one. Every test builds its own records, so the tests can run in any order.
struct TextCase
{
    const char *given;
    const char *expected;
};

class RemoteFolder : public ::testing::TestWithParam<TextCase>
{};
TEST_P(RemoteFolder, BeginsAndEndsWithASlash)
{
    EXPECT_EQ(NormaliseRemoteFolder(GetParam().given), GetParam().expected);
}
// A slash is added only where one is missing, and the empty folder gives one slash, not two.
INSTANTIATE_TEST_SUITE_P(Folders, RemoteFolder,
                         ::testing::Values(TextCase{"", "/"}, TextCase{"shop", "/shop/"}, TextCase{"/a", "/a/"},
                                           TextCase{"a/", "/a/"}, TextCase{"/a/", "/a/"}));

class ProviderFolder : public ::testing::TestWithParam<TextCase>
{};
TEST_P(ProviderFolder, IsTheWebFolderWithShop)
{
    // ProviderShopFolder writes through its second argument. The starting value shows what happens
    // with a provider it has no folder for: "Other" leaves the caller's folder as it was.
    wxString folder = "/kept/";
    ProviderShopFolder(wxString::FromUTF8(GetParam().given), folder);
    EXPECT_EQ(folder, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Providers, ProviderFolder,
                         ::testing::Values(TextCase{"HostGator", "/httpdocs/shop/"}, TextCase{"1&1", "/shop/"},
                                           TextCase{"Tilted", "/home/var/www/shop/"},
                                           TextCase{"FatCow", "/htdocs/shop/"},
                                           TextCase{"Yahoo!", "/public_html/shop/"}, TextCase{"Other", "/kept/"}));

TEST(HostingProviders, AreTheTwentyNamedInListOrder)
{
    // An assertion that ends the test, because front() and back() on an empty list are undefined.
    ASSERT_EQ(HostingProviders().size(), 20u);
    EXPECT_STREQ(HostingProviders().front().name, "1&1");
    EXPECT_STREQ(HostingProviders().back().name, "Yahoo!");
}

// The log-in counts only with the hosted choice and the server name only with the server choice. A
// hosted choice without a log-in gives 0 even when a server is named: it does not fall back to 2.
struct DestinationCase
{
    const char *name;
    bool hosted;
    bool loggedIn;
    bool server;
    const char *serverName;
    int expected;
};
class Destination : public ::testing::TestWithParam<DestinationCase>
{};
TEST_P(Destination, FollowsTheChoicesTheLogInAndTheServer)
{
    const DestinationCase &c = GetParam();
    EXPECT_EQ(ChooseDestination(c.hosted, c.loggedIn, c.server, c.serverName), c.expected);
}
// The last argument turns the case's name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, Destination,
    ::testing::Values(DestinationCase{"HostedLoggedIn", true, true, false, "", 1},
                      DestinationCase{"HostedLoggedOutWithAServer", true, false, false, "Mine", 0},
                      DestinationCase{"ServerNamed", false, true, true, "Mine", 2},
                      DestinationCase{"ServerNoneChosen", false, false, true, "", 0},
                      DestinationCase{"NeitherChosen", false, true, false, "Mine", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InventoryPanelsFor, EachDestination)
{
    const InventoryPanels none = PanelsFor(0), hosted = PanelsFor(1), server = PanelsFor(2);
    // One list per result lets a single comparison cover all the flags, and a failure prints the
    // whole row. The order here must match the expected rows below.
    const auto row = [](const InventoryPanels &p) {
        return std::vector<bool>{p.helpButton, p.shopAddress, p.inventory, p.logging, p.email, p.noDestination,
                                 p.hosted};
    };
    EXPECT_EQ(row(none), (std::vector<bool>{false, false, false, false, false, true, false}));
    EXPECT_EQ(row(hosted), (std::vector<bool>{true, false, true, false, true, false, true}));
    EXPECT_EQ(row(server), (std::vector<bool>{true, true, true, true, true, false, false}));
}

// The arguments are inventory, logging and e-mail, in that order. The stock mail needs inventory
// and e-mail, the transaction mail needs logging and e-mail: (true, false, true) enables the first
// and not the second. The reply mail needs e-mail alone, the log-in boxes logging alone.
TEST(InventoryEnablesFor, EmailGatesTheMailBoxes)
{
    const auto row = [](const InventoryEnables &e) {
        return std::vector<bool>{e.deduct, e.replyMail, e.stockMail, e.transactionMail, e.login, e.shopUrl};
    };
    EXPECT_EQ(row(EnablesFor(true, true, false)), (std::vector<bool>{true, false, false, false, true, true}));
    EXPECT_EQ(row(EnablesFor(true, false, true)), (std::vector<bool>{true, true, true, false, false, true}));
    EXPECT_EQ(row(EnablesFor(false, true, true)), (std::vector<bool>{false, true, false, true, true, true}));
    EXPECT_EQ(row(EnablesFor(false, false, false)), (std::vector<bool>{false, false, false, false, false, false}));
}

TEST(InventorySave, ACatalogTurnsTrackingOffAndKeepsTheRest)
{
    // Everything is on in both the record and the tab's values, so a flag that ends up false can
    // only have been cleared for the catalog.
    ShopSettingsRecord record;
    record.iscatalog = true;
    record.usestocks = record.usetransaction = record.emailsystem = true;
    record.shopurl = "http://old/";
    record.serverloginuser = "kept";
    InventoryValues values;
    values.inventory = values.logging = values.email = true;
    values.user = "typed";
    SaveInventory(values, 2, record);
    EXPECT_FALSE(record.usestocks || record.usetransaction || record.emailsystem);
    EXPECT_TRUE(record.shopurl.empty());
    // The tab's user name, "typed", must not replace the stored one while the shop is a catalog.
    EXPECT_EQ(record.serverloginuser, "kept");
}

TEST(InventorySave, TheHostingServiceAlwaysLogs)
{
    for (int destination : {0, 1, 2}) {
        ShopSettingsRecord record;
        // Default values ask for nothing, so the flag set for destination 1 comes from the
        // destination itself.
        SaveInventory(InventoryValues(), destination, record);
        EXPECT_EQ(record.usetransaction, destination == 1) << destination;
    }
}

class ShopAddress : public ::testing::TestWithParam<TextCase>
{};
TEST_P(ShopAddress, IsStoredEmptyOrWithASlash)
{
    InventoryValues values;
    values.shopUrl = GetParam().given;
    ShopSettingsRecord record;
    SaveInventory(values, 2, record);
    EXPECT_EQ(record.shopurl, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Addresses, ShopAddress,
                         ::testing::Values(TextCase{"http://", ""}, TextCase{"", ""},
                                           TextCase{"http://a.test/shop", "http://a.test/shop/"},
                                           TextCase{"http://a.test/shop/", "http://a.test/shop/"}));

struct LogCase
{
    const char *name;
    const char *server;
    const char *recorded;
    const char *projectShop;
    const char *typedShop;
    bool expected;
};
class LogPublished : public ::testing::TestWithParam<LogCase>
{};
// Two conditions must hold: the current server equals the recorded one, and the project's shop
// equals the typed one. The shops match despite a missing closing slash or the script's name at
// the end. Two empty servers are equal and still give false, since nothing was published.
TEST_P(LogPublished, NeedsTheRecordedServerAndTheTypedShop)
{
    const LogCase &c = GetParam();
    EXPECT_EQ(IsTransactionLogPublished(c.server, c.recorded, c.projectShop, c.typedShop), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Checks, LogPublished,
    ::testing::Values(
        LogCase{"Same", "ftp://h:21/", "ftp://h:21/", "http://a.test/shop/", "http://a.test/shop", true},
        LogCase{"ShopWithScript", "ftp://h:21/", "ftp://h:21/", "http://a.test/shop/transactionlog.php",
                "http://a.test/shop/", true},
        LogCase{"OtherServer", "ftp://g:21/", "ftp://h:21/", "http://a.test/shop/", "http://a.test/shop/", false},
        LogCase{"NeverPublished", "", "", "http://a.test/shop/", "http://a.test/shop/", false},
        LogCase{"OtherShop", "ftp://h:21/", "ftp://h:21/", "http://a.test/shop/", "http://b.test/shop/", false}),
    [](const auto &info) { return std::string(info.param.name); });
}
