// Publishing and inventory updates handed to the publishers, the progress window's close handlers
// that end them, and the export with its synchronisation list.
#include "SiteFixture.h"

#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/Md5Digest.h"
#include "foundation/TraceLog.h"
#include "settings/NimbrelAccountRecord.h"
#include "settings/TransferProtocol.h"
#include "support/CaseName.h"
#include "support/FakePublishers.h"
#include "support/FixtureStore.h"
#include "support/ScriptedCredentials.h"
#include "support/ScriptedPrompt.h"

#include <wx/defs.h>

#include <deque>

namespace {

// The host as the server profile stores it. The address below adds scheme, port and closing slash,
// and that full form is what a finished transfer writes to lasturlstocks and lasturltransactions,
// so the tests compare those settings with kServerAddress and the publication's server with kHost.
const wxString kHost = "ftp.example.com";
const wxString kServerAddress = "ftp://ftp.example.com:21/";
const wxString kShopUrl = "http://shop.example/";
const wxString kHostedShopUrl = "http://shopper.hosted.example/";
const wxString kHostingPassword = "pa$$ w0rd";
const int kSiteId = 77;

// Common ground for the tests of publishing, inventory update and export: a filled store, helpers
// that point the shop at its own server or at the hosting service, and a fake server publisher
// that records what it is handed. A test chooses its destination first, then calls the web manager
// and reads the recorded calls of window and publisher.
class PublishTest : public SiteTest
{
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        FixtureStore::Build(dir.File("pictures"));
        Refresh();
    }

    // A server profile that does not remember its password: asking for the transfer address
    // would prompt, and the scripted prompt fails any question it was not told about.
    int AddServer()
    {
        ServerRecord record;
        record.SetData(-1, "My server", kHost, "me", wxString(), TP_FTP, false, wxString(), wxString(), -1,
                       wxString());
        ConfigWLM *config = ConfigWLM::GetInstance();
        config->SaveServer(record);
        // A plain EXPECT, because GoogleTest's fatal assertions return without a value and so
        // cannot stand in a function that returns the id.
        EXPECT_TRUE(config->WriteServers());
        // The record was saved with -1 in place of an id, so the id the settings need is read back
        // by name.
        return config->GetServerByName("My server").IDServer;
    }
    // lastStockUrl plays the address of an earlier publication: equal to kServerAddress the stock
    // counts as published here, anything else means a new place. The html switch sets both
    // catalogue flags, since for a shop on its own server one of them alone still gives a server
    // store.
    void UseOwnServer(bool stocks, const wxString &lastStockUrl, bool transactions = true, bool html = false)
    {
        const int id = AddServer();
        ChangeSettings([&](ShopSettingsRecord &s) {
            s.is_nimbrel = false;
            s.serverselected = id;
            s.serverpath = "shop/";
            s.shopurl = kShopUrl;
            s.usestocks = stocks;
            s.usetransaction = transactions;
            s.lasturlstocks = lastStockUrl;
            s.iscatalog = html;
            s.cataloghtml = html;
        });
    }
    // Selects the hosting account by user name and site id, which have to match the account saved
    // just before. Here lastStockUrl is compared with the site's shop address, not with a transfer
    // address, and the html switch touches cataloghtml alone.
    void UseHostingService(bool stocks, const wxString &lastStockUrl, bool html = false)
    {
        NimbrelAccountRecord account;
        account.accountName = "shopper";
        account.password = kHostingPassword;
        NimbrelSiteRecord site;
        site.lUserId = kSiteId;
        site.sShopLocation = kHostedShopUrl;
        account.sites = {site};
        ASSERT_TRUE(ConfigWLM::GetInstance()->SetNimbrelAccount(account));
        ChangeSettings([&](ShopSettingsRecord &s) {
            s.is_nimbrel = true;
            s.nimbrel_user = "shopper";
            s.nimbrel_id = kSiteId;
            s.usestocks = stocks;
            s.lasturlstocks = lastStockUrl;
            s.cataloghtml = html;
        });
    }
    // The shop written to its file, as Publish leaves it before a transfer; the window's Save
    // writes it there again.
    void SaveFirst()
    {
        const wxString path = dir.File("shop.wlm");
        // The path is captured by copy because the window runs this function later, when a close
        // handler saves the shop and this helper has long returned. SaveProject reports success as
        // 0, which is turned into the true the window expects.
        window.saveShop = [this, path] { return project->SaveProject(path) == 0; };
        ASSERT_EQ(project->SaveProject(path), 0);
        ASSERT_FALSE(project->IsProjectModified());
    }
    wxString Output() const { return web->GetShopWorkFolder() + "/shop_files"; }
    // The gauge range expected for generating the store: one step for each ordered page and each
    // product to upload, plus 10. With 4 pages and 7 products that is 21. Count it before
    // publishing, with the settings already made.
    int GenerationRange()
    {
        std::map<int, int> pages;
        CPagesManager::GetInstance()->GetOrderedPages(pages);
        int products = 0;
        CProductManager::GetInstance()->GetTotalNumProductsForUpload(products);
        return int(pages.size()) + products + 10;
    }
    // Entered stock counts that a successful transfer makes the store's.
    void EnterStock()
    {
        // The count of 5 is the marker the tests look for afterwards: EnteredStock still gives 5
        // while the entry is pending and gives -1 once a successful transfer has taken it over.
        ASSERT_EQ(CProductManager::GetInstance()->SetUnitStock(FixtureStore::kCups, FixtureStore::kTeaCup, 5), 0);
    }
    int EnteredStock()
    {
        ProductRecord record;
        CProductManager::GetInstance()->GetProduct(FixtureStore::kCups, FixtureStore::kTeaCup, record);
        return record.stockunits;
    }

