// Publications that stop half way: the server killed after some files, or the line cut after some
// bytes. After each, a repaired server and two more publications, one from an older store: the
// server then holds the local store byte for byte, nothing that the engine names its helper
// files, and its list claims only what it holds. A run that reports success has done so too.
// WL_CUT_SCAN_FULL=1 scans many points instead of a few (bench/cut_scan.sh).
#include "publish/servers/PublicationFixture.h"
#include "support/LineCutter.h"
#include "support/TestTime.h"

#include <cstdlib>
#include <memory>

namespace
{
struct CutPoint
{
    std::string name;
    Target target;
    // Killed: the server stops once this many files have arrived (-1: once the final list is on
    // its way). Otherwise the line is cut after this share (in thousandths) of a whole run's bytes.
    bool kill;
    int at;
};

std::vector<CutPoint> CutPoints()
{
    const bool full = std::getenv("WL_CUT_SCAN_FULL") != nullptr;
    const std::vector<int> kills = full ? std::vector<int>{0, 1, 2, 4, 7, 11, 16, -1} : std::vector<int>{1, -1};
    std::vector<int> cuts = {350, 800};
    if (full) {
        cuts.clear();
        for (int share = 50; share < 1000; share += 50)
            cuts.push_back(share);
    }
    std::vector<CutPoint> points;
    for (const auto &[protocol, name] : {std::pair<int, const char *>{TP_FTP, "Ftp"},
                                         {TP_FTPS_EXPLICIT_TLS, "Ftps"},
                                         {TP_SFTP, "Sftp"}}) {
        for (const int at : kills)
            points.push_back({std::string(name) + "KilledAfter" +
                                  (at < 0 ? std::string("AllFiles") : std::to_string(at) + "Files"),
                              {name, protocol, 1}, true, at});
        for (const int at : cuts)
            points.push_back({std::string(name) + "CutAt" + std::to_string(at) + "Permille", {name, protocol, 1},
                              false, at});
    }
    return points;
}

// The older store and the newer one: every file changed, some gone, some new, a folder new.
Tree OlderStore()
{
    return MakeStore(14, 2500);
}

Tree NewerStore()
{
    Tree tree = OlderStore();
    for (auto &[name, bytes] : tree)
        bytes = "changed " + bytes;
    tree.erase("pages/p2.html");
    tree.erase("img/deep/pic3.png");
    tree["fresh/one.html"] = "a new folder";
    tree["pages/added.html"] = std::string(3000, 'n');
    return tree;
}

class CutScan : public PublicationBase, public ::testing::WithParamInterface<CutPoint>
{
protected:
    const Target &Aim() const override { return GetParam().target; }

    // The server holds the store as it is locally, and nothing else.
    void ExpectServerHolds(const Tree &tree, const std::string &when)
    {
        EXPECT_EQ(ServerStore(true), tree) << when;
        ExpectListTrue(tree);
    }

    // Bytes the first connection of a whole publication of the newer store carries.
    int64_t WholeRunBytes()
    {
        WriteStore(OlderStore());
        EXPECT_EQ(Publish(), kSuccess);
        WriteStore(NewerStore());
        LineCutter relay(Server().Port(), LineCutter::Cut, int64_t(1) << 40);
        ThroughRelay(relay);
        EXPECT_EQ(Publish(), kSuccess);
        Direct();
        return relay.Relayed();
    }
};

TEST_P(CutScan, TheNextRunsLeaveTheServerAsTheLocalStore)
{
    const CutPoint &point = GetParam();
    const int64_t whole = point.kill ? 0 : WholeRunBytes();
    WriteStore(OlderStore());
    ASSERT_EQ(Publish(), kSuccess);
    ExpectServerHolds(OlderStore(), "first publication");

    const Tree newer = NewerStore();
    WriteStore(newer);
    window.calls.clear();
    std::unique_ptr<LineCutter> relay;
    if (!point.kill) {
        relay = std::make_unique<LineCutter>(Server().Port(), LineCutter::Cut, whole * point.at / 1000);
        ThroughRelay(*relay);
    }
    manager->StartSynchronization({store.Path(), server, false, wxString(), false, kReserved});
    if (point.kill) {
        const bool reached = PumpUntil([&] {
            return manager->GetPhase() == WLMNetManager::Finished ||
                   (point.at < 0 ? manager->GetPhase() == WLMNetManager::SendingList
                                 : manager->GetPhase() >= WLMNetManager::Sending &&
                                       Count("StepGauge Uploaded file: ") >= point.at);
        });
        Server().Stop();
        EXPECT_TRUE(reached);
    }
    const bool ended = PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 120);
    if (point.kill)
        Server().Start();
    ASSERT_TRUE(ended);
    relay.reset();
    Direct();
    if (LastMain() == kSuccess)
        ExpectServerHolds(newer, "a cut run that reported success");
    // Whatever it says, the list claims nothing the server lacks.
    ExpectListTrue({});

