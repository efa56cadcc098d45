// Publications through WLMNetManager against the real servers of the suite (support/ServerSuite.h):
// vsftpd for FTP and explicit FTPS (its protocol log gives the order of commands) and sshd for SFTP,
// logging in as one throwaway user. The manager runs in an event loop pumped by the test,
// with the main window faked.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/UndoRedoManager.h"
#include "publish/CSyncXml.h"
#include "publish/CWLMFtpWorker.h"
#include "publish/WLMNetManager.h"
#include "settings/ConfigWLM.h"
#include "settings/ServerRecord.h"
#include "settings/TransferProtocol.h"
#include "support/ConfigFolders.h"
#include "support/RunUntil.h"
#include "support/FakeCatalogueWindow.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/arrstr.h>

#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace
{
ServerSuite &S()
{
    return ServerSuite::Get();
}

using Tree = std::map<std::string, std::string>;

const std::vector<wxString> kReserved = {"sync.xml", "remoteSync.xml"};

struct Target
{
    const char *name;
    int protocol;
    int connections;
};

const Target kTargets[] = {
    {"Ftp1", TP_FTP, 1},          {"Ftp4", TP_FTP, 4},   {"Ftps1", TP_FTPS_EXPLICIT_TLS, 1},
    {"Ftps4", TP_FTPS_EXPLICIT_TLS, 4}, {"Sftp1", TP_SFTP, 1}, {"Sftp4", TP_SFTP, 4},
};

std::string Crc(const std::string &bytes)
{
    return std::to_string(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

std::string ReadFile(const std::string &path)
{
    return TempDir::Read(wxString::FromUTF8(path));
}

void WriteTree(const std::string &root, const Tree &tree)
{
    for (const auto &[name, bytes] : tree) {
        const std::string path = root + "/" + name;
        wxFileName::Mkdir(wxFileName(wxString::FromUTF8(path)).GetPath(), 0755, wxPATH_MKDIR_FULL);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
}

// Every regular file under root, by relative path.
Tree ReadTree(const std::string &root)
{
    Tree tree;
    wxArrayString found;
    if (wxDir::Exists(wxString::FromUTF8(root)))
        wxDir::GetAllFiles(wxString::FromUTF8(root), &found, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString &full : found)
        tree[full.utf8_string().substr(root.size() + 1)] = ReadFile(full.utf8_string());
    return tree;
}

// A store of small pages and pictures in sub-folders, with names that need escaping.
Tree MakeStore(int pages, size_t size = 300)
{
    Tree store = {{"index.html", "<html>home</html>"},
                  {"a page.html", "blank in the name"},
                  {"100% cotton.html", "percent in the name"},
                  {"\xc3\xb1\x61nd\xc3\xba/\xce\xa9mega.html", "non-Latin letters"},
                  {"vtdata/store/stock.txt", "1\t2\t3"}};
    for (int i = 0; i < pages; ++i)
        store["pages/p" + std::to_string(i) + ".html"] = std::string(size, char('a' + i % 26));
    for (int i = 0; i < pages / 2; ++i)
        store["img/deep/pic" + std::to_string(i) + ".png"] = std::string(size / 2 + i, char('A' + i % 26));
    return store;
}

// What vsftpd was asked, in order, from its protocol log: "STOR name", "MKD name" and so on.
class CommandLog
{
public:
    explicit CommandLog(std::string file) : m_file(std::move(file)), m_start(ReadFile(m_file).size()) {}
    std::vector<std::string> Commands() const
    {
        static const std::regex line("FTP command: Client \"[^\"]*\", \"([A-Z]+)( ([^\"]*))?\"");
        std::vector<std::string> commands;
        std::istringstream in(ReadFile(m_file).substr(m_start));
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
            if (std::regex_search(text, m, line))
                commands.push_back(m[1].str() + (m[3].matched ? " " + m[3].str() : ""));
        return commands;
    }

private:
    std::string m_file;
    size_t m_start;
};

std::vector<std::string> WithVerb(const std::vector<std::string> &commands, const std::string &verb)
{
    std::vector<std::string> found;
    for (const std::string &c : commands)
        if (c.rfind(verb + " ", 0) == 0)
            found.push_back(c.substr(verb.size() + 1));
    return found;
}

// The commands without each upload's removal of a backup an interrupted replacement may have left.
std::vector<std::string> WithoutBackupClearing(std::vector<std::string> commands)
{
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [](const std::string &c) { return c.rfind("DELE .#vb#", 0) == 0; }),
                   commands.end());
    return commands;
}

// Positions of the commands with that verb.
std::vector<size_t> Positions(const std::vector<std::string> &commands, const std::string &verb)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].rfind(verb + " ", 0) == 0)
            at.push_back(i);
    return at;
}