    // Keeps two records: calls for the publication itself and ahead for the connection opened or
    // closed early. Tests that unregister the publisher put this one back before they end.
    FakeServerPublisher server;
    // Any question for the server's credentials is recorded (and cancelled).
    ScriptedCredentials credentials;
};

// The own server: what the publisher is handed, for the stock settings and the kind of store.
struct ServerCase
{
    const char *name;
    bool stocks;
    bool lastAtThisServer;
    bool html;
    bool newStockScript;
    bool renewsStockKey;
};

class PublishServerTest : public PublishTest, public ::testing::WithParamInterface<ServerCase>
{
};

TEST_P(PublishServerTest, GeneratesAndHandsTheStoreToTheServerPublisher)
{
    const ServerCase &c = GetParam();
    ScriptedPrompt prompt;
    // The transaction log off, as by default: a server store's scripts write their data all the same.
    UseOwnServer(c.stocks, c.lastAtThisServer ? kServerAddress : wxString("ftp://old.example.com:21/"), false, c.html);
    // Both values are taken before publishing, as publishing may change the hint and the gauge
    // range has to be known independently of the run.
    const wxString hint = Settings().stockshint;
    const int range = GenerationRange();

    ASSERT_EQ(web->PublishServer(), 0);
    EXPECT_EQ(web->GetMode(), c.html ? WebManager::HtmlPages : WebManager::ServerStore);
    EXPECT_EQ(Settings().stockshint != hint, c.renewsStockKey);
    EXPECT_TRUE(wxFileName::DirExists(Output() + "/vtdata"));
    // Publishing on the own server runs through two stages, generation and synchronisation, which
    // show up as two progress titles. Auto-save stays off when the call returns, because the
    // transfer is still open; restarting it is left to the close handler.
    EXPECT_EQ(window.Calls("StopAutoSaveTimer").size(), 2u);
    EXPECT_TRUE(window.Calls("StartAutoSaveTimer").empty());
    EXPECT_EQ(window.Calls("StartTransferProgress "),
              (std::vector<wxString>{wxString::Format("StartTransferProgress %d Generating Shop... Progress", range),
                                     "StartTransferProgress 20 Synchronizing... Uploading"}));
    EXPECT_EQ(window.Calls("EnableGaugeButtons "),
              (std::vector<wxString>{"EnableGaugeButtons 0 0", "EnableGaugeButtons 0 1", "EnableGaugeButtons 0 1"}));
    EXPECT_EQ(window.Calls("StepGauge Calculating").size(), 1u);
    // The handler and the manager passed along as its data are what later end the transfer.
    // Without them OK and Cancel would have nothing to call.
    EXPECT_EQ(window.closeHandler, &WebManager::OnTransferWindowClose);
    EXPECT_EQ(window.closeUserData, web);

    // The order matters to this check: the publisher learns whether the stock script is new before
    // the synchronisation starts.
    EXPECT_EQ(server.calls, (std::vector<wxString>{wxString::Format("SetNewStockScript %d", int(c.newStockScript)),
                                                   "StartSynchronization"}));
    ASSERT_EQ(server.publications.size(), 1u);
    const ServerPublisher::Publication &p = server.publications[0];
    EXPECT_EQ(p.localFolder, Output());
    EXPECT_EQ(p.server.localDir, Output() + "/");
    EXPECT_EQ(p.server.remoteDir, "shop/");
    EXPECT_EQ(p.server.Url, kHost);
    // For the own server this follows the stock setting alone, wherever the stock was last
    // published. The hosting service differs: there it also needs an earlier publication to the
    // same shop address.
    EXPECT_EQ(p.updateStocks, c.stocks);
    EXPECT_EQ(p.stockScriptUrl, kShopUrl + "stocklogwlm.php?get");
    EXPECT_EQ(p.storeData, !c.html);
    EXPECT_EQ(p.reservedNames, (std::vector<wxString>{"sync.xml", "remoteSync.xml"}));
    // Nothing is recorded before the transfer reports how it ended, and no password is asked for.
    EXPECT_EQ(Settings().lasturlstocks != kServerAddress, !c.lastAtThisServer);
    EXPECT_TRUE(credentials.asked.empty());
}

