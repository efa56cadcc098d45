/*
 * Covers the product manager's basic rules: ids and SKUs, the single placeholder row, deletion,
 * selection and the captions of undo steps. Ids and default SKUs come from two store-wide counters
 * that move forward past supplied values and aren't set back by undo or by a freed SKU. Refused
 * calls are followed by checks that nothing moved. Many expectations depend on the order of
 * creation, as the first category and the first product each get id 0.
 */
#include "CatalogueFixture.h"
#include "catalogue/CatalogueIds.h"
#include "support/TestCatalog.h"

#include <climits>

using Ids = std::list<int>;
using Texts = std::vector<wxString>;

TEST_F(CatalogueTest, NewProductsGetStoreWideIdsAndDefaultSkus)
{
    const int a = NewCategory("A"), b = NewCategory("B");
    // The products are in different categories and still get 0 and 1, because the numbering runs
    // across the whole store.
    const int p0 = NewProduct(a, "p0"), p1 = NewProduct(b, "p1");
    EXPECT_EQ(std::make_pair(p0, p1), std::make_pair(0, 1));
    int c = -1, p = -1;
    ASSERT_EQ(pm->GetIdsSKU("SKU_00000001", c, p), WL_OK);
    EXPECT_EQ(std::make_pair(c, p), std::make_pair(b, p1));

    // Ids and default SKUs that a loader supplies move the counters past them.
    ProductRecord loaded;
    // The two counters move separately: id 40 makes 41 the next id, while SKU number 41 makes 42
    // the next SKU.
    loaded.sku = "SKU_00000041";
    ASSERT_EQ(pm->AddProduct(a, 40, loaded), WL_OK);
    int next = 0;
    pm->GetNextFreeId(next);
    EXPECT_EQ(next, 41);
    wxString sku;
    pm->GetNextFreeSKU(sku);
    EXPECT_EQ(sku, "SKU_00000042");

    // Refusals change nothing.
    loaded.sku = "SKU_00000000";
    EXPECT_EQ(pm->AddProduct(b, 50, loaded), WL_BAD_PARAMS);
    loaded.sku = "";
    EXPECT_EQ(pm->AddProduct(b, 50, loaded), WL_BAD_PARAMS);
    loaded.sku = "fresh";
    EXPECT_EQ(pm->AddProduct(a, 40, loaded), WL_BAD_PARAMS);
    pm->GetNextFreeId(next);
    EXPECT_EQ(next, 41);

    EXPECT_EQ(pm->SetSKU(a, p0, "SKU_00000001"), WL_BAD_PARAMS);
    ASSERT_EQ(pm->SetSKU(a, p0, "MUG-1"), WL_OK);
    EXPECT_EQ(window.calls.back(), "SetSKUProduct 0 0 MUG-1");
    bool free = false;
    // The old SKU is free again after the change, but the counter stays at 42 and doesn't go back
    // to offer it.
    pm->CheckSKU("SKU_00000000", free);
    EXPECT_TRUE(free);
    pm->GetNextFreeSKU(sku);
    EXPECT_EQ(sku, "SKU_00000042");
}

TEST_F(CatalogueTest, IdsBeyondTheCatalogueRangeAreRefusedAndNoCounterOverflows)
{
    const int a = NewCategory("A");
    // One past the limit is the smallest id that must be refused. The limit itself is accepted
    // further down.
    EXPECT_EQ(cm->AddCategory(kLargestCatalogueId + 1, "B", -1), WL_BAD_PARAMS);
    CategoryRecord category;
    category.labelisset = true;
    EXPECT_EQ(cm->OnLoadCategory(INT_MAX, category, -1), WL_BAD_PARAMS);
    ProductRecord loaded;
    loaded.sku = "far";
    EXPECT_EQ(pm->AddProduct(a, INT_MAX, loaded), WL_BAD_PARAMS);

    // The largest id moves the id counter just past it; a default-looking SKU beyond the range
    // does not take the SKU counter along to the end of int.
    loaded.sku = "SKU_2147483646";
    ASSERT_EQ(pm->AddProduct(a, kLargestCatalogueId, loaded), WL_OK);
    int next = 0, number = 0;
    pm->GetNextFreeId(next);
    EXPECT_EQ(next, kLargestCatalogueId + 1);
    pm->GetNextFreeSKUNumber(number);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(Products(a), (Ids{kLargestCatalogueId}));
}

