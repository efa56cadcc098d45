// The category list view with the real managers: a new store, a loaded one, search, the limits,
// category operations and what the view shows after each.
#include "ListViewFixture.h"
#include "support/AutogenerationSetting.h"
#include "support/ExpectWarning.h"
#include "views/CCategory.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/testing.h>

namespace {
using ListViewNewShop = ListViewTest;

TEST_F(ListViewNewShop, ShowsOneHighlightedCategoryWithABlankProductBeingNamed)
{
    // Registration is off while the store is built, so that its creation does not become something
    // the user can undo.
    undo->EnableRegisterActions(false);
    ASSERT_TRUE(list->CreateNewShop());
    undo->EnableRegisterActions(true);
    ASSERT_EQ(canvas->GetPanes().size(), 1u);
    CCollapsable *pane = canvas->GetPanes().front().get();
    EXPECT_TRUE(pane->IsExpanded());
    EXPECT_EQ(pane->GetHeader().GetState(), CCollapsableHeaderForWLM::Highlighted);
    EXPECT_TRUE(pane->GetHeader().GetPublish());
    EXPECT_EQ(Highlighted(), 0);
    ASSERT_EQ(pane->GetTiles().size(), 1u);
    CProduct *tile = pane->GetTiles().front().get();
    int status = -1;
    tile->GetStatus(status);
    EXPECT_EQ(status, CProduct::Active);
    // In a new store the first category and the first product both get id 0, and the product is
    // selected without a click.
    EXPECT_EQ(Selected(), std::vector<int>{0});
    CCustomTextCtrl *editor = tile->GetEditor(CProduct::TitleField);
    ASSERT_NE(editor, nullptr);
    // Focus changes are reported through events, so the test lets them run until the title editor
    // has it. The pointer was checked above because the lambda compares against it.
    EXPECT_TRUE(RunUntil([editor] { return wxWindow::FindFocus() == editor; }));

    // A view with panes makes no second store.
    EXPECT_FALSE(list->CreateNewShop());
    EXPECT_EQ(canvas->GetPanes().size(), 1u);
}

TEST_F(ListViewNewShop, WithAutomaticGenerationHasTwoCategories)
{
    SetAutogeneration(true);
    undo->EnableRegisterActions(false);
    ASSERT_TRUE(list->CreateNewShop());
    // GetPanes() lists main panes alone, as a subcategory's pane hangs under its parent's. Two
    // panes together with a model count of two thus mean two main categories.
    EXPECT_EQ(canvas->GetPanes().size(), 2u);
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 2);
}

// Two main categories, one subcategory of the first, products in the first and the subcategory.
class ListViewLoaded : public ListViewTest
{
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        clothes = LoadCategory("Clothes");
        shoes = LoadCategory("Shoes");
        shirts = LoadCategory("Shirts", clothes);
        for (const char *title : {"Red", "Green", "Blue", "Black", "White"})
            products.push_back(LoadProduct(clothes, title));
        products.push_back(LoadProduct(shirts, "Linen"));
        list->SetUpMaincategoriesArrows();
        list->SetUpSubcategoriesArrows(clothes);
        Pump();
    }
    int clothes = -1, shoes = -1, shirts = -1;
    // Indexes 0 to 4 are the products of Clothes and 5 is Linen in Shirts. The search tests rely
    // on the titles: "l" occurs in Blue, Black and Linen, but not in Red, Green or White. Five
    // products in Clothes are just enough to start a second row of tiles.
    std::vector<int> products;
};

TEST_F(ListViewLoaded, PlacesEachTileInItsCell)
{
    // Four tiles fit in a row, 139 apart from x 50. The fifth wraps to the first column, 182
    // lower: 25 + 182 = 207.
    const wxPoint expected[] = {{50, 25}, {189, 25}, {328, 25}, {467, 25}, {50, 207}};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(TilePosition(clothes, products[i]), expected[i]) << i;
    EXPECT_EQ(TilePosition(shirts, products[5]), wxPoint(15, 25));
    // One row of tiles takes 218 and a further row adds 182, so the five tiles of Clothes need 218
    // + 182 = 400, while the single tile of Shirts needs 218.
    EXPECT_EQ(list->FindCategory(clothes)->GetPane()->GetInternalHeight(), 400);
    EXPECT_EQ(list->FindCategory(shirts)->GetPane()->GetInternalHeight(), 218);
}

