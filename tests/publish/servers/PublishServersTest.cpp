// Publications against the real servers of the suite: first runs and changes, refusals,
// interruptions, the store's data folder, stock counts and the SFTP home folder.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/UndoRedoManager.h"
#include "publish/servers/PublicationFixture.h"

namespace
{
// The longer scenarios run on a part of the targets, each protocol and connection count once.
class Refusal : public Publication
{
};
class Interruption : public Publication
{
};
const Target kSomeTargets[] = {{"Ftp4", TP_FTP, 4}, {"Ftps1", TP_FTPS_EXPLICIT_TLS, 1}, {"Sftp1", TP_SFTP, 1}};
const Target kOtherTargets[] = {{"Ftp1", TP_FTP, 1}, {"Ftps4", TP_FTPS_EXPLICIT_TLS, 4}, {"Sftp4", TP_SFTP, 4}};


TEST_P(Publication, FirstRunSendsEverythingThenOnlyWhatChanged)
{
    Tree tree = MakeStore(6);
    WriteStore(tree);
    CommandLog first(Server().LogFile());
    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(ServerStore(), tree);
    ExpectListTrue(tree);
    if (IsFtp()) {
        const std::vector<std::string> commands = first.Commands();
        // The list goes first, marking what the run sends as in doubt, and last, settled.
        const std::vector<std::string> renamed = WithVerb(commands, "RNTO");
        ASSERT_EQ(renamed.size(), tree.size() + 2);
        EXPECT_EQ(renamed.front(), "sync.xml");
        EXPECT_EQ(renamed.back(), "sync.xml");
        EXPECT_EQ(WithVerb(commands, "STOR").size(), tree.size() + 2);
        for (const std::string &stored : WithVerb(commands, "STOR"))
            EXPECT_EQ(stored.rfind(".#vt#", 0), 0u) << stored;
        const std::vector<size_t> mkd = Positions(commands, "MKD"), stor = Positions(commands, "STOR");
        ASSERT_FALSE(mkd.empty());
        ASSERT_GT(stor.size(), 1u);
        EXPECT_LT(mkd.back(), stor[1]) << "folders before the uploads into them";
    }

    CommandLog unchanged(Server().LogFile());
    ASSERT_EQ(Publish(), kSuccess);
    if (IsFtp()) {
        EXPECT_EQ(WithVerb(unchanged.Commands(), "RNTO"), std::vector<std::string>{"sync.xml"});
    }
    EXPECT_EQ(Count("StepGauge Uploaded file: "), 0);

    // One page edited at the same size, one added, one picture removed.
    tree["pages/p3.html"] = std::string(300, 'z');
    tree["pages/new page.html"] = "new";
    tree.erase("img/deep/pic1.png");
    WriteStore(tree);
    CommandLog edited(Server().LogFile());
    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(ServerStore(), tree);
    ExpectListTrue(tree);
    EXPECT_EQ(Count("StepGauge Uploaded file: "), 2);
    EXPECT_EQ(Count("StepGauge Deleted from server: "), 1);
    if (IsFtp()) {
        const std::vector<std::string> commands = WithoutBackupClearing(edited.Commands());
        std::vector<std::string> renamed = WithVerb(commands, "RNTO");
        ASSERT_EQ(renamed.size(), 4u);
        std::sort(renamed.begin() + 1, renamed.begin() + 3);
        EXPECT_EQ(renamed, (std::vector<std::string>{"sync.xml", "new page.html", "p3.html", "sync.xml"}));
        const std::vector<size_t> dele = Positions(commands, "DELE"), rnto = Positions(commands, "RNTO");
        ASSERT_EQ(dele.size(), 1u);
        EXPECT_EQ(WithVerb(commands, "DELE"), std::vector<std::string>{"pic1.png"});
        EXPECT_GT(dele[0], rnto[2]) << "the deletion after the uploads";
        EXPECT_LT(dele[0], rnto[3]) << "the list after the deletion";
    }
    ExpectNoCredentials();
}

TEST_P(Refusal, UploadsRefusedByTheServerAreOfferedAgain)
{
    Tree tree = MakeStore(6);
    WriteStore(tree);
    ASSERT_EQ(Publish(), kSuccess);

    const std::string locked = remote + "/img/deep";
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    tree["img/deep/pic0.png"] = "changed";
    tree["img/deep/pic2.png"] = "changed too";
    tree["index.html"] = "<html>new home</html>";
    WriteStore(tree);
    window.retryAnswers = {true};
    window.onRetryQuestion = [&] { chmod(locked.c_str(), 0755); };
    ASSERT_EQ(Publish(), kSuccess);
    const std::vector<wxString> asked = window.Calls("AskRetryUploads ");
    ASSERT_EQ(asked.size(), 1u);
    const wxArrayString words = wxSplit(asked[0].AfterFirst(' '), ' ');
    ASSERT_EQ(words.size(), 3u) << asked[0];
    EXPECT_EQ(std::set<wxString>(words.begin() + 1, words.end()),
              (std::set<wxString>{"img/deep/pic0.png", "img/deep/pic2.png"}));
    EXPECT_TRUE(asked[0].StartsWith("AskRetryUploads " + GetProtocolScheme(GetParam().protocol) + "://127.0.0.1/"))
        << asked[0];
    EXPECT_EQ(ServerStore(), tree);
    ExpectListTrue(tree);
    ExpectNoCredentials();
}

TEST_P(Interruption, CancelLeavesAListOfWhatArrived)
{
    Tree tree = MakeStore(30, 4000);
    WriteStore(tree);
    window.calls.clear();
    manager->StartSynchronization({store.Path(), server, false, wxString(), false, kReserved});
    ASSERT_TRUE(PumpUntil([&] { return Count("StepGauge Uploaded file: ") >= 10; }));
    manager->CancelSynchronization();
    ASSERT_TRUE(PumpUntil([&] { return manager->CountUnfinishedJobs() == 0; }));
    EXPECT_EQ(manager->GetPhase(), WLMNetManager::Cancelled);
    ExpectListTrue({});
    EXPECT_LT(ServerStore().size(), tree.size());

    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(ServerStore(), tree);
    ExpectListTrue(tree);
}

// The server goes away in the middle of the run. Every connection passes through a relay that,
// after its share of bytes, lets a byte a second through: the run cannot end before the server is
// stopped, however slowly the test sees its progress.
TEST_P(Interruption, ServerGoingAwayEndsTheRunAndTheNextOneMends)
{
    Tree before = MakeStore(30, 3000);
    WriteStore(before);
    ASSERT_EQ(Publish(), kSuccess);

    // A run of the same shape (every file changed, by the same number of bytes) gives the bytes a
    // whole run carries; the connections' shares together stay below them.
    const auto changed = [](Tree tree, const std::string &prefix) {
        for (auto &[name, bytes] : tree)
            bytes = prefix + bytes;
        return tree;
    };
    int64_t whole = 0;
    {
        WriteStore(changed(before, "mid "));
        LineCutter measure(Server().Port(), LineCutter::Cut, int64_t(1) << 40);
        ThroughRelay(measure);
        ASSERT_EQ(Publish(), kSuccess);
        whole = measure.RelayedOnAll();
        Direct();
    }
    before = changed(before, "mid ");
    Tree after = changed(before, "new ");
    WriteStore(after);
    const int64_t share = whole / (GetParam().connections + 2);
    LineCutter relay(Server().Port(), LineCutter::Trickle, share);
    relay.SpoilLater(std::vector<int64_t>(16, share));
    ThroughRelay(relay);
    window.calls.clear();
    manager->StartSynchronization({store.Path(), server, false, wxString(), false, kReserved});
    ASSERT_TRUE(PumpUntil([&] { return Count("StepGauge Uploaded file: ") >= 1; }));
    ASSERT_NE(manager->GetPhase(), WLMNetManager::Finished);
    Server().Stop();
    const auto killed = std::chrono::steady_clock::now();
    const bool ended = PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 60);
    Server().Start();
    Direct();
    ASSERT_TRUE(ended);
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(15));
    EXPECT_EQ(LastMain(), kFailure);
    EXPECT_EQ(Count("StepGauge An error while uploading."), 1) << "one failure, not one per file";
    // Only the uploads under way when the server went may fail on their own.
    EXPECT_LE(Count("StepGauge An error while uploading: "), GetParam().connections);
    // The list claims none of the files the run was changing.
    ExpectListTrue({});
    for (const auto &[name, bytes] : ServerStore()) {
        ASSERT_TRUE(before.count(name)) << name;
        EXPECT_TRUE(bytes == before[name] || bytes == after[name]) << "torn file " << name;
    }

    // The next run takes every leftover away.
    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(ServerStore(true), after);
    ExpectListTrue(after);
}

