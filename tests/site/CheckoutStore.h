#pragma once
// The fixture store generated for the user's own server (or the hosting service) with stock,
// transaction log and six payment gateways on, served by php -S with its mail caught, the gateways' addresses pointing at
// the payment-gateway stand-in, and a shopper's browser with helpers for the checkout. The store is
// generated once per test program for each name (StoreName()) and every test works on its own copy;
// the servers are the program's (StoreServers.h).
#include "SiteFixture.h"
#include "StoreServers.h"

#include "catalogue/ProductManager.h"
#include "foundation/DataArchive.h"
#include "foundation/LanguageManager.h"
#include "foundation/Md5Digest.h"
#include "foundation/ZipExtractor.h"
#include "settings/ConfigWLM.h"
#include "support/ApacheServer.h"
#include "support/FixtureStore.h"
#include "support/GatewayStandIn.h"
#include "support/MailRecorder.h"
#include "support/PhpServer.h"
#include "support/TessalyTheme.h"
#include "support/WebClient.h"

#include <wx/dir.h>

#include <fstream>
#include <memory>
#include <regex>

class CheckoutStoreTest : public SiteTest
{
protected:
    static constexpr const char *kOwnerMail = "owner@example.com";
    static constexpr const char *kLogUser = "admin";
    static constexpr const char *kLogPassword = "log pass'word";
    static constexpr int kEspressoStock = 5;
    // The store's public address in its settings, and as its pages write it.
    static constexpr const char *kShopAddress = "http://shop.example/cups&co/";
    static constexpr const char *kShopAddressHtml = "http://shop.example/cups&amp;co/";

