// The list view's gestures, made as the list view makes them: the begin operation, the managers'
// calls, the end operation. Each is one undo step under the descriptions composed before it.
#include "CatalogueFixture.h"

namespace {
// Adds the gestures as helpers, together with two categories of which the first holds products A
// and B. In each gesture the begin call must come first, because the captions describe the state
// before anything is deselected. The end call closes the group, and whatever is registered between
// them is undone as one step.
class GestureTest : public CatalogueTest
{
protected:
    // Having no selected category is normal here, so the lookup decides whether there is anything
    // to erase. Products are deselected through the window.
    void DeselectEverything()
    {
        int selected = -1;
        if (cm->GetTheSelectedCategory(selected) == WL_OK)
            cm->EraseSelectedCategory(selected);
        window.UnActivateAllProducts();
    }
    // An existing highlight is removed before the new one is set, so undoing the gesture can bring
    // it back.
    void HighLight(int categoryId)
    {
        int highlighted = -1;
        if (cm->GetHighLightCategory(highlighted) == WL_OK)
            cm->DelHighLightCategory();
        cm->AddHighLightCategory(categoryId);
    }
    void ClickProduct(int categoryId, int productId)
    {
        pm->SelectProductBeginActions(categoryId, productId);
        DeselectEverything();
        HighLight(categoryId);
        pm->AddSelectedProduct(categoryId, productId);
        pm->SelectProductEndActions();
    }
    void ClickWhiteSpace(int categoryId)
    {
        pm->WhiteSpaceBeginActions(categoryId);
        DeselectEverything();
        HighLight(categoryId);
        pm->WhiteSpaceEndActions();
    }
    // The move of a dropped product: a copy under a fresh default SKU, the product deleted, the
    // copy given its SKU. Answers the copy's id.
    int DropProduct(int from, int productId, int to)
    {
        ProductRecord record;
        pm->GetProduct(from, productId, record);
        // Kept aside because the copy starts under a default SKU and the original is gone by the
        // time its SKU is needed.
        const wxString sku = record.sku;
        pm->DropProductBeginActions(productId, from, to);
        window.AddCopyProduct(to, record);
        int copy = -1;
        // The next free id is one past the newest product, so the copy's id is one less.
        pm->GetNextFreeId(copy);
        --copy;
        window.UnActivateProduct(productId, from);
        pm->EraseSelectedProduct(from, productId);
        window.DelProduct(from, productId);
        // Has to follow the deletion. SKUs are unique, and until then the original still holds
        // this one.
        EXPECT_EQ(pm->SetSKU(to, copy, sku), WL_OK);
        pm->DropProductEndActions();
        return copy;
    }
    void ExpectDescriptions(const wxString &undoText, const wxString &redoText)
    {
        EXPECT_EQ(UndoTexts().front(), undoText);
        // The redo caption can be read only once the step is undone. The final redo puts the state
        // back for the caller.
        ASSERT_EQ(undo->Undo(), WL_OK);
        EXPECT_EQ(RedoTexts().front(), redoText);
        ASSERT_EQ(undo->Redo(), WL_OK);
    }

    void SetUp() override
    {
        CatalogueTest::SetUp();
        c = NewCategory("C");
        d = NewCategory("D");
        a = NewProduct(c, "A");
        b = NewProduct(c, "B");
    }

    int c = -1, d = -1, a = -1, b = -1;
};
} // namespace

TEST_F(GestureTest, ClickOnAProduct)
{
    pm->AddSelectedProduct(c, a);
    ExpectUndoRedo([&] { ClickProduct(c, b); });
    // A was selected before the click, so undoing selects A again. With nothing selected
    // beforehand, as in the next case, the undo caption says that B is deselected instead.
    ExpectDescriptions("Select product \"A\"", "Select product \"B\"");
    undo->Undo();
    std::vector<int> selected;
    pm->GetSelectedProducts(c, selected);
    EXPECT_EQ(selected, std::vector<int>{a});

    DeselectEverything();
    ExpectUndoRedo([&] { ClickProduct(c, b); });
    ExpectDescriptions("Deselect product \"B\"", "Select product \"B\"");

    DeselectEverything();
    // This time a category is selected before the click, so the undo caption names that category
    // rather than a product.
    cm->AddSelectedCategory(d);
    ExpectUndoRedo([&] { ClickProduct(c, a); });
    ExpectDescriptions("Select category \"D\"", "Select product \"A\"");
}

TEST_F(GestureTest, ClickOnTheEmptySpaceOfAPane)
{
    HighLight(c);
    pm->AddSelectedProduct(c, a);
    ExpectUndoRedo([&] { ClickWhiteSpace(c); });
    ExpectDescriptions("Select product \"A\"", "Deselect product \"A\"");

    // Two products are deselected by one click, and as no single name fits, both captions stay
    // empty.
    pm->AddSelectedProduct(c, a);
    pm->AddSelectedProduct(c, b);
    ExpectUndoRedo([&] { ClickWhiteSpace(c); });
    ExpectDescriptions("", "");

    ExpectUndoRedo([&] { ClickWhiteSpace(d); });
    ExpectDescriptions("HighLight category \"C\"", "HighLight category \"D\"");

    cm->DelHighLightCategory();
    cm->AddSelectedCategory(c);
    ExpectUndoRedo([&] { ClickWhiteSpace(c); });
    ExpectDescriptions("Select category \"C\"", "Deselect category \"C\"");

    // With no highlight to return to, the undo caption carries an empty name.
    cm->DelHighLightCategory();
    ExpectUndoRedo([&] { ClickWhiteSpace(c); });
    ExpectDescriptions("HighLight category \"\"", "HighLight category \"C\"");
}

TEST_F(GestureTest, UndoingAMoveGivesTheProductBackWithItsSku)
{
    pm->SetSKU(c, a, "MUG-1");
    int copy = -1;
    ExpectUndoRedo([&] { copy = DropProduct(c, a, d); });
    ExpectDescriptions("Move product \"A\" from \"D\" category to \"C\" category",
                       "Move product \"A\" from \"C\" category to \"D\" category");
    int sc = -1, sp = -1;
    ASSERT_EQ(pm->GetIdsSKU("MUG-1", sc, sp), WL_OK);
    EXPECT_EQ(std::make_pair(sc, sp), std::make_pair(d, copy));

    // The product comes back under its old id and in its old place before B, and the SKU index
    // points to it again.
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_EQ(Products(c), (std::list<int>{a, b}));
    EXPECT_TRUE(Products(d).empty());
    ASSERT_EQ(pm->GetIdsSKU("MUG-1", sc, sp), WL_OK);
    EXPECT_EQ(std::make_pair(sc, sp), std::make_pair(c, a));

    ASSERT_EQ(undo->Redo(), WL_OK);
    ASSERT_EQ(pm->GetIdsSKU("MUG-1", sc, sp), WL_OK);
    // The redo must bring the copy back under the id it had the first time, or the steps
    // registered later would refer to another product.
    EXPECT_EQ(std::make_pair(sc, sp), std::make_pair(d, copy));
    // Outside a drop, a new SKU is no undo step of its own.
    const size_t steps = UndoTexts().size();
    ASSERT_EQ(pm->SetSKU(d, copy, "MUG-2"), WL_OK);
    EXPECT_EQ(UndoTexts().size(), steps);
}
