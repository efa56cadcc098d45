// Payments that reach the store in awkward ways (PayPal's answer lost, its notification early, a
// shopper's many checkouts, a transaction id written another way), and the holds and checkouts
// that one client may keep, in both modes.
#include "OrderFaultsFixture.h"

#include "support/CaseName.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orderfaults;

class StorePaymentsTest : public OrderFaultsTest<ModeCase>
{
protected:
    // The shopper's payment at the stand-in of a started checkout, falsified as asked.
    WebClient::Reply PayAtGateway(WebClient &shopper, const WebClient::Reply &handOff, const std::string &tamper)
    {
        WebClient::Reply reply = shopper.Post(WebClient::FormAction(handOff.body, "wl_pay") + "?tamper=" + tamper,
                                              WebClient::FormFields(handOff.body, "wl_pay"));
        return reply.status == 302 ? shopper.Get(reply.Header("Location")) : reply;
    }
    std::vector<std::string> OrderIds()
    {
        std::vector<std::string> ids;
        for (const wxString &file : S().StoreFiles("orders"))
            ids.push_back(OrderId(file));
        return ids;
    }
};

// PayPal took the money, but its answer to DoExpressCheckoutPayment never reached the store: the
// notification that PayPal sends later records the order.
TEST_P(StorePaymentsTest, AnExpressPaymentWhoseAnswerWasLostIsRecordedByItsNotification)
{
    WebClient shopper;
    const WebClient::Reply handOff = StartCheckout(shopper, "ppec");
    ASSERT_EQ(handOff.status, 200);
    ASSERT_EQ(S().StoreFiles("pending").size(), 1u);
    const std::string order = OrderId(S().StoreFiles("pending")[0]);

    const WebClient::Reply back = PayAtGateway(shopper, handOff, "lost");
    EXPECT_NE(back.body.find("Your payment has not been confirmed yet."), std::string::npos) << back.body;
    EXPECT_TRUE(S().StoreFiles("orders").empty());

    EXPECT_EQ(WebClient().Post(S().gateway.Url("replay/ppec"), {}).body, "store answered 200");
    EXPECT_EQ(OrderIds(), std::vector<std::string>{order}) << S().gateway.Notifications();
    EXPECT_EQ(S().Mail().Mails().size(), 1u);
}

// PayPal's notification of the completed payment comes while the store still waits for its answer,
// which says "Pending": the notification records the order, and the shopper sees it paid.
TEST_P(StorePaymentsTest, AnExpressNotificationBeforeItsPendingAnswerPaysTheOrder)
{
    WebClient shopper;
    const WebClient::Reply handOff = StartCheckout(shopper, "ppec");
    ASSERT_EQ(handOff.status, 200);
    ASSERT_EQ(S().StoreFiles("pending").size(), 1u);
    const std::string order = OrderId(S().StoreFiles("pending")[0]);

    const WebClient::Reply back = PayAtGateway(shopper, handOff, "early");
    EXPECT_NE(back.body.find("payment has been received"), std::string::npos) << back.body;
    EXPECT_EQ(OrderIds(), std::vector<std::string>{order}) << S().gateway.Notifications();
    EXPECT_EQ(WebClient().Post(S().gateway.Url("replay/ppec"), {}).body, "store answered 200");
    EXPECT_EQ(S().StoreFiles("orders").size(), 1u);
    EXPECT_EQ(S().Mail().Mails().size(), 1u);
}

