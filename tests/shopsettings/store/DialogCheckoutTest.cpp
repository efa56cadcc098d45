// From the Payment page to an order: the WorldPay account typed on the page and saved with OK, the
// store generated for the user's own server, and a checkout through the gateway stand-in. No
// gateway secret reaches the most detailed trace or an HTML store generated afterwards.
#include "CheckoutStore.h"

#include "foundation/TraceLog.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/PaymentPage.h"

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/textctrl.h>

namespace {
class DialogCheckout : public CheckoutStoreTest
{
protected:
    // The store starts without WorldPay; the page gives it.
    void ChangeStore(ShopSettingsRecord &s) const override
    {
        s.accountworldpay.clear();
        s.passwordworldpay.clear();
        s.worldpayenable = false;
    }
    std::string StoreName() const override { return "English own server without WorldPay"; }

    static wxTextCtrl *Field(PaymentPage *page, wxString ShopSettingsRecord::*key)
    {
        const auto &fields = PaymentPage::TextFields();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].key == key)
                return page->fields[i];
        return nullptr;
    }
};

TEST_F(DialogCheckout, AWorldPayAccountTypedOnThePageTakesAnOrderAndNoSecretIsTraced)
{
    const wxString log = dir.File("trace.txt");
    TraceLog *trace = TraceLog::Get();
    ASSERT_EQ(trace->Start("Wareloom", log, false, true), 0);
    ASSERT_EQ(trace->SetVerbose(), 0);

    auto *dialog = new CShopSettings(nullptr, "Shop Settings");
    ASSERT_TRUE(dialog->FillData());
    PaymentPage *page = dialog->GetPaymentPage();
    Field(page, &ShopSettingsRecord::accountworldpay)->SetValue("211616");
    Field(page, &ShopSettingsRecord::passwordworldpay)->SetValue("wp-pass");
    page->useBoxes[PaymentPage::WorldPay]->SetValue(true);
    page->OnUseClicked(PaymentPage::WorldPay);
    ASSERT_TRUE(dialog->SaveData());
    dialog->Destroy();
    ASSERT_EQ(Settings().passwordworldpay, "wp-pass");

    Refresh();
    GenerateStore();
    PointGatewaysAt(base);
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    Pay(shopper, Checkout(shopper, 1, "w0"), "wpay");
    EXPECT_EQ(StoreFiles("orders").size(), 1u) << TempDir::Read(php->ErrorLog());

    Refresh(WebManager::HtmlPages);
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
    trace->Stop();
    std::vector<std::string> secrets = GatewaySecrets();
    secrets.push_back("pdt-token");
    const std::string traced = TempDir::Read(log);
    EXPECT_FALSE(traced.empty());
    wxArrayString pages;
    wxDir::GetAllFiles(web->GetShopWorkFolder() + "/shop_files", &pages);
    ASSERT_FALSE(pages.empty());
    for (const std::string &secret : secrets) {
        EXPECT_EQ(traced.find(secret), std::string::npos) << secret;
        for (const wxString &file : pages)
            EXPECT_EQ(TempDir::Read(file).find(secret), std::string::npos) << secret << " in " << file;
    }
}
}
