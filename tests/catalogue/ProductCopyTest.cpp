/*
 * Drives the copy buffer and two store-wide product updates through the fixture's managers.
 * Copying takes the current selection, and pasting adds new products to a target category, which
 * must be highlighted or selected beforehand. The buffer outlives both the paste and later changes
 * to the selection, so the tests select, copy and only then edit, delete or paste again. The last
 * test is separate: it renames tax categories and changes the default shipping, then checks which
 * products follow.
 */
#include "CatalogueFixture.h"

#include "support/ScriptedPrompt.h"

using Ids = std::list<int>;
using Texts = std::vector<wxString>;

TEST_F(CatalogueTest, CopyAndPaste)
{
    const int c = NewCategory("C"), d = NewCategory("D"), e = NewCategory("E");
    const int p = NewProduct(c, "Mug"), q = NewProduct(c, "Cup"), s = NewProduct(d, "Plate");
    // The start values differ from the expected answers, so the failed lookup has to overwrite
    // both: 7 becomes -1 and true becomes false.
    int copied = 7;
    bool blank = true;

    // Nothing selected: an empty buffer, and a paste adds nothing.
    ASSERT_EQ(pm->CopySelectedProducts(), WL_OK);
    EXPECT_EQ(pm->GetTheCopiedProduct(copied, blank), WL_FAILED);
    EXPECT_EQ(std::make_pair(copied, blank), std::make_pair(-1, false));
    cm->AddHighLightCategory(e);
    ASSERT_EQ(pm->PasteCopiedProducts(), WL_OK);
    EXPECT_TRUE(Products(e).empty());

    // Edits made between Copy and Paste reach the copy; the highlighted category takes it when
    // two categories are selected.
    pm->AddSelectedProduct(c, p);
    ASSERT_EQ(pm->CopySelectedProducts(), WL_OK);
    ASSERT_EQ(pm->GetTheCopiedProduct(copied, blank), WL_OK);
    EXPECT_EQ(copied, p);
    pm->SetMainHeader(c, p, "Big mug", 0);
    cm->AddSelectedCategory(c);
    cm->AddSelectedCategory(d);
    // Counted after the two category selections, so that the comparison below sees only what the
    // paste registers.
    const size_t steps = UndoTexts().size();
    ASSERT_EQ(pm->PasteCopiedProducts(), WL_OK);
    ASSERT_EQ(Products(e).size(), 1u);
    const int pasted = Products(e).front();
    ProductRecord r;
    pm->GetProduct(e, pasted, r);
    EXPECT_EQ(r.title, "Big mug");
    EXPECT_NE(pasted, p);
    // Mug, Cup and Plate took the default SKUs 0 to 2, so the copy gets number 3 and doesn't share
    // the SKU of its source.
    EXPECT_EQ(r.sku, "SKU_00000003");
    EXPECT_EQ(UndoTexts().size(), steps + 1); // the added product's own step
    EXPECT_EQ(UndoTexts().front(), "Delete product \"Big mug\"");

    // Three copied, then deleted one by one.
    pm->AddSelectedProduct(c, q);
    pm->AddSelectedProduct(d, s);
    pm->CopySelectedProducts();
    int position = 0;
    std::vector<int> following;
    // With Cup and Plate left in the buffer there is no single copied product and the lookup
    // fails. Once Plate is deleted too, only Cup remains and is answered.
    pm->DelProduct(c, p, position, following);
    EXPECT_EQ(pm->GetTheCopiedProduct(copied, blank), WL_FAILED);
    pm->DelProduct(d, s, position, following);
    ASSERT_EQ(pm->GetTheCopiedProduct(copied, blank), WL_OK);
    EXPECT_EQ(copied, q);
    // An unknown category is refused, while an unknown product in an existing category counts as
    // already erased.
    EXPECT_EQ(pm->EraseCopiedProduct(42, q), WL_BAD_PARAMS);
    EXPECT_EQ(pm->EraseCopiedProduct(c, 42), WL_OK);
}