// The user's setting, read at each publication; a mode that would let others write is refused.
TEST_P(Refusal, StoreDataFolderTakesTheModeSetAtEachPublication)
{
    ConfigFolders folders;
    struct Settings
    {
        Settings() { opened = ConfigWLM::GetInstance()->OpenSettings(); }
        ~Settings() { ConfigWLM::DeleteInstance(); }
        bool opened;
    } settings;
    ASSERT_TRUE(settings.opened);
    Tree tree = MakeStore(2);
    WriteStore(tree);
    const auto mode = [&] {
        struct stat info;
        return stat((remote + "/vtdata/store").c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    struct Step
    {
        const char *setting;
        int mode;
    };
    int round = 0;
    for (const Step &step : {Step{"0777", 0777}, Step{"0666", 0755}, Step{"0775", 0775}, Step{"", 0755}}) {
        ASSERT_TRUE(ConfigWLM::GetInstance()->SetText(ProgramSettings::StoreDataMode.name, step.setting, 2));
        tree["index.html"] = "round " + std::to_string(++round);
        WriteStore(tree);
        ASSERT_EQ(Publish(true), kSuccess);
        EXPECT_EQ(mode(), step.mode) << step.setting;
        EXPECT_EQ(Count("StepGaugeBy 1 Editing Permissions"), 1);
    }
}

// A store that tracks stock: its script (canned by the HTTP server) reports two of the catalogue's
// five mugs sold before the publication lists the server.
class StocksFirst : public Publication
{
protected:
    void SetUp() override
    {
        Publication::SetUp();
        undo->Init();
        categories->Init();
        products->Init();
        ASSERT_EQ(categories->AddCategory(1, "Cups", -1), 0);
        ProductRecord mug;
        mug.title = "Mug";
        mug.sku = "MUG";
        mug.mainheaderisset = true;
        mug.storeunits = 5;
        ASSERT_EQ(products->AddProduct(1, 17, mug), 0);
        const std::string folder = S().Http().Root() + "/stocks-" + GetParam().name;
        wxFileName::Mkdir(wxString::FromUTF8(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(folder + "/stocklogwlm.php") << "productid\tstock\tsold\n17\t5\t2\n";
        stockUrl = wxString::FromUTF8(S().Http().Url("files/stocks-" + std::string(GetParam().name) +
                                                     "/stocklogwlm.php?get"));
    }
    void TearDown() override
    {
        delete categories;
        delete products;
        delete undo;
        Publication::TearDown();
    }

    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    wxString stockUrl;
};

TEST_P(StocksFirst, SoldItemsAreShownAndOnlyContinuePublishingUploads)
{
    WriteStore({{"index.html", "front page"}});
    manager->SetNewStockScript(false);
    for (const bool goOn : {false, true}) {
        window.calls.clear();
        window.gaugeShown = true;
        window.soldItemsAnswer = goOn;
        manager->StartSynchronization({store.Path(), server, true, stockUrl, false, kReserved});
        ASSERT_TRUE(PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 60));
        EXPECT_EQ(window.Calls("AskContinueOverSoldItems"),
                  std::vector<wxString>{"AskContinueOverSoldItems|2 Mug sold."});
        if (goOn) {
            EXPECT_EQ(LastMain(), kSuccess);
            EXPECT_EQ(ServerStore()["index.html"], "front page");
        } else {
            EXPECT_EQ(Count("FinishGauge"), 1);
            EXPECT_TRUE(ServerStore().empty());
        }
    }
    // A publication compares the counts and writes none.
    ProductRecord mug;
    products->GetProduct(1, 17, mug);
    EXPECT_EQ(mug.storeunits, 5);
}

// The sold units cannot be had: a script new at its address goes on unasked; otherwise the user
// decides, and Cancel ends the publication.
TEST_P(StocksFirst, AFailedDownloadGoesOnForANewScriptAndAsksOtherwise)
{
    ScriptedPrompt prompt({UserPrompt::Cancel});
    WriteStore({{"index.html", "front page"}});
    stockUrl = wxString::FromUTF8(S().Http().Url("files/no-such-store/stocklogwlm.php?get"));
    manager->SetNewStockScript(true);
    manager->StartSynchronization({store.Path(), server, true, stockUrl, false, kReserved});
    ASSERT_TRUE(PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 60));
    EXPECT_EQ(LastMain(), kSuccess);
    EXPECT_TRUE(prompt.asked.empty());

    WriteStore({{"index.html", "front page, edited"}});
    window.calls.clear();
    manager->SetNewStockScript(false);
    manager->StartSynchronization({store.Path(), server, true, stockUrl, false, kReserved});
    ASSERT_TRUE(PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 60));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].StartsWith("There was a problem updating your store inventory."));
    // It names the request that failed and why, not the publishing server.
    EXPECT_NE(prompt.asked[0].find("The stock levels could not be read from " + stockUrl + ": "), wxString::npos)
        << prompt.asked[0];
    EXPECT_NE(prompt.asked[0].find("404"), wxString::npos) << prompt.asked[0];
    EXPECT_EQ(prompt.asked[0].find("host or proxy"), wxString::npos) << prompt.asked[0];
    EXPECT_EQ(LastMain(), "Failed while trying to connect");
    EXPECT_EQ(ServerStore()["index.html"], "front page");
}

