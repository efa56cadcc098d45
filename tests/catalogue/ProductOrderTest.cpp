/*
 * Checks how products are counted, numbered, walked through and moved within their categories. The
 * tests fill categories with Fill, whose ids come back in display order, then switch the shown
 * flag and the publish flags of products and categories separately and compare what the manager
 * answers. Positions count from 1. The last test drops tiles at pixel positions and reads the
 * order back, so a drop starts from the order the earlier ones left.
 */
#include "CatalogueFixture.h"

using Ids = std::vector<int>;

class ProductOrderTest : public CatalogueTest
{
protected:
    std::vector<int> Fill(int category, int n)
    {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(NewProduct(category, wxString::Format("p%d", i)));
        return ids;
    }
    void Publish(int category, int product) { pm->SetUpload(category, product, true); }
};

TEST_F(ProductOrderTest, CountsOfAllShownAndPublishedProducts)
{
    const int a = NewCategory("A"), b = NewCategory("B");
    const Ids pa = Fill(a, 3), pb = Fill(b, 2);
    Publish(a, pa[0]);
    Publish(b, pb[0]);
    Publish(b, pb[1]);
    pm->SetShow(a, pa[0], false);
    cm->SetUpload(b, false);
    int n = -1;
    pm->GetTotalNumProducts(n);
    EXPECT_EQ(n, 5);
    pm->GetNumProductsForUpload(b, n);
    EXPECT_EQ(n, 2);
    pm->GetTotalNumProductsForUpload(n);
    // A's one published product counts although it was hidden above; the two marked in B do not.
    EXPECT_EQ(n, 1); // B itself is not published
    int position = -1;
    pm->GetProductPosition(a, pa[2], position);
    EXPECT_EQ(position, 2); // the hidden first product is not counted
    std::map<wxString, int> counts;
    cm->SetCategoryLabel(b, "A");
    pm->GetNumProductsAllCategories(counts);
    // Both categories now carry the label A, so the map keyed by label has one entry, and it holds
    // 2 instead of a sum over both.
    EXPECT_EQ(counts, (std::map<wxString, int>{{"A", 2}}));
}

TEST_F(ProductOrderTest, PublishedPositionsAndTheirOnePassIndex)
{
    const int A = NewCategory("A"), B = NewCategory("B");
    const int a1 = NewCategory("a1", A), a2 = NewCategory("a2", A);
    const Ids pA = Fill(A, 5), p1 = Fill(a1, 3), p2 = Fill(a2, 2), pB = Fill(B, 3);
    for (int p : {pA[1], pA[3]})
        Publish(A, p);
    for (int p : {p1[1], p1[2]})
        Publish(a1, p);
    Publish(a2, p2[1]);
    for (int p : pB)
        Publish(B, p);
    cm->SetUpload(B, false);

    int position = -1;
    pm->GetProductPublishCategoryPosition(a1, p1[1], position);
    // Shown products of the parent come first, then the published ones of a1 up to this one: 5 + 1
    // = 6. p1[0] is not published and adds nothing.
    EXPECT_EQ(position, 6); // after the five products A shows
    pm->GetProductPublishCategoryPosition(A, pA[3], position);
    EXPECT_EQ(position, 2);
    pm->GetProductPublishGlobalPosition(pB[0], position);
    // Two published in A, two in a1 and one in a2 make five before it.
    EXPECT_EQ(position, 6); // B's products count although B is not published

    std::unordered_map<int, CProductManager::PublishPosition> index;
    ASSERT_EQ(pm->GetPublishPositions(index), WL_OK);
    ASSERT_EQ(index.size(), 13u);
    const std::vector<std::pair<int, Ids>> all{{A, pA}, {a1, p1}, {a2, p2}, {B, pB}};
    for (const auto &cat : all)
        for (int p : cat.second) {
            int inCategory = -1, global = -1;
            pm->GetProductPublishCategoryPosition(cat.first, p, inCategory);
            pm->GetProductPublishGlobalPosition(p, global);
            EXPECT_EQ(index[p].inCategory, inCategory) << p;
            EXPECT_EQ(index[p].global, global) << p;
        }
}