const ServerCase kServerCases[] = {
    {"StocksLastPublishedHere", true, true, false, false, false},
    {"StocksLastPublishedElsewhere", true, false, false, true, true},
    {"NoStocks", false, true, false, true, false},
    {"HtmlCatalogue", false, false, true, true, false},
};
INSTANTIATE_TEST_SUITE_P(Stocks, PublishServerTest, ::testing::ValuesIn(kServerCases),
                         NameFromField<&ServerCase::name>());

// Covers the way out when generation breaks off: the error code comes back, the gauge is filled
// with the failure text, auto-save starts again at once and no close handler is set, since no
// transfer is left to end.
TEST_F(PublishTest, AFailedGenerationSaysSoRestartsAutoSaveAndHandsNothingOver)
{
    ScriptedPrompt prompt;
    UseOwnServer(true, "ftp://old.example.com:21/");
    skin.present = false; // the categories need the placeholder picture
    EXPECT_EQ(web->PublishServer(), -14999);
    EXPECT_EQ(window.Calls("StepGaugeBy 100 "), std::vector<wxString>{"StepGaugeBy 100 Failed while saving products"});
    EXPECT_EQ(window.Calls("EnableGaugeButtons ").back(), "EnableGaugeButtons 1 0");
    EXPECT_EQ(window.Calls("StartAutoSaveTimer"), std::vector<wxString>{"StartAutoSaveTimer 120000"});
    EXPECT_EQ(window.closeHandler, nullptr);
    EXPECT_TRUE(server.calls.empty());
    // A connection opened early would have no transfer to serve, so the failure closes it. It is
    // recorded apart from the publication calls, which is why calls can be empty here.
    EXPECT_EQ(server.ahead, std::vector<wxString>{"CloseConnectionAhead"});
    // The stock key was renewed before the store's files were written, and they carry it.
    const wxString key = wxString::FromUTF8(
        Md5HexText(std::string((ConfigWLM::GetInstance()->GetStockKeyWord() + Settings().stockshint).utf8_str())));
    EXPECT_EQ(Xml("shop.xml").Text("shop/keypass"), key);
}

// The server is reached ahead of the save only with a profile that needs no question for it.
struct AheadCase
{
    const char *name;
    bool rememberPassword;
    const char *password;
    bool opened;
};

class ConnectionAheadTest : public PublishTest, public ::testing::WithParamInterface<AheadCase>
{
};

