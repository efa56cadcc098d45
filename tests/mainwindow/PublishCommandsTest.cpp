// Publish, preview and export through the window: the readiness checks and their questions, the
// publisher that each destination reaches, the page a preview opens, and the auto-save timer.
#include "CommandsFixture.h"

#include "settings/NimbrelAccountRecord.h"
#include "settings/TransferProtocol.h"
#include "support/CaseName.h"
#include "widgets/CCustomTimer.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/filename.h>

#include <algorithm>

namespace {
using Answer = AnsweringDialogs::Answer;

// The record goes in with id -1, so the id it is stored under is looked up by name afterwards.
// Some cases call this twice with the same name; the host is the same both times, so either entry
// leads to the same server.
int AddServer(const wxString &host)
{
    ServerRecord record;
    record.SetData(-1, "My server", host, "me", "secret", TP_FTP, true, wxString(), wxString(), 21, wxString());
    ConfigWLM *config = ConfigWLM::GetInstance();
    config->SaveServer(record);
    EXPECT_TRUE(config->WriteServers());
    return config->GetServerByName("My server").IDServer;
}

void UseOwnServer()
{
    const int id = AddServer("ftp.example.com");
    CommandsWindow::ChangeShop([id](ShopSettingsRecord &s) {
        s.is_nimbrel = false;
        s.serverselected = id;
        s.serverpath = "shop/";
    });
}

// The site's user id and the shop's nimbrel_id are both 77, and the account name matches
// nimbrel_user. The own server chosen earlier stays in serverselected, so the row using this also
// shows that is_nimbrel decides between the two. A failed assertion returns from this function
// only, and the test goes on.
void UseHostingService()
{
    NimbrelAccountRecord account;
    account.accountName = "shopper";
    account.password = "pw";
    NimbrelSiteRecord site;
    site.lUserId = 77;
    site.sShopLocation = "http://shopper.hosted.example/";
    account.sites = {site};
    ASSERT_TRUE(ConfigWLM::GetInstance()->SetNimbrelAccount(account));
    CommandsWindow::ChangeShop([](ShopSettingsRecord &s) {
        s.is_nimbrel = true;
        s.nimbrel_user = "shopper";
        s.nimbrel_id = 77;
    });
}

// Both settings matter: is_nimbrel off rules out the hosting service, and -1 leaves no own server
// selected.
void NoDestination()
{
    CommandsWindow::ChangeShop([](ShopSettingsRecord &s) {
        s.is_nimbrel = false;
        s.serverselected = -1;
    });
}

// Account and identity are filled in even when disabled, so the enable flag alone makes the
// difference between the cases.
void UsePayPalStandard(bool enabled)
{
    CommandsWindow::ChangeShop([enabled](ShopSettingsRecord &s) {
        s.paypalwpsenable = enabled;
        s.paypalwpsaccount = "me@example.com";
        s.paypalwpsidentity = "token";
    });
}

// Both ends are included and each title ends its own line: Titles(1, 10) gives ten lines, from
// Product 1 to Product 10.
wxString Titles(int from, int to)
{
    wxString text;
    for (int i = from; i <= to; ++i)
        text += wxString::Format("Product %d\n", i);
    return text;
}

// The expected message is this heading followed by the items that apply, in the order theme,
// payment, destination. Each item brings its own leading line break, so any subset can be joined.
const wxString kChecklist = "There's a couple things you need to do before you publish your shop:\n";
const wxString kTheme = "\n• You must select a theme in order to use your shop.";
const wxString kPayment = "\n• You must select a payment provider in order to use your shop.";
const wxString kDestination = "\n• You must select a publish destination in order to use your shop.";

// One row of the publish table. The test builds a ready store, lets arrange spoil or alter it,
// queues the answers, sends the publish command and compares the dialogs and publisher calls with
// the rest of the row.
struct PublishCase
{
    const char *name;
    // Changes the ready store (own server, a theme, PayPal, two complete products, saved).
    std::function<void(CommandsWindow &)> arrange;
    // Used in the order the dialogs appear. Modal dialogs take wxID_ values and message boxes take
    // plain flags such as wxOK, wxNO or wxCANCEL, so the kind must match the dialog. A row may
    // list fewer answers than dialogs, as the unsaved store does.
    std::vector<Answer> answers;
    // The captions of the dialogs shown, in order, and the message of the one at messageAt.
    std::vector<wxString> captions;
    // Counts from 0 into captions; -1 leaves the messages unchecked.
    int messageAt;
    wxString message;
    // "server", "hosting" or "" for nothing published.
    const char *published;
    // The own server was reached ahead of a save that did not happen.
    bool aheadClosed = false;
};

// The publish warning switched on, and the saved store changed since.
void WarnAndChange()
{
    // Both halves are needed: with the warning on but the store unchanged since its save,
    // publishing asks nothing, as a later row shows.
    ConfigWLM::GetInstance()->SetShowPublishWarnings(true);
    CommandsWindow::ChangeShop([](ShopSettingsRecord &s) { s.name = "Hollow Oak Crafts"; });
}

// The rows join the checklist strings above while the array is being initialised. Those strings
// must stay earlier in this file, because objects at namespace scope are initialised in the order
// they are written.
const PublishCase kPublish[] = {
    {"ready for the own server", [](CommandsWindow &) {}, {}, {}, -1, "", "server"},
    {"ready for the hosting service", [](CommandsWindow &) { UseHostingService(); }, {}, {}, -1, "", "hosting"},
    {"no destination, choosing one", [](CommandsWindow &) { NoDestination(); },
     {{wxID_CANCEL, ""}}, {"Please select a publishing destination", "Shop Settings"}, -1, "", ""},
    {"no destination, the wizard lists what is missing",
     [](CommandsWindow &) {
         // All three requirements are broken at once, so the checklist must name every one of
         // them.
         NoDestination();
         UsePayPalStandard(false);
         CommandsWindow::ChangeShop([](ShopSettingsRecord &s) { s.style = "Nowhere"; });
     },
     {{wxID_OK, ""}, {wxCANCEL, ""}}, {"Please select a publishing destination", "Wait a minute!"}, 1,
     kChecklist + kTheme + kPayment + kDestination, ""},
    {"a catalog is never asked for payment",
     [](CommandsWindow &) {
         // PayPal is off here as well, yet the payment line must be absent, because the store is a
         // catalog.
         NoDestination();
         UsePayPalStandard(false);
         CommandsWindow::ChangeShop([](ShopSettingsRecord &s) { s.iscatalog = true; });
     },
     {{wxID_OK, ""}, {wxCANCEL, ""}}, {"Please select a publishing destination", "Wait a minute!"}, 1,
     kChecklist + kDestination, ""},
    {"the wizard opens the first missing page and asks again",
     [](CommandsWindow &) {
         // wxID_OK moves on to the checklist, wxOK there opens Shop Settings, and cancelling that
         // changes nothing. The checklist therefore returns as dialog 3 with the same two lines,
         // and wxCANCEL ends it.
         NoDestination();
         UsePayPalStandard(false);
     },
     {{wxID_OK, ""}, {wxOK, ""}, {wxID_CANCEL, ""}, {wxCANCEL, ""}},
     {"Please select a publishing destination", "Wait a minute!", "Shop Settings", "Wait a minute!"}, 3,
     kChecklist + kPayment + kDestination, ""},
    {"eleven incomplete products, cancelled", [](CommandsWindow &) { CommandsWindow::AddProducts(11, 2); },
     {{wxCANCEL, ""}}, {"Warning"}, 0,
     "The following products will not be generated:\n" + Titles(1, 10) +
         "...\n\nPlease check that the name and price are established.\nDo you wish to continue without these "
         "products?",
     ""},
    {"a single incomplete product is never asked about",
     [](CommandsWindow &t) {
         // A new store drops the two complete products of the ready one, leaving a single
         // incomplete product. It also needs its destination, payment and file set again, or other
         // questions would come first.
         ProjectManager::GetInstance()->NewProject(true);
         CommandsWindow::EmptyCatalogue();
         UseOwnServer();
         UsePayPalStandard(true);
         CommandsWindow::AddProducts(1, 2);
         t.SaveAs("Single.wlm");
     },
     {}, {}, -1, "", "server"},
    {"products without a price, no", [](CommandsWindow &) { CommandsWindow::AddProducts(1, 1, 0); }, {{wxNO, ""}}, {"Warning"}, 0,
     "The following products have no price:\nProduct 1\n\nThese products will not appear in your published "
     "shop.\nDo you wish to continue?",
     ""},
    {"products without a price, yes", [](CommandsWindow &) { CommandsWindow::AddProducts(1, 1, 0); }, {{wxYES, ""}}, {"Warning"}, -1,
     "", "server"},
    {"a shop address of http:// is asked about but publishing goes on",
     [](CommandsWindow &) {
         // The answer is wxCANCEL and the server is still expected, so this dialog informs but
         // does not stop the publish.
         CommandsWindow::ChangeShop([](ShopSettingsRecord &s) {
             s.usetransaction = true;
             s.shopurl = "http://";
         });
     },
     {{wxCANCEL, ""}}, {"Wait a minute!"}, 0,
     "You must define your web shop url in order to use the transactions or stocks.", "server"},
    {"the publish warning on a changed store, cancelled", [](CommandsWindow &) { WarnAndChange(); },
     {{wxID_CANCEL, ""}}, {"Publish Warning"}, -1, "", ""},
    {"the publish warning on a changed store, accepted", [](CommandsWindow &) { WarnAndChange(); },
     {{wxID_OK, ""}}, {"Publish Warning"}, -1, "", "server"},
    {"a saved unchanged store is published without the warning",
     [](CommandsWindow &) { ConfigWLM::GetInstance()->SetShowPublishWarnings(true); }, {}, {}, -1, "", "server"},
    {"a store that is not saved",
     [](CommandsWindow &) {
         // The new store has no file yet, so publishing asks for one. Cancelling that leads to the
         // second dialog, and the connection already opened ahead has to be closed.
         ProjectManager::GetInstance()->NewProject(true);
         CommandsWindow::EmptyCatalogue();
         UseOwnServer();
         UsePayPalStandard(true);
         CommandsWindow::AddProducts(2);
     },
     {{wxID_CANCEL, ""}}, {"Save File As", "Warning"}, 1, "\nYou need to save your shop in order to publish it.", "",
     true},
};

// The fakes are members, so they exist before the test body runs and are still alive during
// TearDown, when the progress window is finished.
class Publish : public CommandsWindow, public ::testing::WithParamInterface<PublishCase>
{
protected:
    void TearDown() override
    {
        // The transfer's progress window waits for the publisher, which the fakes never finish.
        window().SetGaugeCloseHandler(nullptr, nullptr);
        window().FinishGauge();
        CommandsWindow::TearDown();
    }

