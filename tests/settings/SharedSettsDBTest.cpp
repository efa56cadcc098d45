#include "SettingsFile.h"

#include "foundation/BlowfishText.h"
#include "settings/ClassicRand.h"

#include <gtest/gtest.h>

namespace {
bool Mentions(const std::vector<std::string> &reports, const std::string &text)
{
    for (const std::string &r : reports)
        if (r.find(text) != std::string::npos)
            return true;
    return false;
}

const SharedSettsDB::Texts ServerColumns = {"IDApp", "ServerName", "ServerUser", "ServerPass", "IDProxy"};
}

TEST(ClassicRand, DrawsTheSequenceOfTheOriginalRuntime)
{
    ClassicRand one(1);
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464})
        EXPECT_EQ(one.Next(), expected);
    ClassicRand big(2147483647u);
    int value = 0;
    for (int i = 0; i < 1000; ++i)
        value = big.Next();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 0x7fff);
}

TEST(SharedSettsDB, EnciphersListedColumnsOnTheWayInAndDeciphersThemOnTheWayOut)
{
    SettingsFile file;
    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));
    ASSERT_TRUE(db.Insert("TServers", ServerColumns, {"-1", "it's mine", "joe", "s3cr'et", "-1"}));
    const std::string id = std::to_string(db.GetLastInsertRowId());

    // Stored enciphered with the key made from the file's magic number; the name as it is.
    const BlowfishText cipher(db.MakeMagicKey());
    EXPECT_EQ(file.Value("SELECT ServerPass FROM TServers WHERE IDServer=" + id), cipher.EncryptToBase64("s3cr'et"));
    EXPECT_EQ(file.Value("SELECT ServerUser FROM TServers WHERE IDServer=" + id), cipher.EncryptToBase64("joe"));
    EXPECT_EQ(file.Value("SELECT ServerName FROM TServers WHERE IDServer=" + id), "it's mine");

    const std::string select = "SELECT * FROM TServers WHERE IDServer=?";
    ASSERT_TRUE(db.Query("TServers", select, {id}));
    EXPECT_EQ(db.GetStringFieldQuery("ServerUser"), "joe");
    EXPECT_EQ(db.GetStringFieldQuery("ServerPass"), "s3cr'et");
    EXPECT_EQ(db.GetIntFieldQuery("IDApp"), -1);
    ASSERT_TRUE(db.Query("TProxies", select, {id}));
    EXPECT_EQ(db.GetStringFieldQuery("ServerPass"), cipher.EncryptToBase64("s3cr'et"));

    ASSERT_TRUE(db.Update("TServers", {"ServerPass"}, {"other"}, "IDServer", std::stoi(id)));
    EXPECT_EQ(file.Value("SELECT ServerPass FROM TServers WHERE IDServer=" + id), cipher.EncryptToBase64("other"));
    db.EndQuery();
    EXPECT_TRUE(db.reports.empty());

    // A second opening makes the same field key.
    RecordingDB again;
    ASSERT_TRUE(again.Open(file.Path()));
    ASSERT_TRUE(again.Query("TServers", select, {id}));
    EXPECT_EQ(again.GetStringFieldQuery("ServerPass"), "other");
}

