// Logging in on the Server page through the real hosting-service client against the service's
// stand-in (started once for the suite), and a screenshot of the logged-in page.
#include "ShopSettingsFixture.h"

#include "publish/CWLMFtpWorker.h"
#include "publish/WLMNetManager.h"
#include "publish/WLMNimbrel.h"
#include "publish/ui/NimbrelErrorAccountDlg.h"
#include "shopsettings/ServerPage.h"
#include "support/HostingStandIn.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {
// The text is a wxString::Format pattern. Its %s stands inside the outer object, just before the
// closing brace, so whatever goes in there must begin with a comma, and an empty string leaves the
// three shops alone. A literal percent sign would have to be doubled.
const char kThreeShops[] = R"({"users": {"owner@example.test": "secret"}, "accounts": [
  {"id": 11, "status": "active", "shop_activated": "y", "shop_url": "https://one.example.test/store/"},
  {"id": 12, "status": "active", "shop_activated": "y", "shop_url": "https://two.example.test/store/"},
  {"id": 13, "status": "active", "shop_activated": "y", "shop_url": "https://three.example.test/store/"}]%s})";

class HostingLogIn : public ShopSettingsTest
{
protected:
    static void SetUpTestSuite()
    {
        s_standIn = new HostingStandIn;
        ASSERT_TRUE(WLMNetManager::GetInstance()->Init());
        TransferTrust trust;
        trust.caFile = s_standIn->CaFile();
        WLMNetManager::GetInstance()->GetWorker()->SetTrust(trust);
    }
    static void TearDownTestSuite()
    {
        WLMNetManager::GetInstance()->Done();
        delete WLMNetManager::GetInstance();
        delete s_standIn;
        s_standIn = nullptr;
    }
    void SetUp() override
    {
        ShopSettingsTest::SetUp();
        // The address is set ahead of Init and FillData, so neither can start out with another
        // service's address.
        ConfigWLM::GetInstance()->SetNimbrelServiceUrl(wxString::FromUTF8(s_standIn->Url()));
        ASSERT_TRUE(WLMNimbrel::GetInstance()->Init(WLMNetManager::GetInstance()->GetWorker()));
        ASSERT_TRUE(dialog->FillData());
        dialog->Show();
        dialog->SelectServerPage();
    }
    void TearDown() override
    {
        // The client ends its dialogue before it goes.
        PumpUntil([] { return WLMNimbrel::GetInstance()->GetState() == WLMNimbrel::Closed; }, 30000);
        // The wait's result isn't checked: after 30 seconds without the Closed state the client is
        // deleted all the same.
        delete WLMNimbrel::GetInstance();
        s_standIn->Configure("{}");
        ShopSettingsTest::TearDown();
    }
    void Configure(const char *extra = "") const { s_standIn->Configure(wxString::Format(kThreeShops, extra).utf8_string()); }
    ServerPage *Page() const { return dialog->GetServerPage(); }
    // Returns with the log-in still under way. The caller has to pump events until the page shows
    // the answer.
    void LogIn(const wxString &password)
    {
        Page()->mailBox->SetValue("owner@example.test");
        Page()->passwordBox->SetValue(password);
        Page()->OnNimbrelLogin();
        EXPECT_EQ(Page()->loginButton->GetLabel(), "Wait");
        EXPECT_FALSE(Page()->loginButton->IsEnabled());
    }

    static HostingStandIn *s_standIn;
};
HostingStandIn *HostingLogIn::s_standIn = nullptr;

TEST_F(HostingLogIn, TheAnswerListsTheShopsAndOkKeepsTheChoice)
{
    Configure();
    LogIn("secret");
    ASSERT_TRUE(PumpUntil([&] { return Page()->sitesPanel->IsShown(); }, 30000));
    EXPECT_FALSE(Page()->loginPanel->IsShown());
    ASSERT_EQ(Page()->siteList->GetCount(), 3u);
    EXPECT_EQ(Page()->siteList->GetString(2), "https://three.example.test/store/");
    const wxImage shot = GrabScreen(dialog);
    KeepScreenshot(shot, "server-page-logged-in.png", false);
    // Row 1 is the second shop, whose id is 12. Choosing neither the first nor the last row shows
    // that the stored id follows the selection.
    Page()->siteList->SetSelection(1);
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(Settings().nimbrel_user, "owner@example.test");
    EXPECT_EQ(Settings().nimbrel_id, 12);
}

TEST_F(HostingLogIn, ARefusalShowsTheAccountError)
{
    // The first case knows the user under another password. The second names no users and has an
    // empty account list, so the log-in gets past the password and fails for want of a shop.
    const struct
    {
        const char *instructions;
        const char *password;
        const char *title;
    } cases[] = {{R"({"users": {"owner@example.test": "secret"}})", "wrong", "Wrong Account Information"},
                 {R"({"accounts": []})", "secret", "No Shops Available"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        s_standIn->Configure(c.instructions);
        LogIn(c.password);
        ASSERT_TRUE(PumpUntil([&] { return Page()->accountError->IsShown(); }, 30000));
        EXPECT_EQ(Page()->accountError->GetTitle(), c.title);
        EXPECT_TRUE(Page()->loginPanel->IsShown());
        EXPECT_EQ(Page()->loginButton->GetLabel(), "Go!");
        // Both rounds share one dialog. With the error left on view, the second round's wait would
        // end at once on the first round's window.
        Page()->accountError->Hide();
        dialog->Enable();
    }
}

TEST_F(HostingLogIn, ALateAnswerNeitherBlocksNorReachesAClosedDialog)
{
    // Two seconds of silence outlast the 300 ms of pumping below, so the password is edited while
    // the request is still open.
    Configure(R"(, "faults": {"100000": "stall"}, "stall_seconds": 2)");
    LogIn("secret");
    // The dialog answers its events while the service is silent.
    PumpUntil([] { return false; }, 300);
    Page()->passwordBox->SetValue("secret ");
    EXPECT_TRUE(Page()->loginButton->IsEnabled());
    EXPECT_EQ(Page()->loginButton->GetLabel(), "Wait");
    // A fresh dialog takes the old one's place, so a late answer has a page it could wrongly reach
    // and the last check has one to look at.
    dialog->Destroy();
    dialog = new CShopSettings(nullptr, "Shop Settings");
    EXPECT_TRUE(PumpUntil([] { return WLMNimbrel::GetInstance()->GetState() == WLMNimbrel::Closed; }, 30000));
    // FillData was not called on this dialog, so the check fails only when the sites panel is
    // shown and has rows as well.
    EXPECT_FALSE(dialog->GetServerPage()->sitesPanel->IsShown() && dialog->GetServerPage()->siteList->GetCount() > 0);
}
}
