// The main window's initialisation sequence: the last error text of every step that fails, and
// the real failures that a data archive lacking a skin or a tab picture causes.
#include "MainWindowFixture.h"
#include "support/CaseName.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTimer.h"
#include "widgets/WareloomSplash.h"
#include "mainwindow/MainWindowIds.h"

#include "editors/OptionsGrid.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/choice.h>
#include <wx/menu.h>

namespace {
// One step of the sequence, a reason it might give for failing, and the text the window then keeps
// as its last error.
struct StepFailure
{
    const char *step;
    const char *reason;
    const char *lastError;
};

// The rows stand in the order in which the steps run, which RunInTheirOrder relies on. "R" is a
// mere mark that shows whether the reason gets through. Most steps give their own sentence, a line
// break and the reason. The properties panel, static pages, splash screen and preview menu leave
// the reason out, and CUndoRedoManager::Init gives the reason alone.
const StepFailure kFailures[] = {
    {"InitSkinManager", "Cannot initalize skin.", "Could not initialize skin manager.\nCannot initalize skin."},
    {"InitAutoSave", "R", "Could not initialize auto-save.\nR"},
    {"InitIconApplication", "Error loading image VT Wareloom App 32x32.png.",
     "Could not initialize icon application.\nError loading image VT Wareloom App 32x32.png."},
    {"InitMenuBar", "R", "Could not initialize menu bar.\nR"},
    {"InitTextControls", "Error loading image Rubber_disabled.png.",
     "Could not initialize text controls.\nError loading image Rubber_disabled.png."},
    {"InitPropertiesPanel", "R", "Could not initialize Properties panel."},
    {"InitSearchBar", "R", "Could not initialize search bar.\nR"},
    {"InitNoteBooks", "Error loading image SEO.png.", "Could not initialize note books.\nError loading image SEO.png."},
    {"InitToolBar", "R", "Could not initialize toolbar.\nR"},
    {"InitItemsPanels", "R", "Could not initialize items panels.\nR"},
    {"InitStaticPages", "R", "Could not initialize static pages."},
    {"InitSplashScreen", "R", "Could not initialize splash screen."},
    {"InitMenuPopUp", "R", "Could not initialize menu pop-up.\nR"},
    {"InitMenuPopUpForGroups", "R", "Could not initialize menu pop-up for groups.\nR"},
    {"InitMenuPopUpForProducts", "R", "Could not initialize menu pop-up for products.\nR"},
    {"CUndoRedoManager::Init", "R", "R"},
    {"InitMenuPopUpForPreview", "R", "Could not initialize menu for preview"},
};

// Needs no window: the texts come from static functions of CInterfaz.
class InitStepFailure : public ::testing::TestWithParam<StepFailure>
{
};

// One archive entry to leave out and the error the start must then end with.
struct LackingArchive
{
    const char *name;
    const char *missing;
    const char *lastError;
};

// The texts are compared whole, so a full stop at the end counts, and not every picture message
// has one. Without the whole skin folder the skin itself cannot be set up. With just the icon
// missing the skin manager step still fails, but for another reason. A picture used by a later
// step lets the earlier steps pass, as SEO.png does with the menu bar.
const LackingArchive kLacking[] = {
    {"NoDefaultSkin", "Skins/Default_Pro/", "Could not initialize skin manager.\nCannot initalize skin."},
    {"SkinWithoutTheIcon", "Skins/Default_Pro/VT Wareloom App 32x32.png",
     "Could not initialize skin manager.\nCannot register the interface in the skin system manager."},
    {"NoSeoTabPicture", "StaticImages/SEO.png", "Could not initialize note books.\nError loading image SEO.png."},
    {"NoNewShopPicture", "StaticImages/page_white_16.png",
     "Could not initialize menu bar.\nError loading image page_white_16.png"},
    {"NoCopyPicture", "StaticImages/CopyItem.png", "Could not initialize menu bar.\nError loading image CopyItem.png."},
    {"NoDisabledErasePicture", "StaticImages/Erase_disabled.png",
     "Could not initialize menu bar.\nError loading image Erase_disabled.png."},
    {"NoDisabledListPicture", "StaticImages/box_list_disabled_16.png",
     "Could not initialize menu bar.\nError loading image box_list_disababled_16.png."},
    {"NoDetailPicture", "StaticImages/box_magnifier_16.png",
     "Could not initialize menu bar.\nError loading image box_magnifier_16.png"},
    {"NoScreenPicture", "StaticImages/screen_16.png",
     "Could not initialize menu bar.\nError loading image screen_16.png."},
    {"NoRenamePicture", "StaticImages/RenameGroup.png",
     "Could not initialize menu pop-up for groups.\nError loading image RenameGroup.png."},
    {"NoMovePicture", "StaticImages/MoveItem.png",
     "Could not initialize menu pop-up for groups.\nError loading image MoveItem.png."},
};

class InitWithLackingArchive : public MainWindowFixture, public ::testing::WithParamInterface<LackingArchive>
{
};
}