    FakeServerPublisher server;
    FakeHostedPublisher hosted;
};
}

TEST_P(Publish, ChecksTheStoreAndReachesItsPublisher)
{
    const PublishCase &c = GetParam();
    UseOwnServer();
    UsePayPalStandard(true);
    AddProducts(2);
    // Saved after the products and settings are in, so that the store is unchanged until arrange
    // touches it.
    SaveAs("Ready.wlm");
    c.arrange(*this);
    // Assigned after arrange, so nothing done while arranging can use up an answer meant for the
    // publish command.
    dialogs.answers.assign(c.answers.begin(), c.answers.end());

    Command(19);

    std::vector<wxString> captions;
    for (const ShownDialog &shown : dialogs.shown)
        captions.push_back(shown.caption);
    EXPECT_EQ(captions, c.captions) << dialogs.Described();
    // The caption check above is not fatal, so fewer dialogs than expected may have been shown;
    // the bound keeps the index valid.
    if (c.messageAt >= 0 && size_t(c.messageAt) < dialogs.shown.size()) {
        EXPECT_EQ(dialogs.shown[size_t(c.messageAt)].message, c.message);
    }
    const wxString published = c.published;
    // True for exactly one call, so a row that expects a publisher also fails if it is started
    // twice.
    const auto called = [](const std::vector<wxString> &calls, const char *call) {
        return std::count(calls.begin(), calls.end(), call) == 1;
    };
    EXPECT_EQ(called(server.calls, "StartSynchronization"), published == "server") << dialogs.Described();
    EXPECT_EQ(called(hosted.calls, "Publish"), published == "hosting") << dialogs.Described();
    // The server is reached while the store is saved and generated, and let go when the save fails.
    std::vector<wxString> ahead;
    // A plain publish to the own server expects the opening alone, and the unsaved store expects
    // opening and closing. For the hosting service and for rows stopped by a question the list
    // stays empty: the own server must not be contacted at all.
    if (published == "server" || c.aheadClosed)
        ahead.push_back("OpenConnectionAhead ftp.example.com");
    if (c.aheadClosed)
        ahead.push_back("CloseConnectionAhead");
    EXPECT_EQ(server.ahead, ahead) << dialogs.Described();
}

