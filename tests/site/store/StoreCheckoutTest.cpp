// The server store's checkout under php -S: totals from the store's tax and shipping tables, each
// gateway's payment recorded once with its mails and stock, and hostile requests that change nothing.
#include "CheckoutStore.h"

#include "support/CaseName.h"

#include <algorithm>
#include <cmath>

namespace {

struct CartLine
{
    int id;
    long long total;
};

// The cart page's lines: product id and line total in hundredths.
std::vector<CartLine> CartLines(const std::string &page)
{
    std::vector<CartLine> lines;
    const std::regex row(
        "data-key=\"([0-9]+):[^\"]*\"[\\s\\S]*?data-amount=\"[0-9]+\"[\\s\\S]*?data-amount=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it)
        lines.push_back({std::stoi((*it)[1]), std::stoll((*it)[2])});
    return lines;
}

// The links of a page's attributes and style sheets, relative ones and all.
std::vector<std::string> Links(const std::string &page, bool relativeOnly)
{
    std::vector<std::string> links;
    const std::regex link("(?:\\s(?:href|src|action)\\s*=\\s*[\"']?|url\\(\\s*[\"']?)([^\"'\\s>)]*)",
                          std::regex::icase);
    const std::regex absolute("^(?:[a-z][a-z0-9+.-]*:|//)", std::regex::icase);
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it)
        if (!relativeOnly || !std::regex_search((*it)[1].str(), absolute))
            links.push_back((*it)[1]);
    return links;
}

long long Percent(long long amount, double percent)
{
    return std::llround(amount * percent / 100);
}

std::string Hundredths(long long amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", amount / 100, amount % 100);
    return text;
}

// The fixture's tables: tax by location and category, tax on shipping, and what the shipping
// methods charge for a cart of 1.35 kg with three items. A percentage method of the shipping
// settings (percentType 1, 3 or 4, at 12.5 %) takes the gift wrap's place; forced: the shopper
// must choose a method, so the default one is offered.
struct TotalsCase
{
    const char *name;
    int location;
    const char *shipping;
    double cupTax;
    double espressoTax;
    double shippingTax;
    long long method;
    int percentType = 0;
    bool forced = false;
    WebManager::GenerationMode mode = WebManager::ServerStore;
};

class CheckoutTotalsTest : public CheckoutStoreTest, public ::testing::WithParamInterface<TotalsCase>
{
protected:
    WebManager::GenerationMode Mode() const override { return GetParam().mode; }
};

TEST_P(CheckoutTotalsTest, TotalIsWhatTheStoreTablesMake)
{
    const TotalsCase &c = GetParam();
    const double kPercent = 12.5;
    if (c.percentType != 0 || c.forced) {
        ChangeSettings([&](ShopSettingsRecord &s) {
            if (c.percentType != 0)
                s.extrashippings[2] = {"Percentage", 1250, c.percentType};
            s.forceshipping = c.forced;
        });
        GenerateStore();
    }
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 2);
    AddToCart(shopper, FixtureStore::kTeaCup, 1);
    const std::vector<CartLine> lines = CartLines(shopper.Get(Url("cart.php")).body);
    ASSERT_EQ(lines.size(), 2u);
    long long subtotal = 0, tax = 0, perItem = 0;
    for (const CartLine &line : lines) {
        const long long quantity = line.id == FixtureStore::kTeaCup ? 1 : 2;
        subtotal += line.total;
        perItem += Percent(line.total / quantity, kPercent) * quantity;
        tax += Percent(line.total, line.id == FixtureStore::kTeaCup ? c.cupTax : c.espressoTax);
    }
    // The cup's own shipping and handling (5 + 99) and the espresso's (30 each), then the method.
    const long long own = 104 + 2 * 30;
    const long long charges[] = {c.method, Percent(subtotal, kPercent), 0, perItem, Percent(own, kPercent * 3)};
    const long long shipping = own + charges[c.percentType];
    tax += Percent(shipping, c.shippingTax);
    if (c.forced) {
        EXPECT_EQ(Amount(Checkout(shopper, c.location, ""), "total"), "<none>");
    }

    const std::string page = Checkout(shopper, c.location, c.shipping);
    EXPECT_EQ(Amount(page, "subtotal"), Hundredths(subtotal));
    EXPECT_EQ(Amount(page, "shipping"), Hundredths(shipping));
    EXPECT_EQ(Amount(page, "tax"), Hundredths(tax));
    EXPECT_EQ(Amount(page, "total"), Hundredths(subtotal + shipping + tax));
}

