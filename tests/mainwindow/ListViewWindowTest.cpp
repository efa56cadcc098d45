// The category list view in the real main window: made with the window, filled by a new store and
// by a loaded one, and reached by the window's services.
#include "PropertiesFixture.h"

#include "foundation/CategoryRecord.h"
#include "support/CaseName.h"
#include "support/KeyTyping.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"
#include "views/CCategoriesCollection.h"
#include "views/CCollapsable.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/checkbox.h>
#include <wx/uiaction.h>

namespace {
// Base for the list view tests. Its two loaders write to the category or product manager first and
// then hand the stored record to the window, so model and view hold the same id before a test
// looks at either.
class ListViewWindow : public PropertiesWindow
{
protected:
    CategoryListCanvas *Canvas() { return window().Frame().itemListPage; }
    CCategoriesCollection *List() { return window().GetCategoriesList(); }
    // A category and its products as the project loader brings them.
    int LoadCategory(const wxString &label, int parent = -1)
    {
        int id = -1;
        // Fills id by reference; the same number then names the category in the manager, in the
        // list and in the test.
        cm()->GetNextFreeId(id);
        EXPECT_EQ(cm()->AddCategory(id, label, parent), WL_OK);
        CategoryRecord record;
        // Read back after adding, so the view is given the record as the manager keeps it and not
        // one built by hand.
        cm()->GetCategory(id, record);
        EXPECT_TRUE(window().GetCategoriesCollection()->OnLoadCategory(record, id, -1));
        return id;
    }
    int LoadProduct(int category, const wxString &title)
    {
        ProductRecord r;
        r.title = title;
        const int id = NewProduct(category, r);
        // r held only a title until here. Reading it again gives the tile the product as stored,
        // with whatever NewProduct and the manager put in.
        pm()->GetProduct(category, id, r);
        EXPECT_EQ(window().OnLoadProduct(category, id, r, 1, -1, {}), WL_OK);
        return id;
    }
};

TEST_F(ListViewWindow, ANewStoreShowsItsFirstCategoryWithTheBlankProductSelected)
{
    ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
    // The services the window hands out are the list itself, so what LoadCategory sends through
    // GetCategoriesCollection turns up in the panes that List() searches.
    EXPECT_EQ(window().GetCategoriesCollection(), static_cast<CategoryViewServices *>(List()));
    ASSERT_EQ(Canvas()->GetPanes().size(), 1u);
    EXPECT_EQ(Canvas()->GetPanes()[0]->GetTiles().size(), 1u);
    // Both start at -1, so the zeros expected below can only come from the call.
    int c = -1, p = -1;
    ASSERT_EQ(pm()->GetSingleSelectedProduct(c, p), WL_OK);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(p, 0);
}

// A blank product filled through the properties panel, not on its tile, becomes a real product:
// a placeholder is never saved, so it would be lost with the next save.
TEST_F(ListViewWindow, ABlankProductTypedIntoThePropertiesBecomesARealProduct)
{
    const int c = LoadCategory("Cups");
    int p = -1;
    ASSERT_TRUE(List()->AddProduct(c, p));
    List()->OnSelectProduct(c, p);
    ASSERT_EQ(CCore::GetInstance()->SetPropertiesTabInfo(), WL_OK);
    ProductRecord r;
    ASSERT_EQ(pm()->GetProduct(c, p, r), WL_OK);
    // Precondition: without it the last check would also pass for a product that had never been a
    // placeholder.
    ASSERT_TRUE(CProductManager::IsPlaceholder(r));
    // SetValue on a wx text control sends a text event, as typing does, so the panel's handlers
    // run. The product is read straight after both fields are set, with no commit or event loop
    // between.
    fields().title->SetValue("Shirt");
    fields().retailPrice->SetValue("12.50");
    ASSERT_EQ(pm()->GetProduct(c, p, r), WL_OK);
    EXPECT_EQ(r.title, "Shirt");
    EXPECT_FALSE(CProductManager::IsPlaceholder(r)) << "state " << r.status << ", before " << r.prevstatus;
}

TEST_F(ListViewWindow, ALoadedStoreShowsThreeBarsAndFiveTilesInTheirCells)
{
    const int clothes = LoadCategory("Clothes");
    LoadCategory("Shoes");
    const int shirts = LoadCategory("Shirts", clothes);
    std::vector<int> products;
    for (const char *title : {"Red", "Green", "Blue", "Black"})
        products.push_back(LoadProduct(clothes, title));
    // Goes in last, so products[0] to products[3] are the tiles of Clothes and products[4] is the
    // one in Shirts.
    products.push_back(LoadProduct(shirts, "Linen"));
    ASSERT_EQ(window().SetUpInterfaceForLoad(), WL_OK);
    window().ResetListScrolling();

    CCategory *main = List()->FindCategory(clothes);
    // One row with a step of 139: 50, 189, 328, 467. The sub-category's tile is checked apart, as
    // its row starts at 15.
    const wxPoint cells[] = {{50, 25}, {189, 25}, {328, 25}, {467, 25}};
    for (size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(main->FindTile(products[i])->GetPosition(), cells[i]) << i;
    EXPECT_EQ(List()->FindCategory(shirts)->FindTile(products[4])->GetPosition(), wxPoint(15, 25));

    // On the screen: every bar and tile in view is drawn over the white list.
    const wxImage shot = GrabScreen(Canvas());
    std::vector<wxRect> drawn;
    // Shoes is left out because it was given no products; its bar is still collected below.
    for (int id : {clothes, shirts})
        for (const auto &tile : List()->FindCategory(id)->GetPane()->GetTiles())
            drawn.push_back(tile->GetRect());
    for (const auto &pane : Canvas()->GetPanes()) {
        drawn.push_back(pane->GetHeader().GetRect());
        for (const auto &sub : pane->GetSubCategoryPanes())
            drawn.push_back(sub->GetHeader().GetRect());
    }
    // Four tiles in Clothes and one in Shirts, then the bars of Clothes, Shoes and Shirts: 5 + 3 =
    // 8. A short list would let the loop below pass without looking at everything.
    ASSERT_EQ(drawn.size(), 8u);
    bool failed = false;
    for (const wxRect &item : drawn) {
        // Item rectangles are in list coordinates: they are moved by the scroll offset, then
        // clipped to the shot, since GetSubImage needs a rectangle inside the image. An item
        // wholly out of view comes out empty and is skipped.
        const wxRect shown =
            wxRect(Canvas()->CalcScrolledPosition(item.GetPosition()), item.GetSize()).Intersect(wxRect(shot.GetSize()));
        if (shown.IsEmpty())
            continue;
        const wxImage part = shot.GetSubImage(shown);
        const bool blank = CountColour(part, *wxWHITE) == part.GetWidth() * part.GetHeight();
        EXPECT_FALSE(blank) << item.x << "," << item.y;
        // Gathered over the whole loop, so one blank item is enough to mark the shot as failed.
        failed = failed || blank;
    }
    KeepScreenshot(shot, "list_view_loaded.png", failed);
}

TEST_F(ListViewWindow, TheFeatureAndPublishBoxesReachTheSelectedTile)
{
    const int c = NewCategory("Cups");
    CategoryRecord record;
    cm()->GetCategory(c, record);
    ASSERT_TRUE(List()->OnLoadCategory(record, c, -1));
    const int p = LoadProduct(c, "Tea Cup");
    List()->OnSelectProduct(c, p);
    ASSERT_EQ(CCore::GetInstance()->SetPropertiesTabInfo(), WL_OK);
    // Taken before the toggle, so the test expects the opposite value whatever the box started
    // with.
    const bool starred = fields().feature->GetValue();
    ASSERT_TRUE(window().ChangeStarValue());
    ASSERT_TRUE(window().ChangeUploadingValue());
    uint16_t flags = 0;
    List()->FindCategory(c)->FindTile(p)->GetRealFlags(flags);
    // Bit 1 of the tile's flags is the star and bit 2 the upload mark. The star must have flipped
    // in both tile and product; the upload bit is held against the product's own value, so the two
    // must agree.
    EXPECT_EQ(bool(flags & 1), !starred);
    bool star = false, upload = true;
    pm()->GetStar(c, p, star);
    pm()->GetUpload(c, p, upload);
    EXPECT_EQ(star, !starred);
    EXPECT_EQ(bool(flags & 2), upload);
}

TEST_F(ListViewWindow, DeletingFromTheGridTakesTheProductAndItsTile)
{
    const int c = NewCategory("Cups");
    CategoryRecord record;
    cm()->GetCategory(c, record);
    ASSERT_TRUE(List()->OnLoadCategory(record, c, -1));
    const int p = LoadProduct(c, "Tea Cup");
    const int q = LoadProduct(c, "Mug");
    ASSERT_TRUE(window().EraseProductFromGrid(c, p));
    ProductRecord gone;
    EXPECT_NE(pm()->GetProduct(c, p, gone), WL_OK);
    EXPECT_EQ(List()->FindCategory(c)->FindTile(p), nullptr);
    // Mug was loaded second, yet must now stand in the first cell: the remaining tiles close up
    // after a deletion.
    EXPECT_EQ(List()->FindCategory(c)->FindTile(q)->GetPosition(), wxPoint(50, 25));
}

// A person renames the new store's category on its bar, then clicks the product's title in the
// properties panel and types: the title takes the keys, the category keeps its new name. Renaming
// a category must not take the product out of the panel under the person's hands.
struct RenameThenType
{
    std::string label;
    bool returnEndsTheRename; // Return, or straight on to the title with the mouse
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RenameThenType. Without it a failing case would print the struct's raw bytes.
void PrintTo(const RenameThenType &rename, std::ostream *out)
{
    *out << rename.label;
}

class RenameThenTypeTitle : public ListViewWindow,
                            public ::testing::WithParamInterface<std::tuple<RenameThenType, int>>
{
protected:
    // Takes screen coordinates. The first yield lets the pointer's move be handled before the
    // press, the second lets the click take effect before the caller goes on.
    static void ClickAt(const wxPoint &screen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        wxYield();
        sim.MouseClick();
        wxYield();
    }
};

TEST_P(RenameThenTypeTitle, TheTitleTakesTheKeys)
{
    const auto &[rename, delay] = GetParam();
    ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
    ASSERT_EQ(Canvas()->GetPanes().size(), 1u);
    int c = -1, p = -1;
    ASSERT_EQ(pm()->GetSingleSelectedProduct(c, p), WL_OK);
    ASSERT_TRUE(RunUntil([&] { return fields().title->IsShownOnScreen() && fields().title->IsEnabled(); }));

    CCollapsableHeaderForWLM &bar = Canvas()->GetPanes()[0]->GetHeader();
    // The point is 40 right and 15 down from the bar's corner, in list coordinates; ToDevice turns
    // it into a canvas position and ClientToScreen into a screen one.
    ClickAt(Canvas()->ClientToScreen(Canvas()->ToDevice(bar.GetRect().GetPosition() + wxPoint(40, 15))));
    // The editor exists only once the click has been handled, and keys typed before it has the
    // focus would go elsewhere.
    ASSERT_TRUE(RunUntil([&] { return bar.GetLabelEditor() && bar.GetLabelEditor()->HasFocus(); }));
    std::vector<Keystroke> name{Press("ctrl+a"), Text("Shirts")};
    if (rename.returnEndsTheRename)
        name.push_back(Press("Return"));
    ASSERT_TRUE(TypeKeys(name, delay));

    CCustomTextCtrl *title = fields().title;
    ClickAt(title->GetScreenRect().GetPosition() + title->GetSize() / 2);
    // The blank product's title holds the field's own word: typed over.
    ASSERT_TRUE(TypeKeys({Press("ctrl+a"), Text("Blue shirt")}, delay));
    // Polled until field, product and category all agree, since typed keys arrive through the
    // event loop. The checks after the wait then tell which of them was wrong.
    const auto typed = [&] {
        ProductRecord r;
        wxString label;
        return title->GetValue() == "Blue shirt" && pm()->GetProduct(c, p, r) == WL_OK && r.title == "Blue shirt" &&
               cm()->GetLabel(c, label) == WL_OK && label == "Shirts";
    };
    EXPECT_TRUE(RunUntil(typed));
    wxString label;
    cm()->GetLabel(c, label);
    EXPECT_EQ(label, "Shirts");
    EXPECT_EQ(title->GetValue(), "Blue shirt");
    EXPECT_TRUE(title->IsEnabled());
}

const RenameThenType kRenames[] = {{"return then click", true}, {"click straight on", false}};

INSTANTIATE_TEST_SUITE_P(Paces, RenameThenTypeTitle,
                         ::testing::Combine(::testing::ValuesIn(kRenames), ::testing::ValuesIn(kTypingDelays)),
                         [](const auto &info) {
                             // The delay is part of the name because each rename runs at every
                             // delay and GoogleTest needs unique names.
                             return CaseName(std::get<0>(info.param).label) + "At" +
                                    std::to_string(std::get<1>(info.param)) + "ms";
                         });

// With a category chosen and no product, the greyed panel's title field says what to do.
TEST_F(ListViewWindow, TheGreyedPanelSaysHowToFillIt)
{
    ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
    CCustomTextCtrl *title = fields().title;
    ASSERT_TRUE(RunUntil([&] { return title->IsShownOnScreen() && title->IsEnabled(); }));
    // No hint while a product is selected, so the one found later comes from choosing the
    // category.
    EXPECT_TRUE(title->GetHint().empty());
    List()->OnSelectCategory(0);
    ASSERT_TRUE(RunUntil([&] { return !title->IsEnabled(); }));
    EXPECT_EQ(title->GetValue(), "");
    EXPECT_EQ(title->GetHint(), "Click a product to edit it here");
    // On the screen: the inside of the field holds drawn text, not only its background.
    const wxImage shot = GrabScreen(title);
    // Cuts 4 pixels off each side, so that the field's border isn't counted as text.
    const wxImage inside = shot.GetSubImage(wxRect(4, 4, shot.GetWidth() - 8, shot.GetHeight() - 8));
    // The top right corner serves as background, as the hint is drawn from the left.
    const wxColour ground(inside.GetRed(inside.GetWidth() - 1, 0), inside.GetGreen(inside.GetWidth() - 1, 0),
                          inside.GetBlue(inside.GetWidth() - 1, 0));
    int drawn = 0;
    // A pixel counts when its three channel differences add up to more than 90: 30 in each gives
    // 90 and doesn't count, 31 in each gives 93 and does. This passes over faint shading.
    for (int y = 0; y < inside.GetHeight(); ++y)
        for (int x = 0; x < inside.GetWidth(); ++x)
            drawn += std::abs(inside.GetRed(x, y) - ground.Red()) + std::abs(inside.GetGreen(x, y) - ground.Green()) +
                         std::abs(inside.GetBlue(x, y) - ground.Blue()) >
                     90;
    EXPECT_GT(drawn, 40);
    KeepScreenshot(shot, "greyed_title_hint.png", HasFailure());
}
}
