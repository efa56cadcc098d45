// The main tool bar and the search bar as start-up leaves them.
#include "MainWindowFixture.h"
#include "MenuPictures.h"
#include "support/AutogenerationSetting.h"

#include "foundation/ImageFit.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

TEST_F(MainWindowFixture, MainToolBarShowsItsToolsInOrder)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    wxToolBar *tools = window.GetToolBar();
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->GetId(), 97);
    EXPECT_EQ(tools->GetName(), "toolbar");
    // The expected tool at one position. Controls carry an empty label, because the loop checks
    // only their ids.
    struct Tool
    {
        int id; // separators -2
        const char *label;
    };
    const Tool expected[] = {{0, "Open Shop"}, {1, "Save Shop"}, {-2, ""},        {91, "Undo"},     {92, "Redo"},
                             {-2, ""},         {33, "Your Shop"}, {5, "Themes"},  {8, "Payment"},   {87, "Shipping"},
                             {88, "Taxes"},    {89, "Server"},   {-2, ""},        {90, ""},         {-2, ""},
                             {6, ""},          {7, "Publish"},   {95, "Inventory"}};
    // Must hold before the loop, which asks the bar for a tool at each of the 18 expected
    // positions, separators included.
    ASSERT_EQ(tools->GetToolsCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const wxToolBarToolBase *tool = tools->GetToolByPos(int(i));
        // A separator has no command, so its entry stands for the position only and the id -2 is
        // not compared.
        if (expected[i].id == -2) {
            EXPECT_TRUE(tool->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(tool->GetId(), expected[i].id) << i;
        // The switch (90) and the preview button (6) are controls placed in the bar; their
        // tooltips are checked on the controls themselves after the loop.
        if (tool->IsControl())
            continue;
        // One text serves as both label and tooltip, so a changed label has to change in both
        // places.
        EXPECT_EQ(tool->GetLabel(), expected[i].label);
        EXPECT_EQ(tool->GetShortHelp(), expected[i].label);
        EXPECT_TRUE(tool->GetLongHelp().empty());
    }
    // Finding the controls by id ties the bar to the window's own pointers: the getters must
    // return the controls that sit in this bar, not others like them.
    EXPECT_EQ(tools->FindControl(90), window.GetSwitchPagesProducts());
    EXPECT_EQ(tools->FindControl(6), window.GetPreviewButton());
    EXPECT_EQ(window.GetPreviewButton()->GetToolTipText(), "Preview");
    EXPECT_EQ(window.GetSwitchPagesProducts()->GetToolTipText(), "Switch View");

    // Only the Inventory tool has a disabled look of its own: a grey copy.
    const wxBitmap stock = ExpectedPicture(window, "skin:Boxes_stock.png");
    const wxToolBarToolBase *inventory = tools->FindById(95);
    EXPECT_TRUE(SamePicture(inventory->GetNormalBitmap(), stock));
    // The expected grey picture is made from the same stock picture, so a disabled bitmap from
    // another source would fail.
    EXPECT_TRUE(SamePicture(inventory->GetDisabledBitmap(), wxBitmap(MakeGreyImage(stock.ConvertToImage()))));
    const wxToolBarToolBase *publish = tools->FindById(7);
    // Publish stands for the tools without a grey copy: its disabled bitmap is the same picture as
    // the normal one.
    EXPECT_TRUE(SamePicture(publish->GetDisabledBitmap(), publish->GetNormalBitmap()));
}

TEST_F(MainWindowFixture, SearchBarStartsEmptyWithClearDisabledAndColumnsHidden)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    const MainFrameControls &f = window.Frame();
    EXPECT_EQ(f.searchField->GetCount(), 7u);
    EXPECT_EQ(f.searchField->GetStringSelection(), "All Fields");
    // Index 6 is the last of the seven choices, so this pins the end of the list as the selection
    // pins its start-up value.
    EXPECT_EQ(f.searchField->GetString(6), "Reference Code");
    // GetSpecialText fills both strings: the first must come back empty, the second with the hint.
    wxString empty, hint;
    ASSERT_TRUE(f.searchText->GetSpecialText(empty, hint));
    EXPECT_EQ(hint, "Type to search...");
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(f.searchClear->IsEnabled());
    EXPECT_FALSE(f.configureColumns->IsShown());
    // Ids by position. The first three are the add tools and 4 is delete, as the automatic
    // generation test below treats them.
    const int actions[] = {2, 3, 105, 4};
    ASSERT_EQ(f.actionToolBar->GetToolsCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.actionToolBar->GetToolByPos(int(i))->GetId(), actions[i]);
}

// The parameter is the automatic generation setting, so each rule is checked with it on and off.
class AutomaticGeneration : public MainWindowFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AutomaticGeneration, DecidesTheAddToolsAtStartButNeverDelete)
{
    const bool on = GetParam();
    // Has to come before MakeWindow, because the tools take their state from the setting while the
    // window is built.
    SetAutogeneration(on);
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    wxToolBar *actions = window.Frame().actionToolBar;
    // With generation on, the three add tools start disabled; with it off, they start enabled.
    for (int id : {2, 3, 105})
        EXPECT_EQ(actions->GetToolEnabled(id), !on) << id;
    // Delete starts enabled with either value of the setting.
    EXPECT_TRUE(actions->GetToolEnabled(4));

    // A rebuild keeps every tool's state.
    actions->EnableTool(4, false);
    // Goes against the setting when generation is on: a rebuild that worked the state out again
    // from the setting would disable tool 3. With it off, only the disabled tool 4 shows the
    // difference.
    actions->EnableTool(3, true);
    ASSERT_TRUE(window.SetSkinSearchBar());
    // Tools 2 and 105 were not touched, so they still have the state from start-up.
    EXPECT_EQ(actions->GetToolEnabled(2), !on);
    EXPECT_TRUE(actions->GetToolEnabled(3));
    EXPECT_EQ(actions->GetToolEnabled(105), !on);
    EXPECT_FALSE(actions->GetToolEnabled(4));
}

INSTANTIATE_TEST_SUITE_P(Setting, AutomaticGeneration, ::testing::Bool(), OnOrOff);