const TotalsCase kTotals[] = {
    {"TexasByWeight", 0, "w0", 8.25, 6.25, 1, 995},
    {"TexasExpress", 0, "x1", 8.25, 6.25, 1, 1250},
    {"TexasGiftWrapPerItem", 0, "x2", 8.25, 6.25, 1, 3 * 5000000000LL},
    {"TexasNoMethod", 0, "", 8.25, 6.25, 1, 0},
    {"OhioByWeight", 1, "w0", 5.75, 0, 0, 1095},
    {"OhioExpress", 1, "x1", 5.75, 0, 0, 1250},
    {"TexasPercentOfTotal", 0, "x2", 8.25, 6.25, 1, 0, 1},
    {"TexasPercentOfEachItem", 0, "x2", 8.25, 6.25, 1, 0, 3},
    {"OhioPercentTimesItems", 1, "x2", 5.75, 0, 0, 0, 4},
    {"TexasForcedDefault", 0, "x0", 8.25, 6.25, 1, 5, 0, true},
    // The hosting service's database keeps the same tables in another shape; the locations keep their order.
    {"HostedTexasByWeight", 0, "w0", 8.25, 6.25, 1, 995, 0, false, WebManager::HostedStore},
    {"HostedOhioExpress", 1, "x1", 5.75, 0, 0, 1250, 0, false, WebManager::HostedStore},
};
INSTANTIATE_TEST_SUITE_P(Tables, CheckoutTotalsTest, ::testing::ValuesIn(kTotals), NameFromField<&TotalsCase::name>());

TEST_F(CheckoutStoreTest, AShippingMethodTheLocationDoesNotOfferIsRefused)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = Checkout(shopper, 0, "x9");
    EXPECT_EQ(Amount(page, "total"), "<none>");
    EXPECT_EQ(page.find("wl_pay_"), std::string::npos);
}

struct GatewayCase
{
    const char *gateway;
    WebManager::GenerationMode mode;
};

class GatewayTest : public CheckoutStoreTest, public ::testing::WithParamInterface<GatewayCase>
{
protected:
    WebManager::GenerationMode Mode() const override { return GetParam().mode; }
};

TEST_P(GatewayTest, PaymentIsRecordedOnceWithMailAndStock)
{
    const std::string name = GetParam().gateway;
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, kEspressoStock);
    std::string handOff;
    const WebClient::Reply back = Pay(shopper, Checkout(shopper, 0, "x1"), name, "", &handOff);
    ASSERT_EQ(back.status, 200) << gateway.Notifications();
    ASSERT_EQ(StoreFiles("orders").size(), 1u) << gateway.Notifications();
    const wxString id = wxFileName(StoreFiles("orders")[0]).GetName();
    EXPECT_NE(back.body.find(id.utf8_string()), std::string::npos) << back.body;
    // Authorize.Net shows the store's answer from its own address: every link leads back to the store,
    // at the owner's shop address, or for the hosting service where the store was requested.
    if (name == "authnet") {
        const std::string store = GetParam().mode == WebManager::ServerStore ? kShopAddressHtml : base;
        const std::vector<std::string> links = Links(back.body, false);
        EXPECT_GT(std::count_if(links.begin(), links.end(),
                                [&store](const std::string &link) { return link.rfind(store, 0) == 0; }),
                  10) << back.body;
        EXPECT_EQ(Links(back.body, true), std::vector<std::string>()) << back.body;
    }
    EXPECT_TRUE(StoreFiles("pending").empty());

    // The stand-in's second word about the same payment changes nothing.
    WebClient().Post(gateway.Url("replay/" + name), {});
    EXPECT_EQ(StoreFiles("orders").size(), 1u);

    const std::vector<std::string> mails = mail.Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[0].find("To: owner@example.com"), std::string::npos) << mails[0];
    EXPECT_NE(mails[0].find(id.utf8_string()), std::string::npos) << mails[0];
    // The last units sold: the owner hears that the product ran out.
    EXPECT_NE(mails[1].find("To: stock@example.com"), std::string::npos) << mails[1];
    EXPECT_NE(mails[1].find("Espresso cup"), std::string::npos) << mails[1];

    const std::string stock = WebClient().Get(Url("stocklogwlm.php?get&key=" + StockKey())).body;
    EXPECT_NE(stock.find("\n11\t5\t5\n"), std::string::npos) << stock << TempDir::Read(php->ErrorLog());
    // The cart is empty again.
    EXPECT_TRUE(CartLines(shopper.Get(Url("cart.php")).body).empty());

    for (const std::string &secret : GatewaySecrets()) {
        for (const std::string &text : {handOff, back.body, gateway.Forms()})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
        for (const std::string &message : mails)
            EXPECT_EQ(message.find(secret), std::string::npos) << secret;
    }
}