TEST(SharedSettsDB, FailuresAreReportedByStatementNeverByValue)
{
    SettingsFile file;
    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));

    EXPECT_EQ(db.GetStringFieldQuery("Url", "dflt"), "");
    EXPECT_EQ(db.GetIntFieldQuery("port"), 0);
    EXPECT_TRUE(db.EndOfQuery());
    EXPECT_TRUE(db.reports.empty());

    EXPECT_FALSE(db.Query("TServers", "SELECT * FROM NoSuchTable WHERE Url=?", {"secret-1"}));
    EXPECT_TRUE(db.EndOfQuery());
    EXPECT_EQ(db.GetStringFieldQuery("Url", "dflt"), "dflt");
    EXPECT_TRUE(Mentions(db.reports, "Exception in query: SELECT * FROM NoSuchTable WHERE Url=?\n"));
    EXPECT_TRUE(Mentions(db.reports, "Exception in EndOfQuery\n"));
    EXPECT_TRUE(Mentions(db.reports, "Exception in GetStringFieldQuery: Url\n"));

    EXPECT_FALSE(db.Insert("TServers", {"IDApp", "ServerPass", "NoColumn"}, {"-1", "secret-2", "x"}));
    EXPECT_FALSE(db.Insert("TServers", {}, {}));
    EXPECT_FALSE(db.Update("TServers", {"NoColumn"}, {"secret-3"}, "IDServer", 1));
    EXPECT_FALSE(db.Insert("sqlite_master", {"name"}, {"secret-4"}));
    EXPECT_FALSE(db.ExecDML("DELETE FROM NoSuchTable WHERE a=?", {"secret-5"}));
    EXPECT_EQ(db.execScalar("SELECT count(*) FROM NoSuchTable WHERE a=?", {"secret-6"}), 0);
    EXPECT_EQ(db.execScalar("SELECT IDServer FROM TServers WHERE ServerName=?", {"secret-7"}), 0);
    EXPECT_TRUE(Mentions(db.reports, "Exception in ExecDML: INSERT INTO TServers (IDApp,ServerPass,NoColumn) VALUES (?,?,?)\n"));
    EXPECT_TRUE(Mentions(db.reports, "Exception in ExecDML: INSERT INTO TServers () VALUES ()\n"));
    EXPECT_TRUE(Mentions(db.reports, "Exception in ExecDML: UPDATE TServers SET NoColumn=? WHERE IDServer=?\n"));
    EXPECT_TRUE(Mentions(db.reports, "Exception in ExecDML: INSERT INTO sqlite_master (name) VALUES (?)\n"));
    EXPECT_TRUE(Mentions(db.reports, "Exception in execScalar: SELECT IDServer FROM TServers WHERE ServerName=?\n"
                                     "CPPSQLITE_ERROR[1000]: Invalid scalar query\n"));
    EXPECT_TRUE(Mentions(db.reports, "Exception in execScalar: SELECT count(*) FROM NoSuchTable"));
    for (const std::string &r : db.reports)
        EXPECT_EQ(r.find("secret"), std::string::npos) << r;
    EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master WHERE name='secret-4'"), "0");

    RecordingDB missing;
    EXPECT_FALSE(missing.Open(file.Dir().File("no/such/folder/x.vts").utf8_string()));
    EXPECT_TRUE(Mentions(missing.reports, "Failed to open database file: "));
}

TEST(SharedSettsDB, GlobalSettingsAreCachedAndWrittenOnlyWhenChanged)
{
    SettingsFile file;
    file.Exec("INSERT INTO TGlobalSettings (GlobalEncrypt, GlobalName, GlobalValue, GlobalFormat) VALUES "
              "(0, 'Mixed', '12ab', 2), (0, 'Blank', '', 2), (0, 'Word', 'abc', 2), (0, 'Signed', ' -7', 0), "
              "(0, 'Huge', '99999999999', 0)");
    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));
    EXPECT_EQ(db.GetGlobalSetting("DataBaseVersion", "x"), "1.0.6");
    EXPECT_EQ(db.GetGlobalSetting("Nothing", "x"), "x");
    const struct
    {
        const char *name;
        int value;
    } ints[] = {{"Mixed", 12}, {"Blank", -3}, {"Word", -3}, {"Signed", -7}, {"Huge", -3}, {"Nothing", -3}};
    for (const auto &c : ints)
        EXPECT_EQ(db.GetGlobalSettingInt(c.name, -3), c.value) << c.name;

    // Another program changes the row behind the cache: writing the cached value writes nothing.
    file.Exec("UPDATE TGlobalSettings SET GlobalValue='1.0.9' WHERE GlobalName='DataBaseVersion'");
    EXPECT_TRUE(db.SetGlobalSetting("DataBaseVersion", "1.0.6", 2));
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'"), "1.0.9");
    EXPECT_TRUE(db.SetGlobalSetting("DataBaseVersion", "1.0.7", 2));
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'"), "1.0.7");

    EXPECT_TRUE(db.SetGlobalSettingInt("NewOne", -42));
    EXPECT_EQ(file.Value("SELECT GlobalValue || '/' || GlobalFormat || '/' || GlobalEncrypt FROM TGlobalSettings "
                         "WHERE GlobalName='NewOne'"),
              "-42/0/0");
    EXPECT_EQ(db.GetGlobalSettingInt("NewOne", 0), -42);
    EXPECT_TRUE(db.reports.empty());
}

