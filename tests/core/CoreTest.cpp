/*
 * Checks how the core starts, stops and feeds the main window, with fake slots that write what
 * happens to them into one shared log. The fixture plugs the slots in before Init and deletes the
 * core and the undo manager afterwards, so one test's state does not reach the next. The failure
 * tests break one start-up stage at a time and read how far the start got. The selection tests
 * initialise the core, then hand it a window, which it accepts only in that order, and drive it
 * through the category and product managers.
 */
#include "core/Core.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/CXSLTTransform.h"
#include "foundation/LanguageManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/UndoRedoManager.h"
#include "support/FakeCatalogueWindow.h"
#include "support/FakeCoreSlot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Calls = std::vector<wxString>;

// Its members are public because the failure cases, which are plain lambdas outside the class,
// reach into a running test to break one of its parts.
class CoreTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The undo manager is made ready first and with recording on, as the managers' editing
        // calls are made against it in the tests below.
        CUndoRedoManager::GetInstance()->Init();
        CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
        CCore *core = CCore::GetInstance();
        core->SetThemeSlot(&themes);
        core->SetSlot(CoreSlot::Web, &web);
        core->SetSlot(CoreSlot::Net, &net);
        core->SetSlot(CoreSlot::Spell, &spell);
        core->SetSlot(CoreSlot::Nimbrel, &nimbrel);
    }
    void TearDown() override
    {
        // Deleting the singletons here means the next SetUp starts from new ones. The core goes
        // first, while the undo manager still exists.
        delete CCore::GetInstance();
        delete CUndoRedoManager::GetInstance();
    }
    std::vector<wxString> Last(size_t last)
    {
        // Limited to the number of recorded calls, so asking for 3 when there are 2 gives both
        // instead of stepping in front of the list.
        return {window.calls.end() - std::min(last, window.calls.size()), window.calls.end()};
    }
    // Which managers are initialised, in start-up order.
    wxString Initialised()
    {
        // Each name is followed by "+" or "-", so one string shows the whole start-up sequence and
        // a failure message tells where it stopped.
        wxString state;
        auto mark = [&state](const char *name, bool on) { state += wxString(name) + (on ? "+ " : "- "); };
        mark("project", ProjectManager::GetInstance()->IsInitialized());
        mark("web", web.initialised);
        mark("net", net.initialised);
        mark("xslt", CXSLTTransform::GetInstance()->IsInitialized());
        mark("pages", CPagesManager::GetInstance()->IsInitialized());
        mark("spell", spell.initialised);
        mark("nimbrel", nimbrel.initialised);
        return state.Trim();
    }

    // Declared in the fixture, and so still alive when TearDown deletes the core that holds a
    // pointer to it.
    FakeCatalogueWindow window;
    // Has to be declared before the slots: members are built in this order, and the slots are
    // given the log when they are built.
    std::vector<wxString> slotLog;
    FakeCoreSlot themes{slotLog, "themes"}, web{slotLog, "web"}, net{slotLog, "net"}, spell{slotLog, "spell"},
        nimbrel{slotLog, "nimbrel"};
    // An empty folder, used to make the project manager find no locations.
    TempDir noLocations;
};

TEST_F(CoreTest, StartsEveryManagerInOrderAndDeletesThemInShutDownOrder)
{
    CCore *core = CCore::GetInstance();
    core->Done(); // never initialised: nothing to delete
    EXPECT_TRUE(slotLog.empty());

    // Set to true beforehand, since otherwise the check after Init could not tell a reset flag
    // from one that was never touched.
    core->m_bWarningOpen = core->m_bPlacingProducts = core->m_bLabelWarningOpen = true;
    ASSERT_EQ(core->Init(), 0) << core->GetLastError();
    // All slots are created before the first one is initialised. The theme slot is created but has
    // no init step, which is why it is also missing from the failure cases.
    EXPECT_EQ(slotLog, (Calls{"create themes", "create web", "create net", "create spell", "create nimbrel",
                              "init web", "init net", "init spell", "init nimbrel"}));
    EXPECT_EQ(Initialised(), "project+ web+ net+ xslt+ pages+ spell+ nimbrel+");
    EXPECT_FALSE(core->m_bWarningOpen || core->m_bPlacingProducts || core->m_bLabelWarningOpen);
    // The language manager exists for the main window to initialise.
    wxUniChar decimal;
    EXPECT_EQ(CLanguageManager::GetInstance()->GetDecimalCharacter(decimal), WL_NOT_INITIALISED);

    slotLog.clear();
    core->Done();
    // Not the reverse of the start, nor the same order: the spell slot is deleted before the net
    // slot although it was created after it.
    EXPECT_EQ(slotLog, (Calls{"delete themes", "delete web", "delete spell", "delete net", "delete nimbrel"}));
    // Done deletes the managers, so this call makes a new, uninitialised one.
    EXPECT_FALSE(ProjectManager::GetInstance()->IsInitialized()); // a fresh one
    EXPECT_FALSE(CPagesManager::GetInstance()->IsInitialized());
}