const Target kOneTarget[] = {{"Ftp1", TP_FTP, 1}};
INSTANTIATE_TEST_SUITE_P(Targets, StocksFirst, ::testing::ValuesIn(kOneTarget),
                         [](const ::testing::TestParamInfo<Target> &info) { return std::string(info.param.name); });

std::string TargetName(const ::testing::TestParamInfo<Target> &info)
{
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Targets, Publication, ::testing::ValuesIn(kTargets), TargetName);
INSTANTIATE_TEST_SUITE_P(Targets, Refusal, ::testing::ValuesIn(kSomeTargets), TargetName);
INSTANTIATE_TEST_SUITE_P(Targets, Interruption, ::testing::ValuesIn(kOtherTargets), TargetName);

// With no remote folder, SFTP publishes into the user's home; a changed file is replaced in one
// step, never deleted first.
TEST(SftpHome, StoreLandsInTheHomeFolderAndChangedFilesAreReplaced)
{
    FakeCatalogueWindow window;
    WLMNetManager *manager = WLMNetManager::GetInstance();
    ASSERT_TRUE(manager->Init());
    TransferTrust trust;
    trust.knownHostsFile = wxString::FromUTF8(S().KnownHostsFile());
    manager->GetWorker()->SetTrust(trust);
    ServerRecord server;
    server.SetData(1, "home", "127.0.0.1", wxString::FromUTF8(S().User().Name()),
                   wxString::FromUTF8(S().User().Password()), TP_SFTP, true, wxString(), wxString(),
                   S().Sftp().Port(), wxString());
    TempDir store;
    Tree tree = {{"index.html", "home page"}, {"shophome/a.html", "a"}};
    WriteTree(store.Path().utf8_string(), tree);
    const auto publish = [&] {
        manager->StartSynchronization({store.Path(), server, false, wxString(), false, kReserved});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (manager->GetPhase() != WLMNetManager::Finished && std::chrono::steady_clock::now() < deadline) {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return window.Calls("SetGaugeMainMessage ").back().Mid(20);
    };
    ASSERT_EQ(publish(), kSuccess);
    const std::string home = S().Home();
    EXPECT_EQ(ReadFile(home + "/index.html"), "home page");
    EXPECT_EQ(ReadFile(home + "/shophome/a.html"), "a");
    EXPECT_FALSE(window.Calls("StepGauge Uploaded file: sftp://127.0.0.1/~/index.html").empty());

    WriteTree(store.Path().utf8_string(), {{"index.html", "home page, edited"}});
    const std::string log = S().Sftp().LogFile();
    const size_t logStart = ReadFile(log).size();
    ASSERT_EQ(publish(), kSuccess);
    EXPECT_EQ(ReadFile(home + "/index.html"), "home page, edited");
    EXPECT_EQ(window.Calls("StepGauge Deleted from server: ").size(), 0u);
    // sshd's log names removals at its VERBOSE level only for the session's own "remove" requests.
    EXPECT_EQ(ReadFile(log).substr(logStart).find("remove name \"" + home + "/index.html\""), std::string::npos);
    for (const char *name : {"index.html", "shophome/a.html", "sync.xml"})
        unlink((home + "/" + name).c_str());
    rmdir((home + "/shophome").c_str());
    delete manager;
}
} // namespace
