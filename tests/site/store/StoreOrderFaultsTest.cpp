// The server store's orders against what a shopper or someone holding a captured gateway word may
// try, in both modes: a gateway's transaction sent again with another order, a weight-shipping
// method whose name is a script, and more shoppers than units in stock, one after another and at once.
#include "OrderFaultsFixture.h"

#include "support/CaseName.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace orderfaults;

struct ReplayCase
{
    std::string name;
    WebManager::GenerationMode mode;
    WordCase word;
    bool apache = false;
    // The first payment's transaction, and the transaction and the start of the amount that the
    // word for the second order writes: the same transaction written another way, or the signed
    // fields run together and split elsewhere ("42420" + "5.75" as "4242" + "05.75").
    const char *first = "4242";
    const char *again = "4242";
    const char *amountStart = "";
    // The store's answer to that word: 200 for a transaction it knows, 400 for one that no gateway
    // writes so (a blank or tab in its id, an amount with a leading zero).
    long againStatus = 200;
};

class TransactionReplayTest : public OrderFaultsTest<ReplayCase>
{
};

TEST_P(TransactionReplayTest, ATransactionPaysOneOrderOnly)
{
    const WordCase &word = GetParam().word;
    const Paid first = Pending(word.gateway);
    const Paid second = Pending(word.gateway);
    ASSERT_EQ(first.total, second.total);
    Send(word, first, GetParam().first);
    ASSERT_EQ(S().StoreFiles("orders").size(), 1u);

    // The same signed word with the second order's id, whichever way it comes.
    Paid forged = second;
    forged.total = GetParam().amountStart + forged.total;
    Send(word, forged, GetParam().again, GetParam().againStatus);
    EXPECT_EQ(S().StoreFiles("orders").size(), 1u);
    EXPECT_TRUE(S().StoreFiles("unmatched").empty());
    EXPECT_EQ(S().StoreFiles("pending").size(), 1u);
    EXPECT_EQ(S().Mail().Mails().size(), 1u);
    EXPECT_EQ(EspressoStock(), "11\t3\t1");

    // The gateway's word on a payment of its own records the second order.
    Send(word, second, "4243");
    std::vector<std::string> orders;
    for (const wxString &file : S().StoreFiles("orders"))
        orders.push_back(OrderId(file));
    std::sort(orders.begin(), orders.end());
    std::vector<std::string> expected = {first.order, second.order};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(orders, expected);
}

std::vector<ReplayCase> ReplayCases()
{
    std::vector<ReplayCase> cases;
    for (WebManager::GenerationMode mode : {WebManager::ServerStore, WebManager::HostedStore}) {
        const std::string where = mode == WebManager::HostedStore ? " hosted" : " own server";
        for (const WordCase &word : kWords)
            cases.push_back({CaseName(std::string(word.name) + where), mode, word});
        // One transaction written another way is the same transaction.
        const std::tuple<const char *, const char *, long> writings[] = {
            {"with a blank", " 4242", 400}, {"with a leading zero", "04242", 200}, {"with a tab", "4242\t", 400}};
        for (const auto &[how, again, status] : writings)
            for (const WordCase &word : {kWords[1], kWords[4]})
                cases.push_back({CaseName(std::string(word.name) + " id " + how + where), mode, word, false, "4242",
                                 again, "", status});
        for (const WordCase &word : {kWords[0], kWords[2], kWords[3]})
            cases.push_back({CaseName(std::string(word.name) + " split elsewhere" + where), mode, word, false,
                             "42420", "4242", "0", 400});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Gateways, TransactionReplayTest, ::testing::ValuesIn(ReplayCases()),
                         NameFromField<&ReplayCase::name>());

class StoreOrdersTest : public OrderFaultsTest<ModeCase>
{
};

// The store's Authorize.Net is in test mode, where every transaction carries the id "0": that id
// binds no order.
TEST_P(StoreOrdersTest, AuthorizeNetTestTransactionsPayEveryOrder)
{
    const WordCase word = {"Authorize.Net silent post", "authnet", "serviceans.php", false, AuthorizeNetWord};
    const Paid first = Pending(word.gateway);
    const Paid second = Pending(word.gateway);
    Send(word, first, "0");
    Send(word, second, "0");
    EXPECT_EQ(S().StoreFiles("orders").size(), 2u);
}

TEST_P(StoreOrdersTest, AWeightMethodNamedWithAScriptShowsAsItsText)
{
    WebClient shopper;
    S().AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = S().Checkout(shopper, 0, "w0");
    EXPECT_EQ(page.find("<script>alert"), std::string::npos) << page;
    EXPECT_NE(page.find(std::string(">") + kMethodHtml + "</option>"), std::string::npos) << page;
    const WebClient::Reply handOff =
        shopper.Post(S().Url("checkoutwpay.php"), WebClient::FormFields(page, "wl_pay_wpay"));
    ASSERT_EQ(PayAtGateway(shopper, handOff).status, 200);
    ASSERT_EQ(S().StoreFiles("orders").size(), 1u);

    WebClient owner;
    const std::string details =
        Owner(owner).Get(S().Url("transactionlog.php?order=" + OrderId(S().StoreFiles("orders")[0]))).body;
    EXPECT_EQ(details.find("<script>alert"), std::string::npos) << details;
    EXPECT_NE(details.find(std::string("<dd>") + kMethodHtml + "</dd>"), std::string::npos) << details;
    const std::vector<std::map<wxString, wxString>> records = CsvRecords(owner);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("shippingmethod"), wxString::FromUTF8(kMethodText));
}