// One way for the start to fail, with the message and the progress expected from it.
struct FailingStart
{
    const char *name;
    // Runs after SetUp and before Init, so it finds the slots plugged in and nothing started yet.
    std::function<void(CoreTest &)> breakIt;
    // The core's complete text, including the failing manager's own message where the core passes
    // that on.
    wxString error;
    // In the format of Initialised(), so it has to follow that order of names.
    wxString initialised;
};

class CoreStartFailure : public CoreTest, public ::testing::WithParamInterface<FailingStart>
{
};

// Takes a pointer to member because the cases are built before any fixture exists; the slot is
// picked from the test object only when the case runs.
void Refuse(CoreTest &test, FakeCoreSlot CoreTest::*slot, const wxString &error = "")
{
    (test.*slot).initResult = false;
    (test.*slot).initError = error;
}

TEST_P(CoreStartFailure, StopsAtTheFailingManagerWithItsText)
{
    GetParam().breakIt(*this);
    CCore *core = CCore::GetInstance();
    EXPECT_EQ(core->Init(), WL_FAILED);
    EXPECT_EQ(core->GetLastError(), GetParam().error);
    EXPECT_FALSE(core->IsInitialized());
    // A failed start leaves the core as closed to the window as one that never started.
    EXPECT_EQ(core->SetInterfacePointer(&window), WL_NOT_INITIALISED);
    // Managers started before the failure stay initialised: there is no roll-back, so the pluses
    // run up to the failing stage.
    EXPECT_EQ(Initialised(), GetParam().initialised);
}

// One case for each stage that can fail. The project manager counts as initialised even though its
// start fails for lack of locations. The net slot's text is left out of the message, which the
// word "ignored" proves. The XSLT transform is initialised in advance, so the core's own attempt
// meets its "already initialized" error and the state shows "xslt+".
INSTANTIATE_TEST_SUITE_P(
    Core, CoreStartFailure,
    ::testing::Values(
        FailingStart{"ProjectManager",
                     [](CoreTest &t) { ProjectManager::GetInstance()->SetDataFolder(t.noLocations.Path() + "/"); },
                     "Could not initialize Project manager.\nCould not load any location from the folder.",
                     "project+ web- net- xslt- pages- spell- nimbrel-"},
        FailingStart{"WebManager", [](CoreTest &t) { Refuse(t, &CoreTest::web, "no browser found"); },
                     "Could not initialize Web manager.\nno browser found",
                     "project+ web- net- xslt- pages- spell- nimbrel-"},
        FailingStart{"NetManager", [](CoreTest &t) { Refuse(t, &CoreTest::net, "ignored"); },
                     "Could not initialize WLMNet manager.", "project+ web+ net- xslt- pages- spell- nimbrel-"},
        FailingStart{"XsltTransform", [](CoreTest &) { CXSLTTransform::GetInstance()->Init(); },
                     "Could not initialize XSLT Transform.\nCXSLTTransform already initialized.",
                     "project+ web+ net+ xslt+ pages- spell- nimbrel-"},
        FailingStart{"SpellChecker", [](CoreTest &t) { Refuse(t, &CoreTest::spell); },
                     "Could not initialize spell checker.", "project+ web+ net+ xslt+ pages+ spell- nimbrel-"},
        FailingStart{"HostingClient", [](CoreTest &t) { Refuse(t, &CoreTest::nimbrel); },
                     "Could not initialize WLMNimbrel Object", "project+ web+ net+ xslt+ pages+ spell+ nimbrel-"}),
    [](const ::testing::TestParamInfo<FailingStart> &info) { return info.param.name; });

TEST_F(CoreTest, WindowIsKnownOnlyWhileInitialised)
{
    CCore *core = CCore::GetInstance();
    EXPECT_EQ(core->SetInterfacePointer(&window), WL_NOT_INITIALISED);
    EXPECT_EQ(core->GetLastError(), "The object is not initialized.");
    EXPECT_EQ(core->SetPropertiesTabInfo(), WL_NOT_INITIALISED);
    EXPECT_EQ(core->SetDetails(), WL_NOT_INITIALISED);
    ASSERT_EQ(core->Init(), 0);
    // A null window is refused with a different code from the one for a core not yet started, and
    // leaves the stored pointer as it was.
    EXPECT_EQ(core->SetInterfacePointer(nullptr), WL_BAD_PARAMS);
    EXPECT_EQ(core->GetLastError(), "NULL pointer to the interface.");
    EXPECT_EQ(core->GetInterfacePointer(), nullptr);
    ASSERT_EQ(core->SetInterfacePointer(&window), WL_OK);
    EXPECT_EQ(CatalogueHost::MainWindow(), &window);
    // The pointer is hidden, not forgotten: callers get null between Done and the next Init.
    core->Done();
    EXPECT_EQ(CatalogueHost::MainWindow(), nullptr);
    // Shut-down keeps the window: a second start-up knows it again.
    ASSERT_EQ(core->Init(), 0);
    EXPECT_EQ(core->GetInterfacePointer(), &window);
}

