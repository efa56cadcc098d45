// Publishing a store to the hosting service's stand-in, from the log-in to the success dialog,
// and the ways it fails.
#include "HostingSession.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "publish/WLMNetManager.h"
#include "publish/WLMNimbrel.h"
#include "settings/ConfigWLM.h"
#include "settings/NimbrelAccountRecord.h"
#include "support/CaseName.h"
#include "support/ConfigFolders.h"
#include "support/FakeCatalogueWindow.h"
#include "support/HttpServer.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <fstream>
#include <map>

namespace
{

// The address the tests expect for site 7 when the instructions name no accounts of their own. The
// success dialog, the project's two recorded addresses and the saved account must all repeat it.
const char kShopUrl[] = "https://shop.example.test/store/";

class HostedPublication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CUndoRedoManager::GetInstance()->Init();
        ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
        ASSERT_EQ(core->Init(), 0) << core->GetLastError();
        ASSERT_EQ(core->SetInterfacePointer(&window), 0);
        ASSERT_EQ(project->NewProject(true), 0);
        ConfigWLM *config = ConfigWLM::GetInstance();
        config->SetNimbrelServiceUrl(wxString::FromUTF8(StandIn().Url()));
        NimbrelAccountRecord account;
        account.accountName = "owner";
        account.password = "s3cret";
        ASSERT_TRUE(config->SetNimbrelAccount(account));
        ShopSettingsRecord shop;
        // The record is read before it is changed, so that writing it back alters only the three
        // hosting fields. User and id must match the account above and the site 7 that Publish
        // asks for.
        project->GetProject(shop);
        shop.is_nimbrel = true;
        shop.nimbrel_user = "owner";
        shop.nimbrel_id = 7;
        ASSERT_EQ(project->SetProject(shop), 0);
        // Three files are written, but a good run is expected to send two: style.css and a.jpg.
        // The uploaded-file lines never name index.php, and the PUT count leaves it out.
        store.Write("shop/index.php", "<?php");
        // Content of this test's own: the stand-in keeps what earlier tests sent.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        store.Write("shop/style.css", "body{} /* " + name + " */");
        store.Write("shop/vtdata/images/a.jpg", "jpeg " + name);
        ASSERT_TRUE(publisher->Init(&ManagerWorker()));
        // Calls recorded during the set-up are dropped, so that the counts in the tests cover the
        // publication alone.
        window.calls.clear();
    }
    void TearDown() override
    {
        delete publisher;
        delete core;
        delete CUndoRedoManager::GetInstance();
        ConfigWLM::DeleteInstance();
        StandIn().Configure("{}");
    }

    // Publishes the store folder and waits for its end: the success dialog, the account error
    // dialog or the progress window's OK.
    void Publish(const std::string &instructions, const wxString &password = "s3cret")
    {
        StandIn().Configure(instructions);
        mark = StandIn().LogMark();
        // The final false leaves out the stock synchronisation, which PublishSyncingStocks
        // switches on with true.
        publisher->Publish({"owner", password, 7, "Basic800", store.File("shop") + "/", {}, false});
        ASSERT_TRUE(PumpUntil([&] { return Ended(); }, 60000));
        // Whatever was still to come has arrived.
        PumpUntil([] { return false; }, 300);
    }
    // The partial name ShowHosting covers both ShowHostingSuccess and ShowHostingAccountError. A
    // closed publisher counts as ended only if the run failed; after a success the wait goes on
    // until the dialog has been shown.
    bool Ended() const
    {
        return !window.Calls("ShowHosting").empty() || !window.Calls("EnableGaugeButtons 1 0").empty() ||
               (publisher->GetState() == WLMNimbrel::Closed && !publisher->LastRunSucceeded());
    }
    std::vector<LoggedRequest> Requests() const { return RequestsSince(mark); }

    // Members are built in the order they are declared, so the configuration folders and the
    // window exist before the three GetInstance calls below run. Keep this one first.
    ConfigFolders folders;
    TempDir store;
    FakeCatalogueWindow window;
    CCore *core = CCore::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
    WLMNimbrel *publisher = WLMNimbrel::GetInstance();
    size_t mark = 0;
};