INSTANTIATE_TEST_SUITE_P(Cases, Publish, ::testing::ValuesIn(kPublish), NameFromField<&PublishCase::name>());

namespace {
struct PreviewCase
{
    const char *name;
    int id;
    bool selected;
    // The page the browser is handed: the product's own page or the store's start page.
    bool productPage;
};

// Ids 65, 70 and 85 preview the store, and 65 and 85 do so even with a product selected. Ids 75,
// 84 and 86 preview the selected product; 75 and 86 also run with no selection and fall back to
// the start page.
const PreviewCase kPreview[] = {
    {"first installed browser, store", 65, true, false},
    {"another installed browser, store", 70, false, false},
    {"installed browser, product selected", 75, true, true},
    {"installed browser, nothing selected", 75, false, false},
    {"last installed browser, product selected", 84, true, true},
    {"default browser, store", 85, true, false},
    {"default browser, product selected", 86, true, true},
    {"default browser, nothing selected", 86, false, false},
};

class Preview : public CommandsWindow, public ::testing::WithParamInterface<PreviewCase>
{
protected:
    // Never handed to the window: being alive is enough for it to record what would be started, so
    // it must exist before the command is sent.
    RecordingLauncher launcher;
};
}

TEST_P(Preview, HandsTheChosenPageToTheBrowser)
{
    const PreviewCase &c = GetParam();
    const std::vector<int> ids = AddProducts(2);
    // The first entry is the category's id and the product ids follow it.
    const int firstProduct = ids[1];
    if (c.selected) {
        ASSERT_EQ(pm()->AddSelectedProduct(ids[0], firstProduct), WL_OK);
    }

    Command(c.id);

    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Described();
    ASSERT_EQ(launcher.started.size(), 1u);
    // The page is the last argument of the started command. Only the file name is compared, so the
    // folder the preview is written to does not matter.
    const wxString page = wxFileName(launcher.started[0].back()).GetFullName();
    EXPECT_EQ(page, c.productPage ? wxString::Format("product%d.html", firstProduct) : wxString("index.html"));
}

