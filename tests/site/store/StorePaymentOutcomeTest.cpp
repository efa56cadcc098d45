// Every gateway's word on a payment against every state that the order it names may be in, in both
// modes and both servers: each ends in an order paid once, a late order, a payment recorded for the
// owner as matching no order, or a refusal that the gateway sends again; never in an answer of 200
// with nothing recorded.
#include "OrderFaultsFixture.h"

#include "support/CaseName.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace orderfaults;

// A gateway's word about a payment: the order, amount and currency it names, its transaction, and
// whether the payment went to another account of the gateway than the shop's.
struct Word
{
    // The amount stays text, because it enters the gateways' hashes exactly as written and one
    // case appends a newline to it.
    Paid paid;
    std::string transaction;
    bool elsewhere = false;
};

// The status of the store's answer that the stand-in reports ("store answered 200").
long Answered(const WebClient::Reply &reply)
{
    const std::string prefix = "store answered ";
    return reply.body.compare(0, prefix.size(), prefix) == 0 ? std::stol(reply.body.substr(prefix.size())) : -1;
}

// One kind of gateway message, sent to the store at base; the status of its answer.
struct MessageKind
{
    const char *name;
    // The short id that selects the checkout in Pending() and the form of the transaction id, and
    // that the store must write into an unmatched payment's record.
    const char *gateway;
    // A plain function pointer, so the lambdas in the table must not capture; all they need comes
    // in as arguments.
    long (*send)(const std::string &base, GatewayStandIn &gateway, const Word &word);
};

// Sends the fields in the query string or as a POST body. Each message gets a new client, so it
// carries no cookies from a shopper's session.
long SendForm(const std::string &base, const char *script, bool get, const WebClient::Fields &fields)
{
    return (get ? WebClient().Get(base + script + ("?" + WebClient::Encode(fields)))
                : WebClient().Post(base + script, fields))
        .status;
}

WebClient::Fields AuthorizeNet(const Word &w)
{
    // A payment to another account is signed with another key, so here the hash itself fails to
    // match. The hashed text is the key, "auth", the transaction and the amount: for transaction
    // 4243 and 12.50 it ends in "auth424312.50". An amount with a newline is hashed with the
    // newline, so that case has a matching hash and must be refused for the amount.
    const std::string key = w.elsewhere ? "another-key" : "an-key";
    return {{"x_response_code", "1"}, {"x_trans_id", w.transaction}, {"x_amount", w.paid.total},
            {"x_currency_code", w.paid.currency}, {"x_invoice_num", w.paid.order},
            {"x_MD5_Hash", Md5Upper(key + "auth" + w.transaction + w.paid.total)}};
}

WebClient::Fields PayPal(const Word &w, bool express)
{
    WebClient::Fields fields = {{"txn_id", w.transaction},      {"invoice", w.paid.order},
                                {"mc_gross", w.paid.total},     {"mc_currency", w.paid.currency},
                                {"payment_status", "Completed"}};
    if (express)
        fields["txn_type"] = "express_checkout";
    else
        fields["receiver_email"] = w.elsewhere ? "other.seller@example.com" : "seller@example.com";
    return fields;
}

// Sends two messages, since the charge names only Google's number. The new-order notification must
// come first: it ties that number to the store's order id. The amount and currency stand in both.
long GoogleCharge(const std::string &base, GatewayStandIn &, const Word &w)
{
    const std::string g = "xmlns=\"http://checkout.google.com/schema/2\"";
    const std::string number = "<google-order-number>" + w.transaction + "</google-order-number>";
    // This fragment begins inside an opening tag and closes it, giving for example
    // currency="USD">12.50, so both amount elements can use it.
    const std::string amount = "currency=\"" + w.paid.currency + "\">" + w.paid.total;
    const std::string key = w.elsewhere ? "another-key" : "gc-key";
    WebClient google;
    const long created =
        google
            .PostBasic(base + "servicegc.php",
                       "<?xml version=\"1.0\"?>\n<new-order-notification " + g + " serial-number=\"1\">" + number +
                           "<shopping-cart><merchant-private-data><order-id>" + w.paid.order +
                           "</order-id></merchant-private-data></shopping-cart><order-total " + amount +
                           "</order-total></new-order-notification>",
                       "482915", key)
            .status;
    // If the first message is refused there is nothing to charge; its status is the result, and
    // the refusal cases judge that.
    if (created != 200)
        return created;
    return google
        .PostBasic(base + "servicegc.php",
                   "<?xml version=\"1.0\"?>\n<charge-amount-notification " + g + " serial-number=\"2\">" + number +
                       "<latest-charge-amount " + amount + "</latest-charge-amount><total-charge-amount " + amount +
                       "</total-charge-amount></charge-amount-notification>",
                   "482915", key)
        .status;
}