class Publication : public ::testing::TestWithParam<Target>
{
protected:
    void SetUp() override
    {
        manager = WLMNetManager::GetInstance();
        ASSERT_TRUE(manager->Init());
        TransferTrust trust;
        trust.caFile = S().CaFile();
        trust.knownHostsFile = wxString::FromUTF8(S().KnownHostsFile());
        manager->GetWorker()->SetTrust(trust);
        const Target &t = GetParam();
        static int runs = 0;
        remote = S().Home("shop-" + std::to_string(++runs));
        wxFileName::Rmdir(wxString::FromUTF8(remote), wxPATH_RMDIR_RECURSIVE);
        server.SetData(1, "test server", "127.0.0.1", wxString::FromUTF8(S().User().Name()),
                       wxString::FromUTF8(S().User().Password()), t.protocol, true, wxString(),
                       RemoteFolderText(), Server().Port(), wxString());
        server.PassiveMode = true;
        server.connections = t.connections;
    }
    void TearDown() override
    {
        delete manager;
        if (!remote.empty()) {
            chmod(remote.c_str(), 0755);
            wxFileName::Rmdir(wxString::FromUTF8(remote), wxPATH_RMDIR_RECURSIVE);
        }
    }

    bool IsFtp() const { return GetParam().protocol != TP_SFTP; }
    TestServer &Server() const
    {
        switch (GetParam().protocol) {
        case TP_SFTP: return S().Sftp();
        case TP_FTPS_EXPLICIT_TLS: return S().Ftps();
        default: return S().Ftp();
        }
    }
    // FTP paths start in the user's home; SFTP paths are absolute.
    wxString RemoteFolderText() const
    {
        const std::string home = S().Home();
        return wxString::FromUTF8(IsFtp() ? remote.substr(home.size() + 1) + "/" : remote);
    }
    // Pumps the event loop until the test's condition holds; false after the time-out.
    bool PumpUntil(const std::function<bool()> &done, int seconds = 60)
    {
        return ::PumpUntil(done, seconds * 1000L);
    }

    // Publishes the store folder and waits for the run's end; answers the last main message.
    wxString Publish(bool storeData = false, int seconds = 120)
    {
        window.calls.clear();
        manager->StartSynchronization({store.Path(), server, false, wxString(), storeData, kReserved});
        EXPECT_TRUE(PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, seconds));
        return LastMain();
    }

    wxString LastMain() const
    {
        const std::vector<wxString> mains = window.Calls("SetGaugeMainMessage ");
        return mains.empty() ? wxString() : mains.back().Mid(20);
    }
    int Count(const wxString &prefix) const { return int(window.Calls(prefix).size()); }

    // The server's copy of the store, without its list and, unless asked for, without what an
    // interrupted upload left under the engine's names: a temporary copy, or an old file moved
    // aside while the new one was taking its place.
    Tree ServerStore(bool withLeftovers = false) const
    {
        Tree tree = ReadTree(remote);
        tree.erase("sync.xml");
        const auto leftover = [](const std::string &path) {
            const std::string name = path.substr(path.rfind('/') + 1);
            return name.rfind(".#vt#", 0) == 0 || name.rfind(".#vb#", 0) == 0;
        };
        for (auto it = tree.begin(); it != tree.end();)
            it = !withLeftovers && leftover(it->first) ? tree.erase(it) : std::next(it);
        return tree;
    }

    // The server's "sync.xml" names exactly files it holds, with their sizes and CRC-32.
    void ExpectListTrue(const Tree &mustList)
    {
        CSyncXml reader;
        reader.Init();
        SyncFileList listed;
        ASSERT_EQ(reader.LoadXml(wxString::FromUTF8(remote + "/sync.xml"), listed), 0);
        const Tree onServer = ServerStore();
        Tree names;
        for (const SyncFileEntry &e : listed) {
            const std::string name = e.filename.utf8_string();
            EXPECT_NE(name, "sync.xml");
            EXPECT_NE(name, "remoteSync.xml");
            const auto file = onServer.find(name);
            ASSERT_NE(file, onServer.end()) << "listed but not on the server: " << name;
            EXPECT_EQ(e.filesize, file->second.size()) << name;
            EXPECT_EQ(e.hash.utf8_string(), Crc(file->second)) << name;
            names[name];
        }
        for (const auto &[name, bytes] : mustList)
            EXPECT_TRUE(names.count(name)) << "not listed: " << name;
    }

    // No address with user information reaches the progress window or the errors dialog.
    void ExpectNoCredentials()
    {
        const wxString password = wxString::FromUTF8(S().User().Password());
        for (const wxString &call : window.calls) {
            EXPECT_FALSE(call.Contains(password)) << call;
            EXPECT_FALSE(call.Contains("@127.0.0.1")) << call;
        }
    }

    void WriteStore(const Tree &tree)
    {
        wxFileName::Rmdir(store.Path(), wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(store.Path(), 0755, wxPATH_MKDIR_FULL);
        WriteTree(store.Path().utf8_string(), tree);
    }

    FakeCatalogueWindow window;
    WLMNetManager *manager = nullptr;
    ServerRecord server;
    TempDir store;
    std::string remote;
};