INSTANTIATE_TEST_SUITE_P(Ids, Preview, ::testing::ValuesIn(kPreview), NameFromField<&PreviewCase::name>());

using PreviewSize = CommandsWindow;

// Pins the limit from both sides: exactly 100 products open without a question, and one more, 101,
// brings the warning. Cancelling it leaves the launcher's count at 1.
TEST_F(PreviewSize, MoreThanAHundredProductsAreWarnedAbout)
{
    RecordingLauncher launcher;
    AddProducts(100);
    Command(85);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Described();
    EXPECT_EQ(launcher.started.size(), 1u);

    AddProducts(1);
    dialogs.answers = {{wxCANCEL, ""}};
    Command(85);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The message is wrapped at 400 pixels.
    wxString message = dialogs.shown[0].message;
    // Wrapping breaks lines where spaces stood, so turning the breaks back into spaces restores
    // the sentence.
    message.Replace("\n", " ");
    EXPECT_TRUE(message.StartsWith("You are trying to preview a shop with more than 100 products.")) << message;
    EXPECT_EQ(launcher.started.size(), 1u);
}

// Preview and the export for upload pause a running auto-save and start it again; the plain
// export leaves the timer as it is.
TEST_F(PreviewSize, AutoSaveRunsAgainAfterPreviewAndExportOnlyWhenSwitchedOn)
{
    RecordingLauncher launcher;
    AddProducts(1);
    CCustomTimer *timer = window().GetAutoSaveTimer();
    for (const bool autoSave : {true, false}) {
        SetAutoSave(autoSave, 60000);
        // Stopped by hand before each command, so a timer found running afterwards was started by
        // that command and not by the one before.
        window().StopAutoSaveTimer();
        Command(85);
        EXPECT_EQ(timer->IsRunning(), autoSave);
        window().StopAutoSaveTimer();
        dialogs.answers = {{wxID_OK, dir.Path()}};
        Command(51);
        EXPECT_EQ(timer->IsRunning(), autoSave);
    }
    // The plain export, with the timer running and auto-save off, leaves it running.
    window().StartAutoSaveTimer(60000);
    // Auto-save is still off from the last pass, so a pause and restart like that of command 51
    // would leave the timer stopped here.
    dialogs.answers = {{wxID_OK, dir.Path()}};
    Command(52);
    EXPECT_TRUE(timer->IsRunning());
    // Two choosers come from command 51, once per pass, and the third from command 52; the
    // previews open none.
    ASSERT_EQ(dialogs.choosers.size(), 3u);
    EXPECT_EQ(dialogs.choosers[0].first, "Select a directory where you would like to export your shop files.");
    EXPECT_EQ(dialogs.choosers[2].first, "Select a directory");
    // The window is shared by the whole suite, so a running timer would carry over into later
    // cases.
    window().StopAutoSaveTimer();
}

// A file address must not reach the launcher, even though it is set as the shop's address.
TEST_F(PreviewSize, TheTransactionLogOpensOnlyAWebAddress)
{
    RecordingLauncher launcher;
    ChangeShop([](ShopSettingsRecord &s) {
        s.is_nimbrel = false;
        s.shopurl = "file:///etc/";
    });
    Command(211);
    EXPECT_TRUE(launcher.started.empty());
}
