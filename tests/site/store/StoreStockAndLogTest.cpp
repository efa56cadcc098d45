// The server store's stock script, as the program's inventory download calls it, and the owner's
// transaction log.
#include "CheckoutStore.h"

#include "foundation/CSVHelper.h"
#include "foundation/StockScriptUser.h"
#include "support/CaseName.h"

#include <json/json.h>
#include <wx/ffile.h>

#include <map>
#include <sstream>

namespace {

// The reply's product lines, "id\tstock\tsold" by product id; empty when the header is missing.
std::map<std::string, std::string> StockLines(const std::string &reply)
{
    // Each line is stored whole under the text before its first tab, so "11\t5\t2" is found as
    // lines["11"]. If an id came twice, the later line would replace the earlier one. Looking up
    // an id that is absent gives an empty string, which fails the comparisons below rather than
    // throwing.
    std::map<std::string, std::string> lines;
    std::istringstream in(reply);
    std::string line;
    // The header has to match to the last character. getline removes only the "\n", so an error
    // page, an empty reply or a header ending in "\r" gives an empty map.
    if (!std::getline(in, line) || line != "productid\tstock\tsold")
        return lines;
    while (std::getline(in, line))
        lines[line.substr(0, line.find('\t'))] = line;
    return lines;
}

class StockScriptTest : public CheckoutStoreTest
{
protected:
    // Every call is a new shopper with a cart of their own, who pays through 2co. The sale is
    // therefore complete when this returns, not just held for a checkout.
    void Buy(int quantity)
    {
        WebClient shopper;
        AddToCart(shopper, FixtureStore::kEspresso, quantity);
        Pay(shopper, Checkout(shopper, 0, "x1"), "2co");
    }