TEST_P(ConnectionAheadTest, OpensOnlyWhatAsksNothing)
{
    const AheadCase &c = GetParam();
    UseOwnServer(false, wxString());
    ConfigWLM *config = ConfigWLM::GetInstance();
    ServerRecord record = config->GetServerByName("My server");
    record.ServerPass = c.password;
    record.RememberPassword = c.rememberPassword;
    // The record read by name keeps its id, and the shop's serverselected refers to that id, so
    // the changed password fields belong to the profile the shop already uses.
    config->SaveServer(record);
    ASSERT_TRUE(config->WriteServers());
    // Setting up the shop may leave calls of its own. They are dropped so that the empty list
    // checked below speaks for the early opening alone, which must not touch the progress window.
    window.calls.clear();

    web->OpenServerConnectionAhead();
    EXPECT_EQ(server.ahead, c.opened ? std::vector<wxString>{"OpenConnectionAhead " + kHost} : std::vector<wxString>{});
    EXPECT_TRUE(server.calls.empty());
    EXPECT_TRUE(credentials.asked.empty());
    EXPECT_TRUE(window.calls.empty());
    // Closing is passed on to the publisher in both cases, even where nothing was opened.
    web->CloseServerConnectionAhead();
    EXPECT_EQ(server.ahead.back(), "CloseConnectionAhead");
}

const AheadCase kAheadCases[] = {
    {"PasswordRemembered", true, "secret", true},
    {"PasswordAskedAtEachPublication", false, "", false},
};
INSTANTIATE_TEST_SUITE_P(Profiles, ConnectionAheadTest, ::testing::ValuesIn(kAheadCases),
                         NameFromField<&AheadCase::name>());

// The publisher is looked for before any work starts: no output folder appears and the auto-save
// timer is not stopped, so nothing has to be undone on this way out.
TEST_F(PublishTest, WithoutAServerPublisherNothingIsGenerated)
{
    ServerPublisher::Set(nullptr);
    UseOwnServer(false, wxString());
    EXPECT_EQ(web->PublishServer(), -14999);
    EXPECT_FALSE(wxFileName::DirExists(Output()));
    EXPECT_TRUE(window.Calls("StopAutoSaveTimer").empty());
    EXPECT_EQ(window.Calls("EnableGaugeButtons ").back(), "EnableGaugeButtons 1 0");
    ServerPublisher::Set(&server);
}

// The hosting service: the account, the site and the store handed to its publisher.
struct HostedCase
{
    const char *name;
    bool stocks;
    bool lastAtShop;
    bool html;
    bool updateStocks;
};

class PublishNimbrelTest : public PublishTest, public ::testing::WithParamInterface<HostedCase>
{
};

TEST_P(PublishNimbrelTest, GeneratesAndHandsTheStoreToTheHostingService)
{
    const HostedCase &c = GetParam();
    FakeHostedPublisher hosted;
    UseHostingService(c.stocks, c.lastAtShop ? kHostedShopUrl : wxString());
    if (c.html)
        ChangeSettings([](ShopSettingsRecord &s) { s.cataloghtml = true; });
    ASSERT_EQ(web->PublishNimbrel(), 0);

    EXPECT_EQ(web->GetMode(), c.html ? WebManager::HtmlPages : WebManager::HostedStore);
    EXPECT_EQ(wxFileName::DirExists(Output() + "/vtdata/datahosted"), !c.html);
    EXPECT_EQ(window.Calls("StopAutoSaveTimer").size(), 1u);
    EXPECT_EQ(window.closeHandler, &WebManager::OnNimbrelTransferWindowClose);
    EXPECT_EQ(window.Calls("EnableGaugeButtons ").back(), "EnableGaugeButtons 0 1");
    // The server publisher still gets the stock script flag, and nothing else, even though the
    // store goes to the hosting service. The flag is the opposite of updateStocks.
    EXPECT_EQ(server.calls, std::vector<wxString>{wxString::Format("SetNewStockScript %d", int(!c.updateStocks))});
    ASSERT_EQ(hosted.publications.size(), 1u);
    const HostedPublisher::Publication &p = hosted.publications[0];
    EXPECT_EQ(p.user, "shopper");
    EXPECT_EQ(p.password, kHostingPassword);
    EXPECT_EQ(p.siteId, kSiteId);
    EXPECT_EQ(p.libraryBaseTemplate, "home"); // the project's theme names its home template
    // This folder ends in a slash, while localFolder in the own server's publication does not.
    EXPECT_EQ(p.localFolder, Output() + "/");
    std::vector<wxString> pages;
    CPagesManager::GetInstance()->GetStaticPagesFileNames(pages);
    EXPECT_EQ(p.staticPageFiles, pages);
    EXPECT_EQ(p.updateStocks, c.updateStocks);
}