const char *const kGateways[] = {"2co", "wpay", "authnet", "ppwps", "ppec", "gc"};

std::vector<GatewayCase> GatewayCases()
{
    std::vector<GatewayCase> cases;
    for (WebManager::GenerationMode mode : {WebManager::ServerStore, WebManager::HostedStore})
        for (const char *name : kGateways)
            cases.push_back({name, mode});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Gateways, GatewayTest, ::testing::ValuesIn(GatewayCases()),
                         [](const ::testing::TestParamInfo<GatewayCase> &info) {
                             return CaseName(std::string(info.param.gateway) +
                                             (info.param.mode == WebManager::HostedStore ? " hosted" : " own server"));
                         });

// Express Checkout: a payment PayPal holds back is recorded when its verified notification says
// it completed, once.
TEST_F(CheckoutStoreTest, AHeldBackExpressPaymentIsRecordedByItsNotification)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    const WebClient::Reply back = Pay(shopper, Checkout(shopper, 0, "x1"), "ppec", "pending");
    EXPECT_NE(back.body.find("not been confirmed"), std::string::npos) << back.body;
    EXPECT_TRUE(StoreFiles("orders").empty());
    for (int repeat = 0; repeat < 2; ++repeat)
        WebClient().Post(gateway.Url("replay/ppec"), {});
    EXPECT_EQ(StoreFiles("orders").size(), 1u) << gateway.Notifications();
    EXPECT_EQ(mail.Mails().size(), 1u);
}

TEST_F(CheckoutStoreTest, ExpressCheckoutRefusedByPayPalShowsNoCredentials)
{
    gateway.Configure("{\"store\": \"" + base + "\", \"ppec\": {\"user\": \"api.seller.example.com\", "
                      "\"password\": \"ppec-pass\", \"signature\": \"another\"}}");
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = Checkout(shopper, 0, "x1");
    const WebClient::Reply refused =
        shopper.Post(Url("checkoutpp.php"), WebClient::FormFields(page, "wl_pay_ppec"));
    EXPECT_EQ(refused.status, 502);
    EXPECT_NE(refused.body.find("cannot be reached"), std::string::npos) << refused.body;
    for (const std::string &secret : GatewaySecrets())
        EXPECT_EQ(refused.body.find(secret), std::string::npos) << secret;
    EXPECT_TRUE(StoreFiles("orders").empty());
    EXPECT_EQ(CartLines(shopper.Get(Url("cart.php")).body).size(), 1u);
}

// A gateway's word falsified by the stand-in: signed with a wrong secret (Express Checkout: the
// shopper returns with a token the store did not give), or correctly signed over another amount,
// currency or order; and the same word again.
struct HostileCase
{
    const char *gateway;
    const char *tamper;
};

class HostileNotificationTest : public CheckoutStoreTest, public ::testing::WithParamInterface<HostileCase>
{
};

// No order is paid. A word that the gateway signed over another amount, currency or order is money
// it took all the same: the owner hears of it once, as a payment that matches no order. Express
// Checkout takes no money when PayPal's details are not the order's.
TEST_P(HostileNotificationTest, NoOrderIsPaid)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    const WebClient::Reply back = Pay(shopper, Checkout(shopper, 0, "x1"), GetParam().gateway, GetParam().tamper);
    WebClient().Post(gateway.Url("replay/" + std::string(GetParam().gateway)), {});
    EXPECT_TRUE(StoreFiles("orders").empty()) << gateway.Notifications();
    const bool taken = std::string(GetParam().tamper) != "signature" && std::string(GetParam().gateway) != "ppec";
    const std::vector<std::string> mails = mail.Mails();
    ASSERT_EQ(mails.size(), taken ? 1u : 0u) << gateway.Notifications();
    EXPECT_EQ(StoreFiles("unmatched").size(), taken ? 1u : 0u);
    if (taken) {
        EXPECT_NE(mails[0].find("pays no order waiting for it"), std::string::npos) << mails[0];
    }
    const std::string stock = WebClient().Get(Url("stocklogwlm.php?get&key=" + StockKey())).body;
    EXPECT_NE(stock.find("\n11\t5\t0\n"), std::string::npos) << stock;
    EXPECT_EQ(back.body.find("payment has been received"), std::string::npos);
}

