#include "OldSettingsLayout.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/DataArchive.h"
#include "foundation/TextConversions.h"
#include "settings/ConfigWLM.h"
#include "settings/SettingsTemplate.h"
#include "settings/UserFolders.h"
#include "support/ConfigFolders.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/CaseName.h"
#include "support/TestZip.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {
class ConfigWLMTest : public ::testing::Test
{
protected:
    ~ConfigWLMTest() override { ConfigWLM::DeleteInstance(); }

    wxString SettingsPath() const { return folders.ConfigFile("SharedSettings.vts"); }

    // Lays a settings file into the configuration folder before the configuration opens it.
    void WriteSettings(const std::string &sql) const
    {
        wxFileName::Mkdir(folders.ConfigFile(""), 0700, wxPATH_MKDIR_FULL);
        CppSQLite3DB db;
        db.open(SettingsPath().utf8_str());
        db.execDML(("BEGIN;" + sql + "COMMIT;").c_str());
    }

    std::string Value(const std::string &sql) const
    {
        CppSQLite3DB db;
        db.open(SettingsPath().utf8_str());
        CppSQLite3Query q = db.execQuery(sql.c_str());
        return q.eof() ? "<no row>" : (q.fieldValue(0) ? q.fieldValue(0) : "<null>");
    }
    void Exec(const std::string &sql) const
    {
        CppSQLite3DB db;
        db.open(SettingsPath().utf8_str());
        db.execDML(sql.c_str());
    }
    std::string Version() const
    {
        return Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'");
    }
    bool Backups() const { return wxFileName::DirExists(folders.ConfigFile("Vantorell Software")); }

    static ConfigWLM &Opened()
    {
        ConfigWLM *config = ConfigWLM::GetInstance();
        EXPECT_TRUE(config->OpenSettings()) << config->GetLastError();
        return *config;
    }

    ConfigFolders folders;
    ScriptedPrompt prompt;
};

std::string OldLayoutOfVersion(const char *version)
{
    return std::string(OldSettingsLayout) + "UPDATE TGlobalSettings SET GlobalValue='" + version +
           "' WHERE GlobalName='DataBaseVersion';";
}
}