// With stocks on and an empty last address the second row gives updateStocks false and so
// SetNewStockScript 1. Only the first row, where both conditions hold, gives SetNewStockScript 0.
const HostedCase kHostedCases[] = {
    {"StocksLastPublishedToTheSite", true, true, false, true},
    {"StocksNotYetPublished", true, false, false, false},
    {"NoStocks", false, true, false, false},
    {"HtmlCatalogue", false, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Stocks, PublishNimbrelTest, ::testing::ValuesIn(kHostedCases),
                         NameFromField<&HostedCase::name>());

// Runs a publication and an inventory update with the trace at its most talkative, then searches
// the log for the password. Both calls really receive it in plain form, as the recorded update
// shows, so the trace had the chance to pick it up.
TEST_F(PublishTest, TheHostingPasswordIsNeverTraced)
{
    FakeHostedPublisher hosted;
    UseHostingService(true, kHostedShopUrl);
    const wxString log = dir.File("trace.txt");
    TraceLog *trace = TraceLog::Get();
    ASSERT_EQ(trace->Start("Wareloom", log, true, true), 0);
    trace->SetVerbose();
    ASSERT_EQ(web->PublishNimbrel(), 0);
    ASSERT_EQ(web->SynchronizeStocks(), 0);
    // The log is stopped before it is read. The verbose switch of wxLog is global to the process,
    // so it is reset here or later tests would run with it.
    trace->Stop();
    TraceLog::Destroy();
    wxLog::SetVerbose(false);
    EXPECT_EQ(hosted.calls, (std::vector<wxString>{"Publish", "SynchronizeStocks shopper " + kHostingPassword}));
    const std::string written = TempDir::Read(log);
    // An empty log would pass the search below without proving anything.
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written.find(kHostingPassword.utf8_string()), std::string::npos);
}

// No fake hosting publisher is created here, so none is available. The message takes the place of
// the progress title, with a range of 1, and the call fails before generating files or stopping
// auto-save.
TEST_F(PublishTest, WithoutAHostingPublisherHostedPublishingFailsWithAMessage)
{
    UseHostingService(false, wxString());
    EXPECT_EQ(web->PublishNimbrel(), -14999);
    EXPECT_EQ(window.Calls("StartTransferProgress "),
              std::vector<wxString>{
                  "StartTransferProgress 1 Publishing to the hosting service is not available in this version. Progress"});
    EXPECT_FALSE(wxFileName::DirExists(Output()));
    EXPECT_TRUE(window.Calls("StopAutoSaveTimer").empty());
}

