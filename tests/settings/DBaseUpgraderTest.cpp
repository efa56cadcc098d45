/*
 * Runs DBaseUpgrader against real SQLite files in temporary folders and checks how it compares
 * versions, names backups, upgrades old, empty and newer files, and undoes a failed upgrade.
 * OldFile writes a database from SQL text over a raw connection, then opens it through the
 * RecordingDB that the upgrader works on; SettingsFile supplies the template whose tables are
 * brought in. Results are read back over separate short-lived connections, so a test sees what was
 * committed to the file.
 */
#include "OldSettingsLayout.h"
#include "SettingsFile.h"

#include "settings/DBaseUpgrader.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// The file's whole layout and its version, to see that nothing changed.
std::string Layout(const TempDir &dir)
{
    CppSQLite3DB db;
    db.open(dir.File("SharedSettings.vts").utf8_str());
    std::string out;
    // Sorting by name makes the text independent of the order in which tables were created. Rows
    // are not part of it, so a test that cares about data has to query it separately.
    for (CppSQLite3Query q = db.execQuery("SELECT sql FROM sqlite_master ORDER BY name"); !q.eof(); q.nextRow())
        out += q.getStringField(0) + ";\n";
    CppSQLite3Query v = db.execQuery("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'");
    return out + (v.eof() ? "<none>" : v.getStringField(0));
}

// Each instance has its own folder and file, so a test may change its database freely.
struct OldFile
{
    explicit OldFile(const std::string &sql = OldSettingsLayout) : path(dir.File("SharedSettings.vts"))
    {
        CppSQLite3DB raw;
        raw.open(path.utf8_str());
        // One transaction around the whole script. The SQL has to end with a semicolon, or the
        // COMMIT would run into its last statement.
        raw.execDML(("BEGIN;" + sql + "COMMIT;").c_str());
        raw.close();
        EXPECT_TRUE(db.Open(path.utf8_string()));
        // Opening a file without the cipher tables is reported; the upgrade's own reports count.
        db.reports.clear();
    }
    // Gives the first column of the first row only, which is why the queries join several columns
    // with || or group_concat. A missing row and an SQL NULL come back as different texts, so
    // neither can pass for an empty value.
    std::string Value(const std::string &sql) const
    {
        CppSQLite3DB raw;
        raw.open(path.utf8_str());
        CppSQLite3Query q = raw.execQuery(sql.c_str());
        return q.eof() ? "<no row>" : (q.fieldValue(0) ? q.fieldValue(0) : "<null>");
    }
    // The order of these members matters: path is built from dir, so dir must come first, and db
    // is destroyed before the folder it has a file in.
    TempDir dir;
    wxString path;
    RecordingDB db;
};
}

