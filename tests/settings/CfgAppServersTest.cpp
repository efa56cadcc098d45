#include "SettingsFile.h"

#include "foundation/BlowfishText.h"
#include "settings/CfgAppServers.h"
#include "support/ScriptedCredentials.h"

#include <gtest/gtest.h>

namespace {
ServerRecord Profile(int id, const wxString &name, int protocol = 0, bool remember = true)
{
    ServerRecord r;
    r.SetData(id, name, "host-" + name, "user " + name, "pass:" + name, protocol, remember, "/local/" + name,
              "/remote", -1, "about " + name);
    r.IDProxy = 3;
    r.PassiveMode = true;
    r.ModDateGet = true;
    r.connections = 4;
    return r;
}

// The profiles as another start of the program sees them.
class Servers
{
public:
    explicit Servers(const SettingsFile &file)
    {
        EXPECT_TRUE(db.Open(file.Path()));
        list.Init(-1, &db);
    }
    std::vector<ServerRecord> All()
    {
        std::vector<ServerRecord> all;
        list.GetServers(all);
        return all;
    }
    RecordingDB db;
    CfgAppServers list;
};

std::vector<wxString> Names(const std::vector<ServerRecord> &servers)
{
    std::vector<wxString> names;
    for (const ServerRecord &s : servers)
        names.push_back(s.ServerName);
    return names;
}
}

TEST(CfgAppServers, NewProfilesAreStoredWithIdsFromTheTableAndReadBackWhole)
{
    SettingsFile file;
    {
        Servers s(file);
        EXPECT_EQ(s.All().size(), 1u); // the template's hosting-service entry
        EXPECT_EQ(s.list.SaveServer(Profile(-1, wxString::FromUTF8("b\xc3\xa9ta"))), -1);
        EXPECT_EQ(s.list.SaveServer(Profile(-2, "alpha", 1, false)), -2);
        ASSERT_TRUE(s.list.WriteServers());
        EXPECT_TRUE(s.db.reports.empty());
    }
    EXPECT_EQ(file.Value("SELECT group_concat(IDServer || ServerName, ',') FROM TServers ORDER BY IDServer"),
              "1,2b\xc3\xa9ta,3alpha");
    EXPECT_EQ(file.Value("SELECT IDApp FROM TServers WHERE IDServer=3"), "-1");

    Servers s(file);
    const ServerRecord beta = s.list.GetServerByName(wxString::FromUTF8("b\xc3\xa9ta"));
    EXPECT_EQ(beta.IDServer, 2);
    EXPECT_EQ(beta.Url, wxString::FromUTF8("host-b\xc3\xa9ta"));
    EXPECT_EQ(beta.ServerUser, wxString::FromUTF8("user b\xc3\xa9ta"));
    EXPECT_EQ(beta.ServerPass, wxString::FromUTF8("pass:b\xc3\xa9ta"));
    EXPECT_TRUE(beta.RememberPassword);
    EXPECT_EQ(beta.port, 21);
    EXPECT_EQ(beta.localDir, wxString::FromUTF8("/local/b\xc3\xa9ta"));
    EXPECT_EQ(beta.remoteDir, "/remote/");
    EXPECT_EQ(beta.comment, wxString::FromUTF8("about b\xc3\xa9ta"));
    EXPECT_EQ(beta.IDProxy, 3);
    EXPECT_TRUE(beta.PassiveMode);
    EXPECT_FALSE(beta.ModDateSet);
    EXPECT_TRUE(beta.ModDateGet);
    EXPECT_EQ(beta.connections, 4);

    // Credentials are stored enciphered; a password that is not remembered is not stored at all.
    const BlowfishText cipher(s.db.MakeMagicKey());
    EXPECT_EQ(file.Value("SELECT ServerPass FROM TServers WHERE IDServer=2"),
              cipher.EncryptToBase64("pass:b\xc3\xa9ta"));
    EXPECT_EQ(file.Value("SELECT ServerUser FROM TServers WHERE IDServer=3"), cipher.EncryptToBase64("user alpha"));
    EXPECT_EQ(file.Value("SELECT ServerPass FROM TServers WHERE IDServer=3"), "");

    ServerRecord alpha = s.list.GetServerById(3);
    EXPECT_EQ(alpha.port, 22);
    EXPECT_TRUE(alpha.ServerPass.empty());
    EXPECT_FALSE(alpha.RememberPassword);
    ScriptedCredentials prompt({{true, "user alpha", "typed"}});
    int protocol = -1;
    EXPECT_EQ(alpha.GetUrl(protocol, "x"), "sftp://user%20alpha:typed@host-alpha:22/x");
    EXPECT_EQ(prompt.asked, std::vector<wxString>{"alpha"});
}

TEST(CfgAppServers, WritingKeepsOtherProgramsRowsAndNeverReusesIds)
{
    SettingsFile file;
    Servers s(file);
    s.list.SaveServer(Profile(-1, "one"));
    s.list.SaveServer(Profile(-2, "two"));
    ASSERT_TRUE(s.list.WriteServers());

    // Another program adds a profile after this one read the table.
    s.All();
    file.Exec("INSERT INTO TServers (IDApp, ServerName, Url, IDProxy) VALUES (4, 'theirs', '', -1)");
    // The newest profile is deleted and another made in the same write.
    s.list.DeleteServer(3);
    s.list.SaveServer(Profile(-1, "three"));
    ServerRecord one = s.list.GetServerById(2);
    one.Url = "changed";
    s.list.SaveServer(one);
    ASSERT_TRUE(s.list.WriteServers());
    EXPECT_EQ(file.Value("SELECT group_concat(IDServer || ServerName || Url, ',') FROM TServers ORDER BY IDServer"),
              "1,2onechanged,4theirs,5threehost-three");

    // Deleting every profile this program knows leaves the newcomer.
    Servers again(file);
    for (const ServerRecord &r : again.All())
        if (r.ServerName != "theirs")
            again.list.DeleteServer(r.IDServer);
    ASSERT_TRUE(again.list.WriteServers());
    EXPECT_EQ(file.Value("SELECT group_concat(IDServer || ServerName, ',') FROM TServers"), "4theirs");
}