    // The owner publishes again: a new data file, while the server keeps its orders and stock.
    void Republish(int espressoStock)
    {
        // The stock is changed in the program's own product data first, because GenerateStore
        // publishes from there.
        CProductManager *products = CProductManager::GetInstance();
        ProductRecord espresso;
        ASSERT_EQ(products->GetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
        espresso.stockunits = espressoStock;
        ASSERT_EQ(products->SetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
        // The server's folder of orders and stock is moved out of the way before the store is
        // generated, and takes the place of whatever the generation made. That is how an upload
        // which leaves the server's data alone is played here.
        const wxString kept = dir.File("kept-store");
        ASSERT_TRUE(wxRenameFile(root + "/vtdata/store", kept));
        GenerateStore();
        // A folder freshly made by the generation has to go first: the kept one could not be
        // renamed onto a folder that has files in it.
        if (wxDir::Exists(root + "/vtdata/store")) {
            ASSERT_TRUE(wxFileName::Rmdir(root + "/vtdata/store", wxPATH_RMDIR_RECURSIVE));
        }
        ASSERT_TRUE(wxRenameFile(kept, root + "/vtdata/store"));
        PointGatewaysAt(base);
    }
};

// Follows product 11 through both columns: 5 in stock and 2 sold, then 3 and 0 after the first
// read, then 3 and 1 after another sale. Reading changes the server's figures, so the order of the
// requests is part of the test.
TEST_F(StockScriptTest, TheProgramReadsSalesOnceAndLosesNone)
{
    Buy(2);
    WebClient program;
    const WebClient::Reply first = program.GetDigest(Url("stocklogwlm.php?get"), kStockScriptUser, StockKey());
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(StockLines(first.body)["11"], "11\t5\t2") << first.body;
    // Product 10 was not bought, so its line shows that a sale is counted for its own product
    // only.
    EXPECT_EQ(StockLines(first.body)["10"], "10\t7\t0") << first.body;
    // The second try of the program, with the key in the query: the sales moved into the count.
    const WebClient::Reply second = program.Get(Url("stocklogwlm.php?get&key=" + StockKey()));
    // The first read took the 2 sales off the 5 units, so 3 remain and the sold column starts
    // again at 0. Counting them again here would take the same units off twice.
    EXPECT_EQ(StockLines(second.body)["11"], "11\t3\t0") << second.body;

    // A sale after the fetch outlives the publication that follows it.
    Buy(1);
    // The program publishes the 3 it read last, not knowing of the unit sold since. The sold
    // column must still say 1 afterwards; a 0 would mean that this sale never reaches the program.
    Republish(3);
    EXPECT_EQ(StockLines(program.Get(Url("stocklogwlm.php?get&key=" + StockKey())).body)["11"], "11\t3\t1");
}

// One request that the stock script must refuse. A null user sends it without a log-in, and the
// password is then not used.
struct RefusedCase
{
    const char *name;
    const char *query;
    const char *user; // digest log-in when set
    const char *password;
};

class StockRefusalTest : public CheckoutStoreTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// Besides the status, the body is searched for the header's first column, since a reply could
// carry the product data under a 401 as well. The Digest challenge must be there for a client to
// know how to log in.
TEST_P(StockRefusalTest, NoDataWithoutTheKey)
{
    const RefusedCase &c = GetParam();
    WebClient program;
    const WebClient::Reply reply = c.user ? program.GetDigest(Url(c.query), c.user, c.password)
                                          : program.Get(Url(c.query));
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.body.find("productid"), std::string::npos) << reply.body;
    EXPECT_NE(reply.Header("WWW-Authenticate").find("Digest"), std::string::npos);
}

// The first three rows have no user and go out as plain requests, differing only in the key of
// their query. The last gives the right user name with a wrong key, so that only the key can be
// the cause of its refusal.
const RefusedCase kRefused[] = {
    {"NoKey", "stocklogwlm.php?get", nullptr, nullptr},
    {"WrongKeyInQuery", "stocklogwlm.php?get&key=0123456789abcdef0123456789abcdef", nullptr, nullptr},
    {"EmptyKeyInQuery", "stocklogwlm.php?get&key=", nullptr, nullptr},
    {"WrongDigestKey", "stocklogwlm.php?get", kStockScriptUser, "not-the-key"},
};
INSTANTIATE_TEST_SUITE_P(Requests, StockRefusalTest, ::testing::ValuesIn(kRefused), NameFromField<&RefusedCase::name>());

// A digest answer is computed from the user name as well as the password, so the right key does
// not help under another name.
TEST_F(StockScriptTest, WrongDigestUserWithTheRightKeyIsRefused)
{
    EXPECT_EQ(WebClient().GetDigest(Url("stocklogwlm.php?get"), "wlmstockz", StockKey()).status, 401);
}

class TransactionLogTest : public CheckoutStoreTest
{
protected:
    // The log's first order line as main's CSV reader gives it back, by column name.
    std::map<wxString, wxString> FirstCsvRecord(const std::string &csv)
    {
        // The reader takes a file, so the CSV is written to the test's folder first. Header and
        // record must have equally many fields, because they are paired by index; otherwise the
        // test is marked as failed and the map stays empty.
        CCSVHelper reader;
        std::vector<wxString> header, record;
        std::map<wxString, wxString> fields;
        if (!reader.Init(dir.Write("log.csv", csv)) || !reader.GetNextRegisterFields(header) ||
            !reader.GetNextRegisterFields(record) || record.size() != header.size()) {
            ADD_FAILURE() << "the CSV does not read back:\n" << csv;
            return fields;
        }
        // The column name is cleaned before it serves as the key, or the lookups by plain name
        // would miss it.
        for (size_t i = 0; i < header.size(); ++i) {
            reader.ClearField(header[i]);
            reader.ClearField(record[i]);
            fields[header[i]] = record[i];
        }
        return fields;
    }
};

TEST_F(TransactionLogTest, TheOwnerSeesOrdersDetailsAndCsv)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 2);
    const std::string checkout = Checkout(shopper, 1, "w0");
    const WebClient::Reply paid = Pay(shopper, checkout, "wpay");
    ASSERT_EQ(StoreFiles("orders").size(), 1u);
    // An order's id is the name of its file without folder and extension; the log's links and its
    // CSV use the same id.
    const std::string id = wxFileName(StoreFiles("orders")[0]).GetName().utf8_string();