TEST_F(ConfigWLMTest, MissingOrEmptyFileIsMadeFromTheTemplate)
{
    for (const bool empty : {false, true}) {
        if (empty) {
            ConfigWLM::DeleteInstance();
            wxFile(SettingsPath(), wxFile::write);
            ASSERT_EQ(wxFileName::GetSize(SettingsPath()), 0u);
        }
        ConfigWLM &config = Opened();
        EXPECT_EQ(config.GetConfigFilePath(), SettingsPath());
        EXPECT_EQ(config.GetKeyAppId(), 5);
        EXPECT_EQ(config.IDApp, -1);
        EXPECT_EQ(Version(), "1.0.6");
        EXPECT_EQ(Value("SELECT count(*) FROM TApplications"), "1");
        EXPECT_FALSE(Backups());
        EXPECT_TRUE(prompt.asked.empty());
        struct stat st {};
        ASSERT_EQ(stat(SettingsPath().fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << empty;
    }
}

TEST_F(ConfigWLMTest, OldFileIsBackedUpAndUpgraded)
{
    WriteSettings(OldLayoutOfVersion("1.0.5"));
    ConfigWLM &config = Opened();
    EXPECT_EQ(Version(), "1.0.6");
    EXPECT_TRUE(wxFileName::FileExists(folders.ConfigFile("Vantorell Software/SharedSettings_1_0_5.vts")));
    EXPECT_EQ(Value("SELECT count(*) FROM TApplications WHERE AppName='V'"), "1");
    // The tables the upgrade added work at once.
    EXPECT_GT(config.AddRecentProject("/shops/a.wlm"), 0);
    config.SetShowDailyTips(false);
    EXPECT_EQ(Value("SELECT ESValue FROM TExtraSettings WHERE ESName='ProShowDailyTips'"), "0");
    // Credentials are enciphered from the start, although the old file named no such columns.
    ProxyRecord proxy;
    proxy.ProxyName = "p";
    proxy.ProxyUser = "user";
    ASSERT_GT(config.saveProxy(proxy), 0);
    EXPECT_NE(Value("SELECT ProxyUser FROM TProxies"), "user");
    EXPECT_EQ(config.getProxyById(proxy.IDProxy).ProxyUser, "user");
}

TEST_F(ConfigWLMTest, FailedBackupAsksAndCancelEndsTheStart)
{
    WriteSettings(OldLayoutOfVersion("1.0.5"));
    wxFile(folders.ConfigFile("Vantorell Software"), wxFile::write).Write("not a folder", 12);
    prompt.Push(UserPrompt::Cancel);
    ConfigWLM *config = ConfigWLM::GetInstance();
    EXPECT_FALSE(config->OpenSettings());
    EXPECT_FALSE(config->GetLastError().empty());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(Version(), "1.0.5");

    ConfigWLM::DeleteInstance();
    prompt.Push(UserPrompt::Ok);
    Opened();
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(Version(), "1.0.6");
}

TEST_F(ConfigWLMTest, NewerOrFailedUpgradeKeepsTheFilesVersion)
{
    WriteSettings(OldLayoutOfVersion("1.0.10"));
    Opened();
    EXPECT_EQ(Version(), "1.0.10");
    EXPECT_FALSE(Backups());

    ConfigWLM::DeleteInstance();
    Exec("UPDATE TGlobalSettings SET GlobalValue='1.0.4' WHERE GlobalName='DataBaseVersion';"
         "CREATE VIEW TRecentProjects AS SELECT 1;");
    Opened();
    EXPECT_TRUE(Backups());
    EXPECT_EQ(Version(), "1.0.4");
    EXPECT_EQ(Value("SELECT count(*) FROM sqlite_master WHERE name='TExtraSettings'"), "0");
}

TEST_F(ConfigWLMTest, RecentProjectsKeepEachPathOnceNewestLast)
{
    ConfigWLM &config = Opened();
    EXPECT_EQ(config.GetLastProjectPath(), "");
    const wxString a = folders.Root().Write("a.wlm", "<root/>");
    const wxString b = folders.Root().Write(wxString::FromUTF8("b\xC3\xA4.wlm"), "<root/>");
    const int idA = config.AddRecentProject(a);
    const int idB = config.AddRecentProject(b);
    ASSERT_GT(idB, idA);
    EXPECT_EQ(config.GetLastProjectPath(), b);
    // Opened again, a path moves to the end, listed once.
    EXPECT_GT(config.AddRecentProject(a), idB);
    EXPECT_EQ(config.GetLastProjectPath(), a);
    EXPECT_EQ(Value("SELECT count(*) FROM TRecentProjects WHERE ProjectName='a.wlm'"), "1");
    EXPECT_EQ(Value("SELECT IDApp FROM TRecentProjects WHERE ProjectName='a.wlm'"), "-1");

    ConfigWLM::DeleteInstance();
    ConfigWLM &again = Opened();
    EXPECT_EQ(again.GetLastProjectPath(), a);
    wxRemoveFile(a);
    EXPECT_EQ(again.GetLastProjectPath(), ""); // not the older entry either
}

TEST_F(ConfigWLMTest, FtpServerListAndDeletingAServersFavourites)
{
    ConfigWLM &config = Opened();
    Exec("DELETE FROM TRemoteFavorites;"
         "INSERT INTO TServers (IDServer, IDApp, ServerName, Url, Protocol, port, IDProxy) VALUES "
         "(20, -1, 'beta', 'b', 1, 22, -1), (21, -1, 'Alpha', 'a', 0, 21, -1), (22, -1, '', 'x', 0, 21, -1),"
         "(23, -1, 'Hosting', '', 7, 443, -1);");
    std::vector<ServerRecord> servers(1);
    config.GetFtpServerList(servers);
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].ServerName, "Alpha");
    EXPECT_EQ(servers[1].ServerName, "beta");

    for (const char *name : {"one", "two"}) {
        RemoteFavoriteRecord r;
        r.NickName = name;
        r.RemoteFolder = "/shop/";
        r.IDServer = 21;
        ASSERT_GT(config.SaveRemoteFavorite(name, r), 0);
        Exec("INSERT INTO THybridFavorites (IDApp, IDLocalFavorite, IDRemoteFavorite, NickName) VALUES (5, 1, " +
             std::to_string(r.IDRemoteFavorite) + ", 'h')");
    }
    Exec("INSERT INTO TRemoteFavorites (IDApp, IDServer, RemoteFolder, NickName) VALUES (4, 21, '/', 'theirs')");
    EXPECT_TRUE(config.OnDeleteServer(20)); // no favourites: nothing changes
    EXPECT_EQ(Value("SELECT count(*) FROM TRemoteFavorites"), "3");
    EXPECT_TRUE(config.OnDeleteServer(21));
    EXPECT_EQ(Value("SELECT group_concat(NickName) FROM TRemoteFavorites"), "theirs");
    EXPECT_EQ(Value("SELECT count(*) FROM THybridFavorites"), "0");
}