TEST_P(StoreOrdersTest, CheckoutsBeyondTheStockAreRefusedAtTheirStart)
{
    std::vector<std::unique_ptr<WebClient>> shoppers;
    std::vector<WebClient::Reply> handOffs;
    for (int i = 0; i < 5; ++i) {
        shoppers.push_back(std::make_unique<WebClient>());
        handOffs.push_back(StartCheckout(*shoppers.back(), "2co"));
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(handOffs[i].status, i < kStock ? 200 : 409) << i;
    EXPECT_NE(handOffs[3].body.find("There are not enough items in stock."), std::string::npos) << handOffs[3].body;
    EXPECT_EQ(handOffs[4].body.find("wl_pay\""), std::string::npos);
    EXPECT_EQ(S().StoreFiles("pending").size(), size_t(kStock));

    for (int i = 0; i < kStock; ++i)
        EXPECT_EQ(PayAtGateway(*shoppers[i], handOffs[i]).status, 200);
    EXPECT_EQ(S().StoreFiles("orders").size(), size_t(kStock));
    for (const wxString &file : S().StoreFiles("orders"))
        EXPECT_FALSE(OrderFile(file)["oversold"].asBool()) << file;
    EXPECT_EQ(EspressoStock(), "11\t3\t3");
}

// A shopper who starts the checkout again (another gateway, another tab) holds the units once; a
// payment that still arrives for the earlier checkout is taken, and marked for the owner.
TEST_P(StoreOrdersTest, APaymentBeyondTheStockIsRecordedAsOversold)
{
    WebClient shopper;
    S().AddToCart(shopper, FixtureStore::kEspresso, kStock);
    const std::string page = S().Checkout(shopper, 0, "x1");
    const WebClient::Reply first = shopper.Post(S().Url("checkoutwpay.php"), WebClient::FormFields(page, "wl_pay_wpay"));
    const WebClient::Reply again = shopper.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co"));
    ASSERT_EQ(first.status, 200);
    ASSERT_EQ(again.status, 200) << again.body;
    WebClient other;
    EXPECT_EQ(StartCheckout(other, "2co").status, 409);

    ASSERT_EQ(PayAtGateway(shopper, again).status, 200);
    ASSERT_EQ(S().StoreFiles("orders").size(), 1u);
    const std::string normal = OrderId(S().StoreFiles("orders")[0]);
    ASSERT_EQ(PayAtGateway(shopper, first).status, 200);
    ASSERT_EQ(S().StoreFiles("orders").size(), 2u);
    std::string oversold;
    for (const wxString &file : S().StoreFiles("orders"))
        if (OrderId(file) != normal)
            oversold = OrderId(file);
    const Json::Value order = OrderFile(S().root + "/vtdata/store/orders/" + oversold + ".php");
    EXPECT_TRUE(order["oversold"].asBool());
    EXPECT_EQ(order["lines"][0]["short"].asInt(), kStock);
    EXPECT_EQ(EspressoStock(), "11\t3\t6");

    // The owner's mails: the first order, the stock running out, then the oversold order.
    const std::vector<std::string> mails = S().Mail().Mails();
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].find("Oversold"), std::string::npos) << mails[0];
    EXPECT_NE(mails[2].find(oversold), std::string::npos) << mails[2];
    EXPECT_NE(mails[2].find("Oversold: when the payment arrived"), std::string::npos) << mails[2];
    EXPECT_NE(mails[2].find("(Oversold: 3)"), std::string::npos) << mails[2];

    WebClient owner;
    const std::string list = Owner(owner).Get(S().Url("transactionlog.php")).body;
    EXPECT_EQ(list.find("Oversold"), list.rfind("Oversold")) << list;
    EXPECT_NE(list.find("Oversold"), std::string::npos) << list;
    EXPECT_NE(owner.Get(S().Url("transactionlog.php?order=" + oversold)).body.find("(Oversold: 3)"),
              std::string::npos);
    EXPECT_EQ(owner.Get(S().Url("transactionlog.php?order=" + normal)).body.find("Oversold"), std::string::npos);
    for (const std::map<wxString, wxString> &record : CsvRecords(owner))
        EXPECT_EQ(record.at("oversold"), record.at("order") == oversold ? "3" : "0");
}