TEST(SharedSettsDB, EncipheredGlobalRowsUseTheGlobalKeyBothWays)
{
    SettingsFile file;
    const BlowfishText global(SharedSettsDB::GetGlobalSettingsKey());
    file.Exec("INSERT INTO TGlobalSettings (GlobalEncrypt, GlobalName, GlobalValue, GlobalFormat) VALUES (1, "
              "'EncryptionKey', '" + global.EncryptToBase64("their key") + "', 2)");
    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));
    EXPECT_EQ(db.GetGlobalSetting("EncryptionKey", ""), "their key");

    file.Exec("UPDATE TGlobalSettings SET GlobalValue='changed' WHERE GlobalName='EncryptionKey'");
    EXPECT_TRUE(db.SetGlobalSetting("EncryptionKey", "their key", 2));
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='EncryptionKey'"), "changed");

    EXPECT_TRUE(db.SetGlobalSetting("EncryptionKey", "new key", 2));
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='EncryptionKey'"),
              global.EncryptToBase64("new key"));
    RecordingDB again;
    ASSERT_TRUE(again.Open(file.Path()));
    EXPECT_EQ(again.GetGlobalSetting("EncryptionKey", ""), "new key");
}

TEST(SharedSettsDB, GlobalKeyIsASettingWithTheBuiltInDefault)
{
    const std::string builtIn = SharedSettsDB::DefaultGlobalSettingsKey();
    EXPECT_EQ(SharedSettsDB::GetGlobalSettingsKey(), builtIn);
    EXPECT_EQ(builtIn.size(), 99u);
    SettingsFile file;
    file.Exec("INSERT INTO TGlobalSettings (GlobalEncrypt, GlobalName, GlobalValue, GlobalFormat) VALUES (1, 'Other', '" +
              BlowfishText("configured key").EncryptToBase64("value") + "', 2)");
    SharedSettsDB::SetGlobalSettingsKey("configured key");
    RecordingDB db;
    const bool opened = db.Open(file.Path());
    const std::string value = db.GetGlobalSetting("Other", "");
    SharedSettsDB::SetGlobalSettingsKey(builtIn);
    ASSERT_TRUE(opened);
    EXPECT_EQ(value, "value");
}