TEST_F(PublishTest, AnInventoryUpdateOfTheOwnServerUsesTheLastPublicationsProfileAndRecordsNothing)
{
    ScriptedPrompt prompt;
    UseOwnServer(true, "ftp://old.example.com:21/");
    ASSERT_EQ(web->PublishServer(), 0);
    // Ends the first publication as a failure, so the old address stays in lasturlstocks. With
    // nothing queued or running the handler closes without a question, and the prompt, given no
    // answers, would fail on one.
    ASSERT_TRUE(window.PressGaugeButton(wxID_CANCEL)); // the transfer failed: nothing to ask
    // The stock is entered first and saved second. The other way round the shop would count as
    // edited, and the close handler would leave the saving to the user.
    EnterStock();
    SaveFirst();
    const ShopSettingsRecord before = Settings();
    server.calls.clear();
    window.calls.clear();

    EXPECT_EQ(web->SynchronizeStocks(), 0);
    EXPECT_EQ(server.calls, (std::vector<wxString>{"SetNewStockScript 1",
                                                   "DownloadStocks " + kShopUrl + "stocklogwlm.php?get"}));
    EXPECT_EQ(window.Calls("StartTransferProgress "),
              std::vector<wxString>{"StartTransferProgress 20 Synchronizing... Uploading"});
    EXPECT_EQ(window.Calls("EnableGaugeButtons "), std::vector<wxString>{"EnableGaugeButtons 0 1"});
    EXPECT_EQ(window.closeHandler, &WebManager::OnTransferWindowClose);
    // Unlike a publication to a new address, an inventory update leaves the stock key alone, for
    // the script already on the server was set up with it.
    EXPECT_EQ(Settings().stockshint, before.stockshint);

    server.state.succeeded = true;
    ASSERT_TRUE(window.PressGaugeButton(wxID_OK));
    EXPECT_EQ(window.Calls("SaveShop").size(), 1u);
    EXPECT_FALSE(project->IsProjectModified());
    EXPECT_EQ(EnteredStock(), -1);
    // Success takes over the entered stock but writes no address, so the next publication still
    // sees the stock as last published elsewhere.
    EXPECT_EQ(Settings().lasturlstocks, before.lasturlstocks);
}

TEST_F(PublishTest, AnInventoryUpdateOfAHostedStoreGoesToTheHostingService)
{
    FakeHostedPublisher hosted;
    UseHostingService(true, kHostedShopUrl);
    EXPECT_EQ(web->SynchronizeStocks(), 0);
    EXPECT_EQ(hosted.calls, std::vector<wxString>{"SynchronizeStocks shopper " + kHostingPassword});
    EXPECT_TRUE(server.calls.empty());
    // Both kinds of inventory update end through this handler. The hosting service's own handler
    // belongs to its publications only.
    EXPECT_EQ(window.closeHandler, &WebManager::OnTransferWindowClose);
}

// The progress window's OK and Cancel while a transfer runs or after it ended.
struct CloseCase
{
    const char *name;
    bool hosted;
    int button;
    int queued;
    int running;
    bool succeeded;
    std::deque<UserPrompt::Answer> answers; // empty: no question may come
    bool cancels;
    bool closes;
    bool restartsAutoSave;
    bool updatesStocks;
    bool recordsAddresses;
};

class CloseHandlerTest : public PublishTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseHandlerTest, EndsTheTransferAsTheUserAndTheOutcomeSay)
{
    const CloseCase &c = GetParam();
    FakeHostedPublisher hosted;
    if (c.hosted)
        UseHostingService(true, kHostedShopUrl);
    else
        UseOwnServer(true, "ftp://old.example.com:21/");
    EnterStock();
    SaveFirst();
    ASSERT_EQ(c.hosted ? web->PublishNimbrel() : web->PublishServer(), 0);
    FakeTransferState &state = c.hosted ? hosted.state : server.state;
    // Set after publishing and before the button, since the handler reads the state when it is
    // pressed. The prompt is also created only now and therefore counts the handler's questions
    // alone.
    state = {c.queued, c.running, c.succeeded};
    window.calls.clear();
    ScriptedPrompt prompt(c.answers);

    EXPECT_EQ(window.PressGaugeButton(c.button), c.closes);
    // As many questions as scripted answers: this catches a missing question, while the prompt
    // itself fails on a surplus one.
    EXPECT_EQ(prompt.asked.size(), c.answers.size());
    const std::vector<wxString> &calls = c.hosted ? hosted.calls : server.calls;
    const wxString cancel = c.hosted ? "CloseSession 1" : "CancelSynchronization";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), cancel), c.cancels ? 1 : 0);
    EXPECT_EQ(window.gaugeShown, !c.closes);
    EXPECT_EQ(window.closeHandler != nullptr, !c.closes);
    EXPECT_EQ(window.Calls("StartAutoSaveTimer").size(), c.restartsAutoSave ? 1u : 0u);
    // A new address renews the stock key: whatever the outcome, the ended transfer saves it, and
    // only an edit leaves the shop changed.
    const bool saves = c.closes && !c.hosted;
    EXPECT_EQ(window.Calls("SaveShop").size(), saves ? 1u : 0u);
    if (c.closes) {
        EXPECT_FALSE(project->IsProjectModified());
    }
    // The stock entry is taken over only after a successful transfer to the own server. In each
    // other row the 5 has to survive, or the user's entry would be lost without having reached the
    // store.
    EXPECT_EQ(EnteredStock(), c.updatesStocks ? -1 : 5);
    EXPECT_EQ(Settings().lasturlstocks == kServerAddress, c.recordsAddresses);
    EXPECT_TRUE(credentials.asked.empty());
    // Expected in every row of the own server, also where the answer No keeps the window open.
    if (!c.hosted) {
        EXPECT_EQ(window.Calls("SetProductProperties ").size(), 1u);
        EXPECT_EQ(window.Calls("RefreshItemsGrid").size(), 1u);
    }
}