TEST_F(HostedPublication, SendsTheStoreRecordsItsAddressesAndShowsTheSuccessDialogOnce)
{
    Publish(R"({"users": {"owner": "s3cret"}})");
    // The whole list is compared, so a second start of the progress window would fail here just as
    // a wrong text would.
    EXPECT_EQ(window.Calls("StartTransferProgress "),
              std::vector<wxString>{"StartTransferProgress -1 Communicating with Nimbrel. Upload"});
    for (const char *step : {"StepGauge Retrieving account information...", "StepGauge Uploading to Nimbrel..."})
        EXPECT_EQ(window.Calls(step).size(), 1u) << step;
    // The file lines follow the client's progress reports, which name the file being sent at that
    // moment: small files may pass between two reports unnamed, but none is named twice.
    const std::vector<wxString> files = window.Calls("StepGauge Uploaded file: ");
    for (const char *step : {"StepGauge Uploaded file: style.css", "StepGauge Uploaded file: a.jpg"})
        EXPECT_LE(window.Calls(step).size(), 1u) << step;
    for (const wxString &line : files)
        EXPECT_TRUE(line == "StepGauge Uploaded file: style.css" || line == "StepGauge Uploaded file: a.jpg") << line;
    EXPECT_EQ(window.Calls("SetGaugeMainMessage ").back(), "SetGaugeMainMessage The shop has been updated successfully.");
    EXPECT_EQ(window.Calls("StepGaugeBy ").back(), "StepGaugeBy 100 Finished files synchronization.");
    const wxString dashboard = wxString::FromUTF8(StandIn().Url("nimbrel/shop"));
    EXPECT_EQ(window.Calls("ShowHosting"),
              std::vector<wxString>{"ShowHostingSuccess " + wxString(kShopUrl) + " " + dashboard});
    EXPECT_TRUE(publisher->LastRunSucceeded());

    // Two log-ins, then one transaction, closed as complete.
    const std::vector<LoggedRequest> requests = Requests();
    std::vector<int> ids = MessageIds(requests);
    // With at least six ids, the first five and the last are separate entries, and begin() + 5
    // stays within the vector. A shorter log stops the test here.
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 5), (std::vector<int>{100, 100000, 100, 100000, 200000}));
    EXPECT_EQ(ids.back(), 400000);
    EXPECT_EQ(CountPuts(requests), 2);
    // Reason 1 closes a transaction as complete. The failure tests expect 3 for a close after an
    // error, and -1 when no close was sent.
    EXPECT_EQ(ReasonOfClose(requests), 1);

    ShopSettingsRecord shop;
    project->GetProject(shop);
    EXPECT_EQ(shop.lasturltransactions, kShopUrl);
    EXPECT_EQ(shop.lasturlstocks, kShopUrl);
    // The account's sites went into the settings file.
    ConfigWLM::DeleteInstance();
    // The instance was deleted just above, so the sites read below come from the settings file and
    // not from memory.
    ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
    NimbrelAccountRecord account;
    ConfigWLM::GetInstance()->GetNimbrelAccount("owner", account, 7, true);
    ASSERT_EQ(account.sites.size(), 1u);
    // The account has one site, so site 7 sits at index 0.
    EXPECT_EQ(account.selectedSiteIndex, 0);
    EXPECT_EQ(account.sites[0].sShopLocation, kShopUrl);
    EXPECT_EQ(account.sites[0].sShopTabUrl, dashboard);
    // The password is never shown.
    for (const wxString &call : window.calls)
        EXPECT_FALSE(call.Contains("s3cret")) << call;
}

// One way to fail, and what the user must then be told. The last two members have defaults, so
// most cases end at shown. Values are given by position: a case that sets trusted has to give
// uploads as well.
struct FailureCase
{
    std::string what;
    std::string instructions;
    wxString password;
    bool emptyStore;
    // It also settles the account dialog: a case whose text begins with ShowHostingAccountError
    // demands that dialog, and all others demand that it stayed away.
    std::string shown;       // a part of a recorded call that tells the user
    bool uploads = false;    // files went up before the failure
    bool trusted = true;     // the service's certificate is trusted
};

class HostedPublicationFailure : public HostedPublication, public ::testing::WithParamInterface<FailureCase>
{
};

// The store's files, by name, with their content.
std::map<wxString, std::string> Snapshot(const wxString &folder)
{
    // Keyed by full path and sorted by the map, so two snapshots compare equal whatever order the
    // directory listing came in. Folders are not recorded: an emptied store gives an empty map.
    std::map<wxString, std::string> files;
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names);
    for (const wxString &name : names)
        files[name] = TempDir::Read(name);
    return files;
}

