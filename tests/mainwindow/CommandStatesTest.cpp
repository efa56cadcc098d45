// Undo and Redo over the real history with the items note book as participant, the status-bar
// hints of their tools, and the enabling of menu items with their pictures.
#include "MainWindowFixture.h"
#include "MenuPictures.h"
#include "support/AutogenerationSetting.h"
#include "support/CaseName.h"

#include "foundation/UndoRedoManager.h"
#include "views/CProductDetail.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CRichEditorView.h"
#include "widgets/CustomRichEditorControl.h"

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace {
// The enabled states of Undo and Redo on the tool bar and in the menu bar agree: answers them.
std::pair<bool, bool> UndoRedoState(CInterfaz &window)
{
    // The same command has one id on the tool bar and another in the menu bar: Undo is 91 and 98,
    // Redo is 92 and 99. A disagreement fails the test but does not stop it, and the answer is
    // then the tool bar's state.
    wxToolBar *tools = window.GetToolBar();
    wxMenuBar *bar = window.GetMenuBar();
    EXPECT_EQ(tools->GetToolEnabled(91), bar->IsEnabled(98));
    EXPECT_EQ(tools->GetToolEnabled(92), bar->IsEnabled(99));
    return {tools->GetToolEnabled(91), tools->GetToolEnabled(92)};
}

// The event is handled before this returns, so a test can check the window on the next line. For
// wxEVT_TOOL_ENTER the selection carries the id of the tool under the mouse, or -1 when the mouse
// has left the tools.
void SendCommand(CInterfaz &window, wxEventType type, int id, int selection = 0)
{
    wxCommandEvent event(type, id);
    event.SetInt(selection);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

class UndoRedo : public MainWindowFixture
{
protected:
    // The window must exist before its note book can be used. A failed assertion here keeps the
    // test body from running, so the tests can use m_window without checking it again.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MakeWindow();
        ASSERT_TRUE(created) << m_window->GetLastError();
        // The tests count on their tab changes being registered as actions, so registering is
        // turned on before the first of them.
        CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
    }
    // A tab change of the items note book is an undoable action.
    void ChangeTab(int page) { m_window->Frame().itemsNoteBook->SetSelection(size_t(page)); }
};
}

// The pages go 0, 1, back to 0 by Undo, 1 by Redo, 0 by Undo and then 2. The commands come from
// the tool bar (91) as well as the menu bar (98 and 99), so both routes must reach the same
// history.
TEST_F(UndoRedo, RegisteringUndoingAndRedoingSetBothCommands)
{
    CInterfaz &window = *m_window;
    // Both commands start disabled, so an enabled state seen later comes from the tab change and
    // not from making the window.
    window.EnableUndoRedo(false, false);
    ChangeTab(1);
    EXPECT_EQ(UndoRedoState(window), std::make_pair(true, false));

    SendCommand(window, wxEVT_TOOL, 91);
    EXPECT_EQ(window.Frame().itemsNoteBook->GetSelection(), 0);
    EXPECT_EQ(UndoRedoState(window), std::make_pair(false, true));
    EXPECT_EQ(window.GetStatusBar()->GetStatusText(0), "No actions to undo");

    SendCommand(window, wxEVT_MENU, 99);
    EXPECT_EQ(window.Frame().itemsNoteBook->GetSelection(), 1);
    EXPECT_EQ(UndoRedoState(window), std::make_pair(true, false));

    // This undo leaves the change to page 1 waiting to be redone; the move to page 2 must then
    // drop it, which the last check sees as Redo being disabled.
    SendCommand(window, wxEVT_MENU, 98);
    ChangeTab(2);
    // A new action after an undo leaves nothing to redo.
    EXPECT_EQ(UndoRedoState(window), std::make_pair(true, false));
}

// The description editor's pop-up Undo and Redo replay the same history as the window's.
TEST_F(UndoRedo, TheDescriptionEditorsPopUpItemsFollowTheHistory)
{
    CInterfaz &window = *m_window;
    const wxMenu *popup = window.GetProductDetail()->GetEditor()->GetEditor()->GetContextMenu();
    ASSERT_NE(popup, nullptr);
    // Reads the menu afresh at each call, since the same menu object is kept through the whole
    // test and only its items' states change.
    const auto items = [&] {
        return std::make_pair(popup->IsEnabled(CustomRichEditorControl::ID_UNDO),
                              popup->IsEnabled(CustomRichEditorControl::ID_REDO));
    };
    window.EnableUndoRedo(false, false);
    EXPECT_EQ(items(), std::make_pair(false, false));
    ChangeTab(1);
    EXPECT_EQ(items(), std::make_pair(true, false));
    SendCommand(window, wxEVT_TOOL, 91);
    EXPECT_EQ(items(), std::make_pair(false, true));
    SendCommand(window, wxEVT_MENU, 99);
    EXPECT_EQ(items(), std::make_pair(true, false));
    SendCommand(window, wxEVT_MENU, 98);
    EXPECT_EQ(items(), std::make_pair(false, true));
}