TEST_F(ConfigWLMTest, FoldersArePerUser)
{
    EXPECT_EQ(ConfigWLM::GetAppDataFolder(), folders.DataFolder());
    EXPECT_EQ(ConfigWLM::GetSettingsFilePath(), SettingsPath());
    EXPECT_EQ(ConfigWLM::GetProgramFolder(), GetProgramFolder());
}

TEST_F(ConfigWLMTest, WeightDigitsComeFromTheConfigurationFolder)
{
    wxFileName::Mkdir(folders.ConfigFile(""), 0700, wxPATH_MKDIR_FULL);
    folders.Root().Write("config/Wareloom/config_weight.ini", "oz=1\n");
    ConfigWLM *config = ConfigWLM::GetInstance();
    int digits = -5;
    EXPECT_TRUE(config->GetWeightUnitDigits(2, digits));
    EXPECT_EQ(digits, 1);
    EXPECT_EQ(WeightUnitDigits(2), 1);
    EXPECT_EQ(WeightUnitDigits(3), 2);
    EXPECT_EQ(WeightUnitDigits(8), 0);
    ASSERT_TRUE(config->SaveWeightUnitDigits());
    const std::string written = TempDir::Read(folders.ConfigFile("config_weight.ini"));
    EXPECT_NE(written.find("oz=1"), std::string::npos);
    EXPECT_NE(written.find("tons=3"), std::string::npos);
}

TEST(SettingsTemplate, OnlyAnUsableTemplateIsExtracted)
{
    PrivateTempFolder folder;
    const wxString extracted = ExtractSettingsTemplate(GetDataArchivePath(), folder);
    ASSERT_FALSE(extracted.empty()) << "the build's Wareloom.dat lacks its settings template";
    EXPECT_TRUE(extracted.StartsWith(folder.Path()));

    TempDir dir;
    const auto zip = [&dir](const wxString &name, const std::string &entry, const std::string &bytes) {
        return dir.Write(name, MakeTestZip({{entry, bytes}}));
    };
    const std::string templateBytes = TempDir::Read(extracted);
    EXPECT_TRUE(ExtractSettingsTemplate(zip("garbage.dat", "ddbb/SharedSettings.vts", "not a database"), folder).empty());
    EXPECT_TRUE(ExtractSettingsTemplate(zip("other.dat", "ddbb/Other.vts", templateBytes), folder).empty());
    EXPECT_TRUE(ExtractSettingsTemplate(dir.File("none.dat"), folder).empty());
    EXPECT_FALSE(ExtractSettingsTemplate(zip("good.dat", "ddbb/SharedSettings.vts", templateBytes), folder).empty());
}