const MessageKind kKinds[] = {
    {"2Checkout return", "2co",
     [](const std::string &base, GatewayStandIn &, const Word &w) {
         // The seller number goes into both the field and the hash, so a payment to another seller
         // has a consistent hash and differs only in its account.
         const std::string seller = w.elsewhere ? "1303999" : "1303908";
         return SendForm(base, "relay2co.php", true,
                         {{"sid", seller}, {"order_number", w.transaction}, {"total", w.paid.total},
                          {"merchant_order_id", w.paid.order}, {"currency_code", w.paid.currency},
                          {"credit_card_processed", "Y"},
                          {"key", Md5Upper("tango" + seller + w.transaction + w.paid.total)}});
     }},
    {"2Checkout notification", "2co",
     [](const std::string &base, GatewayStandIn &, const Word &w) {
         // Here the hash covers the sale, the seller, the invoice and the secret word, but not the
         // amount. The invoice is the transaction with a 1 in front: sale 4243 has invoice 14243.
         const std::string seller = w.elsewhere ? "1303999" : "1303908";
         return SendForm(base, "service2co.php", false,
                         {{"message_type", "ORDER_CREATED"}, {"sale_id", w.transaction}, {"vendor_id", seller},
                          {"invoice_id", "1" + w.transaction}, {"vendor_order_id", w.paid.order},
                          {"invoice_list_amount", w.paid.total}, {"list_currency", w.paid.currency},
                          {"md5_hash", Md5Upper(w.transaction + seller + "1" + w.transaction + "tango")}});
     }},
    {"Authorize.Net relay response", "authnet",
     [](const std::string &base, GatewayStandIn &, const Word &w) {
         // This kind and the silent post send identical fields; only the receiving script differs.
         return SendForm(base, "relayauthnet.php", false, AuthorizeNet(w));
     }},
    {"Authorize.Net silent post", "authnet",
     [](const std::string &base, GatewayStandIn &, const Word &w) {
         return SendForm(base, "serviceans.php", false, AuthorizeNet(w));
     }},
    {"WorldPay response", "wpay",
     [](const std::string &base, GatewayStandIn &, const Word &w) {
         // There is no hash in this message, only a password, which stays right when the
         // installation id is another's.
         return SendForm(base, "servicewpay.php", false,
                         {{"instId", w.elsewhere ? "211699" : "211616"}, {"cartId", w.paid.order},
                          {"amount", w.paid.total}, {"currency", w.paid.currency}, {"transStatus", "Y"},
                          {"transId", w.transaction}, {"callbackPW", "wp-pass"}});
     }},
    {"PayPal Standard notification", "ppwps",
     [](const std::string &, GatewayStandIn &gateway, const Word &w) {
         return Answered(WebClient().Post(gateway.Url("notify/ppwps?to=servicepp.php"), PayPal(w, false)));
     }},
    {"PayPal Express notification", "ppec",
     [](const std::string &, GatewayStandIn &gateway, const Word &w) {
         // For another account the "ours" flag is left off, as the form itself has no field to
         // show it.
         return Answered(WebClient().Post(
             gateway.Url(std::string("notify/ppec?to=servicepp.php") + (w.elsewhere ? "" : "&ours=1")),
             PayPal(w, true)));
     }},
    {"Google Checkout charge", "gc", GoogleCharge},
};