TEST_F(UndoRedo, HoveringTheToolsShowsTheNextActionAndLeavingClearsIt)
{
    CInterfaz &window = *m_window;
    // 97 is the id of the event itself, and the hovered tool is the last argument, here 91 for
    // Undo.
    SendCommand(window, wxEVT_TOOL_ENTER, 97, 91);
    EXPECT_EQ(window.GetStatusBar()->GetStatusText(0), "No actions to undo");
    SendCommand(window, wxEVT_TOOL_ENTER, 97, 92);
    EXPECT_EQ(window.GetStatusBar()->GetStatusText(0), "No actions to redo");
    SendCommand(window, wxEVT_TOOL_ENTER, 97, -1);
    EXPECT_EQ(window.GetStatusBar()->GetStatusText(0), "");
    ChangeTab(1);
    SendCommand(window, wxEVT_TOOL_ENTER, 97, 91);
    // With one action registered the hint must be neither the empty-history text nor blank; its
    // exact wording is left open.
    EXPECT_NE(window.GetStatusBar()->GetStatusText(0), "No actions to undo");
    EXPECT_FALSE(window.GetStatusBar()->GetStatusText(0).empty());
}

TEST_F(UndoRedo, DisablingAnItemSwapsItsPictureInItsPlace)
{
    CInterfaz &window = *m_window;
    wxMenu *actions = window.GetMenuBar()->GetMenu(2);
    // A copy of the item pointers in their order. Comparing it after the change shows that the
    // very same items are still in the same places, which an item removed and made anew would not
    // satisfy.
    const std::vector<wxMenuItem *> before(actions->GetMenuItems().begin(), actions->GetMenuItems().end());
    window.EnableMenuBarItem(false, 98);
    wxMenuItem *undo = actions->FindItem(98);
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_TRUE(SamePicture(undo->GetBitmap(), ExpectedPicture(window, "skin:ArrowUndo_disabled.png")));
    EXPECT_EQ(std::vector<wxMenuItem *>(actions->GetMenuItems().begin(), actions->GetMenuItems().end()), before);
    window.EnableMenuBarItem(true, 98);
    EXPECT_TRUE(SamePicture(undo->GetBitmap(), ExpectedPicture(window, "skin:ArrowUndo.png")));
    // Without a picture entry the item is only switched.
    EXPECT_FALSE(window.EnableMenuItemWithImage(12, window.GetMenuBar()->GetMenu(0), false));
    // Item 12 has just been refused by the picture call, yet the menu bar call must still disable
    // it.
    window.EnableMenuBarItem(false, 12);
    EXPECT_FALSE(window.GetMenuBar()->IsEnabled(12));
}

namespace {
// The inputs and the expected states are listed in different orders, so take care when adding a
// row. In "category and delete" the inputs 1, 0, 1, 2 stand for category, subcategory, erase and
// product, and the expected false, true, false, true for product, category, subcategory and
// delete.
struct AddStateCase
{
    const char *name;
    // 0 leaves a group as it is, 1 enables it and 2 disables it. As every case starts with all
    // four disabled, 0 and 2 both end as false.
    int category, subcategory, erase, product;
    // Expected enabled states after all four were disabled first: product, category, subcategory, delete.
    bool product_, category_, subcategory_, delete_;
};

const AddStateCase kAddStates[] = {
    {"all left", 0, 0, 0, 0, false, false, false, false},
    {"all enabled", 1, 1, 1, 1, true, true, true, true},
    {"all disabled", 2, 2, 2, 2, false, false, false, false},
    {"product only", 0, 0, 0, 1, true, false, false, false},
    {"category and delete", 1, 0, 1, 2, false, true, false, true},
    {"subcategory only", 2, 1, 0, 0, false, false, true, false},
};

// The parameter comes through WithParamInterface because the window fixture already brings the
// test base class, which TestWithParam would add a second time.
class AddCommandsState : public MainWindowFixture, public ::testing::WithParamInterface<AddStateCase>
{
};
}