// Compares names and order at once, so a new step in CInterfaz needs a row in kFailures at the
// same place.
TEST(InitSteps, RunInTheirOrder)
{
    std::vector<std::string> names;
    for (const CInterfaz::InitStep &step : CInterfaz::InitSteps())
        names.push_back(step.name);
    std::vector<std::string> expected;
    for (const StepFailure &failure : kFailures)
        expected.push_back(failure.step);
    EXPECT_EQ(names, expected);
}

TEST_P(InitStepFailure, LeavesItsLastErrorText)
{
    const StepFailure &c = GetParam();
    // Looks the step up by its text. RunInTheirOrder holds the names in kFailures to those of the
    // sequence, so each case finds its step.
    for (const CInterfaz::InitStep &step : CInterfaz::InitSteps())
        if (wxString(step.name) == c.step) {
            EXPECT_EQ(CInterfaz::InitFailureText(step, c.reason), c.lastError);
        }
}

INSTANTIATE_TEST_SUITE_P(Steps, InitStepFailure, ::testing::ValuesIn(kFailures), NameFromField<&StepFailure::step>());

// The detail panel's pictures as the items panels step reports them missing.
TEST(InitSteps, AMissingDetailPictureIsNamed)
{
    const std::pair<const char *, const char *> named[] = {
        {"Trash.png", "Error loading image Trash.png."},
        {"ArrowRedo_disabled.png", "Error loading image ArrowRedo_disable.png."},
        {"Rubber_disabled.png", "Error loading image Rubber_disable.png."},
        {"cut_red_disabled.png", "Error loading image cut_red_disabled.png."},
        {"spellcheck.png", "Error loading image spellcheck.png."},
    };
    for (const auto &[picture, text] : named)
        EXPECT_EQ(CInterfaz::MissingDetailPictureText(picture), text) << picture;
}

TEST_P(InitWithLackingArchive, StopsWithTheReasonAndStoresNoPlacement)
{
    // The window object comes back even when its start fails. The fixture's flag created tells the
    // two apart, and the reason can still be read from the window.
    CInterfaz &window = MakeWindow(ArchiveWithout(GetParam().missing));
    EXPECT_FALSE(created);
    EXPECT_EQ(window.GetLastError().ToStdString(), GetParam().lastError);
    // A start that broke off leaves the window marked as initialising.
    EXPECT_TRUE(window.IsInitializing());
    // The placement is read after the window is gone, so that its closing down is covered too. The
    // reference window is invalid from here on. An id of -1 means that no placement was stored.
    m_window.reset();
    EXPECT_EQ(ConfigWLM::GetInstance()->GetMainWindowPlacement().id, -1);
}

