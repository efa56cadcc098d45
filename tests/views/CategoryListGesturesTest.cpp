// The user's gestures on the list view: each is one undo group, a drop moves or copies a product,
// and the window's commands follow the new selection.
#include "ListViewFixture.h"
#include "support/AutogenerationSetting.h"
#include "support/CaseName.h"
#include "support/HeldKeys.h"

#include <wx/uiaction.h>

#include <functional>

namespace {
// Clothes (three products, the first selected), Shoes (one product) and a subcategory of Clothes.
class ListViewGestures : public ListViewTest
{
protected:
    // Leaves a store with Red selected in Clothes, an empty undo history and no recorded calls.
    // The selection has to come before the two clears: it registers a step and calls the host
    // itself, and the tests below count steps from zero and compare the recorded calls exactly.
    void SetUp() override
    {
        ListViewTest::SetUp();
        clothes = LoadCategory("Clothes");
        shoes = LoadCategory("Shoes");
        shirts = LoadCategory("Shirts", clothes);
        for (const char *title : {"Red", "Green", "Blue"})
            products.push_back(LoadProduct(clothes, title));
        boot = LoadProduct(shoes, "Boot");
        list->SetUpMaincategoriesArrows();
        list->SetUpSubcategoriesArrows(clothes);
        list->OnSelectProduct(clothes, products[0]);
        undo->ClearActions();
        host.calls.clear();
        Pump();
    }
    // What the model holds that a gesture changes: selection, highlight, order, products and SKUs.
    std::string State()
    {
        // The state becomes one string, so a test compares everything at once and a failure prints
        // both sides in full. Undo and redo are judged by this text alone; anything a new gesture
        // changes has to be added here, or the tests will not notice when it fails to come back.
        wxString text = "selected:";
        for (int id : Selected())
            text << " " << id;
        int category = -1;
        cm->GetTheSelectedCategory(category);
        text << " category: " << category << " highlighted: " << Highlighted() << " mains:";
        std::vector<int> mains;
        cm->GetMainCategories(mains);
        for (int id : mains)
            text << " " << id;
        std::map<int, std::list<int>> order;
        pm->GetProductsOrder(order);
        for (const auto &[c, ids] : order) {
            text << " | " << c << ":";
            for (int id : ids) {
                ProductRecord r;
                pm->GetProduct(c, id, r);
                // Products are listed by SKU and not by id, because a move to another category
                // gives the product a new id while its SKU stays.
                text << " " << r.sku;
            }
        }
        return text.ToStdString();
    }

public:
    // Public because the lambdas in the tables below are not members of the fixture and reach
    // these ids through a reference to it.
    int clothes = -1, shoes = -1, shirts = -1, boot = -1;
    std::vector<int> products;
};

// One row of the undo test. The label ends up in the test's name, so two rows must not share one.
struct Gesture
{
    const char *label;
    std::function<void(ListViewGestures &)> run;
};

class OneUndoGroup : public ListViewGestures, public ::testing::WithParamInterface<Gesture>
{
};

TEST_P(OneUndoGroup, GoesBackWithOneUndoAndReturnsWithOneRedo)
{
    const std::string before = State();
    const size_t steps = UndoSteps();
    GetParam().run(*this);
    const std::string after = State();
    // Guards the checks that follow: if the gesture changed nothing, both comparisons after Undo
    // and Redo would hold without proving anything.
    ASSERT_NE(after, before);
    // A gesture may change the product order, the selection and the highlight together, yet it has
    // to close as a single group. With two groups, the one Undo below would stop halfway and the
    // state would differ from the first one.
    EXPECT_EQ(UndoSteps(), steps + 1);
    undo->Undo();
    EXPECT_EQ(State(), before);
    undo->Redo();
    EXPECT_EQ(State(), after);
}

// SetUp leaves Red selected, so each row aims at something else, or the state would stay the same.
// The drop inside Clothes takes Red from the first cell at x 50 to x 400, beyond the left edge of
// the third tile at 328, which changes the order.
const Gesture gestures[] = {
    {"a click on another tile", [](ListViewGestures &t) { t.list->OnSelectProduct(t.clothes, t.products[2]); }},
    {"a click on a header", [](ListViewGestures &t) { t.list->OnSelectCategory(t.shoes); }},
    {"a click on the empty part of a pane", [](ListViewGestures &t) { t.list->OnWhiteSpaceClick(t.shoes); }},
    {"a drop on another category", [](ListViewGestures &t) { t.list->OnDropProduct(t.clothes, t.products[1], t.shoes, 5, 30); }},
    {"a drop inside its category", [](ListViewGestures &t) { t.list->OnDropProduct(t.clothes, t.products[0], t.clothes, 400, 100); }},
    {"an arrow move", [](ListViewGestures &t) { t.list->ReArrangeCategories(t.shoes, 0); }},
};
INSTANTIATE_TEST_SUITE_P(Gestures, OneUndoGroup, ::testing::ValuesIn(gestures), NameFromField<&Gesture::label>());

TEST_F(ListViewGestures, ADropMovesTheProductWhichKeepsItsSkuUnderANewId)
{
    ProductRecord green;
    // Read before the drop, since the SKU is what finds the product afterwards: the move replaces
    // its id, so the old one leads nowhere.
    pm->GetProduct(clothes, products[1], green);
    list->OnDropProduct(clothes, products[1], shoes, 5, 30);
    EXPECT_EQ(Tile(clothes, products[1]), nullptr);
    int category = -1, id = -1;
    ASSERT_EQ(pm->GetIdsSKU(green.sku, category, id), WL_OK);
    EXPECT_EQ(category, shoes);
    EXPECT_NE(id, products[1]);
    ASSERT_NE(Tile(shoes, id), nullptr);
    // Dropped left of everything: first in its new category.
    EXPECT_EQ(TilePosition(shoes, id), wxPoint(50, 25));
    // Cells are 139 apart. Green takes the first cell of Shoes at 50 and pushes Boot to 50 + 139 =
    // 189; in Clothes, Blue closes the gap and goes from 328 to 189.
    EXPECT_EQ(TilePosition(shoes, boot), wxPoint(189, 25));
    EXPECT_EQ(TilePosition(clothes, products[2]), wxPoint(189, 25));
}

TEST_F(ListViewGestures, WithControlADropCopiesUnderANewSku)
{
    // The key counts as held while this object lives, so it has to be a named local that is still
    // in scope when the drop is made.
    HeldKeys control({WXK_CONTROL});
    ProductRecord green;
    pm->GetProduct(clothes, products[1], green);
    list->OnDropProduct(clothes, products[1], shoes, 300, 30);
    ASSERT_NE(Tile(clothes, products[1]), nullptr);
    int count = 0;
    pm->GetNumProducts(shoes, count);
    EXPECT_EQ(count, 2);
    std::map<int, std::list<int>> order;
    pm->GetProductsOrder(order);
    ProductRecord copy;
    // The copy's id is not returned by the drop, so it is taken from the order. Boot stands at x
    // 50 and the drop was at x 300, to its right, which makes the copy the last entry of Shoes.
    pm->GetProduct(shoes, order[shoes].back(), copy);

    EXPECT_EQ(copy.title, "Green");
    EXPECT_NE(copy.sku, green.sku);
}

TEST_F(ListViewGestures, DropsThatCannotBeDoneChangeNothing)
{
    // The blank product on a category that has one.
    int blankInShoes = -1, blankInClothes = -1;
    ASSERT_TRUE(list->AddProduct(shoes, blankInShoes));
    ASSERT_TRUE(list->AddProduct(clothes, blankInClothes));
    // Adding the two blank products registers steps of its own. They are cleared so that the final
    // count of zero speaks for the refused drops alone.
    undo->ClearActions();
    const std::string before = State();
    list->OnDropProduct(clothes, blankInClothes, shoes, 5, 30);
    EXPECT_EQ(State(), before);
    // A source product that does not exist, or a category without a pane.
    list->OnDropProduct(clothes, 999, shoes, 5, 30);
    list->OnDropProduct(77, products[0], shoes, 5, 30);
    // Boot exists, but in Shoes. Named with Clothes as its source category it must be refused like
    // an unknown id: the pair of category and id has to match.
    list->OnDropProduct(clothes, boot, shoes, 5, 30);
    EXPECT_EQ(State(), before);
    // A refused drop must not leave an empty group behind either, which would cost the user an
    // Undo that does nothing visible.
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(ListViewGestures, MoveProductToCategoryIsOneStepAndKeepsTheSku)
{
    ProductRecord blue;
    pm->GetProduct(clothes, products[2], blue);
    // Copied out first, so the lookup below does not depend on what the call does to the record
    // handed to it.
    const wxString sku = blue.sku;
    const std::string before = State();
    ASSERT_TRUE(list->MoveProductToCategory(products[2], clothes, shirts, blue));
    int category = -1, id = -1;
    ASSERT_EQ(pm->GetIdsSKU(sku, category, id), WL_OK);
    EXPECT_EQ(category, shirts);
    // Shirts was empty, so the product takes the first cell. In a subcategory that cell begins at
    // x 15, against 50 in a main category.
    EXPECT_EQ(TilePosition(shirts, id), wxPoint(15, 25));
    EXPECT_EQ(UndoSteps(), 1u);
    undo->Undo();
    EXPECT_EQ(State(), before);
}

// The commands each click switches, as the window is asked.
struct SwitchCase
{
    const char *label;
    bool autogeneration;
    std::function<void(ListViewGestures &)> run;
    // Compared as a whole list, so a change of order, a repeated call or an extra one fails the
    // case just as a wrong state does.
    std::vector<wxString> calls;
};

class CommandSwitches : public ListViewGestures, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(CommandSwitches, FollowTheSelection)
{
    SetAutogeneration(GetParam().autogeneration);
    GetParam().run(*this);
    std::vector<wxString> calls;
    // Other calls to the host are recorded too and are skipped here. DisableAllArrows carries no
    // argument and is matched whole, while the command calls are matched by their beginning.
    for (const wxString &call : host.calls)
        if (call.StartsWith("EnableListCommand") || call == "DisableAllArrows")
            calls.push_back(call);
    EXPECT_EQ(calls, GetParam().calls);
}

const SwitchCase switchCases[] = {
    {"white space of a main category",
     false,
     [](ListViewGestures &t) { t.list->OnWhiteSpaceClick(t.shoes); },
     {"EnableListCommand Delete 0", "EnableListCommand CopyProduct 0", "EnableListCommand ProductList 0",
      "EnableListCommand ProductDetail 0", "EnableListCommand PreviewProduct 0", "EnableListCommand AddSubcategory 1",
      "DisableAllArrows"}},
    {"header of a subcategory",
     false,
     [](ListViewGestures &t) { t.list->OnSelectCategory(t.shirts); },
     {"EnableListCommand CopyProduct 0", "EnableListCommand PreviewProduct 0", "EnableListCommand AddSubcategory 0",
      "EnableListCommand Delete 1"}},
    {"header of the only category",
     false,
     [](ListViewGestures &t) {
         // With Shirts and Shoes gone, Clothes is the last category. DelCategory refuses to delete
         // that one, and the header click accordingly switches Delete off.
         t.list->DelCategory(t.shirts);
         t.list->DelCategory(t.shoes);
         t.host.calls.clear();
         t.list->OnSelectCategory(t.clothes);
     },
     {"EnableListCommand CopyProduct 0", "EnableListCommand PreviewProduct 0", "EnableListCommand AddSubcategory 1",
      "EnableListCommand Delete 0"}},
    {"a filled product",
     false,
     [](ListViewGestures &t) { t.list->OnSelectProduct(t.shoes, t.boot); },
     {"EnableListCommand CopyProduct 1", "EnableListCommand Delete 1", "EnableListCommand ProductList 0",
      "EnableListCommand ProductDetail 1", "EnableListCommand PreviewProduct 1"}},
    {"the blank product with automatic generation",
     true,
     [](ListViewGestures &t) {
         int blank = -1;
         t.list->AddProduct(t.shoes, blank);
         // Takes the selection away from the blank product. Clicking a product that is already
         // selected switches nothing, as the last case shows, so without this click the list could
         // come out empty.
         t.list->OnWhiteSpaceClick(t.clothes);
         t.host.calls.clear();
         t.list->OnSelectProduct(t.shoes, blank);
     },
     {"EnableListCommand CopyProduct 0", "EnableListCommand Delete 0", "EnableListCommand ProductList 0",
      "EnableListCommand ProductDetail 1", "EnableListCommand PreviewProduct 1"}},
    {"the same product again",
     false,
     [](ListViewGestures &t) { t.list->OnSelectProduct(t.clothes, t.products[0]); },
     {}},
};
INSTANTIATE_TEST_SUITE_P(Clicks, CommandSwitches, ::testing::ValuesIn(switchCases), NameFromField<&SwitchCase::label>());

// Real pointer clicks, through the toolkit.
TEST_F(ListViewGestures, AClickOnATileSelectsItAndSwitchesTheCommands)
{
    wxUIActionSimulator mouse;
    const wxRect tile = Tile(shoes, boot)->GetRect();
    // The tile's rectangle is in unscrolled canvas coordinates, while the simulator wants screen
    // coordinates. The point therefore goes first through the scroll offset and then through the
    // window's position.
    mouse.MouseMove(canvas->ClientToScreen(canvas->CalcScrolledPosition(tile.GetPosition() + wxPoint(60, 40))));
    mouse.MouseClick();
    // A simulated click arrives through the event queue some time later, so the result is waited
    // for and not read at once.
    ASSERT_TRUE(RunUntil([this] { return Selected() == std::vector<int>{boot}; }));
    EXPECT_EQ(Highlighted(), shoes);
    EXPECT_FALSE(host.Calls("EnableListCommand ProductDetail 1").empty());
}

TEST_F(ListViewGestures, AClickBelowTheLastPaneHighlightsTheLastCategoryShown)
{
    // Collapsing both panes with tiles above Shoes brings the end of the last pane up into the
    // window, which leaves blank canvas below it to click on.
    list->CollapseCategory(clothes, false);
    list->CollapseCategory(shirts, false);
    canvas->Scroll(0, 0);
    Pump();
    const wxRect last = canvas->GetPanes().back()->GetBounds();
    const wxPoint below = canvas->CalcScrolledPosition(wxPoint(20, last.GetBottom() + 20));
    // Were the point outside the client area, the click would miss the canvas and the wait below
    // would merely time out. This check names the real cause.
    ASSERT_LT(below.y, canvas->GetClientSize().y);
    wxUIActionSimulator mouse;
    mouse.MouseMove(canvas->ClientToScreen(below));
    mouse.MouseClick();
    ASSERT_TRUE(RunUntil([this] { return Highlighted() == shoes; }));
    EXPECT_TRUE(Selected().empty());
}
}