TEST_F(ConfigWLMTest, HostingAccountIsKeptInItsServerProfile)
{
    ConfigWLM &config = Opened();
    NimbrelAccountRecord account;
    account.accountName = "shopkeeper";
    account.password = wxString::FromUTF8("p\xC3\xA4ss");
    NimbrelSiteRecord site;
    site.lUserId = 11;
    site.sUserAccount = "second";
    site.bShopActive = true;
    account.sites = {NimbrelSiteRecord(), site};
    ASSERT_TRUE(config.SetNimbrelAccount(account));
    const std::string row = "SELECT count(*) || ' ' || Protocol || ' ' || port || ' ' || ServerName || ' ' || comment "
                            "FROM TServers WHERE ServerName='shopkeeper'";
    EXPECT_EQ(Value(row), "1 7 443 shopkeeper " + account.SitesToJson());
    // The profile holds the password scrambled (and the file enciphers it once more).
    EXPECT_EQ(config.GetServerByName("shopkeeper").ServerPass, ScrambleText(account.password));
    EXPECT_EQ(config.GetServerByName("shopkeeper").ServerUser, "shopkeeper");
    // Marked, so that a conversion of older profiles never scrambles it again.
    EXPECT_TRUE(config.IsNimbrelPasswordScrambled("shopkeeper"));
    EXPECT_FALSE(config.IsNimbrelPasswordScrambled("nobody"));

    NimbrelAccountRecord read;
    read.selectedSiteIndex = 99;
    config.GetNimbrelAccount("shopkeeper", read, 11, true);
    EXPECT_EQ(read.accountName, "shopkeeper");
    EXPECT_EQ(read.password, account.password);
    ASSERT_EQ(read.sites.size(), 2u);
    EXPECT_EQ(read.sites[1].sUserAccount, "second");
    EXPECT_EQ(read.selectedUserId, 11);
    EXPECT_EQ(read.selectedSiteIndex, 1);
    config.GetNimbrelAccount("shopkeeper", read, 11, false);
    EXPECT_EQ(read.password, ScrambleText(account.password));

    // Stored again, the same profile is updated.
    account.sites.clear();
    ASSERT_TRUE(config.SetNimbrelAccount(account));
    EXPECT_EQ(Value(row), "1 7 443 shopkeeper []\n");

    // A comment that is not JSON gives no sites; an unknown account gives an empty record.
    ConfigWLM::DeleteInstance();
    Exec("UPDATE TServers SET comment='{broken' WHERE ServerName='shopkeeper'");
    ConfigWLM &again = Opened();
    again.GetNimbrelAccount("shopkeeper", read, 11, true);
    EXPECT_EQ(read.password, account.password);
    EXPECT_TRUE(read.sites.empty());
    EXPECT_EQ(read.selectedSiteIndex, -1);
    again.GetNimbrelAccount("nobody", read, 11, true);
    EXPECT_TRUE(read.accountName.empty());
    EXPECT_TRUE(read.password.empty());
    EXPECT_TRUE(read.sites.empty());
}

TEST_F(ConfigWLMTest, HostingAccountLeavesOtherProfilesAlone)
{
    ConfigWLM &config = Opened();
    const wxString mail = "owner@example.test";
    ServerRecord ftp;
    ftp.SetData(-1, mail, "ftp.example.test", "ftpuser", "ftp pass", 0, true, wxString(), "/www/", 21, "my server");
    config.SaveServer(ftp);
    ASSERT_TRUE(config.WriteServers());

    NimbrelAccountRecord read;
    config.GetNimbrelAccount(mail, read, -1, true);
    EXPECT_TRUE(read.accountName.empty()) << "an FTP profile is no account";

    NimbrelAccountRecord account;
    account.accountName = mail;
    account.password = "  blanks around  ";
    ASSERT_TRUE(config.SetNimbrelAccount(account));
    EXPECT_EQ(Value("SELECT count(*) FROM TServers WHERE ServerName='owner@example.test'"), "2");
    std::vector<ServerRecord> servers;
    config.GetFtpServerList(servers);
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0].Protocol, 0);
    EXPECT_EQ(servers[0].ServerPass, "ftp pass");
    EXPECT_EQ(servers[0].comment, "my server");
    EXPECT_EQ(servers[0].remoteDir, "/www/");
    config.GetNimbrelAccount(mail, read, -1, true);
    EXPECT_EQ(read.accountName, mail);
    EXPECT_EQ(read.password, account.password);

    // Stored unchanged, the file is not touched; an account without a name writes no row.
    const std::string before = TempDir::Read(SettingsPath());
    ASSERT_TRUE(config.SetNimbrelAccount(account));
    ASSERT_TRUE(config.SetNimbrelAccount(NimbrelAccountRecord()));
    EXPECT_EQ(TempDir::Read(SettingsPath()), before);
}