// Runs one failing publication and checks what all the cases share: the reason is shown, the
// password is not, no success is reported, no address is recorded and the store's files are
// unchanged. Whether the account dialog appears and whether files went up depends on the case.
TEST_P(HostedPublicationFailure, TellsWhyAndNeverSucceeds)
{
    // The folder is made again after its removal, so the case is about a store without files and
    // not about a missing folder.
    if (GetParam().emptyStore) {
        wxFileName::Rmdir(store.File("shop"), wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(store.File("shop"));
    }
    // Taken after the emptying, so that the comparison at the end sees only what the publication
    // did.
    const std::map<wxString, std::string> before = Snapshot(store.File("shop"));
    if (!GetParam().trusted)
        ManagerWorker().SetTrust(TransferTrust());
    Publish(GetParam().instructions, GetParam().password);
    // The trust is put back for every case and before the checks, because later tests use the same
    // worker. A failed ASSERT inside Publish returns from Publish only, so these lines still run.
    TransferTrust trust;
    trust.caFile = StandIn().CaFile();
    ManagerWorker().SetTrust(trust);

    bool told = false;
    for (const wxString &call : window.calls)
        told = told || call.Contains(wxString::FromUTF8(GetParam().shown));
    EXPECT_TRUE(told) << GetParam().shown;
    for (const wxString &call : window.calls)
        EXPECT_FALSE(call.Contains("s3cret")) << call;
    EXPECT_TRUE(window.Calls("ShowHostingSuccess").empty());
    EXPECT_TRUE(window.Calls("SetGaugeMainMessage The shop has been updated successfully.").empty());
    EXPECT_FALSE(publisher->LastRunSucceeded());
    // The account dialog is for the account's own faults only.
    EXPECT_EQ(window.Calls("ShowHostingAccountError").empty(),
              GetParam().shown.rfind("ShowHostingAccountError", 0) != 0);
    const std::vector<LoggedRequest> requests = Requests();
    // Compared in both directions: a case without uploads fails on a single logged PUT, and a case
    // with uploads fails when there is none.
    EXPECT_EQ(CountPuts(requests) > 0, GetParam().uploads);
    // Nothing followed a redirect.
    for (const LoggedRequest &request : requests)
        EXPECT_EQ(request.path.find("/moved"), std::string::npos) << request.path;
    // No publication recorded, and the store as it was.
    ShopSettingsRecord shop;
    project->GetProject(shop);
    EXPECT_TRUE(shop.lasturltransactions.empty()) << shop.lasturltransactions;
    EXPECT_TRUE(shop.lasturlstocks.empty()) << shop.lasturlstocks;
    EXPECT_EQ(Snapshot(store.File("shop")), before);
}

// One JSON member without braces, which With puts into an object.
const char kOwner[] = R"("users": {"owner": "s3cret"})";

// Always adds a comma after the owner, so more must hold at least one member. "page_size": 50
// becomes {"users": {"owner": "s3cret"}, "page_size": 50}.
std::string With(const std::string &more)
{
    return std::string("{") + kOwner + ", " + more + "}";
}

// The service answers the request of a message id with a fault of the stand-in's.
FailureCase Fault(const std::string &what, const std::string &messageId, const std::string &fault,
                  const std::string &shown)
{
    // For "200000" and "expired" the addition is "faults": {"200000": "expired"}. The password is
    // right and the store is full, so the fault is the only cause of the failure. Uploads keeps
    // its default false: these faults strike before a file is sent.
    return FailureCase{what, With(R"("faults": {")" + messageId + R"(": ")" + fault + "\"}"), "s3cret", false, shown};
}

