// The server store's orders against what a shopper or someone holding a captured gateway word may
// try, in both modes: a gateway's transaction sent again with another order, a weight-shipping
// method whose name is a script, and more shoppers than units in stock, one after another and at once.
#include "CheckoutStore.h"

#include "foundation/CSVHelper.h"
#include "support/ApacheServer.h"
#include "support/CaseName.h"
#include "support/EnvVar.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kStock = 3;
// The weight-shipping method's name as the owner typed it; the generator drops its double quotes.
const char *const kMethodName = "Ground <script>alert(1)</script> &lt;\"fast\"&gt;";
const char *const kMethodText = "Ground <script>alert(1)</script> &lt;fast&gt;";
const char *const kMethodHtml = "Ground &lt;script&gt;alert(1)&lt;/script&gt; &amp;lt;fast&amp;gt;";

// The fixture's checkout store with three espresso cups in stock and that weight-shipping method,
// generated once for the cases of a suite. It is served so that shoppers' requests run side by side:
// by php -S with workers, or by Apache with the store's access rules.
class OrderFaultsStore : public CheckoutStoreTest
{
public:
    OrderFaultsStore(WebManager::GenerationMode mode, bool underApache) : m_mode(mode), m_underApache(underApache) {}

    void Start()
    {
        {
            const EnvVar workers("PHP_CLI_SERVER_WORKERS", "8");
            SetUp();
        }
        if (HasFatalFailure())
            return;
        ChangeSettings([this](ShopSettingsRecord &s) {
            s.apachesecurity = m_underApache;
            // Authorize.Net in test mode, whose test transactions all carry the id "0".
            s.authorizetest = true;
            ASSERT_EQ(s.weightranges.size(), 1u);
            ASSERT_EQ(s.weightprices.size(), 1u);
            s.weightranges = {{wxString::FromUTF8(kMethodName), s.weightranges.begin()->second}};
            s.weightprices = {{wxString::FromUTF8(kMethodName), s.weightprices.begin()->second}};
        }, m_mode);
        CProductManager *products = CProductManager::GetInstance();
        ProductRecord espresso;
        ASSERT_EQ(products->GetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
        espresso.stockunits = kStock;
        ASSERT_EQ(products->SetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
        GenerateStore();
        if (m_underApache && !HasFatalFailure()) {
            m_apache = std::make_unique<ApacheServer>();
            ServerProcess::Run({"/bin/cp", "-a", root + "/.", m_apache->Root()}, dir.File("cp.log").utf8_string());
            root = m_apache->Root();
            base = m_apache->Url();
            m_apache->HandOver();
        }
        PointGatewaysAt(base);
        for (const auto &entry : std::filesystem::directory_iterator(StoreData()))
            m_generated.insert(entry.path().filename());
        m_ready = !HasFatalFailure();
    }
    void Stop()
    {
        m_apache.reset();
        TearDown();
    }
    bool Ready() const { return m_ready; }
    bool Serves(WebManager::GenerationMode mode, bool underApache) const
    {
        return m_mode == mode && m_underApache == underApache;
    }
    const MailRecorder &Mail() const { return m_apache ? m_apache->Mail() : mail; }

    // The store as generated: no orders, checkouts, stock counts or mail, its gateways at the stand-in.
    void Reset()
    {
        ASSERT_FALSE(root.empty());
        for (const auto &entry : std::filesystem::directory_iterator(StoreData()))
            if (m_generated.count(entry.path().filename()) == 0)
                std::filesystem::remove_all(entry.path());
        Mail().Clear();
        PointGatewaysAt(base);
    }

    WebManager::GenerationMode Mode() const override { return m_mode; }
    void TestBody() override {}

    using CheckoutStoreTest::AddToCart;
    using CheckoutStoreTest::base;
    using CheckoutStoreTest::gateway;
    using CheckoutStoreTest::Checkout;
    using CheckoutStoreTest::kLogPassword;
    using CheckoutStoreTest::kLogUser;
    using CheckoutStoreTest::root;
    using CheckoutStoreTest::StockKey;
    using CheckoutStoreTest::StoreFiles;
    using CheckoutStoreTest::Url;

private:
    // The folder where the store keeps its orders, beside what the generator put there.
    std::filesystem::path StoreData() const { return std::filesystem::path(root) / "vtdata" / "store"; }

    WebManager::GenerationMode m_mode;
    bool m_underApache;
    std::set<std::filesystem::path> m_generated;
    std::unique_ptr<ApacheServer> m_apache;
    bool m_ready = false;
};

// What a pending or recorded order file holds, from its second line on.
Json::Value OrderFile(const wxString &path)
{
    const std::string file = TempDir::Read(path);
    Json::Value order;
    EXPECT_TRUE(Json::Reader().parse(file.substr(file.find('\n') + 1), order)) << file;
    return order;
}

// The minutes that a checkout holds its units, as the served store's settings give them.
long HoldMinutes(const std::string &root)
{
    const std::string config = TempDir::Read(root + "/config.inc.php");
    std::smatch found;
    EXPECT_TRUE(std::regex_search(config, found, std::regex("define\\('WL_HOLD_MINUTES', *([0-9]+)\\)"))) << config;
    return found.empty() ? 0 : std::stol(found[1]);
}

// Writes a store file's record again behind its guard line, in place, so that the file keeps the
// owner the server gave it.
void Rewrite(const std::string &path, const Json::Value &record)
{
    const std::string file = TempDir::Read(path);
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << file.substr(0, file.find('\n') + 1) << Json::writeString(compact, record);
}

// Moves the end of every running hold of the store the given seconds sooner, as if its checkout
// had started that much earlier.
void AgeHolds(const std::string &root, long seconds)
{
    const std::string path = root + "/vtdata/store/holds.php";
    Json::Value state = OrderFile(path);
    ASSERT_FALSE(state["holds"].empty()) << TempDir::Read(path);
    for (Json::Value &hold : state["holds"])
        hold["until"] = hold["until"].asInt64() - seconds;
    Rewrite(path, state);
}

std::string OrderId(const wxString &path)
{
    return wxFileName(path).GetName().utf8_string();
}

// A pending order as a gateway's word names it.
struct Paid
{
    std::string order;
    std::string total;
    std::string currency;
};

Paid PaidOf(const wxString &pendingFile)
{
    const Json::Value order = OrderFile(pendingFile);
    const long long hundredths = order["total"].asInt64();
    char total[32];
    std::snprintf(total, sizeof total, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return {OrderId(pendingFile), total, order["currency"].asString()};
}

std::string Md5Upper(const std::string &text)
{
    std::string digest = Md5HexText(text);
    for (char &c : digest)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}

// A gateway's signed word about a payment, as the store's scripts take it: a return of the shopper
// (GET) or a post of the gateway. Each signature leaves the order out, so whoever holds one word
// can put another order's id into it.
struct WordCase
{
    const char *name;
    const char *gateway;
    const char *script;
    bool get;
    WebClient::Fields (*word)(const Paid &paid, const std::string &transaction);
};

// Authorize.Net's response, as a relay response and as a silent post.
WebClient::Fields AuthorizeNetWord(const Paid &p, const std::string &t)
{
    return {{"x_response_code", "1"}, {"x_trans_id", t}, {"x_amount", p.total}, {"x_currency_code", p.currency},
            {"x_invoice_num", p.order}, {"x_MD5_Hash", Md5Upper("an-keyauth" + t + p.total)}};
}

const WordCase kWords[] = {
    {"2Checkout return", "2co", "relay2co.php", true,
     [](const Paid &p, const std::string &t) -> WebClient::Fields {
         return {{"sid", "1303908"}, {"order_number", t}, {"total", p.total}, {"merchant_order_id", p.order},
                 {"currency_code", p.currency}, {"credit_card_processed", "Y"},
                 {"key", Md5Upper("tango1303908" + t + p.total)}};
     }},
    {"2Checkout notification", "2co", "service2co.php", false,
     [](const Paid &p, const std::string &t) -> WebClient::Fields {
         return {{"message_type", "ORDER_CREATED"}, {"sale_id", t}, {"vendor_id", "1303908"},
                 {"invoice_id", t + "1"}, {"vendor_order_id", p.order}, {"invoice_list_amount", p.total},
                 {"list_currency", p.currency}, {"md5_hash", Md5Upper(t + "1303908" + t + "1tango")}};
     }},
    {"Authorize.Net relay response", "authnet", "relayauthnet.php", false, AuthorizeNetWord},
    {"Authorize.Net silent post", "authnet", "serviceans.php", false, AuthorizeNetWord},
    {"WorldPay response", "wpay", "servicewpay.php", false,
     [](const Paid &p, const std::string &t) -> WebClient::Fields {
         return {{"instId", "211616"}, {"cartId", p.order}, {"amount", p.total}, {"currency", p.currency},
                 {"transStatus", "Y"}, {"transId", t}, {"callbackPW", "wp-pass"}};
     }},
};

// The cases of a suite share the store of their mode and server; a case of another makes its own.
template <class Param>
class OrderFaultsTest : public ::testing::TestWithParam<Param>
{
protected:
    static void TearDownTestSuite() { Forget(); }

    void SetUp() override
    {
        std::unique_ptr<OrderFaultsStore> &shared = Shared();
        if (!shared || !shared->Serves(this->GetParam().mode, this->GetParam().apache)) {
            Forget();
            shared = std::make_unique<OrderFaultsStore>(this->GetParam().mode, this->GetParam().apache);
            shared->Start();
        }
        ASSERT_TRUE(shared->Ready());
        shared->Reset();
    }

    OrderFaultsStore &S() { return *Shared(); }

    // A new shopper's checkout of one espresso cup through a gateway, started: the hand-off's reply.
    WebClient::Reply StartCheckout(WebClient &shopper, const std::string &gatewayName)
    {
        const auto [action, fields] = PayButton(shopper, gatewayName);
        return shopper.Post(action, fields);
    }
    // The checkout page's button that starts a new shopper's checkout of one espresso cup through a
    // gateway: where it posts, and what.
    std::pair<std::string, WebClient::Fields> PayButton(WebClient &shopper, const std::string &gatewayName)
    {
        S().AddToCart(shopper, FixtureStore::kEspresso, 1);
        const std::string page = S().Checkout(shopper, 0, "x1");
        const std::string marker = "wl_pay_" + gatewayName;
        return {S().Url(WebClient::FormAction(page, marker)), WebClient::FormFields(page, marker)};
    }
    // A new shopper's checkout of one espresso cup through a gateway, started: the pending order.
    Paid Pending(const std::string &gatewayName)
    {
        const std::vector<wxString> before = S().StoreFiles("pending");
        WebClient shopper;
        EXPECT_EQ(StartCheckout(shopper, gatewayName).status, 200);
        for (const wxString &file : S().StoreFiles("pending"))
            if (std::find(before.begin(), before.end(), file) == before.end())
                return PaidOf(file);
        ADD_FAILURE() << "no checkout started";
        return {};
    }
    // Sends a gateway's word about a payment of the order.
    void Send(const WordCase &word, const Paid &paid, const std::string &transaction)
    {
        const WebClient::Fields fields = word.word(paid, transaction);
        const WebClient::Reply reply = word.get
                                           ? WebClient().Get(S().Url(word.script + ("?" + WebClient::Encode(fields))))
                                           : WebClient().Post(S().Url(word.script), fields);
        EXPECT_EQ(reply.status, 200) << reply.body;
    }
    // The gateway's payment page that a started checkout sends the shopper to, with the shopper's
    // return followed.
    WebClient::Reply PayAtGateway(WebClient &shopper, const WebClient::Reply &handOff)
    {
        WebClient::Reply reply =
            shopper.Post(WebClient::FormAction(handOff.body, "wl_pay"), WebClient::FormFields(handOff.body, "wl_pay"));
        return reply.status == 302 ? shopper.Get(reply.Header("Location")) : reply;
    }

    // The espresso cup's line of the stock script: "11\t<count>\t<sold>".
    std::string EspressoStock()
    {
        const std::string reply = WebClient().Get(S().Url("stocklogwlm.php?get&key=" + S().StockKey())).body;
        const size_t line = reply.find("\n11\t");
        return line == std::string::npos ? reply : reply.substr(line + 1, reply.find('\n', line + 1) - line - 1);
    }

    // The transaction log, logged in as the owner.
    WebClient &Owner(WebClient &owner)
    {
        WebClient::Fields fields =
            WebClient::FormFields(owner.Get(S().Url("transactionlog.php")).body, "transactionlog");
        fields["user"] = S().kLogUser;
        fields["password"] = S().kLogPassword;
        EXPECT_EQ(owner.Post(S().Url("transactionlog.php"), fields).status, 303);
        return owner;
    }
    // The log's CSV records by column name.
    std::vector<std::map<wxString, wxString>> CsvRecords(WebClient &owner)
    {
        TempDir folder;
        CCSVHelper reader;
        std::vector<wxString> header, record;
        std::vector<std::map<wxString, wxString>> records;
        if (!reader.Init(folder.Write("log.csv", owner.Get(S().Url("transactionlog.php?csv=1")).body)) ||
            !reader.GetNextRegisterFields(header))
            return records;
        for (wxString &name : header)
            reader.ClearField(name);
        while (reader.GetNextRegisterFields(record) && record.size() == header.size()) {
            std::map<wxString, wxString> fields;
            for (size_t i = 0; i < header.size(); ++i) {
                reader.ClearField(record[i]);
                fields[header[i]] = record[i];
            }
            records.push_back(fields);
        }
        return records;
    }

private:
    static std::unique_ptr<OrderFaultsStore> &Shared()
    {
        static std::unique_ptr<OrderFaultsStore> store;
        return store;
    }
    static void Forget()
    {
        if (Shared())
            Shared()->Stop();
        Shared().reset();
    }
};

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
    Send(word, forged, GetParam().again);
    EXPECT_EQ(S().StoreFiles("orders").size(), 1u);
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
        const std::pair<const char *, const char *> writings[] = {
            {"with a blank", " 4242"}, {"with a leading zero", "04242"}, {"with a tab", "4242\t"}};
        for (const auto &[how, again] : writings)
            for (const WordCase &word : {kWords[1], kWords[4]})
                cases.push_back({CaseName(std::string(word.name) + " id " + how + where), mode, word, false, "4242",
                                 again});
        for (const WordCase &word : {kWords[0], kWords[2], kWords[3]})
            cases.push_back({CaseName(std::string(word.name) + " split elsewhere" + where), mode, word, false,
                             "42420", "4242", "0"});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Gateways, TransactionReplayTest, ::testing::ValuesIn(ReplayCases()),
                         NameFromField<&ReplayCase::name>());

// A mode of the store and its server.
struct ModeCase
{
    const char *name;
    WebManager::GenerationMode mode;
    bool apache;
};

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
    EXPECT_EQ(WebClient().Post(S().gateway.Url("notify/ppec?to=servicepp.php"), elsewhere).body, "store answered 200");
    EXPECT_TRUE(S().StoreFiles("orders").empty());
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