// A settings file that cannot be read is never written over: the program opens on the defaults
// and the warning names the file and why; an empty or damaged file is kept aside under the name
// the warning gives, something that is no file at all is left where it is.
namespace {
struct UnreadableFile
{
    std::string name;
    std::function<void(const wxString &)> make;
    std::string reason; // as the warning gives it
    bool keptAside;
};

std::ostream &operator<<(std::ostream &out, const UnreadableFile &c)
{
    return out << c.name;
}

void WriteBytes(const wxString &path, const std::string &bytes)
{
    wxFile(path, wxFile::write).Write(bytes.data(), bytes.size());
}

const UnreadableFile kUnreadableFiles[] = {
    {"garbage", [](const wxString &p) { WriteBytes(p, std::string(4096, 'g')); },
     "it is damaged (file is not a database)", true},
    {"empty", [](const wxString &p) { WriteBytes(p, ""); }, "it is empty", true},
    {"folder", [](const wxString &p) { ASSERT_TRUE(wxFileName::Mkdir(p, 0700)); }, "it is not a regular file", false},
    {"fifo", [](const wxString &p) { ASSERT_EQ(::mkfifo(p.fn_str(), 0600), 0); }, "it is not a regular file", false},
};

class UnreadableSettingsFile : public ConfigWLMTest, public ::testing::WithParamInterface<UnreadableFile>
{
};
} // namespace

TEST_P(UnreadableSettingsFile, OpensOnTheDefaultsAndNeverWritesOverIt)
{
    wxFileName::Mkdir(folders.ConfigFile(""), 0700, wxPATH_MKDIR_FULL);
    const wxString path = SettingsPath();
    GetParam().make(path);
    struct stat before {};
    ASSERT_EQ(::lstat(path.fn_str(), &before), 0);
    const std::string bytes = S_ISREG(before.st_mode) ? TempDir::Read(path) : std::string();

    ConfigWLM &config = Opened();
    const wxString aside = path + ".damaged";
    const std::string warning = config.GetSettingsFileWarning().utf8_string();
    if (GetParam().keptAside) {
        EXPECT_EQ(warning, "The settings file \"" + path.utf8_string() + "\" cannot be read: " + GetParam().reason +
                               ".\n\nIt was kept as \"" + aside.utf8_string() +
                               "\", and the program starts with its default settings.");
        EXPECT_EQ(TempDir::Read(aside), bytes);
        EXPECT_EQ(config.GetConfigFilePath(), path);
        EXPECT_EQ(Version(), "1.0.6");
    } else {
        EXPECT_EQ(warning, "The settings file \"" + path.utf8_string() + "\" cannot be read: " + GetParam().reason +
                               ".\n\nThe program starts with its default settings and leaves the file as it is; "
                               "settings changed now are not kept.");
        struct stat after {};
        ASSERT_EQ(::lstat(path.fn_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_NE(config.GetConfigFilePath(), path);
        EXPECT_FALSE(wxFileName::Exists(aside));
    }
    // The defaults work: a setting can be kept for the session.
    EXPECT_GT(config.AddRecentProject("/shops/a.wlm"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettingsFile, ::testing::ValuesIn(kUnreadableFiles),
                         NameFromField<&UnreadableFile::name>());
