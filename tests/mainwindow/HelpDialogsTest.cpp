/*
 * Checks that the dialog of help and warning switches shows its eight stored flags as check boxes
 * and writes them back. The fixture opens the settings and a separate connection to the same
 * database, so Stored sees what really reached the table. FillData loads the boxes without storing
 * anything, SaveData writes all of them, and ChangeLanguage sets the texts again.
 */
#include "foundation/CppSQLite3DB.h"
#include "mainwindow/HelpDialogs.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <string>

namespace {
class HelpDialogsTest : public ::testing::Test
{
protected:
    HelpDialogsTest() : config(*ConfigWLM::GetInstance())
    {
        EXPECT_TRUE(config.OpenSettings()) << config.GetLastError();
        db.open(folders.ConfigFile("SharedSettings.vts").utf8_str());
    }
    ~HelpDialogsTest() override { ConfigWLM::DeleteInstance(); }

    // The stored show flags, "name=value" in name order.
    std::string Stored()
    {
        CppSQLite3Query q = db.execQuery(
            "SELECT ifnull(group_concat(ESName || '=' || ESValue, ' '), '') FROM (SELECT * FROM TExtraSettings "
            "WHERE ESName LIKE 'ProShow%' OR ESName='ProAddItemWarnig' ORDER BY ESName)");
        return q.fieldValue(0) ? q.fieldValue(0) : "";
    }

    ConfigFolders folders;
    ConfigWLM &config;
    CppSQLite3DB db;
    // Built before the constructor's body opens the settings and destroyed after the destructor's
    // body has deleted the ConfigWLM instance.
    HelpDialogs dlg{nullptr, "Help and Warning Dialogs"};
};

TEST_F(HelpDialogsTest, ShowsEveryFlagCheckedUntilStoredAndStoresAllEightOnSave)
{
    const std::string before = Stored();
    ASSERT_TRUE(dlg.FillData());
    for (wxCheckBox *box : dlg.boxes)
        EXPECT_TRUE(box->GetValue()) << box->GetId();
    EXPECT_EQ(Stored(), before) << "filling stores nothing";

    // Daily tips and the header warning off; the rest stay on.
    dlg.boxes[0]->SetValue(false);
    dlg.boxes[7]->SetValue(false);
    ASSERT_TRUE(dlg.SaveData());
    EXPECT_EQ(Stored(), "ProAddItemWarnig=1 ProShowDailyTips=0 ProShowHeaderWarning=0 ProShowHostingWarnings=1 "
                        "ProShowPreviewWarnings=1 ProShowPriceWarning=1 ProShowPublishWarnings=1 "
                        "ProShowSaveProject=1");
    // A new dialog can know the two cleared boxes from the database alone. Box 1 was left on and
    // shows that the flags are not mixed up.
    HelpDialogs again(nullptr, "again");
    again.FillData();
    EXPECT_FALSE(again.boxes[0]->GetValue());
    EXPECT_TRUE(again.boxes[1]->GetValue());
    EXPECT_FALSE(again.boxes[7]->GetValue());
}

TEST_F(HelpDialogsTest, RelabellingRewordsThePriceBoxAndKeepsTheHeaderBox)
{
    EXPECT_EQ(dlg.GetId(), 10000);
    EXPECT_EQ(dlg.boxes[6]->GetId(), 10006);
    EXPECT_EQ(dlg.boxes[4]->GetLabel(), "Show warning for \"Other Hosting Provider.\"");
    // A text no translation would give: if ChangeLanguage touched this box, the mark would be
    // gone.
    dlg.boxes[7]->SetLabel("changed by hand");
    ASSERT_TRUE(dlg.ChangeLanguage());
    EXPECT_EQ(dlg.GetTitle(), "Help and Warning Dialogs");
    EXPECT_EQ(dlg.boxes[6]->GetLabel(), "Show warning for prices over $9,999.99.");
    EXPECT_EQ(dlg.boxes[7]->GetLabel(), "changed by hand");
}
}
