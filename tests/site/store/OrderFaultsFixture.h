#pragma once
// The server store's orders against what a shopper, a gateway or someone holding a captured gateway
// word may send, in both modes: the store of one mode and server, generated once for the cases of a
// suite, with helpers that start checkouts and send the gateways' signed words.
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

namespace orderfaults {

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

    // The store as generated: no orders, checkouts, stock counts or mail, its gateways at the stand-in,
    // which has forgotten every payment.
    void Reset()
    {
        ASSERT_FALSE(root.empty());
        for (const auto &entry : std::filesystem::directory_iterator(StoreData()))
            if (m_generated.count(entry.path().filename()) == 0)
                std::filesystem::remove_all(entry.path());
        Mail().Clear();
        gateway.Reset();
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
inline Json::Value OrderFile(const wxString &path)
{
    const std::string file = TempDir::Read(path);
    Json::Value order;
    EXPECT_TRUE(Json::Reader().parse(file.substr(file.find('\n') + 1), order)) << file;
    return order;
}

// A number that the served store's config.inc.php defines.
inline long ConfigNumber(const std::string &root, const std::string &name)
{
    const std::string config = TempDir::Read(root + "/config.inc.php");
    std::smatch found;
    EXPECT_TRUE(std::regex_search(config, found, std::regex("define\\('" + name + "', *([0-9]+)\\)"))) << config;
    return found.empty() ? 0 : std::stol(found[1]);
}

// The minutes that a checkout holds its units, as the served store's settings give them.
inline long HoldMinutes(const std::string &root)
{
    return ConfigNumber(root, "WL_HOLD_MINUTES");
}

// A number of the served store's config.inc.php set otherwise while it lives, as an owner edits it.
class ConfigChange
{
public:
    ConfigChange(const std::string &root, const std::string &name, long value)
        : m_path(root + "/config.inc.php"), m_before(TempDir::Read(m_path))
    {
        const std::string changed = std::regex_replace(
            m_before, std::regex("define\\('" + name + "', *[0-9]+\\)"), "define('" + name + "', " + std::to_string(value) + ")");
        EXPECT_NE(changed, m_before) << name;
        Write(changed);
    }
    ~ConfigChange() { Write(m_before); }
    ConfigChange(const ConfigChange &) = delete;
    ConfigChange &operator=(const ConfigChange &) = delete;

private:
    void Write(const std::string &text) const { std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text; }

    std::string m_path;
    std::string m_before;
};

// Writes a store file's record again behind its guard line, in place, so that the file keeps the
// owner the server gave it.
inline void Rewrite(const std::string &path, const Json::Value &record)
{
    const std::string file = TempDir::Read(path);
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << file.substr(0, file.find('\n') + 1) << Json::writeString(compact, record);
}

// Moves the start and end of every running hold of the store the given seconds sooner, as if its
// checkout had started that much earlier.
inline void AgeHolds(const std::string &root, long seconds)
{
    const std::string path = root + "/vtdata/store/holds.php";
    Json::Value state = OrderFile(path);
    ASSERT_FALSE(state["holds"].empty()) << TempDir::Read(path);
    for (Json::Value &hold : state["holds"]) {
        hold["until"] = hold["until"].asInt64() - seconds;
        if (hold.isMember("since"))
            hold["since"] = hold["since"].asInt64() - seconds;
    }
    Rewrite(path, state);
}

inline std::string OrderId(const wxString &path)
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

inline Paid PaidOf(const wxString &pendingFile)
{
    const Json::Value order = OrderFile(pendingFile);
    const long long hundredths = order["total"].asInt64();
    char total[32];
    std::snprintf(total, sizeof total, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return {OrderId(pendingFile), total, order["currency"].asString()};
}

inline std::string Md5Upper(const std::string &text)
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
inline WebClient::Fields AuthorizeNetWord(const Paid &p, const std::string &t)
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
    // Sends a gateway's word about a payment of the order, which the store answers with a status:
    // 200 when it recorded the payment (now or before), an error for a word it refused.
    void Send(const WordCase &word, const Paid &paid, const std::string &transaction, long status = 200)
    {
        const WebClient::Fields fields = word.word(paid, transaction);
        const WebClient::Reply reply = word.get
                                           ? WebClient().Get(S().Url(word.script + ("?" + WebClient::Encode(fields))))
                                           : WebClient().Post(S().Url(word.script), fields);
        EXPECT_EQ(reply.status, status) << word.name << " " << transaction << "\n" << reply.body;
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


// A mode of the store and its server.
struct ModeCase
{
    const char *name;
    WebManager::GenerationMode mode;
    bool apache;
};

} // namespace orderfaults