// While PayPal cannot be asked whether its notification is its own and the payment the shop's, the
// store answers an error, so that PayPal sends it again; then it records the payment.
TEST_P(StorePaymentsTest, APayPalNotificationThatCannotBeCheckedIsAnsweredAnError)
{
    for (const auto &[gatewayName, address] :
         {std::pair<std::string, std::string>{"ppwps", "ppwps/validate"}, {"ppec", "ppec/nvp"}}) {
        SCOPED_TRACE(gatewayName);
        const Paid paid = Pending(gatewayName);
        const std::string addresses = S().root + "/vtdata/php/gateways.inc.php";
        const std::string reachable = TempDir::Read(addresses);
        std::ofstream(addresses, std::ios::trunc)
            << std::regex_replace(reachable, std::regex(S().gateway.Url(address)), "http://127.0.0.1:9/closed");
        WebClient::Fields note = {{"txn_id", "9CHECKLATER00001"}, {"invoice", paid.order},
                                  {"mc_gross", paid.total},        {"mc_currency", paid.currency},
                                  {"payment_status", "Completed"}, {"receiver_email", "seller@example.com"}};
        if (gatewayName == "ppec")
            note["txn_type"] = "express_checkout";
        const std::string notify = "notify/" + gatewayName + "?to=servicepp.php&ours=1";
        EXPECT_EQ(WebClient().Post(S().gateway.Url(notify), note).body, "store answered 503");
        EXPECT_TRUE(S().StoreFiles("orders").empty());
        EXPECT_TRUE(S().StoreFiles("unmatched").empty());

        std::ofstream(addresses, std::ios::trunc) << reachable;
        EXPECT_EQ(WebClient().Post(S().gateway.Url(notify), note).body, "store answered 200");
        EXPECT_EQ(OrderIds(), std::vector<std::string>{paid.order});
        S().Reset();
    }
}

// A shopper who checks out five times (another gateway each time) still has the first checkout's
// payment recorded.
TEST_P(StorePaymentsTest, TheFirstOfFiveCheckoutsOfOneSessionIsPaid)
{
    WebClient shopper;
    S().AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = S().Checkout(shopper, 0, "x1");
    std::vector<std::string> orders;
    for (const char *gatewayName : {"2co", "wpay", "authnet", "ppwps", "gc"}) {
        const std::vector<wxString> before = S().StoreFiles("pending");
        const std::string marker = std::string("wl_pay_") + gatewayName;
        ASSERT_EQ(shopper.Post(S().Url(WebClient::FormAction(page, marker)), WebClient::FormFields(page, marker)).status,
                  200);
        for (const wxString &file : S().StoreFiles("pending"))
            if (std::find(before.begin(), before.end(), file) == before.end())
                orders.push_back(OrderId(file));
    }
    ASSERT_EQ(orders.size(), 5u);
    // The later checkouts released the first.
    Send(kWords[1], PaidOf(S().root + "/vtdata/store/released/" + orders[0] + ".php"), "4242");
    EXPECT_EQ(OrderIds(), std::vector<std::string>{orders[0]});
}

// A checkout that its shopper replaced with another is kept for a payment as long as a checkout
// waits for one; a checkout that the shopper took to the gateway is kept far longer, and its
// payment then recorded as late. A payment that comes for a checkout forgotten is recorded as
// matching no order.
TEST_P(StorePaymentsTest, ACheckoutItsShopperReplacedIsKeptOnlyWhileAPaymentIsDue)
{
    WebClient shopper;
    S().AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = S().Checkout(shopper, 0, "x1");
    ASSERT_EQ(shopper.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co")).status, 200);
    ASSERT_EQ(S().StoreFiles("pending").size(), 1u);
    const Paid replaced = PaidOf(S().StoreFiles("pending")[0]);
    ASSERT_EQ(shopper.Post(S().Url("checkoutwpay.php"), WebClient::FormFields(page, "wl_pay_wpay")).status, 200);
    ASSERT_EQ(S().StoreFiles("pending").size(), 1u);
    ASSERT_EQ(S().StoreFiles("released").size(), 1u);
    const Paid taken = PaidOf(S().StoreFiles("pending")[0]);

    const auto age = [](const wxString &file, long hours) {
        const std::filesystem::path path = file.utf8_string();
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(hours));
    };
    const long due = ConfigNumber(S().root, "WL_PENDING_HOURS") + 1;
    for (const char *folder : {"pending", "released"})
        for (const wxString &file : S().StoreFiles(folder))
            age(file, due);
    age(S().root + "/vtdata/store/expired.php", 2);
    Pending("2co"); // another shopper's checkout looks for old checkouts
    EXPECT_TRUE(S().StoreFiles("released").empty());

    Send(kWords[1], replaced, "4242");
    Send(kWords[4], taken, "WP4243");
    ASSERT_EQ(OrderIds(), std::vector<std::string>{taken.order});
    EXPECT_TRUE(OrderFile(S().StoreFiles("orders")[0])["late"].asBool());
    ASSERT_EQ(S().StoreFiles("unmatched").size(), 1u);
    EXPECT_EQ(OrderFile(S().StoreFiles("unmatched")[0])["order"].asString(), replaced.order);
}