TEST_F(ProductOrderTest, NavigationAmongShownProducts)
{
    const int c = NewCategory("C");
    const Ids p = Fill(c, 4);
    pm->SetShow(c, p[2], false);
    int id = -2;
    bool edge = false;
    pm->GetNextProductId(c, p[1], id, edge);
    // p[2] is hidden and skipped, and edge is true because p[3] is the last product shown.
    EXPECT_EQ(id, p[3]);
    EXPECT_TRUE(edge);
    pm->GetNextProductId(c, p[3], id, edge);
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(edge);
    pm->GetPrevProductId(c, p[3], id, edge);
    EXPECT_EQ(id, p[1]);
    EXPECT_FALSE(edge);
    pm->SetShow(c, p[0], false);
    pm->GetFirstProductId(c, id);
    EXPECT_EQ(id, p[1]);
    pm->GetLastProductId(c, id);
    EXPECT_EQ(id, p[3]);
    EXPECT_EQ(pm->GetNextProductId(c, 999, id, edge), WL_BAD_PARAMS);
}

TEST_F(ProductOrderTest, DroppedTileMovesToItsPlaceAndUndoes)
{
    const int c = NewCategory("C"), sub = NewCategory("S", c);
    const Ids p = Fill(c, 7);
    int first = -1;
    Ids changed;
    // Above the first row, beyond the last column: the start of the next row.
    ExpectUndoRedo([&] { ASSERT_EQ(pm->ReArrangeProducts(wxPoint(900, 10), c, p[0], 3, first, changed), WL_OK); });
    // With three columns the next row starts at p[3], so p[0] goes into the gap before it. Taking
    // p[0] out shifts the others down by one, and it ends at index 2, not 3.
    EXPECT_EQ(Products(c), (std::list<int>{p[1], p[2], p[0], p[3], p[4], p[5], p[6]}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(changed, (Ids{p[1], p[2], p[0]}));

    // Below the last row: to the end.
    changed.clear();
    ExpectUndoRedo([&] { pm->ReArrangeProducts(wxPoint(0, 197 + 2 * 182), c, p[3], 3, first, changed); });
    EXPECT_EQ(Products(c).back(), p[3]);

    // Onto its own gap: nothing, no step.
    const size_t steps = UndoTexts().size();
    changed.clear();
    // p[1] leads the list since the first drop, so the top left corner is where it already is.
    ASSERT_EQ(pm->ReArrangeProducts(wxPoint(0, 0), c, p[1], 3, first, changed), WL_OK);
    EXPECT_EQ(UndoTexts().size(), steps);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(UndoTexts().front(), "Change position of product \"p3\"");

    // A subcategory's tiles start further left; the view may pass other geometry.
    const Ids s = Fill(sub, 3);
    changed.clear();
    ASSERT_EQ(pm->ReArrangeProducts(wxPoint(150, 0), sub, s[2], 3, first, changed), WL_OK);
    EXPECT_EQ(Products(sub), (std::list<int>{s[0], s[2], s[1]}));
    ProductTileGeometry wide;
    wide.columnWidth = 500;
    // At x 900 the first drop was beyond the third column. With columns 500 wide the same x means
    // the gap before s[1].
    ASSERT_EQ(pm->ReArrangeProducts(wxPoint(900, 0), sub, s[0], 3, first, changed, wide), WL_OK);
    EXPECT_EQ(Products(sub), (std::list<int>{s[2], s[0], s[1]}));
    undo->Undo();
    EXPECT_EQ(Products(sub), (std::list<int>{s[0], s[2], s[1]}));
    EXPECT_EQ(window.Calls("CalculateProductsPositions").size(), 5u);
}