// A transaction id as the gateway writes them, the nth of a test.
std::string Transaction(const std::string &gateway, int n)
{
    // Number 0 is used for a payment made while setting up and 1 for the word under test, so the
    // two differ: 4242 and 4243, or "WP4242" and "WP4243" for WorldPay.
    const std::string number = std::to_string(4242 + n);
    if (gateway == "wpay")
        return "WP" + number;
    if (gateway == "ppwps" || gateway == "ppec")
        return "9PAYPAL00000" + number;
    return number;
}

// The state of the order that the word names, or what is odd about the word.
enum class State { Held, Awaiting, Pending, Paid, Expired, Swept, Unknown, Replayed, Respelt, OtherAmount,
                   OtherReceiver, AmountWithNewline };
// What the store must have made of the word.
enum class Outcome { Paid, Late, Unmatched, Refused, PaidOnce };

struct StateCase
{
    const char *name;
    State state;
    Outcome outcome;
};

// "paid" and "replayed" are easily confused. The first sends a new transaction for an order
// already paid, which is money to be reported as unmatched; the second repeats a recorded
// transaction while naming another order, which must change nothing.
const StateCase kStates[] = {
    {"held", State::Held, Outcome::Paid},
    {"awaiting a payment held back", State::Awaiting, Outcome::Paid},
    {"pending", State::Pending, Outcome::Paid},
    {"paid", State::Paid, Outcome::Unmatched},
    {"expired", State::Expired, Outcome::Late},
    {"swept", State::Swept, Outcome::Unmatched},
    {"unknown", State::Unknown, Outcome::Unmatched},
    {"replayed", State::Replayed, Outcome::PaidOnce},
    {"respelt", State::Respelt, Outcome::Refused},
    {"other amount", State::OtherAmount, Outcome::Unmatched},
    {"other receiver", State::OtherReceiver, Outcome::Refused},
    {"amount with a newline", State::AmountWithNewline, Outcome::Refused},
};

// One test's parameters, held by value. The name is a string of its own because it is put together
// from the kind and the state; the character pointers inside the copied rows point to literals.
struct OutcomeCase
{
    std::string name;
    WebManager::GenerationMode mode;
    bool apache;
    MessageKind kind;
    StateCase state;
};

class PaymentOutcomeTest : public OrderFaultsTest<OutcomeCase>
{
protected:
    // Orders are filed by id, so a payment moves an order between folders under the same file
    // name, and a test can look for it in either.
    std::string Path(const char *folder, const std::string &id)
    {
        return S().root + "/vtdata/store/" + folder + "/" + id + ".php";
    }
    long Deliver(const Word &word)
    {
        return GetParam().kind.send(S().base, S().gateway, word);
    }
    // The word on a payment of the order that the store records as paid.
    Word PaidWord(const Paid &paid, int n)
    {
        // Always to the shop's own account, as "elsewhere" keeps its default.
        const Word word{paid, Transaction(GetParam().kind.gateway, n)};
        // A failure here means that the case never reached its starting state, whatever the later
        // checks say.
        EXPECT_EQ(Deliver(word), 200);
        EXPECT_TRUE(std::filesystem::exists(Path("orders", paid.order))) << S().gateway.Notifications();
        return word;
    }
    // Moves a store file's time back.
    static void Age(const std::string &path, std::chrono::hours by)
    {
        // Counts back from the file's present time, not from now. The file must exist, or the call
        // throws.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - by);
    }
};