    WebClient owner;
    const WebClient::Reply refused = LogIn(owner, "wrong");
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body.find(id), std::string::npos);
    // Taken after the refused log-in, so the owner already has a session. Only then does a
    // different cookie line afterwards show that logging in replaced that session.
    const std::string before = owner.CookieLine("wlstore");
    const WebClient::Reply in = LogIn(owner, kLogPassword);
    ASSERT_EQ(in.status, 303);
    // A new session at log-in, its cookie out of scripts' reach and other sites' requests.
    const std::string after = owner.CookieLine("wlstore");
    EXPECT_NE(after, before);
    // In a cookie file as libcurl writes it, the line of an HttpOnly cookie starts with this
    // prefix. rfind from position 0 looks at the start of the line only.
    EXPECT_EQ(after.rfind("#HttpOnly_", 0), 0u) << after;
    EXPECT_NE(in.Header("Set-Cookie").find("SameSite=Lax"), std::string::npos) << in.headers;

    const std::string list = owner.Get(Url("transactionlog.php")).body;
    EXPECT_NE(list.find("transactionlog.php?order=" + id), std::string::npos) << list;
    const std::string details = owner.Get(Url("transactionlog.php?order=" + id)).body;
    EXPECT_NE(details.find("Espresso cup"), std::string::npos) << details;
    EXPECT_NE(details.find("Ohio"), std::string::npos) << details;

    const WebClient::Reply csv = owner.Get(Url("transactionlog.php?csv=1"));
    std::map<wxString, wxString> record = FirstCsvRecord(csv.body);
    EXPECT_EQ(record["order"], id);
    EXPECT_EQ(record["product"], "Espresso cup");
    EXPECT_EQ(record["quantity"], "2");

    // Log-out ends the session: the orders are out of reach again.
    WebClient::Fields logout = WebClient::FormFields(list, "wl_log_logout");
    EXPECT_EQ(owner.Post(Url("transactionlog.php"), logout).status, 303);
    EXPECT_EQ(owner.Get(Url("transactionlog.php?order=" + id)).body.find("Espresso cup"), std::string::npos);

    // Credentials appear nowhere the owner or a shopper can read.
    std::vector<std::string> secrets = GatewaySecrets();
    secrets.insert(secrets.end(), {kLogPassword, StockKey()});
    for (const std::string &text : {list, details, csv.body, refused.body, checkout, paid.body,
                                    shopper.Get(Url("index.php")).body})
        for (const std::string &secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    for (const std::string &message : mail.Mails())
        for (const std::string &secret : secrets)
            EXPECT_EQ(message.find(secret), std::string::npos) << secret;
}

// Texts of an order that a spreadsheet would run as formulas, by the CSV column that shows them.
struct FormulaCell
{
    const char *column;
    const char *text;
};

// Each text starts with another character: equals sign, plus, at sign, minus and tab.
const FormulaCell kFormulaCells[] = {
    {"product", "=HYPERLINK(\"http://evil.example/\",\"cup\")"},
    {"options", "+SUM(1;2)"},
    {"location", "@SUM(A1)"},
    {"shippingmethod", "-2+3"},
    {"transaction", "\t=1+2"},
};

// A real order is paid first and its file then rewritten, so the log reads a complete order in
// which only these texts are unusual.
TEST_F(TransactionLogTest, TheCsvKeepsFormulasAsText)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    Pay(shopper, Checkout(shopper, 0, "x1"), "2co");
    ASSERT_EQ(StoreFiles("orders").size(), 1u);
    // The order's texts as hostile as they come: the file keeps its first line, then the order.
    const wxString path = StoreFiles("orders")[0];
    const std::string file = TempDir::Read(path);
    // Everything after the first line break is the order's JSON. In a file without one, npos + 1
    // wraps to 0 and the whole file is parsed.
    const size_t body = file.find('\n') + 1;
    Json::Value order;
    ASSERT_TRUE(Json::Reader().parse(file.substr(body), order)) << file;
    for (const FormulaCell &cell : kFormulaCells) {
        const std::string column = cell.column;
        // Title and options belong to an order line; the other columns have the name of the
        // order's own field.
        if (column == "product")
            order["lines"][0]["title"] = cell.text;
        else if (column == "options")
            order["lines"][0]["options"][0] = cell.text;
        else
            order[column] = cell.text;
    }
    // The temporary file object closes at the end of this statement, so the text is on disk before
    // the log page is requested.
    ASSERT_TRUE(wxFFile(path, "w").Write(wxString::FromUTF8(file.substr(0, body) + Json::FastWriter().write(order))));

    WebClient owner;
    ASSERT_EQ(LogIn(owner, kLogPassword).status, 303);
    std::map<wxString, wxString> record = FirstCsvRecord(owner.Get(Url("transactionlog.php?csv=1")).body);
    // An apostrophe in front makes a cell text: "-2+3" must come back as "'-2+3", with nothing
    // else changed.
    for (const FormulaCell &cell : kFormulaCells)
        EXPECT_EQ(record[cell.column], "'" + wxString::FromUTF8(cell.text)) << cell.column;
    // An ordinary value gets no apostrophe.
    EXPECT_EQ(record["currency"], "EUR");
}