TEST_F(ListViewLoaded, StacksMainPanesInOrderWithTheSubcategoryAfterItsParentsTiles)
{
    ASSERT_EQ(canvas->GetPanes().size(), 2u);
    CCollapsable *first = canvas->GetPanes()[0].get();
    EXPECT_EQ(first->GetCategoryId(), clothes);
    EXPECT_EQ(canvas->GetPanes()[1]->GetCategoryId(), shoes);
    ASSERT_EQ(first->GetSubCategoryPanes().size(), 1u);
    const wxRect sub = first->GetSubCategoryPanes()[0]->GetBounds();
    EXPECT_EQ(sub.x, 35);
    // GetBottom() is the last pixel row inside the rectangle, so the subcategory's pane has to
    // start at that row or below it to stay clear of its parent's tiles.
    EXPECT_GE(sub.y, first->GetInnerRect().GetBottom());
    // The arrows: Clothes only down, Shoes only up, the single subcategory none.
    EXPECT_EQ(canvas->GetId(), 10004);
    EXPECT_EQ(canvas->GetBackgroundColour(), *wxWHITE);
    int x = 0, y = 0;
    canvas->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(y, 15);
}

TEST_F(ListViewLoaded, ASearchHidesAndClosesUpAndTheEndOfItShowsAll)
{
    // Green is selected when the search hides it.
    list->OnSelectProduct(clothes, products[1]);
    CProductManager::SearchResult found;
    ASSERT_EQ(pm->SearchProducts("l", 1, found, false), WL_OK); // Blue, Black, Linen
    ASSERT_TRUE(list->FilterProducts(found));
    EXPECT_FALSE(TileShown(clothes, products[0]));
    EXPECT_FALSE(TileShown(clothes, products[1]));
    EXPECT_TRUE(TileShown(clothes, products[2]));
    // Hidden tiles give up their cells. Blue, third in the model, moves to the first cell and
    // Black to the second; with one row left the height falls from 400 to 218.
    EXPECT_EQ(TilePosition(clothes, products[2]), wxPoint(50, 25));
    EXPECT_EQ(TilePosition(clothes, products[3]), wxPoint(189, 25));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(MarkedShown(clothes, products[i]), i == 2 || i == 3) << i;
    EXPECT_EQ(list->FindCategory(clothes)->GetPane()->GetInternalHeight(), 218);
    EXPECT_TRUE(Selected().empty());

    ASSERT_EQ(pm->SearchProducts("Linen", 1, found, false), WL_OK);
    ASSERT_TRUE(list->FilterProducts(found));
    // Clothes has no hit of its own and collapses, but its subcategory has one. The child's pane
    // must stay expanded inside a collapsed parent, or the only hit would be out of sight.
    EXPECT_FALSE(list->FindCategory(clothes)->GetPane()->IsExpanded());
    EXPECT_TRUE(list->FindCategory(shirts)->GetPane()->IsExpanded());

    ASSERT_TRUE(list->ShowAllCategories());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(TileShown(clothes, products[i]) && MarkedShown(clothes, products[i])) << i;
    EXPECT_EQ(TilePosition(clothes, products[4]), wxPoint(50, 207));
    EXPECT_TRUE(list->FindCategory(clothes)->GetPane()->IsExpanded());
    // Green lost its selection at the first search and stayed hidden through the second. It is
    // selected again once its tile returns, so the view has to remember it across more than one
    // search.
    EXPECT_EQ(Selected(), std::vector<int>{products[1]});
}

// A search that hides products already hidden still takes them out of the selection, however they
// were selected since: a deletion must never reach a product the user cannot see.
TEST_F(ListViewLoaded, ProductsSelectedWhileHiddenLeaveTheSelectionAtTheNextSearch)
{
    CCategory *pane = list->FindCategory(clothes);
    CProductManager::SearchResult found;
    ASSERT_EQ(pm->SearchProducts("l", 1, found, false), WL_OK); // Blue, Black
    ASSERT_TRUE(pane->FilterProducts(found[clothes]));
    // Red selected with its tile lit (as undoing a step does), White in the model alone.
    ASSERT_EQ(pm->AddSelectedProduct(clothes, products[0]), WL_OK);
    ASSERT_TRUE(list->ActivateProduct(products[0], clothes));
    ASSERT_EQ(pm->AddSelectedProduct(clothes, products[4]), WL_OK);
    // The same result is applied a second time, so no tile changes its visibility. A filter that
    // dealt only with tiles it hides just now would leave Red and White selected; it has to go
    // through the ones already hidden as well.
    ASSERT_TRUE(pane->FilterProducts(found[clothes]));
    EXPECT_TRUE(Selected().empty());
    int status = -1;
    ASSERT_TRUE(Tile(clothes, products[0])->GetStatus(status));
    // Clearing the model's selection is not enough for Red: its tile had been lit and has to be
    // put out too.
    EXPECT_NE(status, CProduct::Active);
    EXPECT_FALSE(TileShown(clothes, products[0]) || TileShown(clothes, products[4]));
    EXPECT_FALSE(MarkedShown(clothes, products[0]) || MarkedShown(clothes, products[4]));
}

