/*
 * Checks what a project holds, and whether it counts as modified, after a new shop, a settings
 * edit, a catalogue change and a start-up. Tests begin with the new shop that the fixture makes
 * and its emptied list of window calls, act through the project manager, then read the outcome
 * back from the settings, pages, undo manager and window calls. The parameterised tests take one
 * row per failing window step, edited field or start-up case, and the row's name becomes part of
 * the test's name.
 */
#include "support/ProjectFixture.h"

#include "catalogue/ProjectChangeCounter.h"
#include "foundation/ResultCodes.h"

#include <functional>

namespace {

using Calls = std::vector<wxString>;

TEST_F(ProjectTest, NewShopHasTheDefaultThemeAndBuiltInPagesAndNothingToSave)
{
    // Registration is switched on first so that the category really leaves a step behind.
    // Otherwise the check for an empty undo history below could pass without NewProject having
    // cleared it.
    CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
    CCategoriesManager::GetInstance()->AddCategory(0, "Cups", -1); // an undo step
    ASSERT_EQ(project->NewProject(true), 0);

    const ShopSettingsRecord s = Settings();
    EXPECT_EQ(s.name, "New Shop");
    EXPECT_EQ(s.style, "Tessaly");
    EXPECT_EQ(s.stylebasefolder, "Pro Themes - 1024px");
    EXPECT_EQ(s.stylesubfolder, "");
    // The map runs from position to page id. Positions start at 0 and ids at 1, so Categories,
    // page 2, stands at position 1.
    EXPECT_EQ(CPagesManager::GetInstance()->GetOrder(), (std::map<int, int>{{0, 1}, {1, 2}, {2, 3}}));
    // The whole list is compared, so the order counts too: the window is cleared before it gets
    // its title, and the pages arrive only after the reset for the shop.
    EXPECT_EQ(window.calls, (Calls{"ClearInterface", "SetFrameTitle Vantorell Wareloom Pro", "ResetInterfaceForShop",
                                   "AddStaticPage 1 Shop Home 0", "AddStaticPage 2 Categories 1",
                                   "AddStaticPage 3 View Cart 2", "ResetListScrolling"}));
    // These flags, like registering below, start with the opposite of the expected answer, so a
    // getter that wrote nothing would fail the test.
    bool canUndo = true, canRedo = true;
    CUndoRedoManager::GetInstance()->GetUndoRedoState(canUndo, canRedo);
    EXPECT_FALSE(canUndo);
    bool registering = false;
    CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(registering);
    EXPECT_TRUE(registering);
    EXPECT_FALSE(project->IsProjectModified());
    EXPECT_TRUE(project->GetProjectFilePath().empty());
}

TEST_F(ProjectTest, NewProjectWithoutAShopLeavesNameAndPagesToTheLoader)
{
    // The fixture's shop already has a name and three pages, so the empty values below show that
    // the old ones were dropped, not merely that none were added.
    ASSERT_EQ(project->NewProject(false), 0);
    EXPECT_EQ(Settings().name, "");
    EXPECT_TRUE(CPagesManager::GetInstance()->GetPages().empty());
    EXPECT_TRUE(window.Calls("ResetInterfaceForShop").empty());
}

// The member pointer picks which of the fake window's answers turns false, so one test body serves
// both failing steps.
struct FailingNew
{
    const char *name;
    bool FakeCatalogueWindow::*result;
    wxString error;
};

class NewProjectFailure : public ProjectTest, public ::testing::WithParamInterface<FailingNew>
{
};

TEST_P(NewProjectFailure, StopsWithTheStepsTextAndRegistrationOff)
{
    // The answer is changed only now because the fixture's own NewProject has to succeed first.
    // The member access binds tighter than the pointer-to-member operator, so no parentheses are
    // needed.
    window.*GetParam().result = false;
    EXPECT_EQ(project->NewProject(true), WL_FAILED);
    EXPECT_EQ(project->GetLastError(), GetParam().error);
    // Starts as true, so the false below must come from the undo manager. Registration is not
    // switched back on when NewProject stops halfway.
    bool registering = true;
    CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(registering);
    EXPECT_FALSE(registering);
}

INSTANTIATE_TEST_SUITE_P(
    Project, NewProjectFailure,
    ::testing::Values(FailingNew{"ClearingTheWindow", &FakeCatalogueWindow::clearInterfaceResult,
                                 "Cannot clear the interface project."},
                      FailingNew{"ResettingTheWindow", &FakeCatalogueWindow::resetInterfaceResult,
                                 "Cannot create a new shop in the interface."}),
    [](const ::testing::TestParamInfo<FailingNew> &info) { return info.param.name; });

// One edit to a new shop's settings. It has to give a value that differs from the new shop's own,
// or there would be no change to notice.
struct SettingsEdit
{
    const char *name;
    std::function<void(ShopSettingsRecord &)> apply;
};

class UnsavedSettings : public ProjectTest, public ::testing::WithParamInterface<SettingsEdit>
{
};

// Every field the project file keeps counts, also those the record's own comparison leaves out.
TEST_P(UnsavedSettings, AnyStoredFieldMakesTheProjectModified)
{
    // The record is first stored unchanged, which must not count as a change. Without this step a
    // SetProject that marked the project on each call would pass as well.
    ShopSettingsRecord record = Settings();
    ASSERT_EQ(project->SetProject(record), 0);
    EXPECT_FALSE(project->IsProjectModified());
    GetParam().apply(record);
    ASSERT_EQ(project->SetProject(record), 0);
    EXPECT_TRUE(project->IsProjectModified());
    // Putting the old value back does not make the edit unsaved work that vanished.
    ASSERT_EQ(project->SetProject(Settings()), 0);
    EXPECT_TRUE(project->IsProjectModified());
}

INSTANTIATE_TEST_SUITE_P(
    Project, UnsavedSettings,
    ::testing::Values(SettingsEdit{"ShopName", [](ShopSettingsRecord &r) { r.name = "Mugs"; }},
                      SettingsEdit{"CurrencySymbol", [](ShopSettingsRecord &r) { r.currencysymbol = "EUR"; }},
                      SettingsEdit{"HomeDisplay", [](ShopSettingsRecord &r) { r.showhomeproducts = false; }},
                      SettingsEdit{"TaxLocations", [](ShopSettingsRecord &r) { r.taxlocations.push_back("EU"); }},
                      SettingsEdit{"TaxCategories", [](ShopSettingsRecord &r) { r.taxcategories.push_back("Food"); }},
                      SettingsEdit{"StockKey", [](ShopSettingsRecord &r) { r.stockshint = "k"; }},
                      SettingsEdit{"RemoteFolder", [](ShopSettingsRecord &r) { r.serverpath = "/www"; }},
                      SettingsEdit{"Logo", [](ShopSettingsRecord &r) { r.logobitmap = wxImage(2, 2); }}),
    [](const ::testing::TestParamInfo<SettingsEdit> &info) { return info.param.name; });

TEST_F(ProjectTest, CatalogueChangesWithoutUndoStepsAreUnsavedWork)
{
    // Makes sure the bump alone causes the change of answer. NewProject then takes the raised
    // counter as its new starting point, so the project is unmodified again although the counter
    // was never set back.
    EXPECT_FALSE(project->IsProjectModified());
    ProjectChangeCounter::Bump(); // what a stock count or page edit does
    EXPECT_TRUE(project->IsProjectModified());
    EXPECT_EQ(project->NewProject(true), 0);
    EXPECT_FALSE(project->IsProjectModified());
}

TEST_F(ProjectTest, SettingsNeedAnInitialisedManager)
{
    // Done shuts the core down but leaves the object for TearDown to delete. The project manager
    // is asked for again after it, so the test does not rely on the fixture's pointer still being
    // good.
    core->Done();
    ShopSettingsRecord record;
    EXPECT_EQ(ProjectManager::GetInstance()->SetProject(record), WL_NOT_INITIALISED);
    EXPECT_EQ(ProjectManager::GetInstance()->GetProject(record), WL_NOT_INITIALISED);
    delete ProjectManager::GetInstance();
}

} // namespace