std::vector<HostileCase> HostileCases()
{
    std::vector<HostileCase> cases;
    for (const char *name : kGateways)
        for (const char *tamper : {"signature", "amount", "currency", "order"})
            cases.push_back({name, tamper});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Tampered, HostileNotificationTest, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase> &info) {
                             return CaseName(std::string(info.param.gateway) + " " + info.param.tamper);
                         });

TEST_F(CheckoutStoreTest, RequestsWithoutTokenOrForADisabledGatewayChangeNothing)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string page = Checkout(shopper, 0, "x1");
    WebClient::Fields fields = WebClient::FormFields(page, "wl_pay_2co");
    fields.erase("wl_token");
    EXPECT_EQ(shopper.Post(Url("checkout2co.php"), fields).status, 400);
    fields["wl_token"] = "0";
    EXPECT_EQ(shopper.Post(Url("checkout2co.php"), fields).status, 400);
    EXPECT_TRUE(StoreFiles("pending").empty());
    EXPECT_TRUE(StoreFiles("orders").empty());
}

// Google's notifications: only with the merchant's id and key, and only plain XML, which cannot
// bring entities of its own.
TEST_F(CheckoutStoreTest, GoogleNotificationsNeedTheMerchantKeyAndPlainXml)
{
    const std::string note = "<?xml version=\"1.0\"?>\n<new-order-notification "
                             "xmlns=\"http://checkout.google.com/schema/2\" serial-number=\"1\"><google-order-number>"
                             "1</google-order-number></new-order-notification>";
    WebClient google;
    EXPECT_EQ(google.PostBasic(Url("servicegc.php"), note, "482915", "gc-kez").status, 401);
    EXPECT_EQ(google.PostBasic(Url("servicegc.php"), note, "482916", "gc-key").status, 401);
    const WebClient::Reply acknowledged = google.PostBasic(Url("servicegc.php"), note, "482915", "gc-key");
    EXPECT_EQ(acknowledged.status, 200);
    EXPECT_NE(acknowledged.body.find("<notification-acknowledgment"), std::string::npos) << acknowledged.body;
    const std::string entity = "<?xml version=\"1.0\"?>\n<!DOCTYPE n [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                               "<new-order-notification xmlns=\"http://checkout.google.com/schema/2\">&e;"
                               "</new-order-notification>";
    const WebClient::Reply refused = google.PostBasic(Url("servicegc.php"), entity, "482915", "gc-key");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body.find("root:"), std::string::npos);
}

struct DisabledCase
{
    const char *name;
    void (*disable)(ShopSettingsRecord &);
    std::vector<const char *> scripts;
};

class DisabledGatewayTest : public CheckoutStoreTest, public ::testing::WithParamInterface<DisabledCase>
{
};

TEST_P(DisabledGatewayTest, ItsScriptsAnswerNotFound)
{
    ChangeSettings(GetParam().disable);
    GenerateStore();
    PointGatewaysAt(base);
    for (const char *script : GetParam().scripts)
        EXPECT_EQ(WebClient().Post(Url(script), {{"merchant_order_id", "1"}, {"txn_type", "express_checkout"}}).status,
                  404)
            << script;
}

// Sets a file's times back by some hours.
void MakeOld(const wxString &path, int hours)
{
    const wxDateTime then = wxDateTime::Now() - wxTimeSpan::Hours(hours);
    ASSERT_TRUE(wxFileName(path).SetTimes(&then, &then, nullptr)) << path;
}