// The same checkout started again and again by one shopper is one order, kept in one file.
TEST_P(StorePaymentsTest, ACheckoutStartedAgainIsTheSameOrder)
{
    WebClient shopper;
    S().AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = S().Checkout(shopper, 0, "x1");
    std::string first;
    for (int i = 0; i < 12; ++i) {
        const WebClient::Reply handOff =
            shopper.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co"));
        ASSERT_EQ(handOff.status, 200);
        const std::string order = WebClient::FormFields(handOff.body, "wl_pay")["merchant_order_id"];
        if (i == 0)
            first = order;
        EXPECT_EQ(order, first) << i;
    }
    EXPECT_EQ(S().StoreFiles("pending").size(), 1u);
}

// WorldPay's transaction ids are its letters and digits, whatever their case: once a transaction
// paid one order, no other spelling of it pays another; only the canonical one is recorded.
TEST_P(StorePaymentsTest, AWorldPayTransactionWrittenAnotherWayPaysNoOtherOrder)
{
    const WordCase &worldPay = kWords[4];
    const Paid first = Pending("wpay");
    const Paid second = Pending("wpay");
    Send(worldPay, first, "WP1001");
    ASSERT_EQ(S().StoreFiles("orders").size(), 1u);
    const std::pair<const char *, long> spellings[] = {
        {"wp1001", 200},
        {"WP01001", 200},
        {"WP1001\xC2\xA0", 400},                                     // a no-break space
        {"WP1001\xE2\x80\x8B", 400},                                 // a zero-width space
        {"\xEF\xBC\xB7\xEF\xBC\xB0\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x91", 400}, // full-width
        {"+1001", 400},
        {"1e3", 400},
        {"WP\xD9\xA1\xD9\xA0\xD9\xA0\xD9\xA1", 400}, // Arabic-Indic digits
        {"0x3E9", 400},
        {" WP1001", 400},
    };
    for (const auto &[spelling, status] : spellings)
        Send(worldPay, second, spelling, status);
    EXPECT_EQ(S().StoreFiles("orders").size(), 1u);
    EXPECT_TRUE(S().StoreFiles("unmatched").empty());
    EXPECT_EQ(OrderFile(S().StoreFiles("orders")[0])["transaction"].asString(), "WP1001");
    if (GetParam().mode == WebManager::ServerStore) {
        WebClient owner;
        Owner(owner);
        int logged = 0;
        for (const std::map<wxString, wxString> &record : CsvRecords(owner))
            logged += record.at("transaction") == "WP1001";
        EXPECT_EQ(logged, 1);
    }
    Send(worldPay, second, "WP1002");
    EXPECT_EQ(S().StoreFiles("orders").size(), 2u);
}