TEST_F(CoreTest, ThemeSlotAnswersWhetherAThemeCanBeUsed)
{
    CCore *core = CCore::GetInstance();
    // No Init is needed for this question; the core passes it straight to the slot and returns the
    // slot's answer.
    themes.styleValid = false;
    EXPECT_FALSE(core->IsStyleValid("Tessaly", "Pro Themes - 1024px", ""));
    themes.styleValid = true;
    EXPECT_TRUE(core->IsStyleValid("Tessaly", "Pro Themes - 1024px", ""));
    // The log shows the arguments in another order than the call: the second, the empty third,
    // then the first, joined by slashes.
    EXPECT_EQ(slotLog.back(), "style Pro Themes - 1024px//Tessaly");
}

class CoreSelectionTest : public CoreTest
{
protected:
    void SetUp() override
    {
        // The order matters: the slots are set by the base, Init needs them, and the window is
        // refused until Init has succeeded.
        CoreTest::SetUp();
        ASSERT_EQ(CCore::GetInstance()->Init(), 0);
        ASSERT_EQ(CCore::GetInstance()->SetInterfacePointer(&window), 0);
        cm->AddCategory(0, "Cups", -1);
        cm->AddCategory(1, "Plates", -1);
        cm->SetMetaKeywords(0, "cups");
        cm->SetMetaKeywords(1, "plates");
        ProductRecord r;
        r.title = "Mug";
        r.mainheaderisset = true;
        r.metakeywords = "mug";
        r.metadescription = "a mug";
        r.status = 1;
        for (int id = 0; id < 3; ++id) {
            // Each product gets its own SKU; the other fields are shared, so the three differ only
            // in id and SKU.
            r.sku = wxString::Format("S%d", id);
            pm->AddProduct(0, id, r);
        }
        // Filling the catalogue must not leave a selection or recorded calls behind, or the tests
        // would count them as their own.
        pm->ClearSelectedProducts(0);
        window.calls.clear();
    }
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
};

TEST_F(CoreSelectionTest, SelectionFillsThePropertiesTab)
{
    // The properties tab is filled by the selection itself; no call to the core is needed. The
    // details are shown only on request.
    ASSERT_EQ(pm->AddSelectedProduct(0, 0), 0);
    EXPECT_EQ(Last(3), (Calls{"SetProductProperties Mug 0 0", "SetSEOMetaKeywordText mug",
                               "SetSEOMetaDescriptionText a mug"}));
    EXPECT_EQ(CCore::GetInstance()->SetDetails(), 0);
    EXPECT_EQ(Last(1), (Calls{"ShowDetails 0 0"}));
    pm->AddSelectedProduct(0, 1);
    pm->AddSelectedProduct(0, 2);
    // With several products selected, the title is empty and the first number turns from 0 to 1.
    // This is also the last call, so no keywords or description of a single product follow it.
    EXPECT_EQ(Last(1), (Calls{"SetProductProperties  1 0"}));
}

TEST_F(CoreSelectionTest, HighlightedCategoryFillsTheTabWhileTheSelectedOneIsDetailed)
{
    CCore *core = CCore::GetInstance();
    // Nothing selected, nothing highlighted: the tab is emptied, and both fail.
    EXPECT_EQ(core->SetPropertiesTabInfo(), WL_FAILED);
    // The last number is 1 only here, where there is nothing to show; with one product or several
    // it is 0.
    EXPECT_EQ(Last(1), (Calls{"SetProductProperties  0 1"}));
    EXPECT_EQ(core->SetDetails(), WL_FAILED);
    EXPECT_TRUE(window.Calls("ShowDetails").empty());

    // Different categories are highlighted and selected, so that each result below can come from
    // only one of them.
    ASSERT_EQ(cm->AddHighLightCategory(0), 0);
    ASSERT_EQ(cm->AddSelectedCategory(1), 0);
    window.calls.clear();
    EXPECT_EQ(core->SetPropertiesTabInfo(), 0);
    // Category 0 was given keywords but no description, and its name arrives in place of the
    // description.
    EXPECT_EQ(Last(2), (Calls{"SetSEOMetaKeywordText cups", "SetSEOMetaDescriptionText Cups"}));
    EXPECT_EQ(core->SetDetails(), 0);
    // The selected category 1 is detailed, with -1 where a product id would stand.
    EXPECT_EQ(Last(1), (Calls{"ShowDetails 1 -1"}));
}

} // namespace