// Puts a fresh order into the case's state, counts the store's records and mails, delivers one
// word and compares the counts. Setting up may itself pay or place orders, so only the differences
// count.
TEST_P(PaymentOutcomeTest, AVerifiedPaymentIsRecordedOrRefused)
{
    const std::string gatewayName = GetParam().kind.gateway;
    const Paid first = Pending(gatewayName);
    // Without an order id the paths below would name no order's file.
    ASSERT_FALSE(first.order.empty());
    Word word{first, Transaction(gatewayName, 1)};
    switch (GetParam().state.state) {
    case State::Held:
        // A fresh checkout is already in this state.
        break;
    case State::Awaiting: {
        // PayPal said that it holds back another payment of the order.
        const std::string path = Path("pending", first.order);
        Json::Value order = OrderFile(path);
        // The awaited transaction is not the one delivered below; this payment must be accepted
        // all the same.
        order["awaits"] = "9HELDBACK0000001";
        Rewrite(path, order);
        break;
    }
    case State::Pending:
        // One second past the hold: 30 minutes would give 1801 seconds. The order's own file keeps
        // its time, so it is pending without a hold but not late.
        AgeHolds(S().root, HoldMinutes(S().root) * 60 + 1);
        break;
    case State::Paid:
        // Paid with transaction 0, while the word keeps transaction 1, so this is a second payment
        // and not a repeat.
        PaidWord(first, 0);
        break;
    case State::Expired:
        // No checkout follows, so the file is still there and the payment can be matched to it,
        // though late.
        Age(Path("pending", first.order), std::chrono::hours(49));
        break;
    case State::Swept: {
        // A day more than the store keeps pending orders: a setting of 7 days gives 192 hours.
        Age(Path("pending", first.order), std::chrono::hours(24 * (ConfigNumber(S().root, "WL_PENDING_KEEP_DAYS") + 1)));
        const std::string marker = S().root + "/vtdata/store/expired.php";
        ASSERT_TRUE(std::filesystem::exists(marker));
        // The marker has to look old as well as the order before the next checkout is expected to
        // sweep.
        Age(marker, std::chrono::hours(2));
        Pending(gatewayName); // the next checkout sweeps
        // Had the sweep not happened, the case would test an expired order under the wrong name.
        ASSERT_FALSE(std::filesystem::exists(Path("pending", first.order)));
        break;
    }
    case State::Unknown:
        // Only the id changes. Amount and currency remain those of a real order, so the unknown id
        // is the one thing odd about the word.
        word.paid.order = "20260101000000-0123456789ab";
        break;
    case State::Replayed:
    case State::Respelt:
        // The first order's transaction, naming another order.
        word = PaidWord(first, 0);
        // A second checkout supplies a pending order that the old transaction has not paid. It
        // must still be pending at the end.
        word.paid = Pending(gatewayName);
        // The two bytes are a no-break space in UTF-8: the id looks the same but no longer equals
        // the recorded one. The senders build their hashes from this spelling, so the hash does
        // not give it away.
        if (GetParam().state.state == State::Respelt)
            word.transaction += "\xC2\xA0";
        break;
    case State::OtherAmount: {
        // A cent less than the order's amount.
        const long cents = std::stol(first.total.substr(0, first.total.find('.'))) * 100 +
                           std::stol(first.total.substr(first.total.find('.') + 1)) - 1;
        char total[32];
        // Two digits keep the leading zero: 12.06 is 1206 cents, less one is 1205, printed as
        // "12.05", and 10.00 becomes "9.99". Reading the total this way relies on exactly two
        // decimals, since "12.5" would count as 1205.
        std::snprintf(total, sizeof total, "%ld.%02ld", cents / 100, cents % 100);
        word.paid.total = total;
        break;
    }
    case State::OtherReceiver:
        word.elsewhere = true;
        break;
    case State::AmountWithNewline:
        word.paid.total += "\n";
        break;
    }
    // Counted after the state is set up, so the payments and mails of that stage are not put down
    // to the word under test.
    const size_t orders = S().StoreFiles("orders").size();
    const size_t unmatched = S().StoreFiles("unmatched").size();
    const size_t mails = S().Mail().Mails().size();

    const long status = Deliver(word);

    const std::vector<std::string> mailed = S().Mail().Mails();
    switch (GetParam().state.outcome) {
    case Outcome::Paid:
    case Outcome::Late: {
        EXPECT_EQ(status, 200);
        // Must stop here on failure, because the next line reads the order's file.
        ASSERT_EQ(S().StoreFiles("orders").size(), orders + 1) << S().gateway.Notifications();
        const Json::Value order = OrderFile(Path("orders", word.paid.order));
        // JsonCpp reads a missing member as null and null as false, so an order without the flag
        // counts as not late.
        EXPECT_EQ(order["late"].asBool(), GetParam().state.outcome == Outcome::Late);
        EXPECT_FALSE(order["oversold"].asBool());
        EXPECT_EQ(S().StoreFiles("unmatched").size(), unmatched);
        EXPECT_EQ(mailed.size(), mails + 1);
        break;
    }
    case Outcome::Unmatched: {
        EXPECT_EQ(status, 200);
        EXPECT_EQ(S().StoreFiles("orders").size(), orders);
        const std::vector<wxString> recorded = S().StoreFiles("unmatched");
        // The count shows that a record was added; the loop below finds which one it is.
        ASSERT_EQ(recorded.size(), unmatched + 1) << S().gateway.Notifications();
        Json::Value payment;
        // The records are searched by transaction. If none matches, the payment stays null, its
        // members read as empty strings and the checks below fail.
        for (const wxString &file : recorded)
            if (OrderFile(file)["transaction"].asString() == word.transaction)
                payment = OrderFile(file);
        EXPECT_EQ(payment["gateway"].asString(), gatewayName);
        EXPECT_EQ(payment["order"].asString(), word.paid.order);
        // Also guards the calls of back(), which need at least one mail.
        ASSERT_EQ(mailed.size(), mails + 1);
        EXPECT_NE(mailed.back().find(word.transaction), std::string::npos) << mailed.back();
        EXPECT_NE(mailed.back().find(word.paid.order), std::string::npos) << mailed.back();
        // The mail must give the amount as the gateway sent it, for example "12.49 USD" and not
        // the order's 12.50.
        EXPECT_NE(mailed.back().find(word.paid.total + " " + word.paid.currency), std::string::npos) << mailed.back();
        // Only in this mode is the owner's log page read; the owner has a client of their own,
        // apart from the shoppers'.
        if (GetParam().mode == WebManager::ServerStore) {
            WebClient owner;
            const std::string log = Owner(owner).Get(S().Url("transactionlog.php")).body;
            EXPECT_NE(log.find("Payments that match no order"), std::string::npos) << log;
            EXPECT_NE(log.find(word.transaction), std::string::npos) << log;
        }
        break;
    }
    case Outcome::Refused:
    case Outcome::PaidOnce:
        // The status is where these two outcomes differ. A refusal must be an error so that the
        // gateway sends the word again, while a repeat gets 200 so that it stops; the store's
        // records stay as they were in both.
        if (GetParam().state.outcome == Outcome::Refused)
            EXPECT_GE(status, 400);
        else
            EXPECT_EQ(status, 200);
        EXPECT_EQ(S().StoreFiles("orders").size(), orders);
        EXPECT_EQ(S().StoreFiles("unmatched").size(), unmatched);
        EXPECT_EQ(mailed.size(), mails);
        // The order named must remain pending, so that a proper payment can still be matched to
        // it.
        EXPECT_TRUE(std::filesystem::exists(Path("pending", word.paid.order)));
        break;
    }
}

