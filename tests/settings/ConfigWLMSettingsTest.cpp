#include "foundation/CppSQLite3DB.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
class ProgramSettingsTest : public ::testing::Test
{
protected:
    ProgramSettingsTest() : config(*ConfigWLM::GetInstance())
    {
        EXPECT_TRUE(config.OpenSettings()) << config.GetLastError();
        db.open(folders.ConfigFile("SharedSettings.vts").utf8_str());
        // Every write of a named setting leaves its name here.
        db.execDML("CREATE TABLE written (name TEXT);"
                   "CREATE TRIGGER w1 AFTER INSERT ON TExtraSettings BEGIN INSERT INTO written VALUES (new.ESName); END;"
                   "CREATE TRIGGER w2 AFTER UPDATE ON TExtraSettings BEGIN INSERT INTO written VALUES (new.ESName); END;");
    }
    ~ProgramSettingsTest() override { ConfigWLM::DeleteInstance(); }

    std::string Value(const std::string &sql)
    {
        CppSQLite3Query q = db.execQuery(sql.c_str());
        return q.eof() ? "<no row>" : (q.fieldValue(0) ? q.fieldValue(0) : "<null>");
    }
    std::string Written() { return Value("SELECT ifnull(group_concat(name, ' '), '') FROM written"); }
    std::string Row(const char *name)
    {
        return Value(std::string("SELECT ESValue || '/' || ESFormat || '/' || IDApp FROM TExtraSettings WHERE ESName='") +
                     name + "'");
    }
    static int AutoSaveMillis(ConfigWLM &c, wxString *skin = nullptr)
    {
        bool autogeneration, loadLast, autoSave;
        int millis = 0;
        wxString skinText, language, dictionary;
        c.GetGeneralOptions(autogeneration, loadLast, autoSave, millis, skinText, language, dictionary);
        if (skin)
            *skin = skinText;
        return millis;
    }
    // Puts a row in place as another program (or an older version) left it.
    void Store(const char *name, const char *value, int format)
    {
        db.execDML(("INSERT INTO TExtraSettings (IDApp, ESName, ESValue, ESFormat) VALUES (-1, '" + std::string(name) +
                    "', '" + value + "', " + std::to_string(format) + ")")
                       .c_str());
    }

    ConfigFolders folders;
    ConfigWLM &config;
    CppSQLite3DB db;
};
}