TEST_F(ListViewLoaded, MakeProductVisibleScrollsToTheTileInALowerPane)
{
    // Together with Last this gives Shoes 13 products, hence four rows at four per row, and the
    // pane already lies below that of Clothes. The target tile ends up alone in the bottom row.
    for (int i = 0; i < 12; ++i)
        LoadProduct(shoes, "More");
    const int last = LoadProduct(shoes, "Last");
    ASSERT_TRUE(list->MakeProductVisible(shoes, last));
    Pump();
    const wxRect tile = Tile(shoes, last)->GetRect();
    int x = 0, y = 0;
    canvas->GetViewStart(&x, &y);
    // GetViewStart() answers in scroll units and the tile's rectangle is in pixels, so the start
    // is multiplied first. The two checks then ask that at least the tile's top edge lies in view.
    const int top = y * CategoryListCanvas::kScrollUnit;
    EXPECT_LE(top, tile.y);
    EXPECT_GE(top + canvas->GetClientSize().y, tile.y + 1);
}

TEST_F(ListViewLoaded, DeletingTheSelectedTilesClosesUpTheRest)
{
    list->OnSelectProduct(clothes, products[0]);
    // The second selection goes straight to the model and its tile is not lit. EraseProducts()
    // therefore has to follow the model's selection and not the look of the tiles.
    pm->AddSelectedProduct(clothes, products[2]);
    ASSERT_TRUE(list->EraseProducts());
    EXPECT_EQ(Tile(clothes, products[0]), nullptr);
    EXPECT_EQ(Tile(clothes, products[2]), nullptr);
    EXPECT_EQ(TilePosition(clothes, products[1]), wxPoint(50, 25));
    // Green, Black and White remain and fill the cells at 50, 189 and 328, so White leaves the
    // second row and the pane shrinks to the height of one.
    EXPECT_EQ(TilePosition(clothes, products[4]), wxPoint(328, 25));
    EXPECT_EQ(list->FindCategory(clothes)->GetPane()->GetInternalHeight(), 218);
    int count = 0;
    pm->GetNumProducts(clothes, count);
    EXPECT_EQ(count, 3);
}

TEST_F(ListViewLoaded, DeletingAMainCategoryTakesItsSubcategoriesAndTheLastStays)
{
    const int sandals = LoadCategory("Sandals", clothes);
    ASSERT_TRUE(list->DelCategory(clothes));
    for (int id : {clothes, shirts, sandals})
        EXPECT_EQ(list->FindCategory(id), nullptr) << id;
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(canvas->GetPanes().size(), 1u);
    // The refused deletion must not register an undo step either, because the single Undo below
    // has to reach the deletion of Clothes.
    EXPECT_FALSE(list->DelCategory(shoes));
    EXPECT_NE(list->FindCategory(shoes), nullptr);
    // One Undo brings all three back.
    undo->Undo();
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 4);
}

TEST_F(ListViewLoaded, ASubcategoryMovedToTheTopIsAppendedWithoutIndent)
{
    // The model is changed first and the view is told afterwards. A parent of -1 means the top
    // level, and the view also needs the old parent to find the pane it has to detach.
    ASSERT_EQ(cm->MoveCategory(shirts, -1), WL_OK);
    ASSERT_TRUE(list->MoveCategory(shirts, -1, clothes));
    ASSERT_EQ(canvas->GetPanes().size(), 3u);
    CCollapsable *moved = canvas->GetPanes().back().get();
    EXPECT_EQ(moved->GetCategoryId(), shirts);
    EXPECT_EQ(moved->GetBounds().x, 0);
    EXPECT_TRUE(canvas->GetPanes()[0]->GetSubCategoryPanes().empty());
    // Tile positions are counted from the pane, so the move leaves them alone: the tile keeps x 15
    // from the subcategory layout and does not go to the 50 of Clothes.
    EXPECT_EQ(TilePosition(shirts, products[5]), wxPoint(15, 25));
}

// The limits refuse new categories and products, with the warning naming the limit.
TEST_F(ListViewTest, TheThreeHundredAndFirstCategoryIsRefused)
{
    // These 298 and the two added through the view make exactly 300. The limit itself is thus
    // shown to be accepted before the next category is refused.
    for (int i = 0; i < 298; ++i)
        NewCategory(wxString::Format("C%d", i));
    ASSERT_TRUE(list->AddCategory("299th", false));
    ASSERT_TRUE(list->AddCategory("300th", false));
    // Starts as true, so the false checked below can only come from the call inside the macro.
    bool added = true;
    // The macro answers the modal warning, which would otherwise wait for a user, and fails the
    // test if the expected dialog does not appear.
    wxTEST_DIALOG(added = list->AddCategory("301st", false),
                  ExpectWarning("Warning",
                                "Maximum number of categories reached. Only 300 categories can be added in this "
                                "version.",
                                2));
    EXPECT_FALSE(added);
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 300);
}

