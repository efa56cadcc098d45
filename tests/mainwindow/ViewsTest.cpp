// The products and pages views and the three pages of the items note book: what each change does
// to the properties note book, the search bar's arrows and "Configure Columns", and the commands.
#include "CatalogueFixture.h"
#include "support/CaseName.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"

#include "widgets/CControlSwitch.h"
#include "widgets/NoSashSplitterWindow.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {
enum class Current
{
    Product,
    Category,
    Nothing,
};

struct PageCase
{
    const char *name;
    int page;
    Current current;
    bool listItem, detailItem; // "Product List" (20) and "Product Detail" (21) enabled afterwards
    size_t propertiesPages;
};

const PageCase kPages[] = {
    {"ListWithAProduct", 0, Current::Product, false, true, 3},
    {"ListWithACategory", 0, Current::Category, false, true, 3},
    {"ListWithNothing", 0, Current::Nothing, false, true, 3},
    {"DetailWithAProduct", 1, Current::Product, true, false, 3},
    {"DetailWithACategoryKeepsOnlySeo", 1, Current::Category, true, false, 1},
    {"DetailWithNothingDoesNothing", 1, Current::Nothing, false, true, 3},
    {"GridWithAProduct", 2, Current::Product, false, true, 3},
    {"GridWithACategory", 2, Current::Category, false, true, 3},
    {"GridWithNothing", 2, Current::Nothing, false, true, 3},
};

class PageChange : public CatalogueWindow, public ::testing::WithParamInterface<PageCase>
{
};

std::vector<wxString> PageTexts(wxNotebook *book)
{
    std::vector<wxString> texts;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        texts.push_back(book->GetPageText(i));
    return texts;
}

// Whether the grid page's layout shows: the properties out of the splitter, "Configure Columns"
// where the arrows and the counter were.
bool GridLayout(CInterfaz &window)
{
    const MainFrameControls &f = window.Frame();
    const bool out = !f.productsSplitter->IsSplit() && !f.propertiesNoteBook->IsShown();
    EXPECT_EQ(out, f.configureColumns->IsShown());
    EXPECT_EQ(out, !f.firstProduct->IsShown());
    EXPECT_EQ(out, !f.positionCounter->IsShown());
    return out;
}

// The properties note book stands right of the items, 255 pixels wide, or as wide as its
// fields need when that is more.
bool NarrowProperties(CInterfaz &window)
{
    NoSashSplitterWindow *splitter = window.Frame().productsSplitter;
    const int width = splitter->GetWindow2()->GetSize().x;
    return splitter->GetWindow2() == window.Frame().propertiesNoteBook &&
           width <= std::max(255, splitter->GetMinimumPaneSize()) && width >= 200;
}
}

TEST_P(PageChange, SetsThePropertiesAndTheViewCommands)
{
    const PageCase &c = GetParam();
    const int hats = AddMain("Hats");
    const int fedora = AddFilled(hats, "Fedora");
    switch (c.current) {
    case Current::Product:
        window().SetSelectedProduct(hats, fedora);
        break;
    case Current::Category:
        list().OnSelectCategory(hats);
        break;
    case Current::Nothing:
        SelectNothing();
        break;
    }
    ASSERT_EQ(window().CanShowDetails(), c.current != Current::Nothing);
    // The properties made wide: leaving the grid makes them narrow again.
    if (c.page == 2)
        window().Frame().productsSplitter->SetSashPosition(300);
    ShowPage(c.page);
    EXPECT_EQ(MenuEnabled(MenuId::ProductList), c.listItem);
    EXPECT_EQ(MenuEnabled(MenuId::ProductDetail), c.detailItem);
    EXPECT_EQ(window().Frame().propertiesNoteBook->GetPageCount(), c.propertiesPages);
    EXPECT_EQ(GridLayout(window()), c.page == 2);

    // Back on the list everything returns.
    ShowPage(0);
    EXPECT_EQ(PageTexts(window().Frame().propertiesNoteBook),
              (std::vector<wxString>{"Basic Info", "More Options", "SEO"}));
    EXPECT_FALSE(GridLayout(window()));
    if (c.page == 2) {
        EXPECT_TRUE(NarrowProperties(window()));
    }
    EXPECT_FALSE(MenuEnabled(MenuId::ProductList));
}

INSTANTIATE_TEST_SUITE_P(Table, PageChange, ::testing::ValuesIn(kPages), NameFromField<&PageCase::name>());

TEST_F(CatalogueWindow, LeavingTheGridForAnEmptyDetailPageBringsThePropertiesBack)
{
    SelectNothing();
    ShowPage(2);
    EXPECT_TRUE(GridLayout(window()));
    ShowPage(1);
    EXPECT_FALSE(GridLayout(window()));
    EXPECT_TRUE(NarrowProperties(window()));
    ShowPage(0);
}