TEST_P(AddCommandsState, SwitchesToolMenuAndPopUpItemsPerGroup)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // A known start for the groups that a case leaves alone with 0.
    window.SetAddCommandsState(2, 2, 2, 2);
    const AddStateCase &c = GetParam();
    window.SetAddCommandsState(c.category, c.subcategory, c.erase, c.product);
    wxToolBar *actions = window.Frame().actionToolBar;
    wxMenuBar *bar = window.GetMenuBar();
    // One command with every place that offers it: its tool, its menu bar item and its pop-up
    // items, each with its own id. Delete has two pop-up items, one in the category menu and one
    // in the product menu.
    struct Group
    {
        bool expected;
        int tool, menuItem;
        std::vector<std::pair<wxMenu *, int>> popups;
    };
    const Group groups[] = {
        {c.product_, 2, 34, {{window.GetItemMenu(), 31}}},
        {c.category_, 3, 35, {{window.GetItemMenu(), 32}}},
        {c.subcategory_, 105, 104, {{window.GetItemMenu(), 106}}},
        {c.delete_, 4, 10, {{window.GetCategoryMenu(), 44}, {window.GetProductMenu(), 55}}},
    };
    for (const Group &g : groups) {
        EXPECT_EQ(actions->GetToolEnabled(g.tool), g.expected) << g.tool;
        EXPECT_EQ(bar->IsEnabled(g.menuItem), g.expected) << g.menuItem;
        // The pair holds the enabled picture first and the disabled one second. A menu item
        // without an entry makes at() throw, which fails the test.
        const auto &pictures = window.MenuImages().at(g.menuItem);
        EXPECT_TRUE(SamePicture(bar->FindItem(g.menuItem)->GetBitmap(),
                                g.expected ? pictures.first : pictures.second))
            << g.menuItem;
        for (const auto &[menu, id] : g.popups)
            EXPECT_EQ(menu->IsEnabled(id), g.expected) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, AddCommandsState, ::testing::ValuesIn(kAddStates),
                         NameFromField<&AddStateCase::name>());

namespace {
class ShopReset : public MainWindowFixture, public ::testing::WithParamInterface<bool>
{
};
}

TEST_P(ShopReset, PutsTheCommandsInTheirStateForANewStore)
{
    const bool autogeneration = GetParam();
    // Set before the window is made, so that both its making and the reset run under the setting
    // being tested.
    SetAutogeneration(autogeneration);
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // Leaves a text in the status bar, so that the empty text checked at the end shows that the
    // reset cleared it.
    window.SetStatusBarText("busy");
    ASSERT_TRUE(window.ResetInterfaceForShop());
    wxMenuBar *bar = window.GetMenuBar();
    // Only 34 and 35, the items that add a product and a category, follow the setting: they are
    // enabled when autogeneration is off. The other ids expect the same state in both runs.
    for (const auto &[id, enabled] :
         {std::pair(15, true), std::pair(16, false), std::pair(20, false), std::pair(21, true), std::pair(47, false),
          std::pair(48, true), std::pair(211, false), std::pair(64, true), std::pair(98, false),
          std::pair(99, false), std::pair(34, !autogeneration), std::pair(35, !autogeneration)})
        EXPECT_EQ(bar->IsEnabled(id), enabled) << id;
    EXPECT_TRUE(window.GetPreviewMenu()->IsEnabled(64));
    EXPECT_FALSE(window.GetItemMenu()->IsEnabled(59));
    // Tools 2 and 3 are the tool bar side of menu items 34 and 35, so they must follow the setting
    // in the same way.
    EXPECT_EQ(window.Frame().actionToolBar->GetToolEnabled(2), !autogeneration);
    EXPECT_EQ(window.Frame().actionToolBar->GetToolEnabled(3), !autogeneration);
    EXPECT_FALSE(window.GetToolBar()->GetToolEnabled(95));
    EXPECT_FALSE(window.GetToolBar()->GetToolEnabled(91));
    EXPECT_EQ(window.GetStatusBar()->GetStatusText(0), "");
}

// Runs the test twice, with autogeneration off and on.
INSTANTIATE_TEST_SUITE_P(Autogeneration, ShopReset, ::testing::Bool(), OnOrOff);