// A checkout that PayPal refuses to start never reaches the gateway: it holds no units.
TEST_P(StoreOrdersTest, ACheckoutTheGatewayRefusesHoldsNoUnits)
{
    S().gateway.Configure("{\"store\": \"" + S().base + "\", \"ppec\": {\"user\": \"api.seller.example.com\", "
                          "\"password\": \"ppec-pass\", \"signature\": \"another\"}}");
    WebClient refused;
    S().AddToCart(refused, FixtureStore::kEspresso, kStock);
    const std::string page = S().Checkout(refused, 0, "x1");
    EXPECT_EQ(refused.Post(S().Url("checkoutpp.php"), WebClient::FormFields(page, "wl_pay_ppec")).status, 502);
    EXPECT_TRUE(S().StoreFiles("pending").empty());
    WebClient next;
    EXPECT_EQ(StartCheckout(next, "2co").status, 200);
}

// PayPal verifies its notification of a payment that another account received: naming the store's
// pending Express Checkout order pays it not. The transaction PayPal named to the store does.
TEST_P(StoreOrdersTest, AnExpressPaymentToAnotherAccountPaysNoOrder)
{
    WebClient shopper;
    const WebClient::Reply handOff = StartCheckout(shopper, "ppec");
    ASSERT_EQ(handOff.status, 200);
    ASSERT_EQ(S().StoreFiles("pending").size(), 1u);
    const Paid paid = PaidOf(S().StoreFiles("pending")[0]);
    WebClient::Reply back = shopper.Post(WebClient::FormAction(handOff.body, "wl_pay") + "?tamper=pending",
                                         WebClient::FormFields(handOff.body, "wl_pay"));
    if (back.status == 302)
        back = shopper.Get(back.Header("Location"));
    ASSERT_EQ(back.status, 200);
    ASSERT_TRUE(S().StoreFiles("orders").empty());

    const WebClient::Fields elsewhere = {
        {"txn_type", "express_checkout"}, {"txn_id", "9EL5EWHERE000001"}, {"invoice", paid.order},
        {"mc_gross", paid.total},         {"mc_currency", paid.currency},  {"payment_status", "Completed"},
        {"receiver_email", "other.seller@example.com"}};
    EXPECT_EQ(WebClient().Post(S().gateway.Url("notify/ppec?to=servicepp.php"), elsewhere).body, "store answered 403");
    EXPECT_TRUE(S().StoreFiles("orders").empty());
    EXPECT_TRUE(S().StoreFiles("unmatched").empty());
    EXPECT_TRUE(S().Mail().Mails().empty());

    EXPECT_EQ(WebClient().Post(S().gateway.Url("replay/ppec"), {}).status, 200);
    EXPECT_EQ(S().StoreFiles("orders").size(), 1u) << S().gateway.Notifications();
}

