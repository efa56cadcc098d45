// The Server page: its two destinations, the log-in to the hosting service (through a fake of the
// service's client), the own server's profile, provider and folder, and what OK writes.
#include "ShopSettingsFixture.h"

#include "publish/ui/NimbrelErrorAccountDlg.h"
#include "settings/ui/FTPSettingsDlg.h"
#include "shopsettings/GeneralTab.h"
#include "shopsettings/InventoryTab.h"
#include "shopsettings/ServerPage.h"
#include "support/FakePublishers.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {
// Row, id and tab address run in step: row i has the id 40 + i and the tab address ending in i.
// The tests count on this, so a shop stored with site 41 must come up with row 1 selected and the
// address ending in /tab/1.
std::vector<NimbrelSiteRecord> ThreeSites()
{
    std::vector<NimbrelSiteRecord> sites(3);
    for (int i = 0; i < 3; ++i) {
        sites[i].lUserId = 40 + i;
        sites[i].sShopLocation = wxString::Format("https://shop%d.example.test/store/", i);
        sites[i].sShopTabUrl = wxString::Format("https://nimbrel.example.test/tab/%d", i);
        sites[i].sStatus = "active";
        sites[i].bShopActive = true;
    }
    return sites;
}

// Log-ins end in the fake service, which answers when the test tells it to, so a test can look at
// the page between request and answer. The helpers prepare what the dialog reads: accounts and
// servers go into the configuration first, then UseShop writes the shop and fills the dialog.
class ServerPageTest : public ShopSettingsTest
{
protected:
    ServerPage *Page() const { return dialog->GetServerPage(); }
    // The record is saved with -1 for its id, and the id it was given is read back by name, so
    // names must differ within a test. The write is checked with EXPECT because ASSERT can't be
    // used in a function that returns a value.
    int AddServer(const wxString &name, const wxString &host = "ftp.example.test")
    {
        ConfigWLM *config = ConfigWLM::GetInstance();
        ServerRecord server;
        server.SetData(-1, name, host, "user", "pass", 0, true, wxString(), "/", 21, wxString());
        config->SaveServer(server);
        EXPECT_TRUE(config->WriteServers());
        return config->GetServerByName(name).IDServer;
    }
    // Changes four fields of the stored shop and keeps the others, so settings written earlier in
    // a test survive. Accounts and servers must be stored before the call, because FillData shows
    // what is there at that moment. A failed ASSERT leaves this helper but not the test that
    // called it.
    void UseShop(bool hosted, const wxString &user = wxString(), int siteId = -2, int serverId = -1)
    {
        ShopSettingsRecord shop = Settings();
        shop.is_nimbrel = hosted;
        shop.nimbrel_user = user;
        shop.nimbrel_id = siteId;
        shop.serverselected = serverId;
        ASSERT_EQ(project->SetProject(shop), 0);
        ASSERT_TRUE(dialog->FillData());
    }
    // Stores the account together with the sites 40 to 42, so a shop that names this user opens
    // logged in without asking the service.
    void StoreAccount(const wxString &user, const wxString &password)
    {
        NimbrelAccountRecord account;
        account.accountName = user;
        account.password = password;
        account.sites = ThreeSites();
        ASSERT_TRUE(ConfigWLM::GetInstance()->SetNimbrelAccount(account));
    }
    // Calls the handler directly in place of a click. The page then waits until the test calls
    // service.Answer.
    void LogIn(const wxString &user, const wxString &password)
    {
        Page()->mailBox->SetValue(user);
        Page()->passwordBox->SetValue(password);
        Page()->OnNimbrelLogin();
    }

    // Keeps the user and password it was asked with, for the tests to compare.
    FakeHostedPublisher service;
};