TEST(SharedSettsDB, FieldKeyComesFromTheMagicNumberOrTheStoredKey)
{
    SettingsFile file;
    file.Exec("DELETE FROM TGlobalSettings WHERE GlobalName='MagicNumber'");
    std::string firstKey;
    {
        RecordingDB db;
        ASSERT_TRUE(db.Open(file.Path()));
        firstKey = db.MakeMagicKey();
        ASSERT_TRUE(db.Insert("TServers", ServerColumns, {"-1", "a", "joe", "pw", "-1"}));
    }
    const std::string number = file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='MagicNumber'");
    EXPECT_EQ(number, std::to_string(std::stoi(number)));
    EXPECT_EQ(firstKey.size(), 56u);
    for (char c : firstKey)
        EXPECT_TRUE(c > ' ' && c <= '~') << int(c);

    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));
    EXPECT_EQ(db.MakeMagicKey(), firstKey);
    ASSERT_TRUE(db.Query("TServers", "SELECT * FROM TServers WHERE ServerName='a'"));
    EXPECT_EQ(db.GetStringFieldQuery("ServerPass"), "pw");
    db.EndQuery();

    // Magic number 1 draws 41, 18467, 6334 ... first: "J", "L", "E".
    file.Exec("UPDATE TGlobalSettings SET GlobalValue='1' WHERE GlobalName='MagicNumber'");
    RecordingDB one;
    ASSERT_TRUE(one.Open(file.Path()));
    EXPECT_EQ(one.MakeMagicKey().substr(0, 3), "JLE");

    // "UsesPassword" without a key falls back to the magic number and is switched off.
    file.Exec("UPDATE TGlobalSettings SET GlobalValue='1' WHERE GlobalName='UsesPassword'");
    RecordingDB fallback;
    ASSERT_TRUE(fallback.Open(file.Path()));
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='UsesPassword'"), "0");
    ASSERT_TRUE(fallback.Insert("TServers", ServerColumns, {"-1", "b", "u", "pw", "-1"}));
    EXPECT_EQ(file.Value("SELECT ServerPass FROM TServers WHERE ServerName='b'"),
              BlowfishText(one.MakeMagicKey()).EncryptToBase64("pw"));

    // With a stored key, that key enciphers the columns.
    const BlowfishText global(SharedSettsDB::GetGlobalSettingsKey());
    file.Exec("UPDATE TGlobalSettings SET GlobalValue='1' WHERE GlobalName='UsesPassword'; "
              "INSERT INTO TGlobalSettings (GlobalEncrypt, GlobalName, GlobalValue, GlobalFormat) VALUES (1, "
              "'EncryptionKey', '" + global.EncryptToBase64("shared password") + "', 2)");
    RecordingDB keyed;
    ASSERT_TRUE(keyed.Open(file.Path()));
    ASSERT_TRUE(keyed.Insert("TServers", ServerColumns, {"-1", "c", "u", "pw", "-1"}));
    EXPECT_EQ(file.Value("SELECT ServerPass FROM TServers WHERE ServerName='c'"),
              BlowfishText("shared password").EncryptToBase64("pw"));
}

TEST(SharedSettsDB, EncipheredColumnListsMergeTablesAndMatchExactly)
{
    SettingsFile file;
    file.Exec("INSERT INTO TEncryptedTables (IDEncTable, TableName, IdName) VALUES (3, 'TServers', 'IDServer'); "
              "INSERT INTO TEncryptedFields (IDTable, FieldName) VALUES (3, 'comment'), (3, 'ServerUser')");
    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));
    const int servers = db.FindEncryptedTable("TServers");
    ASSERT_GE(servers, 0);
    EXPECT_NE(db.FindEncryptedTable("TProxies"), servers);
    EXPECT_EQ(db.FindEncryptedTable("tservers"), -1);
    for (const char *column : {"ServerUser", "ServerPass", "comment"})
        EXPECT_TRUE(db.IsEncryptedField("TServers", column)) << column;
    EXPECT_FALSE(db.IsEncryptedField("TServers", "serverpass"));
    EXPECT_FALSE(db.IsEncryptedField("TServers", "Url"));
    EXPECT_TRUE(db.IsEncryptedField("TProxies", "ProxyUser"));
    EXPECT_FALSE(db.IsEncryptedField("TWindows", "ServerPass"));

    // A file without the lists still gets a field cipher; nothing counts as enciphered.
    file.Exec("DROP TABLE TEncryptedFields");
    RecordingDB bare;
    ASSERT_TRUE(bare.Open(file.Path()));
    EXPECT_FALSE(bare.IsEncryptedField("TServers", "ServerPass"));
    EXPECT_TRUE(Mentions(bare.reports, "Exception in query: SELECT * FROM TEncryptedTables JOIN TEncryptedFields"));
    EXPECT_EQ(bare.MakeMagicKey().size(), 56u);
}
