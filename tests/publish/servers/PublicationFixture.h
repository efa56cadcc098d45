#pragma once
// The fixture of publications through WLMNetManager against the real servers of the suite
// (support/ServerSuite.h): vsftpd for FTP and explicit FTPS (its protocol log gives the order of
// commands) and sshd for SFTP, logging in as one throwaway user. The manager runs in an event loop
// pumped by the test, with the main window faked.
#include "publish/CSyncXml.h"
#include "publish/CWLMFtpWorker.h"
#include "publish/WLMNetManager.h"
#include "settings/ConfigWLM.h"
#include "settings/ServerRecord.h"
#include "settings/TransferProtocol.h"
#include "support/ConfigFolders.h"
#include "support/RunUntil.h"
#include "support/FakeCatalogueWindow.h"
#include "support/LineCutter.h"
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

inline ServerSuite &S()
{
    return ServerSuite::Get();
}

using Tree = std::map<std::string, std::string>;

inline const wxString kSuccess = "The shop has been updated successfully.";
inline const wxString kFailure = "An error occurred while uploading.";

inline const std::vector<wxString> kReserved = {"sync.xml", "remoteSync.xml"};

struct Target
{
    const char *name;
    int protocol;
    int connections;
};

inline const Target kTargets[] = {
    {"Ftp1", TP_FTP, 1},          {"Ftp4", TP_FTP, 4},   {"Ftps1", TP_FTPS_EXPLICIT_TLS, 1},
    {"Ftps4", TP_FTPS_EXPLICIT_TLS, 4}, {"Sftp1", TP_SFTP, 1}, {"Sftp4", TP_SFTP, 4},
};

inline std::string Crc(const std::string &bytes)
{
    return std::to_string(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

inline std::string ReadFile(const std::string &path)
{
    return TempDir::Read(wxString::FromUTF8(path));
}

inline void WriteTree(const std::string &root, const Tree &tree)
{
    for (const auto &[name, bytes] : tree) {
        const std::string path = root + "/" + name;
        wxFileName::Mkdir(wxFileName(wxString::FromUTF8(path)).GetPath(), 0755, wxPATH_MKDIR_FULL);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
}

// Every regular file under root, by relative path.
inline Tree ReadTree(const std::string &root)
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
inline Tree MakeStore(int pages, size_t size = 300)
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

inline std::vector<std::string> WithVerb(const std::vector<std::string> &commands, const std::string &verb)
{
    std::vector<std::string> found;
    for (const std::string &c : commands)
        if (c.rfind(verb + " ", 0) == 0)
            found.push_back(c.substr(verb.size() + 1));
    return found;
}

// The commands without each upload's removal of a backup an interrupted replacement may have left.
inline std::vector<std::string> WithoutBackupClearing(std::vector<std::string> commands)
{
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [](const std::string &c) { return c.rfind("DELE .#vb#", 0) == 0; }),
                   commands.end());
    return commands;
}

// Positions of the commands with that verb.
inline std::vector<size_t> Positions(const std::vector<std::string> &commands, const std::string &verb)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].rfind(verb + " ", 0) == 0)
            at.push_back(i);
    return at;
}

// A publication's fixture; the target (protocol, connections) comes from the derived test.
class PublicationBase : public ::testing::Test
{
protected:
    virtual const Target &Aim() const = 0;

    void SetUp() override
    {
        manager = WLMNetManager::GetInstance();
        ASSERT_TRUE(manager->Init());
        const Target &t = Aim();
        static int runs = 0;
        remote = S().Home("shop-" + std::to_string(++runs));
        wxFileName::Rmdir(wxString::FromUTF8(remote), wxPATH_RMDIR_RECURSIVE);
        server.SetData(1, "test server", "127.0.0.1", wxString::FromUTF8(S().User().Name()),
                       wxString::FromUTF8(S().User().Password()), t.protocol, true, wxString(),
                       RemoteFolderText(), Server().Port(), wxString());
        server.PassiveMode = true;
        server.connections = t.connections;
        Direct();
    }
    void TearDown() override
    {
        delete manager;
        if (!remote.empty()) {
            chmod(remote.c_str(), 0755);
            wxFileName::Rmdir(wxString::FromUTF8(remote), wxPATH_RMDIR_RECURSIVE);
        }
    }

    bool IsFtp() const { return Aim().protocol != TP_SFTP; }
    TestServer &Server() const
    {
        switch (Aim().protocol) {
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
    // The publication settings point at the relay: its port, and for SFTP its host key.
    void ThroughRelay(const LineCutter &relay)
    {
        server.port = relay.Port();
        if (Aim().protocol != TP_SFTP)
            return;
        const std::string line = S().Sftp().KnownHostsLine();
        keys.Write("known_hosts", "[127.0.0.1]:" + std::to_string(relay.Port()) + line.substr(line.find(' ')) + "\n");
        TransferTrust trust;
        trust.caFile = S().CaFile();
        trust.knownHostsFile = keys.File("known_hosts");
        manager->GetWorker()->SetTrust(trust);
    }
    // The publication settings point at the server itself.
    void Direct()
    {
        server.port = Server().Port();
        TransferTrust trust;
        trust.caFile = S().CaFile();
        trust.knownHostsFile = wxString::FromUTF8(S().KnownHostsFile());
        manager->GetWorker()->SetTrust(trust);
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
            // An entry without a digest is in doubt: it claims nothing.
            if (e.hash.empty())
                continue;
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
    TempDir keys;
};

class Publication : public PublicationBase, public ::testing::WithParamInterface<Target>
{
protected:
    const Target &Aim() const override { return GetParam(); }
};
