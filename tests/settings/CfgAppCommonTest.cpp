/*
 * Exercises the settings database layer: how an application is registered in TApplications, how
 * window placements are stored, and how named extra settings keep value and format. Each test
 * builds its own temporary file or folder, drives the classes through Init or SetDatabase, and
 * where storage matters checks the rows with separate SQL, so an object's memory can't hide a
 * missing write. Several tests also change or drop tables behind a loaded object to tell what it
 * holds in memory from what is on disk.
 */
#include "SettingsFile.h"

#include "foundation/DataArchive.h"
#include "settings/CfgAppCommon.h"
#include "settings/CfgAppServers.h"

#include <gtest/gtest.h>

namespace {
// A program's configuration as the real one sets it up: the tables get the base's database and
// the id of the application's full-name row.
class TestConfig : public CfgAppCommon
{
public:
    // Runs from inside Init, but not when the file is missing. ApplicationInfo::Open has to come
    // first because it sets IDApp, which both SetDatabase calls use to pick their rows. The name
    // looked up is fixed, whatever name Init was given. The result field is returned last, so a
    // test can make Init fail after all the set-up has worked.
    bool InitConfig() override
    {
        initConfigRuns++;
        if (!ApplicationInfo::Open(std::string(GetConfigFilePath().utf8_str()), "Wareloom Test"))
            return false;
        WindowsInfo::SetDatabase(GetSettingsDB(), false, IDApp);
        ExtraSettings::SetDatabase(GetSettingsDB(), false, IDApp);
        return initConfigResult;
    }
    // Placement rows are stored under this number, and saving a placement returns it.
    int GetMainWindowId() override { return 10007; }

    int initConfigRuns = 0;
    bool initConfigResult = true;
};
}

TEST(CfgAppCommon, RegistersTheApplicationUnderItsOneCharacterKeyOnce)
{
    SettingsFile file;
    TestConfig first;
    ASSERT_TRUE(first.Init("Wareloom Test", wxString::FromUTF8(file.Path())));
    EXPECT_FALSE(first.IsConfigFileMissing());
    EXPECT_EQ(first.initConfigRuns, 1);
    EXPECT_EQ(file.Value("SELECT count(*) FROM TApplications WHERE AppName='W'"), "1");
    // In SQLite || joins text, so four flags of 1 give "1111"; a NULL in one of them would make
    // the whole result NULL and fail the check.
    EXPECT_EQ(file.Value("SELECT UsesCommonEditor || UsesCommonServers || UsesCommonProxies || UsesCommonTemplates "
                         "FROM TApplications WHERE AppName='W'"),
              "1111");
    const int id = first.GetKeyAppId();
    EXPECT_EQ(std::to_string(id), file.Value("SELECT IDApp FROM TApplications WHERE AppName='W'"));
    // The new row carries 'W', not the full name, so the key id and IDApp are two separate ids and
    // may differ.
    EXPECT_EQ(first.IDApp, -1); // no row of the full name

    // A second start on the same file has to find the existing row: same id, and the count stays
    // 1.
    TestConfig second;
    ASSERT_TRUE(second.Init("Wareloom Test", wxString::FromUTF8(file.Path())));
    EXPECT_EQ(second.GetKeyAppId(), id);
    EXPECT_EQ(file.Value("SELECT count(*) FROM TApplications WHERE AppName='W'"), "1");

    TestConfig vantorell;
    ASSERT_TRUE(vantorell.Init("Vantorell Wareloom Pro", wxString::FromUTF8(file.Path())));
    EXPECT_EQ(vantorell.GetKeyAppId(), 5); // the template's row

    TestConfig refused;
    refused.initConfigResult = false;
    EXPECT_FALSE(refused.Init("Wareloom Test", wxString::FromUTF8(file.Path())));
}

TEST(CfgAppCommon, MissingFileIsFlaggedAndAFileWithoutTablesFails)
{
    TempDir dir;
    TestConfig config;
    // The folder exists but the file doesn't. Init stops before InitConfig, yet the path is kept
    // and the flag set, so a caller can tell this failure apart.
    EXPECT_FALSE(config.Init("Wareloom", dir.File("SharedSettings.vts")));
    EXPECT_TRUE(config.IsConfigFileMissing());
    EXPECT_EQ(config.GetConfigFilePath(), dir.File("SharedSettings.vts"));
    EXPECT_EQ(config.initConfigRuns, 0);

    TestConfig unopenable;
    EXPECT_FALSE(unopenable.Init("Wareloom", dir.File("no/such/folder/SharedSettings.vts")));
}