TEST_F(MainWindowFixture, ThePropertiesPanelIsWiredAfterStart)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // Checks results of several steps in a window that started fully: the unit list and its first
    // choice, the shared edit menu, the options grid and the length limits.
    const PropertiesControls &p = window.Properties();
    std::vector<wxString> units;
    for (unsigned i = 0; i < p.weightUnit->GetCount(); ++i)
        units.push_back(p.weightUnit->GetString(i));
    EXPECT_EQ(units, (std::vector<wxString>{"kg", "lbs", "oz", "g", "tons", "l", "cl", "ml"}));
    EXPECT_EQ(p.weightUnit->GetStringSelection(), "kg");
    EXPECT_NE(CCustomTextCtrlThreeClick::GetEditMenu(), nullptr);
    ASSERT_NE(window.GetOptionsGrid(), nullptr);
    EXPECT_EQ(window.GetOptionsGrid()->GetParent(), p.optionsPanel);
    int chars = 0;
    // The limit comes back through the argument, and the result says whether there is one: 50
    // characters for the title, 12 for the SKU.
    EXPECT_TRUE(p.title->GetWithInChars(chars));
    EXPECT_EQ(chars, 50);
    EXPECT_TRUE(p.sku->GetWithInChars(chars));
    EXPECT_EQ(chars, 12);
}

TEST_F(MainWindowFixture, AMissingMenuPictureSetsNoMenuBar)
{
    CInterfaz &window = MakeWindow(ArchiveWithout("StaticImages/Erase_disabled.png"));
    ASSERT_FALSE(created);
    // The window must be left with no menu bar at all, not with one that is half filled.
    EXPECT_FALSE(window.GetMenuBar());
}

TEST_F(MainWindowFixture, AMissingMovePictureLeavesTheCategoryMenuItsFirstItems)
{
    CInterfaz &window = MakeWindow(ArchiveWithout("StaticImages/MoveItem.png"));
    ASSERT_FALSE(created);
    ASSERT_TRUE(window.GetCategoryMenu());
    // Unlike the menu bar, this menu can be reached although its step failed. It holds the 3 items
    // added before the one that needs the missing picture.
    EXPECT_EQ(window.GetCategoryMenu()->GetMenuItemCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Archives, InitWithLackingArchive, ::testing::ValuesIn(kLacking),
                         NameFromField<&LackingArchive::name>());

TEST_F(MainWindowFixture, AMissingTabPictureLeavesTheFinishedNoteBooks)
{
    CInterfaz &window = MakeWindow(ArchiveWithout("StaticImages/SEO.png"));
    ASSERT_FALSE(created);
    // The note book step fails on this picture, but by then the pages exist and have their texts.
    // The blanks around "Basic Info" belong to the label.
    EXPECT_EQ(window.Frame().itemsNoteBook->GetPageText(2), "Product Grid");
    EXPECT_EQ(window.Frame().propertiesNoteBook->GetPageText(0), " Basic Info ");
}

// The counterpart of the failing starts: the initialising mark is cleared and no error text is
// left. The timer runs at the default of 2 minutes, 2 * 60000 = 120000 ms. The splash window
// exists but is hidden.
TEST_F(MainWindowFixture, ASuccessfulSequenceEndsInitialisingAndStartsAutoSave)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    EXPECT_FALSE(window.IsInitializing());
    EXPECT_TRUE(window.GetLastError().empty());
    EXPECT_EQ(window.GetIcons().GetIconCount(), 3u);
    ASSERT_TRUE(window.GetAutoSaveTimer());
    EXPECT_TRUE(window.GetAutoSaveTimer()->IsRunning());
    EXPECT_EQ(window.GetAutoSaveTimer()->GetInterval(), 120000);
    EXPECT_TRUE(window.GetSplash());
    EXPECT_FALSE(window.GetSplash()->IsShown());
}

TEST_F(MainWindowFixture, AutoSaveSwitchedOffMakesTheTimerWithoutStartingIt)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    // Has to come before MakeWindow, because the auto-save step decides during the start whether
    // the timer runs. The third argument is the one that switches it off.
    config->SetGeneralOptions(false, false, false, 60000, "Default_Pro", "English", "English (United States)");
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    ASSERT_TRUE(window.GetAutoSaveTimer());
    EXPECT_FALSE(window.GetAutoSaveTimer()->IsRunning());
}