TEST_F(ServerPageTest, ANewShopOpensLoggedOutOnTheHostingService)
{
    UseShop(true);
    dialog->SelectServerPage();
    ServerPage *page = Page();
    EXPECT_EQ(page->nimbrelChoice->GetLabel(), " Nimbrel Account");
    EXPECT_EQ(page->ftpChoice->GetLabel(), " FTP Account");
    // Not grouped with each other: each begins a group of its own.
    EXPECT_TRUE(page->nimbrelChoice->HasFlag(wxRB_GROUP));
    EXPECT_TRUE(page->ftpChoice->HasFlag(wxRB_GROUP));
    EXPECT_TRUE(page->nimbrelChoice->GetValue());
    EXPECT_FALSE(page->ftpChoice->GetValue());
    EXPECT_TRUE(page->loginPanel->IsShown());
    EXPECT_FALSE(page->sitesPanel->IsShown());
    EXPECT_FALSE(page->ftpArea->IsShown());
    EXPECT_TRUE(page->passwordBox->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(page->loginButton->GetLabel(), "Go!");
    EXPECT_FALSE(page->loginButton->IsEnabled());
    // The tests meet three values: 0 on the hosting service while logged out, 1 there with a site
    // chosen, and 2 for an own server.
    EXPECT_EQ(page->GetChosenDestination(), 0);
    // The search also goes through hidden windows, so labels in areas that are not on view are
    // found too.
    for (const char *text : {"E-mail Address:", "Password:", "You are logged in as:", "Server:", "Hosting Provider:",
                             "Remote Folder:"})
        EXPECT_NE(wxWindow::FindWindowByLabel(text, dialog), nullptr) << text;
    EXPECT_EQ(page->manageButton->GetLabel(), "Manage");
    EXPECT_EQ(page->refreshButton->GetLabel(), "Refresh");
    EXPECT_EQ(page->editServersButton->GetLabel(), "Add / Edit");
    EXPECT_EQ(page->providerChoice->GetCount(), 21u);
    EXPECT_EQ(page->siteList->GetSize().y, 100);
}

TEST_F(ServerPageTest, TheDialogTakesTheHeightOfTheAreaShown)
{
    StoreAccount("owner@example.test", "pw");
    UseShop(true, "owner@example.test", 41);
    dialog->SelectServerPage();
    const int loggedIn = dialog->GetSize().y;
    // Leaves the stored account's view for the log-in fields, which gives the second height.
    Page()->OnNimbrelChangeAccount();
    const int loggedOut = dialog->GetSize().y;
    // SetValue sends no event, so the handler a click would reach is called by hand.
    Page()->ftpChoice->SetValue(true);
    Page()->OnFtpDestination();
    // Each button is in a group of its own, so the toolkit doesn't clear the other one; the page's
    // handler has to.
    EXPECT_FALSE(Page()->nimbrelChoice->GetValue());
    const int server = dialog->GetSize().y;
    // The heights asked for, or what the toolkit's fonts need at least.
    EXPECT_GE(loggedIn, ServerPage::kLoggedInHeight);
    EXPECT_GE(loggedOut, ServerPage::kLoggedOutHeight);
    EXPECT_GE(server, ServerPage::kServerHeight);
    // Under GTK the dialog's own rows and the area's least height already need more than 440.
    const int least = dialog->GetBestSize().y;
    // The least height is measured once, with the server area on view, and then compared with the
    // heights of the other two areas. This holds as long as the dialog's best size is the same
    // whichever area is shown.
    EXPECT_EQ(loggedIn, std::max(ServerPage::kLoggedInHeight, least));
    EXPECT_EQ(loggedOut, std::max(ServerPage::kLoggedOutHeight, least));
}

TEST_F(ServerPageTest, AStoredAccountShowsItsSitesWithTheShopsOne)
{
    // The blank at the end would be lost if the password were trimmed on its way through the store
    // or into the field.
    StoreAccount("owner@example.test", "pw with blanks ");
    UseShop(true, "owner@example.test", 41);
    ServerPage *page = Page();
    EXPECT_FALSE(page->loginPanel->IsShown());
    EXPECT_TRUE(page->sitesPanel->IsShown());
    ASSERT_EQ(page->siteList->GetCount(), 3u);
    // The shop names site 41, which is the second record, so row 1 is selected.
    EXPECT_EQ(page->siteList->GetSelection(), 1);
    EXPECT_EQ(page->loggedInAs->GetLabel(), "owner@example.test");
    // The store answers the password plain; the field holds it as it is.
    EXPECT_EQ(page->passwordBox->GetValue(), "pw with blanks ");
    EXPECT_EQ(page->GetChosenDestination(), 1);
    wxString tab;
    EXPECT_TRUE(page->ChosenSiteTabUrl(tab));
    EXPECT_EQ(tab, "https://nimbrel.example.test/tab/1");
}

TEST_F(ServerPageTest, LoggingInWaitsForTheAnswerWithoutBlocking)
{
    UseShop(true);
    ServerPage *page = Page();
    LogIn("owner@example.test", "  secret  ");
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.request.user, "owner@example.test");
    EXPECT_EQ(service.request.password, "  secret  ");
    EXPECT_EQ(page->loginButton->GetLabel(), "Wait");
    EXPECT_FALSE(page->loginButton->IsEnabled());
    // An edit meanwhile makes the button usable again; its label waits for the answer.
    page->mailBox->SetValue("owner@example.test ");
    EXPECT_TRUE(page->loginButton->IsEnabled());
    EXPECT_EQ(page->loginButton->GetLabel(), "Wait");

    // No events are pumped between this call and the checks, so the page has to take in the answer
    // within Answer itself.
    service.Answer(0, ThreeSites());
    EXPECT_EQ(page->loginButton->GetLabel(), "Go!");
    EXPECT_TRUE(page->sitesPanel->IsShown());
    ASSERT_EQ(page->siteList->GetCount(), 3u);
    EXPECT_EQ(page->siteList->GetString(2), "https://shop2.example.test/store/");
    page->siteList->SetSelection(2);

    ASSERT_TRUE(dialog->SaveData());
    // The user name stored is what the field holds at OK, with the blank typed after the request
    // went out, and not the name that was sent. The account is therefore looked up under the
    // longer name below.
    EXPECT_EQ(Settings().nimbrel_user, "owner@example.test ");
    EXPECT_EQ(Settings().nimbrel_id, 42);
    NimbrelAccountRecord stored;
    ConfigWLM::GetInstance()->GetNimbrelAccount("owner@example.test ", stored, 42, true);
    EXPECT_EQ(stored.password, "  secret  ");
    EXPECT_EQ(stored.sites.size(), 3u);
    // Site 42 is the third record, 40 + 2, hence index 2.
    EXPECT_EQ(stored.selectedSiteIndex, 2);
}

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct RefusalCase
{
    const char *name;
    int error;
    const char *title;
};
class LogInRefused : public ServerPageTest, public ::testing::WithParamInterface<RefusalCase>
{};
TEST_P(LogInRefused, ShowsTheAccountErrorAndStaysLoggedOut)
{
    UseShop(true);
    ServerPage *page = Page();
    LogIn("owner@example.test", "secret");
    // A refusal comes as an error code with an empty site list; the page picks the title from the
    // code.
    service.Answer(GetParam().error, {});
    EXPECT_TRUE(page->loginPanel->IsShown());
    EXPECT_EQ(page->loginButton->GetLabel(), "Go!");
    EXPECT_EQ(page->mailBox->GetValue(), "owner@example.test");
    EXPECT_TRUE(page->accountError->IsShown());
    EXPECT_EQ(page->accountError->GetTitle(), GetParam().title);
    EXPECT_EQ(page->accountError->linkAddress, "https://nimbrel.test/settings");
    EXPECT_EQ(page->GetChosenDestination(), 0);
    // Nobody closes the error window here, so the test hides it and enables the dialog again
    // before the fixture is taken down.
    page->accountError->Hide();
    dialog->Enable();
}
INSTANTIATE_TEST_SUITE_P(Errors, LogInRefused,
                         ::testing::Values(RefusalCase{"WrongPassword", -2, "Wrong Account Information"},
                                           RefusalCase{"NoShops", -1, "No Shops Available"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServerPageTest, AnAnswerAfterTheDialogIsGoneIsDropped)
{
    UseShop(true);
    LogIn("owner@example.test", "secret");
    dialog->Destroy();
    // Destroy may put off the deletion of a top-level window, so pending events run first and the
    // old page is gone when the answer comes.
    wxYield();
    dialog = new CShopSettings(nullptr, "Shop Settings");
    // The new dialog's page is not the one that asked.
    service.Answer(0, ThreeSites());
    // This dialog was not filled, so the check looks for the panel and the three sites together,
    // which only the dropped answer could bring.
    EXPECT_FALSE(Page()->sitesPanel->IsShown() && Page()->siteList->GetCount() == 3);
}

TEST_F(ServerPageTest, AProviderFillsTheFolderThatOkStores)
{
    // With a second server stored ahead of it, "Mine" is selected only if the page goes by the
    // shop's server id.
    AddServer("Backup");
    const int id = AddServer("Mine");
    UseShop(false, wxString(), -2, id);
    ServerPage *page = Page();
    EXPECT_TRUE(page->ftpArea->IsShown());
    // Below the folder the page says where a path starts.
    wxWindow *note = wxWindow::FindWindowByLabel("The folder is relative to your FTP account's own folder.",
                                                 page->ftpArea);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->IsShown());
    // Positions are relative to the parent window, so the comparison holds while the note and the
    // folder field share a parent.
    EXPECT_GT(note->GetPosition().y, page->folderBox->GetPosition().y);
    ASSERT_EQ(page->serverChoice->GetCount(), 2u);
    EXPECT_EQ(page->serverChoice->GetStringSelection(), "Mine");
    EXPECT_EQ(page->GetChosenDestination(), 2);
    // Selecting by code sends no event, so the provider's handler is called by hand to fill in the
    // folder.
    page->providerChoice->SetStringSelection("HostGator");
    page->OnHostingProviderSelected();
    EXPECT_EQ(page->folderBox->GetRealValue(), "/httpdocs/shop/");
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(Settings().serverpath, "/httpdocs/shop/");
    EXPECT_EQ(Settings().serverselected, id);
    EXPECT_EQ(Settings().hostingprovider, "HostGator");
    EXPECT_FALSE(Settings().is_nimbrel);

    // "Other" with the warnings off asks nothing and leaves the folder.
    ConfigWLM::GetInstance()->SetShowHostingWarnings(false);
    page->providerChoice->SetStringSelection("Other");
    page->OnHostingProviderSelected();
    EXPECT_EQ(page->folderBox->GetRealValue(), "/httpdocs/shop/");
}

TEST_F(ServerPageTest, AnotherServerBringsItsRememberedFolder)
{
    AddServer("Mine");
    const int other = AddServer("Other host");
    ConfigWLM *config = ConfigWLM::GetInstance();
    RemoteFavoriteRecord favourite;
    // The page finds the folder by this name, built from the server's id: for id 7 it is
    // "Wareloom-remoteFolder-7". Should the page's pattern change, this one has to follow.
    favourite.NickName = wxString::Format("Wareloom-remoteFolder-%d", other);
    favourite.IDServer = other;
    favourite.RemoteFolder = "/remembered/";
    config->SaveRemoteFavorite(wxString::Format("Wareloom-remoteFolder-%d", other), favourite);
    // The shop starts on the other server, so the remembered folder can come only from the switch.
    UseShop(false, wxString(), -2, config->GetServerByName("Mine").IDServer);
    ServerPage *page = Page();
    page->serverChoice->SetStringSelection("Other host");
    page->OnServerSelected();
    EXPECT_EQ(page->folderBox->GetRealValue(), "/remembered/");
    page->folderBox->SetValue("");
    ASSERT_TRUE(dialog->SaveData());
    // An emptied folder is stored as the root and not as an empty path.
    EXPECT_EQ(Settings().serverpath, "/");
}

TEST_F(ServerPageTest, AddEditRefillsTheServerList)
{
    AddServer("Mine");
    UseShop(false);
    ServerPage *page = Page();
    // UseShop's default server id is -1, which matches no stored server, so nothing is selected.
    EXPECT_EQ(page->serverChoice->GetSelection(), wxNOT_FOUND);
    // Stands in for what a user would add in the dialog, which the next step closes at once with
    // OK.
    AddServer("Added meanwhile");
    wxTEST_DIALOG(page->OnEditServers(), wxExpectDismissableModal<FTPSettingsDlg>(wxID_OK));
    EXPECT_EQ(page->serverChoice->GetCount(), 2u);
    EXPECT_NE(page->serverChoice->GetSelection(), wxNOT_FOUND);
}

TEST_F(ServerPageTest, OkAsksForLoggingCredentialsOnlyForAnOwnServer)
{
    const int id = AddServer("Mine");
    ShopSettingsRecord shop = Settings();
    // Logging is on with a user name but no password set here, and that isn't enough for an own
    // server. UseShop keeps both fields, so the hosted shop further down closes under the same
    // settings.
    shop.usetransaction = true;
    shop.serverloginuser = "admin";
    ASSERT_EQ(project->SetProject(shop), 0);
    UseShop(false, wxString(), -2, id);
    wxTEST_DIALOG(EXPECT_FALSE(dialog->CanClose()), wxExpectModal<wxMessageDialog>(wxOK));
    StoreAccount("owner@example.test", "pw");
    UseShop(true, "owner@example.test", 40);
    EXPECT_EQ(dialog->GetChosenDestination(), 1);
    // No dialog is expected this time: the hosting service needs no logging credentials.
    EXPECT_TRUE(dialog->CanClose());
}
}