TEST(ApplicationInfo, FindsItsRowByFullNameAndDropsDuplicates)
{
    SettingsFile file;
    // A file made by an older program, without the UNIQUE constraint.
    file.Exec("DROP TABLE TApplications; CREATE TABLE TApplications (IDApp INTEGER PRIMARY KEY AUTOINCREMENT NOT "
              "NULL, AppName TEXT(150), UsesCommonEditor INTEGER(1), UsesCommonServers INTEGER(1), UsesCommonProxies "
              "INTEGER(1), UsesCommonTemplates INTEGER(1)); INSERT INTO TApplications VALUES (7, 'Full Name', 0, 1, "
              "0, 1), (8, 'Full Name', 1, 1, 1, 1), (9, 'Other', 1, 1, 1, 1)");
    // Rows 7 and 8 share a name but differ in their flags, so the values 0, 1, 0, 1 prove that row
    // 7 was loaded. Opening also deletes row 8 from the file and leaves 9 alone.
    ApplicationInfo app;
    ASSERT_TRUE(app.Open(file.Path(), "Full Name"));
    EXPECT_EQ(app.IDApp, 7);
    EXPECT_FALSE(app.UsesCommonEditor);
    EXPECT_TRUE(app.UsesCommonServers);
    EXPECT_FALSE(app.UsesCommonProxies);
    EXPECT_TRUE(app.UsesCommonTemplates);
    EXPECT_EQ(file.Value("SELECT group_concat(IDApp) FROM TApplications"), "7,9");

    // An unknown name is no failure: Open succeeds and IDApp is -1.
    ApplicationInfo nobody;
    ASSERT_TRUE(nobody.Open(file.Path(), "Nobody"));
    EXPECT_EQ(nobody.IDApp, -1);
}

TEST(CfgAppCommon, MainWindowPlacementIsStoredEvenBeforeItsRowExists)
{
    SettingsFile file;
    {
        TestConfig config;
        ASSERT_TRUE(config.Init("Wareloom Test", wxString::FromUTF8(file.Path())));
        EXPECT_EQ(config.GetMainWindowPlacement().id, -1); // the template's row is another program's
        // The first save has to create the row and the second to reuse it; the count of 1 below
        // proves that. The -1 passed as id is ignored in favour of the main window's own number.
        EXPECT_EQ(config.SaveMainWindowPlacement({-1, 30, 40, 800, 600}), 10007);
        EXPECT_EQ(config.SaveMainWindowPlacement({-1, 0, 60, 900, 700}), 10007);
    }
    EXPECT_EQ(file.Value("SELECT count(*) FROM tWindows WHERE IDApp=-1"), "1");
    // A negative coordinate resets both: -10, 60 reads back as 0, 0 while 900 by 700 is kept. A
    // zero width resets both sizes but keeps the position 10, 20. Zero as a coordinate is valid,
    // so 0, 60 is unchanged.
    const struct
    {
        WindowPlacement saved;
        WindowPlacement read;
    } cases[] = {
        {{-1, 0, 60, 900, 700}, {10007, 0, 60, 900, 700}},
        {{-1, -10, 60, 900, 700}, {10007, 0, 0, 900, 700}},
        {{-1, 10, -32000, 900, 700}, {10007, 0, 0, 900, 700}},
        {{-1, 10, 20, 0, 700}, {10007, 10, 20, 0, 0}},
    };
    for (const auto &c : cases) {
        {
            TestConfig config;
            ASSERT_TRUE(config.Init("Wareloom Test", wxString::FromUTF8(file.Path())));
            ASSERT_EQ(config.SaveMainWindowPlacement(c.saved), 10007);
        }
        // A fresh object has to load the placement from the file, so the values can't come from
        // the one that saved them.
        TestConfig reread;
        ASSERT_TRUE(reread.Init("Wareloom Test", wxString::FromUTF8(file.Path())));
        const WindowPlacement p = reread.GetMainWindowPlacement();
        EXPECT_EQ(p.id, c.read.id);
        EXPECT_EQ(p.left, c.read.left);
        EXPECT_EQ(p.top, c.read.top);
        EXPECT_EQ(p.width, c.read.width);
        EXPECT_EQ(p.height, c.read.height);
    }
}

TEST(WindowsInfo, LaterRowOfTheSameWindowWinsAndFailedWritesChangeNothing)
{
    SettingsFile file;
    file.Exec("INSERT INTO TWindows (IDApp, wxID, topPos, leftPos, width, height) VALUES (-1, 5, 1, 1, 1, 1), "
              "(-1, 5, 2, 2, 2, 2)");
    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));
    WindowsInfo windows;
    windows.SetDatabase(&db, false, -1);
    ASSERT_NE(windows.GetWindow(5), nullptr);
    EXPECT_EQ(windows.GetWindow(5)->width, 2);
    EXPECT_EQ(windows.GetWindow(6), nullptr);

    // With the table gone writes fail, while the loaded rows stay readable. Window 5 tries
    // changing a known row and 6 adding a new one; neither may reach memory, so the width stays 2
    // and not 99.
    file.Exec("DROP TABLE TWindows");
    WindowRow row;
    row.wxID = 5;
    row.width = 99;
    EXPECT_FALSE(windows.SaveWindow(row));
    EXPECT_EQ(windows.GetWindow(5)->width, 2);
    row.wxID = 6;
    EXPECT_FALSE(windows.SaveWindow(row));
    EXPECT_EQ(windows.GetWindow(6), nullptr);
}