using A = UserPrompt::Answer;
// For the own server, Cancel asks while anything is queued or running. A last upload, with 0
// queued and 1 running, still asks, so looking at the queue alone would not do. With 3 queued, 1
// running and the answer No, nothing is cancelled, the window stays and auto-save remains off. The
// hosting service asks on Cancel even after the end.
const CloseCase kCloseCases[] = {
    // name, hosted, button, queued, running, succeeded, answers, cancels, closes, auto-save, stocks, addresses
    {"ServerOkAfterSuccess", false, wxID_OK, 0, 0, true, {}, false, true, true, true, true},
    {"ServerOkAfterFailure", false, wxID_OK, 0, 0, false, {}, false, true, true, false, false},
    {"ServerCancelAfterSuccess", false, wxID_CANCEL, 0, 0, true, {}, false, true, true, true, true},
    {"ServerCancelAfterFailure", false, wxID_CANCEL, 0, 0, false, {}, false, true, true, false, false},
    {"ServerCancelQueuedYes", false, wxID_CANCEL, 3, 1, false, {A::Yes}, true, true, true, false, false},
    {"ServerCancelQueuedNo", false, wxID_CANCEL, 3, 1, false, {A::No}, false, false, false, false, false},
    {"ServerCancelLastUploadYes", false, wxID_CANCEL, 0, 1, false, {A::Yes}, true, true, true, false, false},
    {"ServerCancelLastUploadNo", false, wxID_CANCEL, 0, 1, false, {A::No}, false, false, false, false, false},
    {"HostedOk", true, wxID_OK, 0, 0, true, {}, false, true, true, false, false},
    {"HostedCancelAfterTheEndYes", true, wxID_CANCEL, 0, 0, true, {A::Yes}, true, true, true, false, false},
    {"HostedCancelAfterTheEndNo", true, wxID_CANCEL, 0, 0, true, {A::No}, false, false, false, false, false},
    {"HostedCancelRunningYes", true, wxID_CANCEL, 2, 1, false, {A::Yes}, true, true, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Transfers, CloseHandlerTest, ::testing::ValuesIn(kCloseCases),
                         NameFromField<&CloseCase::name>());

// The script addresses a publication records reach the project file without a question; a shop
// with unsaved edits is left for the user to save.
TEST_F(PublishTest, AnEndedPublicationSavesWhatItRecordedOnlyInASavedShop)
{
    // Stocks are off and transactions on, so the address to be recorded is the one of the
    // transactions.
    UseOwnServer(false, wxString(), true);
    for (const bool savedFirst : {true, false}) {
        SCOPED_TRACE(savedFirst ? "saved" : "unsaved");
        // Clearing the address makes each round record it afresh, and it also counts as an edit.
        // The first round saves that edit before publishing, the second leaves it open, and this
        // alone decides whether the handler saves.
        ChangeSettings([&](ShopSettingsRecord &s) { s.lasturltransactions.clear(); });
        if (savedFirst)
            SaveFirst();
        ASSERT_EQ(web->PublishServer(), 0);
        server.state = {0, 0, true};
        window.calls.clear();
        ASSERT_TRUE(window.PressGaugeButton(wxID_OK));
        EXPECT_EQ(Settings().lasturltransactions, kServerAddress);
        EXPECT_EQ(window.Calls("SaveShop").size(), savedFirst ? 1u : 0u);
        EXPECT_EQ(project->IsProjectModified(), !savedFirst);
        if (savedFirst) {
            // Loading the file again replaces the shop in memory, so the address found next must
            // have reached the disk.
            ASSERT_EQ(project->LoadProject(dir.File("shop.wlm")), 0);
            EXPECT_EQ(Settings().lasturltransactions, kServerAddress);
        }
    }
}

// The interval given in the options, 60000, has to arrive at the timer unchanged; with the option
// off the timer is not started at all.
TEST_F(PublishTest, AutoSaveRestartsOnlyWhenItIsOn)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    for (const bool on : {true, false}) {
        config->SetGeneralOptions(false, false, on, 60000, "Default", "English", "en_US");
        window.calls.clear();
        web->RestartAutoSave();
        EXPECT_EQ(window.Calls("StartAutoSaveTimer"),
                  on ? std::vector<wxString>{"StartAutoSaveTimer 60000"} : std::vector<wxString>{});
    }
}

