// The settings commands: the page each shop settings command opens, the catalog notice, what OK
// and Cancel carry into the window, and the program options' effect on auto-save.
#include "CommandsFixture.h"

#include "shopsettings/CShopSettings.h"
#include "support/CaseName.h"
#include "widgets/vtToolBarBook.h"
#include "widgets/CCustomTimer.h"

namespace {
// One command id together with the page it should open. catalogNotice marks the commands that a
// catalog answers with a notice before the settings appear.
struct PageCase
{
    const char *name;
    int id;
    CShopSettings::Page page;
    bool catalogNotice;
};

// Each page has two rows, one for its menu item and one for its tool, with different ids for the
// same result: shipping is 60 in the menu and 87 on the tool bar. The names have to stay distinct,
// because PageCaseName builds the test names from them and googletest rejects duplicates.
const PageCase kPages[] = {
    {"your shop menu", 11, CShopSettings::PageShop, false},  {"your shop tool", 33, CShopSettings::PageShop, false},
    {"themes menu", 17, CShopSettings::PageThemes, false},   {"themes tool", 5, CShopSettings::PageThemes, false},
    {"payment menu", 40, CShopSettings::PagePayment, true},  {"payment tool", 8, CShopSettings::PagePayment, true},
    {"shipping menu", 60, CShopSettings::PageShipping, true}, {"shipping tool", 87, CShopSettings::PageShipping, true},
    {"taxes menu", 61, CShopSettings::PageTaxes, true},      {"taxes tool", 88, CShopSettings::PageTaxes, true},
    {"server menu", 62, CShopSettings::PageServer, false},   {"server tool", 89, CShopSettings::PageServer, false},
};

// The parameter pairs a row of kPages with the catalog flag, so the 12 rows give 24 tests.
class SettingsPages : public CommandsWindow, public ::testing::WithParamInterface<std::tuple<PageCase, bool>>
{
};

std::string PageCaseName(const ::testing::TestParamInfo<std::tuple<PageCase, bool>> &info)
{
    // The suffix keeps the two runs of one row apart, as both take the same name from the table.
    return CaseName(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_catalog" : "_cart");
}
}

// A catalog has no payment, shipping or taxes: those commands explain why and show "Your Shop".
TEST_P(SettingsPages, OpenTheirPageOrYourShopAfterTheCatalogNotice)
{
    const auto &[c, catalog] = GetParam();
    // The init capture copies the flag into the lambda, since C++17 does not let a lambda capture
    // a structured binding directly.
    ChangeShop([catalog = catalog](ShopSettingsRecord &s) { s.iscatalog = catalog; });
    // -1 is no page index, so the last check fails if no settings dialog was ever inspected.
    int page = -1;
    // The page has to be read while the dialog exists, hence the hook. The cast leaves page
    // untouched for a dialog of another class.
    dialogs.inspect = [&page](wxDialog *dialog) {
        if (auto *settings = dynamic_cast<CShopSettings *>(dialog))
            page = settings->Book()->GetSelection();
    };
    // The wxYES is meant for the notice. When no notice is due the list is emptied, so that the
    // answer is not left over for the settings dialog.
    dialogs.answers = {{wxYES, ""}};
    if (!(catalog && c.catalogNotice))
        dialogs.answers.clear();
    Command(c.id);

    const bool notice = catalog && c.catalogNotice;
    // Payment in a catalog shows two dialogs, the notice and then the settings; themes in a
    // catalog shows one. The check is an ASSERT because the lines below index into the list.
    ASSERT_EQ(dialogs.shown.size(), notice ? 2u : 1u);
    if (notice) {
        EXPECT_TRUE(dialogs.shown[0].message.StartsWith("You cannot configure "));
    }
    EXPECT_EQ(dialogs.shown.back().caption, "Shop Settings");
    EXPECT_EQ(page, notice ? int(CShopSettings::PageShop) : int(c.page));
}

INSTANTIATE_TEST_SUITE_P(Commands, SettingsPages, ::testing::Combine(::testing::ValuesIn(kPages), ::testing::Bool()),
                         PageCaseName);

using SettingsCommands = CommandsWindow;

TEST_F(SettingsCommands, CancelChangesNothingAndOkCarriesTheSettingsIntoTheWindow)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Gifts"; });
    // A title that no shop would produce makes any refresh of the title visible.
    window().SetTitle("Before");
    // The flag is compared with its value just before the command, so the test does not depend on
    // what ChangeShop did to it.
    const bool modified = ProjectManager::GetInstance()->IsProjectModified();
    Command(11);
    EXPECT_EQ(window().GetTitle(), "Before");
    EXPECT_EQ(ProjectManager::GetInstance()->IsProjectModified(), modified);

    dialogs.answers = {{wxID_OK, ""}};
    Command(11);
    EXPECT_EQ(window().GetTitle(), "Vantorell Wareloom Pro - Gifts");
    EXPECT_EQ(Shop().name, "Gifts");
}

TEST_F(SettingsCommands, SavedProgramOptionsStartOrStopAutoSave)
{
    CCustomTimer *timer = window().GetAutoSaveTimer();
    // On comes before off, so both directions are covered with the same timer.
    for (const bool autoSave : {true, false}) {
        SetAutoSave(autoSave, 180000);
        // Starting with another interval gives each pass something to change: with auto-save on,
        // 1000 must become 180000, and with it off, a running timer must stop.
        window().StartAutoSaveTimer(1000);
        EXPECT_TRUE(window().UpdateGenerationSettings());
        EXPECT_EQ(timer->IsRunning(), autoSave);
        if (autoSave) {
            EXPECT_EQ(timer->GetInterval(), 180000);
        }
    }
}

TEST_F(SettingsCommands, TheAutoSaveTickSavesACopyBesideTheProject)
{
    ChangeShop([](ShopSettingsRecord &s) { s.name = "Ticking"; });
    SaveAs("Ticking.wlm");
    // Added after the save, so that the project has an unsaved change when the tick comes.
    AddProducts(1);
    // Calling Notify runs the tick at once instead of waiting for the interval.
    window().GetAutoSaveTimer()->Notify();
    EXPECT_TRUE(wxDirExists(dir.File("AutoSave_Ticking")));
    // The automatic copy does not count as a save of the project itself.
    EXPECT_TRUE(ProjectManager::GetInstance()->IsProjectModified());
}