TEST_F(CatalogueWindow, ThePagesViewOffersNoCatalogueCommands)
{
    const int hats = AddMain("Hats");
    window().SetSelectedProduct(hats, AddFilled(hats, "Fedora"));
    Command(MenuId::SwitchView);
    bool pages = false;
    window().GetSwitchPagesProducts()->IsEnable(pages);
    ASSERT_TRUE(pages);
    EXPECT_TRUE(window().Frame().pagesSplitter->IsShown());
    EXPECT_FALSE(window().Frame().productsSplitter->IsShown());
    EXPECT_FALSE(window().Frame().searchBar->IsShown());
    for (int id : {15, 16, 20, 21, 47, 48, 36, 37, 38, 39, 34, 35, 10})
        EXPECT_FALSE(MenuEnabled(id)) << id;
    for (int tool : {MenuId::AddProductTool, MenuId::AddCategoryTool, MenuId::EraseTool})
        EXPECT_FALSE(ToolEnabled(tool)) << tool;

    Command(MenuId::SwitchView);
    EXPECT_TRUE(window().Frame().productsSplitter->IsShown());
    EXPECT_TRUE(window().Frame().searchBar->IsShown());
    for (int id : {15, 21, 48, 34, 10})
        EXPECT_TRUE(MenuEnabled(id)) << id;
}

TEST_F(CatalogueWindow, TheWindowCannotBeMadeSmallerThanItsColumnsNeed)
{
    const wxSize minimum = window().GetMinSize();
    EXPECT_EQ(minimum.y, 775);
    // The properties' panes are at least as wide as a field row needs.
    EXPECT_GT(minimum.x, 760 + 200);
    EXPECT_EQ(window().Frame().itemListPage->GetMinSize(), wxSize(760, 530));
    const wxSize before = window().GetSize();
    window().SetSize(600, 500);
    EXPECT_GE(window().GetSize().x, minimum.x);
    EXPECT_GE(window().GetSize().y, minimum.y);
    window().SetSize(before);
}

TEST_F(CatalogueWindow, TheGridPageShowsConfigureColumnsWhereTheArrowsWere)
{
    const int hats = AddMain("Hats");
    window().SetSelectedProduct(hats, AddFilled(hats, "Fedora"));
    window().Show();
    ShowPage(2);
    const MainFrameControls &f = window().Frame();
    f.searchBar->Layout();
    const wxImage screen = GrabScreen(&window());
    // The grid reaches the window's right side: no properties column beside it.
    const wxRect frame = window().GetScreenRect();
    const wxRect gridRect = grid().GetScreenRect();
    const wxRect columns = f.configureColumns->GetScreenRect();
    const bool shown = f.configureColumns->IsShownOnScreen() && !f.firstProduct->IsShownOnScreen() &&
                       !f.propertiesNoteBook->IsShownOnScreen() && gridRect.GetRight() > frame.GetRight() - 40 &&
                       columns.GetRight() > frame.x + frame.width / 2;
    const wxString saved = KeepScreenshot(screen, "grid_page.png", !shown);
    EXPECT_TRUE(shown) << "the grid page as shown: " << saved;
    ShowPage(0);
}

// The grid's columns, shown while the list is the page in view (as a store's opening shows them),
// fit the products' texts once the grid's page shows.
TEST_F(CatalogueWindow, TheGridsColumnsFitItsTextsWhenItsPageShows)
{
    const int hats = AddMain("Hats");
    AddFilled(hats, "A title much longer than its label and the other titles");
    window().Show();
    ShowPage(0);
    grid().SetColSize(1, 5);
    grid().HideColumns({});
    EXPECT_EQ(grid().GetColSize(1), 5) << "measured behind the list";
    ShowPage(2);
    const int shown = grid().GetColSize(1);
    grid().AutoSizeColumn(1, true);
    EXPECT_EQ(shown, grid().GetColSize(1));
    ShowPage(0);
}

TEST_F(CatalogueWindow, UndoingTheGridPageLaysTheListOutAgain)
{
    const int hats = AddMain("Hats");
    window().SetSelectedProduct(hats, AddFilled(hats, "Fedora"));
    ShowPage(2);
    ASSERT_TRUE(GridLayout(window()));
    Command(MenuId::Undo);
    EXPECT_TRUE(RunUntil([] { return window().Frame().productsSplitter->IsSplit(); }));
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(GridLayout(window()));
    EXPECT_TRUE(NarrowProperties(window()));
}