TEST(DBaseUpgrader, VersionsCompareAsNumbers)
{
    // Parts compare as numbers, so 1.0.10 is above 1.0.4 although '1' sorts before '4' as text. A
    // missing part counts as zero (1.0 equals 1.0.0), letters after the digits are ignored (6b is
    // 6), and a number too long for an integer must still rank as large instead of wrapping round.
    const struct
    {
        const char *a, *b;
        int sign;
    } cases[] = {
        {"1.0.10", "1.0.4", 1}, {"1.0.6", "1.0.6", 0}, {"1.0", "1.0.0", 0}, {"1.0.5", "1.0.6", -1},
        {"1.0.7", "1.0.6", 1},  {"2", "1.9.9", 1},     {"", "0", -1},       {"", "", 0},
        {"1.0.6b", "1.0.6", 0}, {"99999999999999999999999", "1", 1},
    };
    for (const auto &c : cases) {
        // Only the sign of the result is part of the contract, so any positive or negative number
        // is reduced to 1 or -1.
        const int r = DBaseUpgrader::CompareVersions(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments has to give the opposite sign, which catches a comparison that
        // treats its two sides differently.
        const int back = DBaseUpgrader::CompareVersions(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(DBaseUpgrader, BackupNamesAreNumberedAndKeepOnlySafeCharacters)
{
    OldFile file;
    const wxString folder = file.dir.Path() + "/Vantorell Software/";
    DBaseUpgrader upgrader(file.db, "1.0.5");
    // Three backups of the same version: the first takes the plain name, the next two get _1 and
    // _2, so an earlier backup is not overwritten.
    ASSERT_TRUE(upgrader.MakeBackup(file.path));
    ASSERT_TRUE(upgrader.MakeBackup(file.path));
    ASSERT_TRUE(upgrader.MakeBackup(file.path));
    for (const char *name : {"SharedSettings_1_0_5.vts", "SharedSettings_1_0_5_1.vts", "SharedSettings_1_0_5_2.vts"})
        EXPECT_TRUE(wxFileName::FileExists(folder + name)) << name;
    EXPECT_EQ(TempDir::Read(folder + "SharedSettings_1_0_5_2.vts"), TempDir::Read(file.path));
    struct stat st {};
    ASSERT_EQ(stat(folder.fn_str(), &st), 0);
    // The mask keeps only the permission bits. The folder is open to its owner alone, since a
    // backup holds the same server passwords as the settings file.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_EQ(DBaseUpgrader(file.db, "").BackupPath(file.path), folder + "SharedSettings_.vts");
    // Dots become underscores, while slashes, the semicolon and the space are dropped and the
    // hyphen stays. The four leading dots therefore give four underscores after the one that is
    // part of the name, and no path separator is left that could lead out of the folder.
    EXPECT_EQ(DBaseUpgrader(file.db, "../../x/1.0;rm -rf").BackupPath(file.path),
              folder + "SharedSettings_____x1_0rm-rf.vts");
    // The version part is cut to 32 characters, here from 100.
    EXPECT_EQ(DBaseUpgrader(file.db, std::string(100, '7')).BackupPath(file.path),
              folder + "SharedSettings_" + wxString('7', 32) + ".vts");

    // A folder that cannot be made means no backup.
    TempDir other;
    // A plain file already has the folder's name, so the folder cannot be created.
    wxFile(other.File("Vantorell Software"), wxFile::write).Write("x", 1);
    EXPECT_FALSE(upgrader.MakeBackup(other.File("SharedSettings.vts")));
}

TEST(DBaseUpgrader, OldFileGetsEveryStepTheTemplatesTablesAndTheVersion)
{
    SettingsFile templ;
    OldFile file;
    DBaseUpgrader upgrader(file.db, "1.0.3");
    ASSERT_TRUE(upgrader.IsOlder());
    ASSERT_TRUE(upgrader.Upgrade(wxString::FromUTF8(templ.Path())));
    // The one old server row gets these values in the columns its table lacked.
    EXPECT_EQ(file.Value("SELECT PassiveMode || '/' || connections || '/' || Timezone || '/' || ModDateSet || '/' || "
                         "ModDateGet FROM TServers"),
              "1/3/-1/0/0");
    // The old file spells it 'Javascript'; the upgrade corrects that row and leaves HTML alone.
    EXPECT_EQ(file.Value("SELECT group_concat(LangName) FROM TEditorLangs"), "JavaScript,HTML");
    // The types used to name their language as text and now refer to it by id: 'javascript' finds
    // language 1 although the letter case differs. The first type also gets a new spelling and
    // colour, while Tag keeps its 0.
    EXPECT_EQ(file.Value("SELECT group_concat(IDLang || ':' || TypeName || ':' || Foreground) FROM TEditorTypes"),
              "1:Inline JavaScript:50298880,2:Tag:0");
    EXPECT_EQ(file.Value("SELECT count(*) FROM teditorautokeywords WHERE idlang=1 AND autokeyvalue='head'"), "1");
    // The old layout stores this row with the flag at 0, so the 1 comes from an upgrade step.
    EXPECT_EQ(file.Value("SELECT GlobalEncrypt FROM TGlobalSettings WHERE GlobalName='EncryptionKey'"), "1");
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'"), "1.0.6");
    // The template's tables with their rows; the window table of other letter case stays the only one.
    EXPECT_EQ(file.Value("SELECT count(*) FROM TRemoteFavorites"), "2");
    EXPECT_EQ(file.Value("SELECT count(*) FROM TEncryptedFields"), "4");
    EXPECT_EQ(file.Value("SELECT Protocol || ' ' || comment || '|' || ifnull(Timezone, 'null') FROM TServers "
                         "WHERE Protocol=7"),
              "<no row>"); // TServers existed: its rows stay the file's own
    EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master WHERE lower(name)='twindows'"), "1");
    EXPECT_EQ(file.Value("SELECT count(*) FROM TWINDOWS"), "1");
    for (const char *table : {"TApplications", "TExtraSettings", "TProxies", "TLocalFavorites", "THybridFavorites",
                              "TRecentProjects", "TEncryptedTables"})
        EXPECT_EQ(file.Value(std::string("SELECT count(*) FROM sqlite_master WHERE name='") + table + "'"), "1")
            << table;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(file.db.reports.empty()) << file.db.reports.front();

    // Upgrading what is now current changes nothing.
    const std::string before = Layout(file.dir);
    ASSERT_TRUE(DBaseUpgrader(file.db, "1.0.6").Upgrade(wxString::FromUTF8(templ.Path())));
    EXPECT_EQ(Layout(file.dir), before);
}

TEST(DBaseUpgrader, EmptyFileIsMadeWholeFromTheTemplate)
{
    SettingsFile templ;
    OldFile file("");
    ASSERT_TRUE(DBaseUpgrader(file.db, "").Upgrade(wxString::FromUTF8(templ.Path())));
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'"), "1.0.6");
    // This is the template's own server row. With no TServers in the file beforehand, the table
    // arrives with its rows, unlike in the upgrade of an old file. The ifnull is needed because
    // joining a NULL would make the whole result NULL.
    EXPECT_EQ(file.Value("SELECT Protocol || ' ' || port || ' ' || ifnull(Timezone, 'null') FROM TServers"),
              "7 443 null");
    EXPECT_EQ(file.Value("SELECT IDApp || AppName FROM TApplications"), "5V");
}

TEST(DBaseUpgrader, NewerFileKeepsItsVersionAndTables)
{
    SettingsFile templ;
    // The extra statement runs in the same transaction as the layout and lifts the stored version
    // from 1.0.3 to 1.0.10.
    OldFile file(std::string(OldSettingsLayout) + "UPDATE TGlobalSettings SET GlobalValue='1.0.10' WHERE GlobalName='DataBaseVersion';");
    DBaseUpgrader upgrader(file.db, "1.0.10");
    // A comparison as text would put 1.0.10 before 1.0.6 and run the old steps on a newer file.
    EXPECT_FALSE(upgrader.IsOlder());
    ASSERT_TRUE(upgrader.Upgrade(wxString::FromUTF8(templ.Path())));
    EXPECT_EQ(file.Value("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'"), "1.0.10");
    // The server columns the program needs are there; the steps of older versions did not run.
    EXPECT_EQ(file.Value("SELECT PassiveMode || connections FROM TServers"), "13");
    EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master WHERE name='TRecentProjects'"), "0");
    EXPECT_EQ(file.Value("SELECT GlobalEncrypt FROM TGlobalSettings WHERE GlobalName='EncryptionKey'"), "0");
}

TEST(DBaseUpgrader, FailedStepLeavesTheFileAsItWas)
{
    SettingsFile templ;
    // Something else of the template's table name: creating the table fails half-way through.
    OldFile file(std::string(OldSettingsLayout) + "CREATE VIEW TRecentProjects AS SELECT 1;");
    const std::string before = Layout(file.dir);
    const std::string servers = file.Value("SELECT sql FROM sqlite_master WHERE name='TServers'");
    EXPECT_FALSE(DBaseUpgrader(file.db, "1.0.3").Upgrade(wxString::FromUTF8(templ.Path())));
    EXPECT_EQ(Layout(file.dir), before);
    EXPECT_EQ(file.Value("SELECT sql FROM sqlite_master WHERE name='TServers'"), servers);
    // Layout does not cover rows, so this shows that the spelling correction was undone along with
    // the table changes.
    EXPECT_EQ(file.Value("SELECT LangName FROM TEditorLangs WHERE IDLang=1"), "Javascript");
    // The connection is usable afterwards: no transaction is left open.
    EXPECT_TRUE(file.db.ExecDML("BEGIN TRANSACTION"));
    EXPECT_TRUE(file.db.ExecDML("COMMIT TRANSACTION"));

    // A template that is not there fails the same way.
    EXPECT_FALSE(DBaseUpgrader(file.db, "1.0.3").Upgrade(file.dir.File("nowhere/none.vts")));
    EXPECT_EQ(Layout(file.dir), before);
}