namespace {

struct StartUp
{
    const char *name;
    int argument; // 0 none, 1 an existing project, 2 a path that does not exist
    bool loadLast;
    bool lastIsBroken;
    wxString expectedShop;
};

class StartUpProject : public ProjectTest, public ::testing::WithParamInterface<StartUp>
{
};

// Saves two projects that differ in their shop name, so the name found after start-up tells which
// one was opened, or that a new shop was made.
TEST_P(StartUpProject, OpensTheNamedOrLastProjectOrANewOne)
{
    const StartUp &c = GetParam();
    ShopSettingsRecord s = Settings();
    s.name = "Named";
    project->SetProject(s);
    const wxString named = dir.File("Named.wlm");
    ASSERT_EQ(project->SaveProjectFile(named, dir.File("Named_files/images/"), false), 0);
    s.name = "Last";
    project->SetProject(s);
    const wxString last = dir.File("Last.wlm");
    ASSERT_EQ(project->SaveProjectFile(last, dir.File("Last_files/images/"), false), 0);
    WriteEmptyCatalogue("Named");
    WriteEmptyCatalogue("Last");
    // The file is damaged only after the save, which would otherwise write it whole again. What
    // remains is readable XML without a shop element.
    if (c.lastIsBroken)
        dir.Write("Last.wlm", "<root><application/></root>");

    ConfigWLM *config = ConfigWLM::GetInstance();
    // Only Last is added to the recent projects here. Named can therefore be reached through the
    // command line alone.
    ASSERT_GE(config->AddRecentProject(last), 0);
    // The options can only be set all together, so the present ones are read first and handed back
    // with just loadLast replaced.
    bool autogeneration, loadLast, autoSave;
    int millis;
    wxString skin, language, dictionary;
    config->GetGeneralOptions(autogeneration, loadLast, autoSave, millis, skin, language, dictionary);
    config->SetGeneralOptions(autogeneration, c.loadLast, autoSave, millis, skin, language, dictionary);

    // Laid out like argv: the program name comes first and the project path, if there is one,
    // second.
    wxArrayString commandLine;
    commandLine.push_back("Wareloom");
    if (c.argument)
        commandLine.push_back(c.argument == 1 ? named : dir.File("Missing.wlm"));
    // A missing or broken project is no failure of the start-up. The call still returns 0 and
    // leaves a new shop.
    ASSERT_EQ(project->LoadOrNewManagement(commandLine), 0);
    EXPECT_EQ(Settings().name, c.expectedShop);
    EXPECT_FALSE(project->IsProjectModified());
}

// The missing named project is tried with loadLast on and still gives a new shop, so the last
// project is no substitute for it. The named project is tried with loadLast off to show that the
// setting does not matter there.
INSTANTIATE_TEST_SUITE_P(
    Project, StartUpProject,
    ::testing::Values(StartUp{"NamedProjectWhateverTheSetting", 1, false, false, "Named"},
                      StartUp{"MissingNamedProjectGivesANewShop", 2, true, false, "New Shop"},
                      StartUp{"LastProjectWhenEnabled", 0, true, false, "Last"},
                      StartUp{"NewShopWhenDisabled", 0, false, false, "New Shop"},
                      StartUp{"BrokenLastProjectGivesANewShop", 0, true, true, "New Shop"}),
    [](const ::testing::TestParamInfo<StartUp> &info) { return info.param.name; });

} // namespace