TEST_F(CatalogueTest, OnePlaceholderPerCategory)
{
    const int a = NewCategory("A");
    const int blank = NewProduct(a, "", 3);
    int count = 0;
    pm->GetEmptyProductSize(a, count);
    EXPECT_EQ(count, 1);
    ProductRecord second;
    second.sku = "other";
    EXPECT_EQ(pm->AddProduct(a, 99, second), WL_BAD_PARAMS);
    const int typed = NewProduct(a, "typed");
    EXPECT_EQ(pm->SetStatus(a, typed, 3), WL_BAD_PARAMS);

    // Selecting the blank (status 0 after 3) keeps it the placeholder; typing into it ends that.
    ASSERT_EQ(pm->SetStatus(a, blank, 0), WL_OK);
    ASSERT_EQ(pm->SetPreviousStatus(a, blank, 3), WL_OK);
    pm->GetEmptyProductSize(a, count);
    EXPECT_EQ(count, 1);
    // With a previous status of 1 the row no longer counts as the placeholder, which makes room
    // for another product to take status 3.
    ASSERT_EQ(pm->SetPreviousStatus(a, blank, 1), WL_OK);
    pm->GetEmptyProductSize(a, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(pm->SetStatus(a, typed, 3), WL_OK);
}

TEST_F(CatalogueTest, DeletingAProductReportsShownNeighboursAndUndoesInPlace)
{
    const int a = NewCategory("A");
    ProductRecord hidden;
    hidden.sku = "H";
    hidden.status = 1;
    hidden.visible = false; // a search hides it
    // The hidden product is stored first, so stored and shown positions differ by one in the
    // checks below.
    ASSERT_EQ(pm->AddProduct(a, 50, hidden), WL_OK);
    std::vector<int> ids;
    for (const char *t : {"a", "b", "c", "d", "e"})
        ids.push_back(NewProduct(a, t));
    int position = -1;
    std::vector<int> following;
    ASSERT_EQ(pm->DelProduct(a, ids[1], position, following), WL_OK);
    // The product "b" is third in the stored list but second among the shown ones, so it is
    // reported at position 1, counted from 0.
    EXPECT_EQ(position, 1);
    EXPECT_EQ(following, (std::vector<int>{ids[2], ids[3], ids[4]}));
    // Emptied so that the second answer is checked without the neighbours of the first.
    following.clear();
    ASSERT_EQ(pm->DelProduct(a, ids[3], position, following), WL_OK);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(following, (std::vector<int>{ids[4]}));
    EXPECT_EQ(UndoTexts().front(), "Add product \"d\"");

    ASSERT_EQ(undo->Undo(), WL_OK);
    // Undo puts the product back between its old neighbours instead of at the end. The window is
    // told the shown position 2, the same one the deletion reported.
    EXPECT_EQ(Products(a), (Ids{50, ids[0], ids[2], ids[3], ids[4]}));
    EXPECT_EQ(window.calls.back(), wxString::Format("OnLoadProduct %d %d 1 2", a, ids[3]));
    ASSERT_EQ(undo->Redo(), WL_OK);
    EXPECT_EQ(Products(a), (Ids{50, ids[0], ids[2], ids[4]}));
}

TEST_F(CatalogueTest, UndoingAnAddKeepsTheCounters)
{
    const int a = NewCategory("A");
    NewProduct(a, "mug");
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_TRUE(Products(a).empty());
    ASSERT_EQ(undo->Redo(), WL_OK);
    // The redo uses the recorded id 0 again instead of drawing a new one, and the counter stays at
    // 1 throughout.
    EXPECT_EQ(Products(a), (Ids{0}));
    int next = 0;
    pm->GetNextFreeId(next);
    EXPECT_EQ(next, 1);
}

TEST_F(CatalogueTest, SelectionCountsAndUndo)
{
    const int c = NewCategory("C"), d = NewCategory("D");
    const int p7 = NewProduct(c, "Mug"), p9 = NewProduct(c, "Cup"), q = NewProduct(d, "Plate");
    ASSERT_EQ(pm->AddSelectedProduct(c, p7), WL_OK);
    ASSERT_EQ(pm->AddSelectedProduct(c, p9), WL_OK);
    ASSERT_EQ(pm->AddSelectedProduct(c, p9), WL_OK); // already selected: nothing changes
    EXPECT_EQ(UndoTexts().front(), "Deselect product \"Cup\"");
    EXPECT_EQ(UndoTexts().size(), 7u); // two categories, three products, two selections
    int n = 0;
    pm->GetNumSelectedProducts(n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pm->AddSelectedProduct(c, 1234), WL_BAD_PARAMS);

    int only = -1;
    // Two products are selected in this category, so there is no single answer. The call fails and
    // leaves the caller's -1 untouched.
    EXPECT_EQ(pm->GetTheSelectedProductsInCategory(c, only), WL_FAILED);
    EXPECT_EQ(only, -1);
    ASSERT_EQ(pm->EraseSelectedProduct(c, p7), WL_OK);
    // Deselecting a product that isn't selected is accepted and changes nothing.
    ASSERT_EQ(pm->EraseSelectedProduct(c, p7), WL_OK);
    pm->GetNumSelectedProducts(n);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(pm->AddSelectedProduct(d, q), WL_OK);
    int cat = -1, prod = -1;
    ASSERT_EQ(pm->GetSingleSelectedProduct(cat, prod), WL_OK);
    EXPECT_EQ(std::make_pair(cat, prod), std::make_pair(c, p9));

    // Deselecting a category is one step whose undo selects its products again.
    pm->AddSelectedProduct(c, p7);
    ASSERT_EQ(pm->ClearSelectedProducts(c), WL_OK);
    EXPECT_EQ(UndoTexts().front(), "Select product \"Mug\"");
    EXPECT_EQ(RedoTexts(), Texts{});
    ASSERT_EQ(undo->Undo(), WL_OK);
    std::vector<int> ids;
    pm->GetSelectedProducts(c, ids);
    EXPECT_EQ(ids, (std::vector<int>{p9, p7}));
    EXPECT_EQ(RedoTexts(), (Texts{"Deselect all products"}));

    // A new selection forgets the products a search had hidden.
    pm->EraseSelectedProduct(c, p9);
    pm->AddHiddedSelectedProduct(c, p9);
    // Plate is selected already, so this is no new selection and the hidden product is still
    // counted. Only after Plate is deselected does selecting it again bring the count to 0.
    pm->AddSelectedProduct(d, q);
    pm->GetNumHiddedSelectedProducts(n);
    EXPECT_EQ(n, 1);
    pm->ClearSelectedProducts(d);
    pm->AddSelectedProduct(d, q);
    pm->GetNumHiddedSelectedProducts(n);
    EXPECT_EQ(n, 0);
}

TEST_F(CatalogueTest, FailedPropertiesRefreshIsReportedButTheSelectionStands)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Mug");
    // The refresh comes after the selection is stored, so a failure here must not be read as "not
    // selected".
    window.propertiesResult = WL_FAILED;
    EXPECT_EQ(pm->AddSelectedProduct(c, p), WL_FAILED);
    int n = 0;
    pm->GetNumSelectedProducts(n);
    EXPECT_EQ(n, 1);
}

TEST_F(CatalogueTest, CaptionsAreBuiltOfPiecesTranslatedOneByOne)
{
    // Opening and closing pieces are looked up separately around the name. "Delete category" has
    // no entry and stays English, yet its closing quote is translated, which gives the mixed
    // second caption below.
    TestCatalog catalog({{"Delete product \"", "Produkt löschen »"}, {"Add product \"", "Produkt hinzufügen »"},
                         {"\"", "«"}, {"Add category \"", "Kategorie hinzufügen »"}});
    const int c = NewCategory("Tassen");
    NewProduct(c, "Becher");
    EXPECT_EQ(UndoTexts(), (Texts{wxString::FromUTF8("Produkt löschen »Becher«"),
                                  wxString::FromUTF8("Delete category \"Tassen«")}));
    undo->Undo();
    EXPECT_EQ(RedoTexts(), (Texts{wxString::FromUTF8("Produkt hinzufügen »Becher«")}));
}