TEST_F(CatalogueTest, PastedCopiesTakeTheTargetsSharedListsAndBlankRowsAreMarked)
{
    const int c = NewCategory("C"), t = NewCategory("T");
    const int p = NewProduct(c, "Shirt"), first = NewProduct(t, "First");
    pm->SetProductOptionList(t, first, "Size", {{"S", 0}}, -1);
    cm->AddSharedOptionList(t, "Size");
    // Four lists on the source leave index 4 as the next slot, which is where the target's shared
    // list is expected in the pasted copy.
    for (const char *name : {"A", "B", "C", "D"})
        pm->AddProductOptionList(c, p, name);
    pm->AddSelectedProduct(c, p);
    pm->CopySelectedProducts();
    cm->AddSelectedCategory(t);
    ASSERT_EQ(pm->PasteCopiedProducts(), WL_OK);
    ASSERT_EQ(pm->PasteCopiedProducts(), WL_OK); // the buffer stays
    EXPECT_EQ(Products(t).size(), 3u);
    ProductRecord r;
    pm->GetProduct(t, Products(t).back(), r);
    EXPECT_EQ(r.optionslots[4], "Size");
    EXPECT_EQ(window.Calls("AddCopyProduct"), (Texts{"AddCopyProduct 1", "AddCopyProduct 1"}));

    // A blank placeholder row, and an active row that was one.
    const int blankRow = NewProduct(c, "", 3);
    // Without this the shirt would be copied as well, and the lookup of a single copied product
    // would fail.
    pm->ClearSelectedProducts(c);
    pm->AddSelectedProduct(c, blankRow);
    pm->CopySelectedProducts();
    int copied = -1;
    bool blank = false;
    ASSERT_EQ(pm->GetTheCopiedProduct(copied, blank), WL_OK);
    EXPECT_TRUE(blank);
    // No new copy is made from here on. The changed answers show that the blank flag is worked out
    // from the product's present status and previous status, not stored when copying.
    pm->SetStatus(c, blankRow, 0);
    pm->SetPreviousStatus(c, blankRow, 3);
    pm->GetTheCopiedProduct(copied, blank);
    EXPECT_TRUE(blank);
    pm->SetPreviousStatus(c, blankRow, 1);
    pm->GetTheCopiedProduct(copied, blank);
    EXPECT_FALSE(blank);
}

TEST_F(CatalogueTest, PastingWithoutATargetAsksOnceAndAddsNothing)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug");
    pm->AddSelectedProduct(c, p);
    pm->CopySelectedProducts();
    ScriptedPrompt prompt({UserPrompt::Ok});
    const std::string before = State();
    EXPECT_EQ(pm->PasteCopiedProducts(), WL_FAILED);
    EXPECT_EQ(prompt.asked, (Texts{"\nYou only can paste product if there is a selected or highlighted category"}));
    EXPECT_EQ(State(), before);
}

TEST_F(CatalogueTest, TaxCategoriesFollowTheShopsAndDefaultShippingOnlyItsProducts)
{
    const int c = NewCategory("C");
    const int merchandise = NewProduct(c, "M"), none = NewProduct(c, "N"), food = NewProduct(c, "F");
    pm->SetTax(c, merchandise, "Merchandise");
    pm->SetTax(c, none, "None");
    pm->SetTax(c, food, "Food");
    pm->SetShipping(c, food, 300, false);
    // Taken as a baseline because the tax update should refresh the properties once in total, not
    // once for each of the three products.
    const int refreshes = window.propertiesRefreshes;
    // Old and new names are paired by position: Merchandise becomes Goods, None stays, and Food,
    // whose new name is empty, falls back to None.
    ASSERT_EQ(pm->UpdateProductTaxes({"Merchandise", "None", "Food"}, {"Goods", "None", ""}), WL_OK);
    ProductRecord r;
    const std::pair<int, const char *> taxes[] = {{merchandise, "Goods"}, {none, "None"}, {food, "None"}};
    for (auto [id, tax] : taxes) {
        pm->GetProduct(c, id, r);
        EXPECT_EQ(r.tax, tax) << id;
    }
    EXPECT_EQ(window.Calls("FillTaxCategories").size(), 1u);
    EXPECT_EQ(window.propertiesRefreshes, refreshes + 1);

    // Food was given its own shipping of 300 above, with the default flag off, so it keeps 300 and
    // 0. The product still on the default takes 150 and 25.
    ASSERT_EQ(pm->UpdateDefaultShipping(150, 25), WL_OK);
    pm->GetProduct(c, none, r);
    EXPECT_EQ(std::make_pair(r.shipping, r.handling), std::make_pair(int64_t(150), int64_t(25)));
    pm->GetProduct(c, food, r);
    EXPECT_EQ(std::make_pair(r.shipping, r.handling), std::make_pair(int64_t(300), int64_t(0)));
}
