// Stepping through a category's products with the arrows, the position counter between them, and
// the search bar that narrows what the list, the arrows and the counter count.
#include "CatalogueFixture.h"
#include "support/CaseName.h"
#include "support/RunUntil.h"

#include "mainwindow/MainWindowIds.h"
#include "views/CProductDetail.h"

#include <wx/generic/stattextg.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <array>

namespace {
// One row drives a test in both Arrows and DetailArrows. The numbers in selected and after are
// shirt numbers, not positions among the shown products, so the tests subtract 1 to index the ids
// from TwelveShirts.
struct ArrowCase
{
    // Goes into the test's name through NameFromField, so two rows of the table must not share it.
    const char *name;
    int selected; // the "Shirt <n>" selected, n from 1
    const char *search;
    const char *counter;
    std::array<bool, 4> enabled; // First, Previous, Next, Last
    int pressed;                 // the arrow then pressed: 0 First, 1 Previous, 2 Next, 3 Last
    int after;                   // the "Shirt <n>" selected then
};

// The search "Shirt 1" leaves Shirts 1, 10, 11 and 12. Shirt 10 is therefore second of four and
// reads 002 / 004, Next from it reaches 11, and First from Shirt 12 reaches Shirt 1.
const ArrowCase kArrows[] = {
    {"First", 1, "", " 001 / 012 ", {false, false, true, true}, 2, 2},
    {"Middle", 6, "", " 006 / 012 ", {true, true, true, true}, 3, 12},
    {"Last", 12, "", " 012 / 012 ", {true, true, false, false}, 1, 11},
    {"FilteredCountsTheShownOnly", 10, "Shirt 1", " 002 / 004 ", {true, true, true, true}, 2, 11},
    {"FilteredLast", 12, "Shirt 1", " 004 / 004 ", {true, true, false, false}, 0, 1},
};

class Arrows : public CatalogueWindow, public ::testing::WithParamInterface<ArrowCase>
{
protected:
    // A category of twelve products "Shirt 1" to "Shirt 12"; their ids in order.
    std::vector<int> TwelveShirts()
    {
        m_category = AddMain("Shirts");
        std::vector<int> ids;
        // Counting from 1 puts the id of Shirt n at index n - 1, which the tests rely on when they
        // look up selected and after.
        for (int i = 1; i <= 12; ++i)
            ids.push_back(AddFilled(m_category, wxString::Format("Shirt %d", i)));
        return ids;
    }
    // Stays -1 until TwelveShirts has run, so a test must call that before it selects by category.
    int m_category = -1;
};

// Returns the states in the order of ArrowCase::enabled, so the two arrays can be compared whole.
// A disagreement with the menu is reported as a failure here but doesn't stop the caller.
std::array<bool, 4> ArrowStates(CInterfaz &window)
{
    const MainFrameControls &f = window.Frame();
    // The order matters twice: it is that of the expected array, and index i is also added to
    // MenuId::FirstProduct to find the matching menu item.
    wxBitmapButton *const buttons[] = {f.firstProduct, f.previousProduct, f.nextProduct, f.lastProduct};
    std::array<bool, 4> states{};
    for (int i = 0; i < 4; ++i) {
        states[size_t(i)] = buttons[i]->IsEnabled();
        // The View menu's item agrees with its button.
        EXPECT_EQ(window.GetMenuBar()->IsEnabled(MenuId::FirstProduct + i), states[size_t(i)]) << i;
    }
    return states;
}
}

TEST_P(Arrows, FollowTheSelectedProductAmongTheShownOnes)
{
    const ArrowCase &c = GetParam();
    const std::vector<int> shirts = TwelveShirts();
    // The filter is in place before the selection, so the counter and arrows are checked for a
    // product picked from the narrowed list.
    window().Frame().searchText->SetValue(c.search);
    window().SetSelectedProduct(m_category, shirts[size_t(c.selected - 1)]);
    EXPECT_EQ(window().Frame().positionCounter->GetLabel(), c.counter);
    EXPECT_TRUE(window().Frame().positionCounter->IsEnabled());
    EXPECT_EQ(ArrowStates(window()), c.enabled);

    const int buttons[] = {MainWindowId::FirstProduct, MainWindowId::PreviousProduct, MainWindowId::NextProduct,
                           MainWindowId::LastProduct};
    // The click is given to the window under the button's id instead of to the button, so what
    // runs is the window's own handling of that id.
    wxCommandEvent click(wxEVT_BUTTON, buttons[c.pressed]);
    window().ProcessWindowEvent(click);
    int category = -1, product = -1;
    ASSERT_EQ(pm()->GetSingleSelectedProduct(category, product), WL_OK);
    // Stepping must stay within the category; the product alone is expected to change.
    EXPECT_EQ(category, m_category);
    EXPECT_EQ(product, shirts[size_t(c.after - 1)]);
}

INSTANTIATE_TEST_SUITE_P(Table, Arrows, ::testing::ValuesIn(kArrows), NameFromField<&ArrowCase::name>());