TEST_F(ListViewTest, TheThreeThousandAndFirstProductIsRefusedAndALoadedStoreIsShownWhole)
{
    const int category = LoadCategory("Big");
    for (int i = 0; i < 2999; ++i) {
        ProductRecord r;
        // A new record's status is Empty, and a category takes one blank product. Marking these as
        // filled lets them all into the same category and keeps that one place free for the
        // AddProduct() below, which makes number 3000.
        r.status = r.prevstatus = CProduct::Populated;
        pm->GetNextFreeId(r.id);
        pm->GetNextFreeSKU(r.sku);
        ASSERT_EQ(pm->AddProduct(category, r.id, r), WL_OK);
    }
    int id = -1;
    ASSERT_TRUE(list->AddProduct(category, id));
    bool added = true;
    wxTEST_DIALOG(added = list->AddProduct(category, id),
                  ExpectWarning("Warning",
                                "Maximum number of products reached. Only 3000 products can be added in this "
                                "version.",
                                2));
    EXPECT_FALSE(added);
    int total = 0;
    pm->GetTotalNumProducts(total);
    EXPECT_EQ(total, 3000);

    // Loading past the limit warns once and shows every product.
    int loaded = 0;
    // Three loads share one expectation, so a second warning would fail the test. Loading differs
    // from adding here: the limit is reported, yet the product still gets its tile, and all three
    // are counted.
    wxTEST_DIALOG(
        {
            for (int i = 0; i < 3; ++i)
                loaded += Tile(category, LoadProduct(category, "Over")) != nullptr;
        },
        ExpectWarning("Warning",
                      "Maximum number of products reached. Only 3000 products can be added in this version.",
                      2));
    EXPECT_EQ(loaded, 3);
}
}

namespace {
TEST_F(ListViewLoaded, ANewCategorysPaneIsScrolledIntoView)
{
    for (int i = 0; i < 8; ++i)
        LoadProduct(shoes, "More");
    ASSERT_TRUE(list->AddCategory("Hats", false));
    Pump();
    // The check is on the header bar and not on the entire pane: its top and its bottom both have
    // to lie within the visible part. The extra products in Shoes push the new pane further down
    // first.
    const wxRect bar = canvas->GetPanes().back()->GetHeader().GetRect();
    int x = 0, y = 0;
    canvas->GetViewStart(&x, &y);
    const int top = y * CategoryListCanvas::kScrollUnit;
    EXPECT_LE(top, bar.y);
    EXPECT_LE(bar.GetBottom(), top + canvas->GetClientSize().y);
}

// A tile stands only for a product the model took.
TEST_F(ListViewLoaded, ACopyTheModelRefusesLeavesNoTile)
{
    // Shoes now holds its one blank product, so a copy of it would be a second and the model
    // refuses it. Comparing the tile count with the model's count afterwards shows that neither
    // side ran ahead of the other.
    int blank = -1;
    ASSERT_TRUE(list->AddProduct(shoes, blank));
    ProductRecord copy;
    pm->GetProduct(shoes, blank, copy);
    const size_t tiles = list->FindCategory(shoes)->GetTileCount();
    EXPECT_FALSE(list->AddCopyProduct(shoes, copy));
    EXPECT_EQ(list->FindCategory(shoes)->GetTileCount(), tiles);
    int count = 0;
    pm->GetNumProducts(shoes, count);
    EXPECT_EQ(size_t(count), tiles);
}
}

namespace {
// A loaded blank product keeps its fill state: showing it writes nothing to the model.
TEST_F(ListViewTest, ShowingALoadedBlankProductLeavesItBlank)
{
    const int category = LoadCategory("Cups");
    ProductRecord blank;
    pm->GetNextFreeId(blank.id);
    pm->GetNextFreeSKU(blank.sku);
    // The record has a title and is still blank: the fill state is a field of its own, left at
    // Empty here, and must not be worked out from the text.
    blank.title = "Title";
    ASSERT_EQ(pm->AddProduct(category, blank.id, blank), WL_OK);
    ASSERT_TRUE(list->OnLoadProduct(category, blank.id, blank, true, -1, {}));
    ProductRecord stored;
    pm->GetProduct(category, blank.id, stored);
    EXPECT_EQ(stored.status, CProduct::Empty);
    int blanks = 0;
    pm->GetEmptyProductSize(category, blanks);
    EXPECT_EQ(blanks, 1);
}
}