// The page is fetched first and the name and password are right, so what is left to cause the 400
// is the lack of the form's hidden fields.
TEST_F(TransactionLogTest, ALogInWithoutTokenIsRefused)
{
    WebClient owner;
    owner.Get(Url("transactionlog.php"));
    EXPECT_EQ(owner.Post(Url("transactionlog.php"), {{"wl_action", "login"}, {"user", kLogUser},
                                                     {"password", kLogPassword}})
                  .status,
              400);
}

// Only the language differs. The tests of the base class are not run again for this one, since
// TEST_F ties each to the fixture it names.
class GermanStoreTest : public TransactionLogTest
{
protected:
    const char *Language() const override { return "German"; }
};

TEST_F(GermanStoreTest, CheckoutAndLogSpeakGerman)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string checkout = Checkout(shopper, 0, "x1");
    EXPECT_NE(checkout.find("Versandart"), std::string::npos) << checkout;
    EXPECT_NE(checkout.find("Gesamtsumme"), std::string::npos);
    EXPECT_NE(checkout.find("Direkt zu PayPal"), std::string::npos);
    EXPECT_NE(checkout.find("Mit Google Checkout bezahlen"), std::string::npos);
    EXPECT_NE(Pay(shopper, checkout, "ppec").body.find("Ihre Zahlung ist eingegangen"), std::string::npos);
    WebClient owner;
    EXPECT_NE(LogIn(owner, "wrong").body.find("Falscher Benutzername"), std::string::npos);
}

// A store without the transaction log and without stock tracking (the defaults) is published
// without the log's scripts: its log page is missing, not broken.
class LogOffTest : public CheckoutStoreTest, public ::testing::WithParamInterface<WebManager::GenerationMode>
{
protected:
    // Both settings are switched off together, as this store stands for one that uses neither
    // feature.
    void ChangeStore(ShopSettingsRecord &s) const override
    {
        s.usetransaction = false;
        s.usestocks = false;
    }
    WebManager::GenerationMode Mode() const override { return GetParam(); }
    std::string StoreName() const override { return CheckoutStoreTest::StoreName() + " without log"; }
};

TEST_P(LogOffTest, TheLogPageIsMissing)
{
    ASSERT_FALSE(wxFileName::FileExists(root + "/vtdata/datapro/login.inc.php"));
    for (const char *page : {"transactionlog.php", "transactionlog.php?csv", "transactionlog.php?order=1"}) {
        const WebClient::Reply reply = WebClient().Get(Url(page));
        EXPECT_EQ(reply.status, 404) << page << reply.body;
    }
    // An empty error log shows that the 404s are not the outcome of a script that started and then
    // failed on a missing include.
    EXPECT_EQ(TempDir::Read(php->ErrorLog()), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, LogOffTest, ::testing::Values(WebManager::ServerStore, WebManager::HostedStore),
                         [](const ::testing::TestParamInfo<WebManager::GenerationMode> &info) {
                             // The name becomes part of the test's name, so it must differ for
                             // each mode and hold only letters, digits or underscores.
                             return std::string(info.param == WebManager::HostedStore ? "HostingService" : "OwnServer");
                         });

} // namespace