    EXPECT_EQ(Publish(), kSuccess);
    ExpectServerHolds(newer, "the run after the cut");

    WriteStore(OlderStore());
    EXPECT_EQ(Publish(), kSuccess);
    ExpectServerHolds(OlderStore(), "a run from the older store");
}

// A run stopped after its first new file; the run after it publishes the older store again,
// which the server's list must not claim the server still holds.
class StoppedRun : public Publication
{
};

TEST_P(StoppedRun, ItsFilesAreSentAgainFromTheOlderStore)
{
    WriteStore(OlderStore());
    ASSERT_EQ(Publish(), kSuccess);
    WriteStore(NewerStore());
    window.calls.clear();
    manager->StartSynchronization({store.Path(), server, false, wxString(), false, kReserved});
    ASSERT_TRUE(PumpUntil([&] { return Count("StepGauge Uploaded file: ") >= 1; }));
    Server().Stop();
    const bool ended = PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 120);
    Server().Start();
    ASSERT_TRUE(ended);
    WriteStore(OlderStore());
    EXPECT_EQ(Publish(), kSuccess);
    EXPECT_EQ(ServerStore(true), OlderStore());
    ExpectListTrue(OlderStore());
}

// Helper files of earlier runs in the base folder go, however the list stands.
TEST_P(StoppedRun, HelperFilesOfEarlierRunsAreRemoved)
{
    const Tree tree = OlderStore();
    WriteStore(tree);
    ASSERT_EQ(Publish(), kSuccess);
    S().WriteUserFile(remote + "/.#vt#0badf00d#sync.xml", "");
    S().WriteUserFile(remote + "/.#vt#12345678#index.html", std::string(5000, 'x'));
    S().WriteUserFile(remote + "/.#vb#a page.html", "an old page moved aside");
    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(ServerStore(true), tree);
    ExpectListTrue(tree);
}

// A replacement left half done: the old file aside, none under the name, which the server's list
// holds in doubt. The next run puts the old file back before it compares.
TEST_P(StoppedRun, AnOldFileLeftAsideGoesBackUnderItsName)
{
    const Tree tree = OlderStore();
    WriteStore(tree);
    ASSERT_EQ(Publish(), kSuccess);
    ASSERT_EQ(rename((remote + "/index.html").c_str(), (remote + "/.#vb#index.html").c_str()), 0);
    CSyncXml list;
    list.Init();
    SyncFileList entries;
    ASSERT_EQ(list.LoadXml(wxString::FromUTF8(remote + "/sync.xml"), entries), 0);
    for (SyncFileEntry &entry : entries)
        if (entry.filename == "index.html")
            entry.hash.clear();
    ASSERT_TRUE(CSyncXml::WriteXml(wxString::FromUTF8(remote + "/sync.xml"), entries));
    S().GiveToUser(remote + "/sync.xml");
    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(Count("StepGauge Put back the old file an earlier run had moved aside: "), 1);
    EXPECT_EQ(ServerStore(true), tree);
    ExpectListTrue(tree);
}

// A publication logs in once on each connection it uses: its steps (the connection test, the
// server's list, the look into its folders, the uploads) share the connections.
TEST_P(StoppedRun, APublicationLogsInOnceAConnection)
{
    if (Aim().protocol == TP_SFTP)
        GTEST_SKIP() << "sshd's log does not tell log-ins apart from sessions here";
    Tree tree = OlderStore();
    WriteStore(tree);
    ASSERT_EQ(Publish(), kSuccess);
    const auto logins = [&](size_t from) {
        const std::string log = ReadFile(Server().LogFile()).substr(from);
        size_t count = 0;
        for (size_t at = log.find("OK LOGIN"); at != std::string::npos; at = log.find("OK LOGIN", at + 1))
            ++count;
        return count;
    };
    size_t start = ReadFile(Server().LogFile()).size();
    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(logins(start), 1u) << "nothing changed";
    tree["index.html"] = "changed";
    tree.erase("a page.html");
    WriteStore(tree);
    start = ReadFile(Server().LogFile()).size();
    ASSERT_EQ(Publish(), kSuccess);
    EXPECT_EQ(logins(start), 1u) << "one change";
}

const Target kEachProtocol[] = {{"Ftp", TP_FTP, 1}, {"Ftps", TP_FTPS_EXPLICIT_TLS, 1}, {"Sftp", TP_SFTP, 1}};
INSTANTIATE_TEST_SUITE_P(Protocols, StoppedRun, ::testing::ValuesIn(kEachProtocol),
                         [](const ::testing::TestParamInfo<Target> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Points, CutScan, ::testing::ValuesIn(CutPoints()),
                         [](const ::testing::TestParamInfo<CutPoint> &info) { return info.param.name; });
} // namespace