// A payment whose checkout expired long ago (an eCheck, a notification PayPal sent again) was taken
// all the same: it is recorded, marked late for the owner in the mail and the log.
TEST_P(StoreOrdersTest, APaymentAfterTheCheckoutExpiredIsRecordedAsLate)
{
    const Paid paid = Pending("wpay");
    const std::filesystem::path file = std::string(S().root + "/vtdata/store/pending/" + paid.order + ".php");
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(49));
    Send(kWords[4], paid, "4242");

    ASSERT_EQ(S().StoreFiles("orders").size(), 1u);
    const Json::Value order = OrderFile(S().StoreFiles("orders")[0]);
    EXPECT_TRUE(order["late"].asBool());
    EXPECT_FALSE(order["oversold"].asBool());
    EXPECT_EQ(EspressoStock(), "11\t3\t1");
    const std::vector<std::string> mails = S().Mail().Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].find("Late: the payment arrived after the checkout had expired"), std::string::npos)
        << mails[0];
    WebClient owner;
    EXPECT_NE(Owner(owner).Get(S().Url("transactionlog.php")).body.find("wl_log_late"), std::string::npos);
    EXPECT_NE(owner.Get(S().Url("transactionlog.php?order=" + paid.order)).body.find("Late: "), std::string::npos);
}

// An order the store recorded before it marked late payments carries no such mark: the owner's
// log still lists it, shows it and exports it, as an order paid in time.
TEST_P(StoreOrdersTest, AnOrderRecordedBeforeLateMarksShowsInTheLog)
{
    const Paid paid = Pending("wpay");
    Send(kWords[4], paid, "4242");
    ASSERT_EQ(S().StoreFiles("orders").size(), 1u);
    const std::string path = S().StoreFiles("orders")[0].utf8_string();
    Json::Value order = OrderFile(path);
    ASSERT_TRUE(order.isMember("late"));
    order.removeMember("late");
    Rewrite(path, order);

    WebClient owner;
    const std::string list = Owner(owner).Get(S().Url("transactionlog.php")).body;
    EXPECT_NE(list.find(paid.order), std::string::npos) << list;
    EXPECT_EQ(list.find("wl_log_late"), std::string::npos) << list;
    const std::string detail = owner.Get(S().Url("transactionlog.php?order=" + paid.order)).body;
    EXPECT_NE(detail.find(paid.order), std::string::npos) << detail;
    EXPECT_EQ(detail.find("Late: "), std::string::npos) << detail;
    const std::vector<std::map<wxString, wxString>> records = CsvRecords(owner);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("order"), wxString::FromUTF8(paid.order));
}