// The longer scenarios run on a part of the targets, each protocol and connection count once.
class Refusal : public Publication
{
};
class Interruption : public Publication
{
};
const Target kSomeTargets[] = {{"Ftp4", TP_FTP, 4}, {"Ftps1", TP_FTPS_EXPLICIT_TLS, 1}, {"Sftp1", TP_SFTP, 1}};
const Target kOtherTargets[] = {{"Ftp1", TP_FTP, 1}, {"Ftps4", TP_FTPS_EXPLICIT_TLS, 4}, {"Sftp4", TP_SFTP, 4}};

const wxString kSuccess = "The shop has been updated successfully.";
const wxString kFailure = "An error occurred while uploading.";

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
        const std::vector<std::string> renamed = WithVerb(commands, "RNTO");
        ASSERT_EQ(renamed.size(), tree.size() + 1);
        EXPECT_EQ(renamed.back(), "sync.xml");
        EXPECT_EQ(WithVerb(commands, "STOR").size(), tree.size() + 1);
        for (const std::string &stored : WithVerb(commands, "STOR"))
            EXPECT_EQ(stored.rfind(".#vt#", 0), 0u) << stored;
        const std::vector<size_t> mkd = Positions(commands, "MKD"), stor = Positions(commands, "STOR");
        ASSERT_FALSE(mkd.empty());
        EXPECT_LT(mkd.back(), stor.front()) << "folders before the uploads into them";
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
        ASSERT_EQ(renamed.size(), 3u);
        std::sort(renamed.begin(), renamed.begin() + 2);
        EXPECT_EQ(renamed, (std::vector<std::string>{"new page.html", "p3.html", "sync.xml"}));
        const std::vector<size_t> dele = Positions(commands, "DELE"), rnto = Positions(commands, "RNTO");
        ASSERT_EQ(dele.size(), 1u);
        EXPECT_EQ(WithVerb(commands, "DELE"), std::vector<std::string>{"pic1.png"});
        EXPECT_GT(dele[0], rnto[1]) << "the deletion after the uploads";
        EXPECT_LT(dele[0], rnto[2]) << "the list after the deletion";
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

TEST_P(Interruption, ServerGoingAwayEndsTheRunAndTheNextOneMends)
{
    Tree before = MakeStore(30, 3000);
    WriteStore(before);
    ASSERT_EQ(Publish(), kSuccess);
    const std::string oldList = ReadFile(remote + "/sync.xml");

    Tree after = before;
    for (auto &[name, bytes] : after)
        bytes = "new " + bytes;
    WriteStore(after);
    window.calls.clear();
    manager->StartSynchronization({store.Path(), server, false, wxString(), false, kReserved});
    ASSERT_TRUE(PumpUntil([&] { return Count("StepGauge Uploaded file: ") >= 10; }));
    Server().Stop();
    const auto killed = std::chrono::steady_clock::now();
    const bool ended = PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 60);
    Server().Start();
    ASSERT_TRUE(ended);
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(15));
    EXPECT_EQ(LastMain(), kFailure);
    EXPECT_EQ(Count("StepGauge An error while uploading."), 1) << "one failure, not one per file";
    // Only the uploads under way when the server went may fail on their own.
    EXPECT_LE(Count("StepGauge An error while uploading: "), GetParam().connections);
    EXPECT_EQ(ReadFile(remote + "/sync.xml"), oldList);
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