TEST_F(CatalogueWindow, WithoutASelectedProductTheArrowsAreOffAndTheCounterIsZero)
{
    list().UnActivateAllProducts();
    // Called by hand so that the arrows and the counter are worked out again from the now empty
    // selection.
    window().SetUpArrows();
    EXPECT_EQ(ArrowStates(window()), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(window().Frame().positionCounter->GetLabel(), " 000 / 000 ");
    EXPECT_FALSE(window().Frame().positionCounter->IsEnabled());
    // Stepping does nothing then.
    Command(MenuId::NextProduct);
    int category = -1, product = -1;
    EXPECT_NE(pm()->GetSingleSelectedProduct(category, product), WL_OK);
}

TEST_F(CatalogueWindow, MainPageProductsNeedsNoTextAndClearReturnsToAllFields)
{
    const int hats = AddMain("Hats");
    const int fedora = AddFilled(hats, "Fedora");
    AddFilled(hats, "Beret");
    ASSERT_EQ(pm()->SetStar(hats, fedora, true), WL_OK);
    const MainFrameControls &f = window().Frame();
    // Typed first so that there is a text for the choice of field below to remove.
    f.searchText->SetValue("Ber");
    EXPECT_TRUE(f.searchClear->IsEnabled());

    // SetSelection sends no event in wxWidgets, so the choice is made in two steps: the entry is
    // set, then the event a user's choice would send is built and processed.
    f.searchField->SetSelection(5);
    wxCommandEvent choose(wxEVT_CHOICE, f.searchField->GetId());
    choose.SetEventObject(f.searchField);
    f.searchField->ProcessWindowEvent(choose);
    EXPECT_EQ(f.searchText->GetRealValue(), "");
    EXPECT_FALSE(f.searchText->IsEnabled());
    // The text is gone, yet Clear stays enabled because the chosen field still narrows the list.
    EXPECT_TRUE(f.searchClear->IsEnabled());
    // Only the featured product is shown: the counter counts it alone.
    window().SetSelectedProduct(hats, fedora);
    EXPECT_EQ(f.positionCounter->GetLabel(), " 001 / 001 ");

    wxCommandEvent clear(wxEVT_BUTTON, f.searchClear->GetId());
    clear.SetEventObject(f.searchClear);
    f.searchClear->ProcessWindowEvent(clear);
    EXPECT_EQ(f.searchField->GetSelection(), 0);
    EXPECT_EQ(f.searchField->GetStringSelection(), "All Fields");
    EXPECT_TRUE(f.searchText->IsEnabled());
    EXPECT_EQ(f.searchText->GetRealValue(), "");
    EXPECT_FALSE(f.searchClear->IsEnabled());
    // The selection outlives the clearing: Fedora is still selected, and with Beret shown again it
    // is the first of two instead of the only one.
    EXPECT_EQ(f.positionCounter->GetLabel(), " 001 / 002 ");
}

TEST_F(CatalogueWindow, TypingOnTheDetailPageShowsTheListAndKeepsTheFocus)
{
    const int hats = AddMain("Hats");
    window().SetSelectedProduct(hats, AddFilled(hats, "Fedora"));
    // The keyboard focus can be checked only in a window that is really on screen, hence the
    // showing and raising before the page is changed.
    window().Show();
    window().Raise();
    ShowPage(1);
    ASSERT_EQ(Page(), 1);
    const MainFrameControls &f = window().Frame();
    f.searchText->SetFocus();
    f.searchText->SetValue("Fed");
    EXPECT_EQ(Page(), 0);
    // Focus changes may arrive with later events, so the condition is polled instead of tested
    // once right after the page has turned.
    EXPECT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == f.searchText; }));
    EXPECT_EQ(f.positionCounter->GetLabel(), " 001 / 001 ");
}

namespace {
// A class of its own gives the panel's test a separate suite; were it a TEST_P of Arrows, it would
// run under that suite's instantiation.
class DetailArrows : public Arrows
{
};
}

// On the Details page the panel shows what the arrows reach, title and counter alike.
TEST_P(DetailArrows, TheDetailPanelFollows)
{
    const ArrowCase &c = GetParam();
    const std::vector<int> shirts = TwelveShirts();
    window().Frame().searchText->SetValue(c.search);
    // The product is selected while the list page is still the starting point; the details are
    // opened afterwards, so the panel has to pick up an existing selection.
    window().SetSelectedProduct(m_category, shirts[size_t(c.selected - 1)]);
    wxCommandEvent detail(wxEVT_MENU, MenuId::ProductDetail);
    window().ProcessWindowEvent(detail);
    ASSERT_EQ(window().Frame().itemsNoteBook->GetSelection(), 1);
    CProductDetail *panel = window().GetProductDetail();
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), wxString::Format("Shirt %d", c.selected));

    const int buttons[] = {MainWindowId::FirstProduct, MainWindowId::PreviousProduct, MainWindowId::NextProduct,
                           MainWindowId::LastProduct};
    wxCommandEvent click(wxEVT_BUTTON, buttons[c.pressed]);
    window().ProcessWindowEvent(click);
    // Lets pending events run before the panel is read, as its update need not be finished when
    // the click returns. The argument true makes a nested yield return quietly instead of raising
    // an error.
    wxTheApp->Yield(true);
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), wxString::Format("Shirt %d", c.after));
    // The title alone could match by its text, so the panel is also asked for the category and
    // product ids.
    EXPECT_TRUE(panel->Shows(m_category, shirts[size_t(c.after - 1)]));
}

INSTANTIATE_TEST_SUITE_P(Table, DetailArrows, ::testing::ValuesIn(kArrows), NameFromField<&ArrowCase::name>());