// Pairs each kind of message with each state: 8 kinds by 12 states, less the one pair left out,
// make 95 cases. The names use the kind and not the gateway, because two kinds may share a gateway
// and GoogleTest needs distinct names.
std::vector<OutcomeCase> OutcomeCases(WebManager::GenerationMode mode, bool apache)
{
    std::vector<OutcomeCase> cases;
    for (const MessageKind &kind : kKinds)
        for (const StateCase &state : kStates)
            // Google's XML carries its amount between blanks of its layout, which the store trims.
            if (!(state.state == State::AmountWithNewline && std::string(kind.gateway) == "gc"))
                cases.push_back({CaseName(std::string(kind.name) + " " + state.name), mode, apache, kind, state});
    return cases;
}
// Three suites of 95 cases: both modes without Apache, and the store on the owner's server once
// more with it.
INSTANTIATE_TEST_SUITE_P(OwnServer, PaymentOutcomeTest,
                         ::testing::ValuesIn(OutcomeCases(WebManager::ServerStore, false)),
                         NameFromField<&OutcomeCase::name>());
INSTANTIATE_TEST_SUITE_P(Hosted, PaymentOutcomeTest, ::testing::ValuesIn(OutcomeCases(WebManager::HostedStore, false)),
                         NameFromField<&OutcomeCase::name>());
INSTANTIATE_TEST_SUITE_P(Apache, PaymentOutcomeTest, ::testing::ValuesIn(OutcomeCases(WebManager::ServerStore, true)),
                         NameFromField<&OutcomeCase::name>());

} // namespace