// The wrong password, the empty store and the untrusted certificate fail through their other
// fields; page_size only gives With the member it needs. The number after ShowHostingAccountError
// is 0 when the account has no activated shop, and 1 when the log-in is refused or site 7 is not
// listed. The stall lasts 120 seconds, and the text looked for is the client's own notice of
// inactivity. The limit of 16777216 bytes is 16 * 1024 * 1024. Test names are made from what, so
// each must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostedPublicationFailure,
    ::testing::Values(
        FailureCase{"a wrong password", With(R"("page_size": 50)"), "wrong", false, "ShowHostingAccountError 1 https://"},
        FailureCase{"no shops",
                    With(R"("accounts": [{"id": 7, "status": "active", "shop_activated": "n"}])"), "s3cret", false,
                    "ShowHostingAccountError 0 https://"},
        FailureCase{"a site no longer listed",
                    With(R"("accounts": [{"id": 8, "status": "active", "shop_activated": "y"}])"), "s3cret", false,
                    "ShowHostingAccountError 1 https://"},
        FailureCase{"no files", With(R"("page_size": 50)"), "s3cret", true, "StepGauge There are no files to upload."},
        FailureCase{"a refused file", With(R"("put_faults": {"style.css": "refuse"})"), "s3cret", false,
                    "SetGaugeMainMessage There has been an error while connecting to Nimbrel.", true},
        FailureCase{"a refusal in words", With(R"("put_faults": {"style.css": "quota"})"), "s3cret", false,
                    "StepGaugeBy 0 These files could not be uploaded:", true},
        FailureCase{"a refusal beyond 32 bits", With(R"("put_faults": {"style.css": "huge_code"})"), "s3cret", false,
                    "StepGaugeBy 0 These files could not be uploaded:", true},
        Fault("an unknown message id", "200000", "unknown_id",
              "StepGaugeBy 100 Received a message from the server with id 999999"),
        Fault("a failure without message id", "200000", "no_id",
              "StepGaugeBy 100 The service reported a failure without saying what it was."),
        Fault("an expired session", "200000", "expired", "StepGaugeBy 100 401 - session expired"),
        Fault("a redirect of the transaction", "200000", "redirect_away",
              "The server answered with a redirect (HTTP 307) to https://localhost:"),
        Fault("a redirect of the log-in", "100", "redirect_away",
              "StepGaugeBy 100 The server answered with a redirect (HTTP 307) to https://localhost:"),
        Fault("a redirect loop", "100", "redirect_loop",
              "StepGaugeBy 100 The server answered with a redirect (HTTP 308) to https://"),
        Fault("an empty reply", "100", "empty", "Message could not be parsed because it is empty."),
        FailureCase{"a service that stops answering",
                    With(R"("faults": {"100": "stall"}, "stall_seconds": 120)"), "s3cret", false, "no network activity"},
        Fault("an endless reply", "100", "endless",
              "StepGaugeBy 100 The reply is too large: the server sent more than 16777216 bytes."),
        FailureCase{"an untrusted certificate", With(R"("page_size": 50)"), "s3cret", false, "certificate", false,
                    false}),
    NameFromField<&FailureCase::what>());

} // namespace

namespace
{

// A store on the hosting service whose stock script (canned by the HTTP server) reports sold
// units of the catalogue's mug: five at the last count, four entered since. The new project's own products, which the
// reply does not name, stay as they are.
const int kMug = 9017;

// Adds a stock script to the publication: SiteWithScript writes the reply and points site 7's shop
// at the HTTP server, and PublishSyncingStocks runs the publication with the stock check on. The
// tests then read the question put to the user, the number of log-ins and the mug's units.
class HostedStocks : public HostedPublication
{
protected:
    // One server serves all the tests of this suite. Their replies stay apart because each lies in
    // a folder named after its test.
    static void SetUpTestSuite() { s_script = new HttpServer; }
    static void TearDownTestSuite()
    {
        delete s_script;
        s_script = nullptr;
    }
    void SetUp() override
    {
        // The base comes first: it makes the project that the category and the mug are added to.
        HostedPublication::SetUp();
        CCategoriesManager *categories = CCategoriesManager::GetInstance();
        int category = -1;
        categories->GetNextFreeId(category);
        ASSERT_EQ(categories->AddCategory(category, "Cups", -1), WL_OK);
        ProductRecord mug;
        mug.title = "Mug";
        mug.sku = "MUG";
        mug.mainheaderisset = true;
        // The numbers tell the outcomes apart. With two sold, publishing over sets the store's
        // count to the entered 4, while an inventory update leaves 5 - 2 = 3.
        mug.storeunits = 5;
        mug.stockunits = 4; // entered since, to be published
        ASSERT_EQ(CProductManager::GetInstance()->AddProduct(category, kMug, mug), WL_OK);
        mugCategory = category;
        // Cleared a second time, since the base did so before the category and the product were
        // added.
        window.calls.clear();
    }
    // The stand-in's site has its shop where the HTTP server serves the reply.
    std::string SiteWithScript(const std::string &reply)
    {
        const std::string folder = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        wxFileName::Mkdir(wxString::FromUTF8(s_script->Root() + "/" + folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The stream is a temporary: it is closed at the end of this statement, so the reply is
        // complete on disk before the script is asked for.
        std::ofstream(s_script->Root() + "/" + folder + "/stocklogwlm.php") << reply;
        // The server's files/ path leads to its root folder, so the shop address ends in files/
        // and the test's name, where stocklogwlm.php was just written.
        return With(R"("accounts": [{"id": 7, "status": "active", "shop_activated": "y", "shop_url": ")" +
                    s_script->Url("files/" + folder + "/") + R"(", "shop_tab_url": "https://svc.test/nimbrel/shop"}])");
    }
    void PublishSyncingStocks(const std::string &instructions)
    {
        StandIn().Configure(instructions);
        mark = StandIn().LogMark();
        publisher->Publish({"owner", "s3cret", 7, "Basic800", store.File("shop") + "/", {}, true});
        // FinishGauge is accepted as an end too, because a publication the user cancels shows
        // neither hosting dialog.
        ASSERT_TRUE(PumpUntil([&] { return Ended() || !window.Calls("FinishGauge").empty(); }, 60000));
        PumpUntil([] { return false; }, 300);
    }
    int Units()
    {
        ProductRecord mug;
        CProductManager::GetInstance()->GetProduct(mugCategory, kMug, mug);
        return mug.storeunits;
    }
    // Each log-in begins with message 100, so counting those messages counts the log-ins.
    static size_t Logins(const std::vector<LoggedRequest> &requests)
    {
        return Messages(requests, 100).size();
    }