// A shopper who checks out again shortly before the hold ends keeps its end: the units sell to the
// next shopper once the first hold's time has passed.
TEST_P(StorePaymentsTest, ACheckoutStartedAgainKeepsTheEndOfItsHold)
{
    WebClient holder;
    S().AddToCart(holder, FixtureStore::kEspresso, kStock);
    const std::string page = S().Checkout(holder, 0, "x1");
    ASSERT_EQ(holder.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co")).status, 200);
    const long limit = HoldMinutes(S().root) * 60;
    AgeHolds(S().root, limit - 60);
    ASSERT_EQ(holder.Post(S().Url("checkoutwpay.php"), WebClient::FormFields(page, "wl_pay_wpay")).status, 200);
    WebClient other;
    EXPECT_EQ(StartCheckout(other, "2co").status, 409);

    AgeHolds(S().root, 61);
    WebClient next;
    EXPECT_EQ(StartCheckout(next, "2co").status, 200);
}

INSTANTIATE_TEST_SUITE_P(OwnServer, StorePaymentsTest,
                         ::testing::Values(ModeCase{"PhpServer", WebManager::ServerStore, false}),
                         NameFromField<&ModeCase::name>());
INSTANTIATE_TEST_SUITE_P(Hosted, StorePaymentsTest,
                         ::testing::Values(ModeCase{"PhpServer", WebManager::HostedStore, false}),
                         NameFromField<&ModeCase::name>());
INSTANTIATE_TEST_SUITE_P(Apache, StorePaymentsTest,
                         ::testing::Values(ModeCase{"OwnServer", WebManager::ServerStore, true}),
                         NameFromField<&ModeCase::name>());

// What one client address may keep: its cases change the store's config.inc.php, which php -S
// reads anew at every request.
class ClientLimitsTest : public StorePaymentsTest
{
protected:
    // A new shopper from a local address's checkout of units of the espresso cup: its status.
    long CheckoutFrom(const std::string &address, int units)
    {
        WebClient shopper;
        shopper.From(address);
        S().AddToCart(shopper, FixtureStore::kEspresso, units);
        const std::string page = S().Checkout(shopper, 0, "x1");
        const WebClient::Reply handOff =
            shopper.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co"));
        last = handOff.body;
        return handOff.status;
    }
    size_t Holds()
    {
        return OrderFile(S().root + "/vtdata/store/holds.php")["holds"].size();
    }
    std::string last; // the last checkout's page
};

// Checkouts from one address hold no more than its share: beyond it they still start, holding
// nothing, and shoppers elsewhere buy what is left.
TEST_P(ClientLimitsTest, OneAddressHoldsNoMoreThanItsShare)
{
    const ConfigChange share(S().root, "WL_CLIENT_HOLD_UNITS", 2);
    EXPECT_EQ(CheckoutFrom("127.0.0.1", 2), 200);
    EXPECT_EQ(CheckoutFrom("127.0.0.1", 1), 200);
    EXPECT_EQ(Holds(), 1u);
    EXPECT_EQ(CheckoutFrom("127.0.0.2", 1), 200);
    EXPECT_EQ(Holds(), 2u);
    EXPECT_EQ(CheckoutFrom("127.0.0.3", 1), 409);
}

// One address starts a bounded number of checkouts an hour; other addresses still check out.
TEST_P(ClientLimitsTest, OneAddressStartsABoundedNumberOfCheckouts)
{
    const ConfigChange share(S().root, "WL_CLIENT_HOLD_UNITS", 0);
    const ConfigChange checkouts(S().root, "WL_CLIENT_CHECKOUTS", 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CheckoutFrom("127.0.0.1", 1), 200) << i;
    EXPECT_EQ(CheckoutFrom("127.0.0.1", 1), 429);
    EXPECT_NE(last.find("Too many checkouts were started from your address."), std::string::npos) << last;
    EXPECT_EQ(S().StoreFiles("pending").size(), 3u);
    EXPECT_EQ(CheckoutFrom("127.0.0.2", 1), 200);
    EXPECT_EQ(S().StoreFiles("pending").size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(OwnServer, ClientLimitsTest,
                         ::testing::Values(ModeCase{"PhpServer", WebManager::ServerStore, false}),
                         NameFromField<&ModeCase::name>());
INSTANTIATE_TEST_SUITE_P(Hosted, ClientLimitsTest,
                         ::testing::Values(ModeCase{"PhpServer", WebManager::HostedStore, false}),
                         NameFromField<&ModeCase::name>());

} // namespace