TEST(ExtraSettings, NamedSettingsKeepValueAndFormatInStep)
{
    SettingsFile file;
    RecordingDB db;
    ASSERT_TRUE(db.Open(file.Path()));
    ExtraSettings settings;
    settings.SetDatabase(&db, false, -1);

    EXPECT_EQ(settings.GetInt("ProCount", 4), 4);
    ASSERT_TRUE(settings.SetInt("ProCount", -12));
    // The text mixes UTF-8 bytes with apostrophes, which would end an SQL literal early if they
    // went in unescaped.
    ASSERT_TRUE(settings.SetText("ProName", "caf\xc3\xa9 'x'", 2));
    EXPECT_EQ(settings.GetInt("ProCount", 4), -12);
    // The format decides which getter sees a value: SetInt stores format 0, and reading it as text
    // gives the default, as does reading format 2 as a number.
    EXPECT_EQ(settings.GetText("ProCount", "d"), "d");
    EXPECT_EQ(settings.GetText("ProName", "d"), "caf\xc3\xa9 'x'");
    EXPECT_EQ(settings.GetInt("ProName", 4), 4);
    EXPECT_EQ(file.Value("SELECT ESValue || '/' || ESFormat FROM TExtraSettings WHERE IDApp=-1 AND ESName='ProCount'"),
              "-12/0");

    // Unchanged value and format: nothing written, even over another program's change.
    file.Exec("UPDATE TExtraSettings SET ESValue='7' WHERE ESName='ProCount'");
    // Memory still holds -12 with format 0, so the call succeeds without writing and the 7 stays
    // in the file.
    ASSERT_TRUE(settings.SetInt("ProCount", -12));
    EXPECT_EQ(file.Value("SELECT ESValue FROM TExtraSettings WHERE ESName='ProCount'"), "7");

    // Only the format changes: written.
    ASSERT_TRUE(settings.SetText("ProCount", "-12", 2));
    EXPECT_EQ(file.Value("SELECT ESValue || '/' || ESFormat FROM TExtraSettings WHERE ESName='ProCount'"), "-12/2");
    EXPECT_EQ(settings.GetText("ProCount", "d"), "-12");
    EXPECT_EQ(file.Value("SELECT count(*) FROM TExtraSettings WHERE ESName='ProCount'"), "1");

    // A format-0 text that is no number reads as the default.
    ASSERT_TRUE(settings.SetText("ProOdd", "abc", 0));
    EXPECT_EQ(settings.GetInt("ProOdd", 9), 9);

    // Another application's rows are not its.
    ExtraSettings other;
    other.SetDatabase(&db, false, 1);
    EXPECT_EQ(other.GetInt("ProCount", 4), 4);

    // A failed write leaves memory as it was.
    file.Exec("DROP TABLE TExtraSettings");
    // Success would have made this format 0, so still reading "-12" as text shows that value and
    // format both stayed.
    EXPECT_FALSE(settings.SetInt("ProCount", 5));
    EXPECT_EQ(settings.GetText("ProCount", "d"), "-12");
    EXPECT_FALSE(settings.SetInt("ProFresh", 5));
    EXPECT_EQ(settings.GetInt("ProFresh", 1), 1);
}

TEST(CfgAppCommon, TheDataArchivesTemplateIsAFreshSettingsFile)
{
    TempDir dir;
    const wxString path = dir.File("SharedSettings.vts");
    // Zero means success. The template has to be unpacked before Init, which fails on a missing
    // file.
    ASSERT_EQ(DecompressFileZippedToFile(GetDataArchivePath(), "ddbb/SharedSettings.vts", path), 0);
    TestConfig config;
    ASSERT_TRUE(config.Init("Vantorell Wareloom Pro", path));
    EXPECT_EQ(config.GetKeyAppId(), 5);
    SharedSettsDB &db = *config.GetSettingsDB();
    EXPECT_EQ(db.GetGlobalSetting("DataBaseVersion", ""), "1.0.6");
    // The default -1 is only two characters long, so a missing setting fails here too.
    EXPECT_EQ(std::to_string(db.GetGlobalSettingInt("MagicNumber", -1)).size(), 10u);
    EXPECT_EQ(db.execScalar("SELECT count(*) FROM TExtraSettings"), 0);
    EXPECT_TRUE(db.IsEncryptedField("TServers", "ServerPass"));
    EXPECT_TRUE(db.IsEncryptedField("TProxies", "ProxyUser"));

    CfgAppServers servers;
    servers.Init(-1, &db);
    std::vector<ServerRecord> all;
    servers.GetServers(all);
    // Stops the test on a wrong count, since all[0] on an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Protocol, 7);
    EXPECT_EQ(all[0].port, 443);
    EXPECT_EQ(all[0].comment, "[]\n");
    EXPECT_TRUE(all[0].PassiveMode);
}