    void SetUp() override
    {
        SiteTest::SetUp();
        ASSERT_EQ(CLanguageManager::GetInstance()->Init(dir.Path(), Language(), {}), 0);
        FixtureStore::Build(dir.File("pictures"));
        ChangeSettings([this](ShopSettingsRecord &s) {
            s.authorizekey = "an-key";
            s.account2CO = "1303908";
            s.secret2CO = "tango";
            s.twocheckoutenable = true;
            s.accountworldpay = "211616";
            s.passwordworldpay = "wp-pass";
            s.worldpayenable = true;
            s.paypalwpsaccount = "seller@example.com";
            s.paypalwpsidentity = "pdt-token";
            s.paypalwpsenable = true;
            s.paypaluser = "api.seller.example.com";
            s.paypalpassword = "ppec-pass";
            s.paypalcredentials = "ppec-signature";
            s.paypalenable = true;
            s.googleid = "482915";
            s.googlekey = "gc-key";
            s.googleenable = true;
            s.transactionemail = kOwnerMail;
            s.transactionsubject = "New order";
            s.serverloginuser = kLogUser;
            s.serverloginpassword = kLogPassword;
            s.showaddcart = true;
            s.shopurl = kShopAddress;
            ChangeStore(s);
        }, Mode());
        // The espresso cup: five in stock, taxed as food, its own shipping.
        CProductManager *products = CProductManager::GetInstance();
        ProductRecord espresso;
        ASSERT_EQ(products->GetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
        espresso.stockunits = kEspressoStock;
        espresso.tax = "Food";
        espresso.shipping = 30;
        ASSERT_EQ(products->SetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
        Paths();
        root = web->GetPaths().files.utf8_string();
        StoreServers::Get().Lay(StoreName(), root, [this] { GenerateStore(); });
        ASSERT_FALSE(HasFatalFailure());
        base = StoreServers::Get().Serve(root);
        PointGatewaysAt(base);
    }

    // What a fixture changes in the store's settings before the store is made; one that changes
    // anything names its store in StoreName() too.
    virtual void ChangeStore(ShopSettingsRecord &) const {}
    // The name of the store that this fixture's settings make.
    virtual std::string StoreName() const
    {
        return std::string(Language()) + (Mode() == WebManager::HostedStore ? " hosted" : " own server");
    }

    // The server store of the current settings with the real data archive and Tessaly.
    void GenerateStore() { GenerateServerStore(); }

    // The owner's log-in to the transaction log.
    WebClient::Reply LogIn(WebClient &owner, const std::string &password)
    {
        WebClient::Fields fields = WebClient::FormFields(owner.Get(Url("transactionlog.php")).body, "transactionlog");
        fields["user"] = kLogUser;
        fields["password"] = password;
        return owner.Post(Url("transactionlog.php"), fields);
    }

    // A store request's address.
    std::string Url(const std::string &path) const { return base + path; }

    // The program's language, which the store's texts follow.
    virtual const char *Language() const { return "English"; }
    virtual WebManager::GenerationMode Mode() const { return WebManager::ServerStore; }

    // The gateways' secrets, which no page, mail or error may show.
    static std::vector<std::string> GatewaySecrets()
    {
        return {"tango", "wp-pass", "an-key", "ppec-pass", "ppec-signature", "gc-key"};
    }

    // The served store's gateways all at the stand-in, which calls back the store at its address.
    void PointGatewaysAt(const std::string &store)
    {
        gateway.TakeOver(root);
        gateway.Configure("{\"store\": \"" + store + "\", \"2co\": {\"sid\": \"1303908\", \"secret\": \"tango\"}, "
                          "\"wpay\": {\"instId\": \"211616\", \"password\": \"wp-pass\"}, "
                          "\"authnet\": {\"login\": \"auth\", \"key\": \"an-key\"}, "
                          "\"ppwps\": {\"business\": \"seller@example.com\"}, "
                          "\"ppec\": {\"user\": \"api.seller.example.com\", \"password\": \"ppec-pass\", "
                          "\"signature\": \"ppec-signature\"}, \"gc\": {\"merchant\": \"482915\", \"key\": \"gc-key\"}}");
    }

    // Puts a product into the shopper's cart, choosing the last item of each of its options.
    void AddToCart(WebClient &shopper, int id, int quantity)
    {
        const std::string page = shopper.Get(Url("viewitem.php?id=" + std::to_string(id))).body;
        WebClient::Fields fields = WebClient::FormFields(page, "wl-add-to-cart");
        fields["quantity"] = std::to_string(quantity);
        const std::regex select("<select name=\"(option[0-9]+)\"[^>]*>([\\s\\S]*?)</select>");
        const std::regex value("value=\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), select); it != std::sregex_iterator(); ++it) {
            const std::string options = (*it)[2];
            for (auto v = std::sregex_iterator(options.begin(), options.end(), value); v != std::sregex_iterator(); ++v)
                fields[(*it)[1]] = (*v)[1];
        }
        const WebClient::Reply added = shopper.Post(Url("controller.php"), fields);
        ASSERT_EQ(added.status, 303) << page;
        ASSERT_EQ(added.Header("Location"), "cart.php");
    }

    // The checkout page for a location (its index) and a shipping method (its key).
    std::string Checkout(WebClient &shopper, int location, const std::string &shipping)
    {
        return shopper.Get(Url("cart.php?step=checkout&location=" + std::to_string(location) +
                                    "&shipping=" + shipping))
            .body;
    }

    // Pays the order of a checkout page through a gateway: the store's form goes to the stand-in,
    // which notifies the store and returns the shopper. tamper: how the stand-in falsifies its word;
    // shown: where to keep the page that sent the shopper on.
    WebClient::Reply Pay(WebClient &shopper, const std::string &checkoutPage, const std::string &gatewayName,
                         const std::string &tamper = "", std::string *shown = nullptr)
    {
        const std::string marker = "wl_pay_" + gatewayName;
        const WebClient::Reply handOff =
            shopper.Post(Url(WebClient::FormAction(checkoutPage, marker)), WebClient::FormFields(checkoutPage, marker));
        EXPECT_EQ(handOff.status, 200) << handOff.body << TempDir::Read(php->ErrorLog());
        const std::string action = WebClient::FormAction(handOff.body, "wl_pay");
        WebClient::Reply reply = shopper.Post(action + (tamper.empty() ? "" : "?tamper=" + tamper),
                                              WebClient::FormFields(handOff.body, "wl_pay"));
        if (reply.status == 302)
            reply = shopper.Get(reply.Header("Location"));
        if (shown)
            *shown = handOff.body;
        return reply;
    }

    static std::string Amount(const std::string &page, const std::string &field)
    {
        std::smatch match;
        if (!std::regex_search(page, match, std::regex("class=\"wl_" + field + "\">[^0-9]*([0-9.]+)<")))
            return "<none>";
        return match[1];
    }

    // The files of a folder of the store's data ("orders", "pending").
    std::vector<wxString> StoreFiles(const char *folder) const
    {
        wxArrayString found;
        if (wxDir::Exists(root + "/vtdata/store/" + folder))
            wxDir::GetAllFiles(root + "/vtdata/store/" + folder, &found, "*.php", wxDIR_FILES);
        return std::vector<wxString>(found.begin(), found.end());
    }

    std::string StockKey() const
    {
        return Md5HexText((ConfigWLM::GetInstance()->GetStockKeyWord() + "fixture-hint").utf8_string());
    }

    std::string root; // the served store's folder
    std::string base; // its address
    // The program's (StoreServers.h): php -S serves every test's store at an address of its own,
    // so requests go to Url() or base, never to php->Url().
    MailRecorder &mail = StoreServers::Get().Mail();
    GatewayStandIn &gateway = StoreServers::Get().Gateway();
    PhpServer *php = &StoreServers::Get().Php();
};