TEST_F(PublishTest, ExportsIntoANewFolderEachTimeWithItsSyncList)
{
    ChangeSettings([](ShopSettingsRecord &s) { s.name = "My Shop"; });
    const wxString destination = dir.File("exports");
    // The blank in the shop name becomes an underscore and the kind of store is appended. The
    // second round finds My_Shop-server taken and must move on to My_Shop-server(1) instead of
    // writing into the earlier export.
    for (const char *folder : {"My_Shop-server", "My_Shop-server(1)"}) {
        server.calls.clear();
        ASSERT_EQ(web->ExportShop(destination), 0);
        const wxString out = destination + "/" + folder;
        EXPECT_EQ(web->GetPaths().files, out);
        EXPECT_TRUE(wxFileName::DirExists(out + "/vtdata"));
        EXPECT_FALSE(wxFileName::DirExists(out + "/tempXML"));
        // The PHP store itself, ready to upload.
        for (const char *file : {"index.php", "config.inc.php", "vtdata/data/data.php", "vtdata/data/index.inc.php"})
            EXPECT_TRUE(wxFileName::FileExists(out + "/" + file)) << file;
        // An export asks the publisher only for the list of its files, stored inside the exported
        // folder. No transfer is started.
        EXPECT_EQ(server.calls, std::vector<wxString>{"WriteSyncList " + out + " " + out + "/sync.xml"});
    }
}

// Folder suffix expected for each mix of the two flags: only a catalogue that is also set to HTML
// gives -html, the others fall back to -server.
struct ExportCase
{
    const char *name;
    bool catalogue;
    bool html;
    const char *suffix;
};

class ExportKindTest : public PublishTest, public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(ExportKindTest, HtmlNeedsBothCatalogueFlags)
{
    const ExportCase &c = GetParam();
    ChangeSettings([&](ShopSettingsRecord &s) {
        s.name = "My Shop";
        s.iscatalog = c.catalogue;
        s.cataloghtml = c.html;
    });
    ASSERT_EQ(web->ExportShop(dir.File("exports")), 0);
    EXPECT_EQ(web->GetPaths().files, dir.File(wxString("exports/My_Shop") + c.suffix));
}

const ExportCase kExportCases[] = {
    {"CatalogueAsHtml", true, true, "-html"},
    {"CatalogueAsServerStore", true, false, "-server"},
    {"HtmlFlagAlone", false, true, "-server"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, ExportKindTest, ::testing::ValuesIn(kExportCases), NameFromField<&ExportCase::name>());

// Two ways to the same failure: the publisher reports that it could not write the list, or there
// is no publisher to write it. The export counts as failed even though the list is its last piece.
TEST_F(PublishTest, AnExportWhoseSyncListCannotBeWrittenFails)
{
    server.writeSyncListResult = false;
    EXPECT_EQ(web->ExportShop(dir.File("exports")), -14999);
    ServerPublisher::Set(nullptr);
    EXPECT_EQ(web->ExportShop(dir.File("exports")), -14999);
    ServerPublisher::Set(&server);
}

} // namespace