// A checkout is kept a month for a payment that comes late; then the store forgets it, and a payment
// for it is recorded as matching no order. The store looks for such checkouts at most once an hour.
TEST_F(CheckoutStoreTest, ACheckoutLeftUnpaidForAMonthIsForgotten)
{
    constexpr int kMonth = 30 * 24;
    WebClient paying;
    AddToCart(paying, FixtureStore::kEspresso, 1);
    Pay(paying, Checkout(paying, 0, "x1"), "2co");
    ASSERT_EQ(StoreFiles("orders").size(), 1u);
    MakeOld(StoreFiles("orders")[0], kMonth + 100);

    WebClient late;
    AddToCart(late, FixtureStore::kEspresso, 1);
    const WebClient::Reply handOff =
        late.Post(Url("checkoutwpay.php"), WebClient::FormFields(Checkout(late, 0, "x1"), "wl_pay_wpay"));
    ASSERT_EQ(StoreFiles("pending").size(), 1u);
    const wxString stale = StoreFiles("pending")[0];
    MakeOld(stale, kMonth + 1);
    WebClient recent;
    AddToCart(recent, FixtureStore::kEspresso, 1);
    recent.Post(Url("checkoutwpay.php"), WebClient::FormFields(Checkout(recent, 0, "x1"), "wl_pay_wpay"));
    for (const wxString &file : StoreFiles("pending")) {
        if (file != stale)
            MakeOld(file, kMonth - 1);
    }
    MakeOld(root + "/vtdata/store/expired.php", 2);

    // The next checkout forgets the one left for a month, never a younger one nor a paid order.
    WebClient next;
    AddToCart(next, FixtureStore::kEspresso, 1);
    next.Post(Url("checkoutwpay.php"), WebClient::FormFields(Checkout(next, 0, "x1"), "wl_pay_wpay"));
    const std::vector<wxString> pending = StoreFiles("pending");
    EXPECT_EQ(pending.size(), 2u);
    EXPECT_EQ(std::count(pending.begin(), pending.end(), stale), 0);
    EXPECT_EQ(StoreFiles("orders").size(), 1u);

    // The shopper pays now: the gateway's word finds no order to record, and the payment is kept for
    // the owner, with the order it names, as one that matches no order.
    late.Post(WebClient::FormAction(handOff.body, "wl_pay"), WebClient::FormFields(handOff.body, "wl_pay"));
    const std::string named = wxFileName(stale).GetName().utf8_string();
    EXPECT_NE(gateway.Notifications().find(named), std::string::npos);
    EXPECT_EQ(StoreFiles("orders").size(), 1u);
    EXPECT_EQ(StoreFiles("unmatched").size(), 1u);
    const std::vector<std::string> mails = mail.Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[1].find("pays no order waiting for it"), std::string::npos) << mails[1];
    EXPECT_NE(mails[1].find(named), std::string::npos) << mails[1];
}

const DisabledCase kDisabled[] = {
    {"TwoCheckout", [](ShopSettingsRecord &s) { s.twocheckoutenable = false; },
     {"checkout2co.php", "relay2co.php", "service2co.php"}},
    // Website Payments Standard stays on: its script takes no Express Checkout notification.
    {"ExpressCheckout", [](ShopSettingsRecord &s) { s.paypalenable = false; }, {"checkoutpp.php", "servicepp.php"}},
    {"GoogleCheckout", [](ShopSettingsRecord &s) { s.googleenable = false; },
     {"checkoutgc.php", "servicegc.php", "relaygc.php"}},
};
INSTANTIATE_TEST_SUITE_P(Gateways, DisabledGatewayTest, ::testing::ValuesIn(kDisabled),
                         NameFromField<&DisabledCase::name>());

TEST_F(CheckoutStoreTest, EveryFileOfTheStoreDataShowsNothing)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    Pay(shopper, Checkout(shopper, 0, "x1"), "2co");
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    shopper.Post(Url("checkoutwpay.php"), WebClient::FormFields(Checkout(shopper, 0, "x1"), "wl_pay_wpay"));
    ASSERT_EQ(StoreFiles("orders").size(), 1u);
    ASSERT_EQ(StoreFiles("pending").size(), 1u);
    for (const char *folder : {"vtdata/store", "vtdata/datapro"}) {
        wxArrayString files;
        wxDir::GetAllFiles(root + "/" + folder, &files, "*.php");
        ASSERT_FALSE(files.empty());
        for (const wxString &file : files) {
            const std::string path = file.utf8_string().substr(root.size() + 1);
            const WebClient::Reply reply = WebClient().Get(Url(path));
            EXPECT_EQ(reply.body, "") << path;
        }
    }
}

} // namespace