// A shopper who holds every unit in a checkout and then changes the cart holds none: the next
// shopper checks them out.
TEST_P(StoreOrdersTest, AHoldEndsWhenItsCartChanges)
{
    WebClient holder;
    S().AddToCart(holder, FixtureStore::kEspresso, kStock);
    const std::string page = S().Checkout(holder, 0, "x1");
    ASSERT_EQ(holder.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co")).status, 200);
    WebClient other;
    EXPECT_EQ(StartCheckout(other, "2co").status, 409);

    WebClient::Fields emptied =
        WebClient::FormFields(holder.Get(S().Url("cart.php")).body, "action=\"controller.php\"");
    ASSERT_EQ(emptied["action"], "update");
    emptied["quantity"] = "0";
    ASSERT_EQ(holder.Post(S().Url("controller.php"), emptied).status, 303);
    WebClient next;
    EXPECT_EQ(StartCheckout(next, "2co").status, 200);
}

// A shopper who holds every unit in a checkout and never pays holds them for WL_HOLD_MINUTES: a
// minute before then the next shopper is still refused, once the time has passed the units sell.
TEST_P(StoreOrdersTest, AHoldEndsWhenItsTimeHasPassed)
{
    WebClient holder;
    S().AddToCart(holder, FixtureStore::kEspresso, kStock);
    const std::string page = S().Checkout(holder, 0, "x1");
    ASSERT_EQ(holder.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co")).status, 200);
    const long limit = HoldMinutes(S().root) * 60;
    ASSERT_GT(limit, 120);

    AgeHolds(S().root, limit - 60);
    WebClient other;
    EXPECT_EQ(StartCheckout(other, "2co").status, 409);
    AgeHolds(S().root, 61);
    WebClient next;
    EXPECT_EQ(StartCheckout(next, "2co").status, 200);
}

// A shopper who starts the checkout over and over keeps a few checkouts waiting, not every one.
TEST_P(StoreOrdersTest, OneShoppersCheckoutsDoNotPileUp)
{
    WebClient shopper;
    S().AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = S().Checkout(shopper, 0, "x1");
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(shopper.Post(S().Url("checkout2co.php"), WebClient::FormFields(page, "wl_pay_2co")).status, 200);
    EXPECT_LE(S().StoreFiles("pending").size(), 4u);
    WebClient other;
    EXPECT_EQ(StartCheckout(other, "2co").status, 200);
}

// Twenty shoppers see the cup in stock and press the pay button at the same moment.
TEST_P(StoreOrdersTest, TwentyShoppersAtOnceBuyTheThreeUnitsOnce)
{
    std::vector<std::unique_ptr<WebClient>> shoppers;
    std::vector<std::pair<std::string, WebClient::Fields>> buttons;
    for (int i = 0; i < 20; ++i) {
        shoppers.push_back(std::make_unique<WebClient>());
        buttons.push_back(PayButton(*shoppers.back(), "2co"));
    }
    auto buy = [this](WebClient &shopper, const std::pair<std::string, WebClient::Fields> &button) {
        const WebClient::Reply handOff = shopper.Post(button.first, button.second);
        if (handOff.status == 200) {
            EXPECT_EQ(PayAtGateway(shopper, handOff).status, 200);
        }
        return handOff.status;
    };
    std::vector<std::future<long>> purchases;
    for (int i = 0; i < 20; ++i)
        purchases.push_back(std::async(std::launch::async, buy, std::ref(*shoppers[i]), std::cref(buttons[i])));
    int started = 0;
    for (std::future<long> &purchase : purchases) {
        const long status = purchase.get();
        EXPECT_TRUE(status == 200 || status == 409) << status;
        started += status == 200;
    }
    EXPECT_EQ(started, kStock);
    EXPECT_EQ(S().StoreFiles("orders").size(), size_t(kStock));
    for (const wxString &file : S().StoreFiles("orders"))
        EXPECT_FALSE(OrderFile(file)["oversold"].asBool()) << file;
    EXPECT_EQ(EspressoStock(), "11\t3\t3");
}

// One suite a mode and server, so that each makes its store once. The hosting service's transaction
// log takes no log-in yet (the hosted data keeps the owner's credentials elsewhere), so its cases
// stop at the shopper's pages and the mail.
INSTANTIATE_TEST_SUITE_P(OwnServer, StoreOrdersTest,
                         ::testing::Values(ModeCase{"PhpServer", WebManager::ServerStore, false}),
                         NameFromField<&ModeCase::name>());
INSTANTIATE_TEST_SUITE_P(Hosted, StoreOrdersTest,
                         ::testing::Values(ModeCase{"PhpServer", WebManager::HostedStore, false}),
                         NameFromField<&ModeCase::name>());
INSTANTIATE_TEST_SUITE_P(Apache, StoreOrdersTest,
                         ::testing::Values(ModeCase{"OwnServer", WebManager::ServerStore, true}),
                         NameFromField<&ModeCase::name>());

} // namespace