TEST_F(ProgramSettingsTest, FreshFileAnswersEveryDefaultAndWritesNothing)
{
    int id = -7;
    wxString text, a, b, c;
    bool f1 = true, f2 = true, f3 = true, f4 = true;
    EXPECT_EQ(config.GetPayPalCurrency(), 0);
    config.GetFavServer(id, text);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(text, "/shop/");
    config.GetPayPalSettings(a, b, c, f1, f2);
    EXPECT_TRUE(a.empty() && b.empty() && c.empty());
    EXPECT_FALSE(f1 || f2);
    int millis = 0;
    wxString skin, language, dictionary;
    config.GetGeneralOptions(f1, f2, f3, millis, skin, language, dictionary);
    EXPECT_FALSE(f1);
    EXPECT_TRUE(f2 && f3);
    EXPECT_EQ(millis, 120000);
    EXPECT_EQ(skin, "default");
    EXPECT_EQ(language, "English");
    EXPECT_EQ(dictionary, "English (United States)");
    EXPECT_TRUE(config.IsLoadLastShopEnabled());
    EXPECT_FALSE(config.IsAutogenerationEnabled());
    config.GetLanguageSelected(text);
    EXPECT_EQ(text, "");
    for (const bool shown : {config.GetShowDailyTips(), config.GetShowSaveProject(), config.GetAddItemWarning(),
                             config.GetShowPreviewWarnings(), config.GetShowPublishWarnings(),
                             config.GetShowHostingWarnings(), config.GetShowPriceWarning(),
                             config.GetShowHeaderWarning()})
        EXPECT_TRUE(shown);
    config.GetFolderForProjects(text);
    EXPECT_EQ(text, "");
    config.GetGoogleCheckout(a, b, f1);
    config.GetAuthorizeNet(a, b, f2, f3);
    EXPECT_TRUE(a.empty() && b.empty());
    EXPECT_FALSE(f1 || f2 || f3);
    config.GetPayPalWPS(a, b, f1);
    config.Get2CheckOut(a, b, f2, f3);
    config.GetWorldPay(a, c, f3, f4);
    EXPECT_TRUE(a.empty() && b.empty() && c.empty());
    EXPECT_FALSE(f1 || f2 || f3 || f4);
    config.GetLastCheckUpdate(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(config.GetCheckUpdatesFreq(), 0);
    EXPECT_EQ(config.GetNimbrelTest(), "");
    EXPECT_EQ(Written(), "");

    // Only this one writes on reading: its row is made for people to fill in.
    EXPECT_FALSE(config.IsNimbrelTest());
    EXPECT_EQ(Row("NimbrelTest"), "/2/-1");
    EXPECT_FALSE(config.IsNimbrelTest());
    EXPECT_EQ(Written(), "NimbrelTest");
}

TEST_F(ProgramSettingsTest, EverySetterWritesItsOwnRowAtOnce)
{
    const struct
    {
        std::function<void(ConfigWLM &)> set;
        std::vector<const char *> rows; // name, then "value/format" per name
    } cases[] = {
        {[](ConfigWLM &c) { c.SetPayPalCurrency(4); }, {"ProPayPalCurrency", "4/0"}},
        {[](ConfigWLM &c) { c.SetFavServer(12, "/s/"); }, {"ProPayPalFavServer", "12/0", "ProPayPalRemotePath", "/s//2"}},
        {[](ConfigWLM &c) { c.SetPayPalSettings("u", "p", "s", true, true); },
         {"ProPayPalEmail", "u/2", "ProPayPalPassword", "p/2", "ProPayPalCredentials", "s/2", "ProPayPalGiroPay", "1/0",
          "ProPayPalEnabled", "1/0"}},
        {[](ConfigWLM &c) { c.SetGeneralOptions(true, false, false, 60000, "dark", "Deutsch", "German"); },
         {"ProAutogenerationEnabled", "1/0", "ProLoadLastShopEnabled", "0/0", "ProAutoSaveEnabled", "0/0",
          "ProAutoSaveMillis", "60000/0", "ProSkinSelected", "dark/2", "ProLanguageSelected", "Deutsch/2",
          "ProDictionaryLanguage", "German/2"}},
        {[](ConfigWLM &c) { c.SetShowDailyTips(false); }, {"ProShowDailyTips", "0/0"}},
        {[](ConfigWLM &c) { c.SetShowSaveProject(false); }, {"ProShowSaveProject", "0/0"}},
        {[](ConfigWLM &c) { c.SetAddItemWarning(false); }, {"ProAddItemWarnig", "0/0"}},
        {[](ConfigWLM &c) { c.SetShowPreviewWarnings(false); }, {"ProShowPreviewWarnings", "0/0"}},
        {[](ConfigWLM &c) { c.SetShowPublishWarnings(false); }, {"ProShowPublishWarnings", "0/0"}},
        {[](ConfigWLM &c) { c.SetShowHostingWarnings(false); }, {"ProShowHostingWarnings", "0/0"}},
        {[](ConfigWLM &c) { c.SetShowPriceWarning(false); }, {"ProShowPriceWarning", "0/0"}},
        {[](ConfigWLM &c) { c.SetShowHeaderWarning(false); }, {"ProShowHeaderWarning", "0/0"}},
        {[](ConfigWLM &c) { c.SetFolderForProjects(wxString::FromUTF8("/h\xC3\xB6me")); },
         {"ProFolderForProjects", "/h\xC3\xB6me/2"}},
        {[](ConfigWLM &c) { c.SetGoogleCheckout("id", "k", true); },
         {"ProGoogleID", "id/2", "ProGoogleKey", "k/2", "ProGoogleCheckoutEnabled", "1/0"}},
        {[](ConfigWLM &c) { c.SetAuthorizeNet("u", "k", true, true); },
         {"ProAuthorizeUserName", "u/2", "ProAuthorizeKey", "k/2", "ProAuthorizeTest", "1/0", "ProAuthorizeEnabled",
          "1/0"}},
        {[](ConfigWLM &c) { c.SetPayPalWPS("a@b", "t", true); },
         {"ProPayPalWPSAccount", "a@b/2", "ProPayPalWPSToken", "t/2", "ProPayPalWPSEnabled", "1/0"}},
        {[](ConfigWLM &c) { c.Set2CheckOut("a", "s", true, true); },
         {"Pro2CheckOutAccount", "a/2", "Pro2CheckOutSecretKey", "s/2", "Pro2CheckOutTest", "1/0",
          "Pro2CheckOutEnabled", "1/0"}},
        {[](ConfigWLM &c) { c.SetWorldPay("a", "s", true, true); },
         {"ProWorldPayAccount", "a/2", "ProWorldPaySeceret", "s/2", "ProWorldPayTest", "1/0", "ProWorldPayEnabled",
          "1/0"}},
        {[](ConfigWLM &c) { c.SetLastCheckUpdate("<r/>"); }, {"ProLastCheckUpdate", "<r/>/2"}},
        {[](ConfigWLM &c) { c.SetCheckUpdatesFreq(2); }, {"ProCheckUpdatesFreq", "2/0"}},
    };
    for (const auto &c : cases) {
        db.execDML("DELETE FROM written");
        c.set(config);
        std::string names;
        for (size_t i = 0; i < c.rows.size(); i += 2) {
            EXPECT_EQ(Row(c.rows[i]), std::string(c.rows[i + 1]) + "/-1") << c.rows[i];
            names += (i ? " " : "") + std::string(c.rows[i]);
        }
        EXPECT_EQ(Written(), names);
    }
}

TEST_F(ProgramSettingsTest, ReadBackAndWrittenOnlyWhenChanged)
{
    const wxString scrambled = wxString::FromUTF8("\xC3\xA7@'x\"");
    config.SetWorldPay("acct", scrambled, false, true);
    wxString account, secret;
    bool test = true, enabled = false;
    config.GetWorldPay(account, secret, test, enabled);
    EXPECT_EQ(secret, scrambled);
    EXPECT_FALSE(test);
    EXPECT_TRUE(enabled);

    config.SetGeneralOptions(false, true, true, 120000, "default", "English", "English (United States)");
    db.execDML("DELETE FROM written");
    config.SetGeneralOptions(false, true, true, 120000, "default", "English", "English (United States)");
    EXPECT_EQ(Written(), "");
    config.SetGeneralOptions(false, true, true, 300000, "default", "English", "English (United States)");
    EXPECT_EQ(Written(), "ProAutoSaveMillis");

    // A later object reads what was written.
    ConfigWLM::DeleteInstance();
    ConfigWLM &again = *ConfigWLM::GetInstance();
    ASSERT_TRUE(again.OpenSettings());
    EXPECT_EQ(AutoSaveMillis(again), 300000);
    wxString language;
    again.GetLanguageSelected(language);
    EXPECT_EQ(language, "English");
}

TEST_F(ProgramSettingsTest, RowsOfTheOtherFormatOrOddValues)
{
    Store("ProShowDailyTips", "2", 0);
    Store("ProAutoSaveMillis", "60000", 2);
    Store("ProSkinSelected", "7", 0);
    Store("NimbrelTest", "https://test.example/", 2);
    ConfigWLM::DeleteInstance();
    ConfigWLM &fresh = *ConfigWLM::GetInstance();
    ASSERT_TRUE(fresh.OpenSettings());
    EXPECT_TRUE(fresh.GetShowDailyTips());
    wxString skin;
    EXPECT_EQ(AutoSaveMillis(fresh, &skin), 120000);
    EXPECT_EQ(skin, "default");
    EXPECT_TRUE(fresh.IsNimbrelTest());
    EXPECT_EQ(fresh.GetNimbrelTest(), "https://test.example/");
}