    static HttpServer *s_script;
    int mugCategory = -1;
};

HttpServer *HostedStocks::s_script = nullptr;

// Tab-separated with a heading line: product 9017, five in stock at the last count, two sold
// since.
const char kSale[] = "productid\tstock\tsold\n9017\t5\t2\n";

// The first log-in leads to the stock check and the second to the upload. The sale is only shown:
// after the user's yes the entered 4 replaces the 5, and the two sold units are not subtracted.
TEST_F(HostedStocks, SoldItemsAreShownAndContinuePublishingLogsInAgainAndUploads)
{
    // Set before the run, because the fake window gives this answer while Publish is still pumping
    // events.
    window.soldItemsAnswer = true;
    PublishSyncingStocks(SiteWithScript(kSale));
    EXPECT_EQ(window.Calls("AskContinueOverSoldItems"), std::vector<wxString>{"AskContinueOverSoldItems|2 Mug sold."});
    const std::vector<LoggedRequest> requests = Requests();
    EXPECT_EQ(Logins(requests), 2u);
    EXPECT_EQ(CountPuts(requests), 2);
    EXPECT_EQ(window.Calls("ShowHostingSuccess").size(), 1u);
    // Published over: the store now counts what was entered.
    EXPECT_EQ(Units(), 4);
}

// The question comes before any transaction: after a no there is one log-in, no manifest page
// (200000) and no PUT. The run ends with FinishGauge.
TEST_F(HostedStocks, CancelPublishingClosesTheSessionWithNothingUploaded)
{
    window.soldItemsAnswer = false;
    PublishSyncingStocks(SiteWithScript(kSale));
    EXPECT_EQ(window.Calls("AskContinueOverSoldItems").size(), 1u);
    const std::vector<LoggedRequest> requests = Requests();
    EXPECT_EQ(Logins(requests), 1u);
    EXPECT_EQ(CountPuts(requests), 0);
    EXPECT_TRUE(Messages(requests, 200000).empty());
    EXPECT_EQ(window.Calls("FinishGauge").size(), 1u);
    EXPECT_TRUE(window.Calls("ShowHostingSuccess").empty());
}

// A reply that lists the mug with 0 sold counts as no sale. The two log-ins are the same as after
// a yes, so only the question is left out.
TEST_F(HostedStocks, NothingSoldGoesOnWithoutAsking)
{
    PublishSyncingStocks(SiteWithScript("productid\tstock\tsold\n9017\t5\t0\n"));
    EXPECT_TRUE(window.Calls("AskContinueOverSoldItems").empty());
    EXPECT_EQ(Logins(Requests()), 2u);
    EXPECT_EQ(window.Calls("ShowHostingSuccess").size(), 1u);
}

// Takes the stocks over without publishing. The two sold units come off the store's count, 5 - 2 =
// 3, and the entered 4 plays no part in it. No question is asked, as nothing is about to be
// overwritten.
TEST_F(HostedStocks, AnInventoryUpdateWritesTheRemainingUnits)
{
    StandIn().Configure(SiteWithScript(kSale));
    WLMNetManager *manager = WLMNetManager::GetInstance();
    publisher->SynchronizeStocks("owner", "s3cret");
    // Both conditions are needed: a run that finishes without success never meets them and shows
    // up as a timeout.
    ASSERT_TRUE(PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished && manager->LastRunSucceeded(); },
                          60000));
    EXPECT_EQ(Units(), 3);
    EXPECT_TRUE(publisher->LastRunSucceeded());
    EXPECT_EQ(window.Calls("SetGaugeMainMessage ").back(),
              "SetGaugeMainMessage Your inventory has been updated successfully.");
    EXPECT_TRUE(window.Calls("AskContinueOverSoldItems").empty());
}

} // namespace