TEST(CfgAppServers, DiscardingDropsUnwrittenChangesAndADeletionWritesOnlyItself)
{
    SettingsFile file;
    Servers s(file);
    s.list.SaveServer(Profile(-1, "one"));
    s.list.SaveServer(Profile(-2, "two"));
    ASSERT_TRUE(s.list.WriteServers());
    const std::string stored = "2one,3two";
    const auto table = [&] {
        return file.Value("SELECT group_concat(IDServer || ServerName, ',') FROM TServers WHERE ServerName<>''"
                          " ORDER BY IDServer");
    };
    ASSERT_EQ(table(), stored) << "the template's own row comes first";

    // Unwritten: an addition and an edit; a deletion of a stored profile writes just that.
    s.list.SaveServer(Profile(-1, "added"));
    ServerRecord two = s.list.GetServerById(3);
    two.ServerName = "renamed";
    s.list.SaveServer(two);
    ASSERT_TRUE(s.list.DeleteStoredServer(2));
    EXPECT_EQ(table(), "3two");
    EXPECT_EQ(s.list.GetServerByName("added").IDServer, -1) << "the list keeps its other changes";
    // A profile never stored leaves the table alone.
    ASSERT_TRUE(s.list.DeleteStoredServer(-1));
    EXPECT_EQ(s.list.GetServerByName("added").IDServer, 0);

    s.list.DiscardServers();
    EXPECT_EQ(Names(s.All()), (std::vector<wxString>{"", "two"}));
    ASSERT_TRUE(s.list.WriteServers());
    EXPECT_EQ(table(), "3two");
}

TEST(CfgAppServers, AFailedWriteChangesNeitherTableNorList)
{
    SettingsFile file;
    Servers s(file);
    s.list.SaveServer(Profile(-1, "keep"));
    ASSERT_TRUE(s.list.WriteServers());
    file.Exec("CREATE TRIGGER refuse BEFORE INSERT ON TServers WHEN NEW.ServerName='bad' BEGIN SELECT RAISE(ABORT, "
              "'refused'); END");
    s.list.DeleteServer(2);
    s.list.SaveServer(Profile(-1, "bad"));
    EXPECT_FALSE(s.list.WriteServers());
    EXPECT_EQ(file.Value("SELECT group_concat(IDServer || ServerName, ',') FROM TServers"), "1,2keep");
    EXPECT_EQ(Names(s.All()), (std::vector<wxString>{"", "bad"}));

    file.Exec("DROP TRIGGER refuse");
    ASSERT_TRUE(s.list.WriteServers());
    EXPECT_EQ(file.Value("SELECT group_concat(IDServer || ServerName, ',') FROM TServers"), "1,3bad");
}

TEST(CfgAppServers, ListsHostingFirstThenByNameAndFindsProfiles)
{
    SettingsFile file;
    Servers s(file);
    for (const char *name : {"zeta", "Beta", "alpha", "Alpha"})
        s.list.SaveServer(Profile(-static_cast<int>(s.All().size()), name));
    s.list.SaveServer(Profile(-9, "hosted", 7));
    EXPECT_EQ(Names(s.All()), (std::vector<wxString>{"", "hosted", "Alpha", "Beta", "alpha", "zeta"}));

    // Saving an existing profile moves it to the end of the list, not out of order.
    ServerRecord beta = s.list.GetServerByName("Beta");
    beta.comment = "new";
    s.list.SaveServer(beta);
    EXPECT_EQ(Names(s.All()), (std::vector<wxString>{"", "hosted", "Alpha", "Beta", "alpha", "zeta"}));
    EXPECT_EQ(s.list.GetServerByName("Beta").comment, "new");

    EXPECT_EQ(s.list.CountServersByName("alpha"), 1);
    s.list.SaveServer(Profile(-20, "alpha"));
    EXPECT_EQ(s.list.CountServersByName("alpha"), 2);
    EXPECT_EQ(s.list.CountServersByName("ALPHA"), 0);
    const ServerRecord none = s.list.GetServerByName("nobody");
    EXPECT_EQ(none.IDServer, 0);
    EXPECT_TRUE(none.ServerName.empty());
    EXPECT_EQ(s.list.GetServerById(12345).IDServer, 0);
}

TEST(ServerRow, RemoteFolderEndsInSlashAndCopiesDropTheSessionPassword)
{
    ServerRecord r = Profile(-1, "x", 0, false);
    ServerRow row = ServerRow::FromRecord(r);
    EXPECT_EQ(row.remoteDir, "/remote/");
    EXPECT_EQ(row.SessionPass, "pass:x");
    EXPECT_TRUE(row.ServerPass.empty());
    EXPECT_EQ(row.ToRecord().ServerPass, "pass:x");
    const ServerRow copy = row;
    EXPECT_TRUE(copy.SessionPass.empty());
    EXPECT_EQ(copy.ServerName, "x");

    r.remoteDir = "";
    EXPECT_EQ(ServerRow::FromRecord(r).remoteDir, "");
    r.remoteDir = "/a/";
    EXPECT_EQ(ServerRow::FromRecord(r).remoteDir, "/a/");
}
