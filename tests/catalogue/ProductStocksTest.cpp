// Stock counts through their cycle, and the listings the writers and the publish checks read.
#include "CatalogueFixture.h"

#include "catalogue/ProjectChangeCounter.h"
#include "support/AutogenerationSetting.h"
#include "support/CaseName.h"

namespace {

// Category 0 holds "Cup" (product 0, new: 1 entered, never synchronised) and "Mug" (product 1: 3
// entered, 10 at the store); "Gone" was deleted from it.
class StocksTest : public CatalogueTest
{
protected:
    // The override has to call the base first, since the lines after it use what the fixture
    // prepares. Gone is created last, so deleting it leaves Cup and Mug with ids 0 and 1, which
    // the expected texts contain.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        category = NewCategory("Cups");
        cup = NewProduct(category, "Cup");
        mug = NewProduct(category, "Mug");
        gone = NewProduct(category, "Gone");
        int position = 0;
        std::vector<int> following;
        pm->DelProduct(category, gone, position, following);
        pm->SetUnitStock(category, mug, 3);
        int found = -1, units = 10;
        pm->SetSoldUnitStock(mug, found, units, true, true);
        // The cases compare the complete list of window calls, so those of the setup must go.
        window.calls.clear();
    }
    // Reads both products back as entered/synchronised with a space after each, so the setup gives
    // 1/-1 3/10 with a trailing space. -1 is a count that is not there.
    std::string Counts()
    {
        std::string out;
        for (int id : {cup, mug}) {
            ProductRecord r;
            pm->GetProduct(category, id, r);
            out += std::to_string(r.stockunits) + "/" + std::to_string(r.storeunits) + " ";
        }
        return out;
    }
    int category = -1, cup = -1, mug = -1, gone = -1;
};

std::string Listed(const std::map<int, std::vector<int>> &changed)
{
    std::string out;
    for (const auto &[category, ids] : changed)
        for (int id : ids)
            out += std::to_string(category) + ":" + std::to_string(id) + " ";
    return out;
}

struct StockCase
{
    std::string what;
    // Runs the step on the manager given the ids of Cup, Mug and Gone; answers what it listed.
    std::function<std::string(CProductManager &, int cup, int mug, int gone)> step;
    // Text of whatever the step returns, so besides the output of Listed it can be a return code,
    // a difference or nothing.
    std::string listed;
    std::string counts; // Cup then Mug, entered/synchronised
    std::vector<wxString> calls;
    bool changes;
};

class StockCycle : public StocksTest, public ::testing::WithParamInterface<StockCase>
{
};

TEST_P(StockCycle, MovesTheCountsAndTellsWhatChanged)
{
    const StockCase &c = GetParam();
    const unsigned long long before = ProjectChangeCounter::Value();
    EXPECT_EQ(c.step(*pm, cup, mug, gone), c.listed);
    EXPECT_EQ(Counts(), c.counts);
    EXPECT_EQ(window.calls, c.calls);
    // Compares only whether the counter moved; by how much is left open.
    EXPECT_EQ(ProjectChangeCounter::Value() != before, c.changes);
}

// An upload moves an entered count over and clears it: Cup 1/-1 becomes -1/1 and Mug 3/10 becomes
// -1/3. In the ApplySoldUnits cases the window is told about Cup and Mug even when nothing
// differs, but a product is listed only if its count does, 8 against 10 for Mug, and the new count
// is stored only with the flag set. Steps that need a category write 0, the id of Cups.
const StockCase kStockCases[] = {
    {"an upload makes the entered counts synchronised",
     [](CProductManager &p, int, int, int) { return std::to_string(p.UpdateStocksAfterUpload()); }, "0",
     "-1/1 -1/3 ", {}, true},
    {"a second upload changes nothing",
     [](CProductManager &p, int, int, int) {
         p.UpdateStocksAfterUpload();
         // After the first upload no entered count is left, so the second must not move the
         // counter. The case as a whole still counts as a change because the first one did.
         const unsigned long long between = ProjectChangeCounter::Value();
         p.UpdateStocksAfterUpload();
         return std::to_string(ProjectChangeCounter::Value() - between);
     },
     "0", "-1/1 -1/3 ", {}, true},
    {"no entered count keeps the store's through an upload",
     [](CProductManager &p, int, int mug, int) {
         // -1 removes the entered count, so the upload has nothing to put over the store's 10.
         // Cup, untouched, still goes to -1/1.
         p.SetUnitStock(0, mug, -1);
         p.UpdateStocksAfterUpload();
         return std::string();
     },
     "", "-1/1 -1/10 ", {}, true},
    {"the store's count equal to ours is named but not listed",
     [](CProductManager &p, int, int mug, int) { return Listed(p.ApplySoldUnits({{mug, 10}}, true)); }, "",
     "1/-1 3/10 ", {"StepGaugeBy 0 Product units remaining: Mug: 10"}, false},
    {"counts that differ are listed and kept without the store flag",
     [](CProductManager &p, int cup, int mug, int) { return Listed(p.ApplySoldUnits({{cup, 2}, {mug, 8}}, false)); },
     "0:0 0:1 ", "1/-1 3/10 ",
     {"StepGaugeBy 0 Product units remaining: Cup: 2", "StepGaugeBy 0 Product units remaining: Mug: 8"}, false},
    {"counts that differ are stored with the store flag",
     [](CProductManager &p, int, int mug, int) { return Listed(p.ApplySoldUnits({{mug, 8}}, true)); }, "0:1 ",
     "1/-1 3/8 ", {"StepGaugeBy 0 Product units remaining: Mug: 8"}, true},
    {"a deleted product is passed over",
     [](CProductManager &p, int, int, int gone) { return Listed(p.ApplySoldUnits({{gone, 1}}, true)); }, "",
     "1/-1 3/10 ", {}, false},
    {"an entered count for a missing product is refused",
     [](CProductManager &p, int, int, int gone) { return std::to_string(p.SetUnitStock(0, gone, 5)); }, "-14997",
     "1/-1 3/10 ", {}, false},
    {"the store's count found by id alone",
     [](CProductManager &p, int cup, int, int) {
         int found = -1, units = 4;
         const int rc = p.SetSoldUnitStock(cup, found, units, false, true);
         return std::to_string(rc) + "@" + std::to_string(found);
     },
     "1@0", "1/4 3/10 ", {}, true},
};

INSTANTIATE_TEST_SUITE_P(Stocks, StockCycle, ::testing::ValuesIn(kStockCases), NameFromField<&StockCase::what>());

// The product's id is passed without a category, so the category the call reports shows whether
// the move was followed.
TEST_F(StocksTest, TheStoresCountFollowsAProductMovedToAnotherCategory)
{
    const int saucers = NewCategory("Saucers");
    ASSERT_EQ(pm->MoveProduct(category, saucers, cup), WL_OK);
    int found = -1, units = 6;
    EXPECT_EQ(pm->SetSoldUnitStock(cup, found, units, true, true), 1);
    EXPECT_EQ(found, saucers);
}

using ListingsTest = CatalogueSettingsTest;

TEST_F(ListingsTest, PublishChecksNameHalfFilledAndFreeProducts)
{
    const int cups = NewCategory("Cups");
    NewProduct(cups, "Filled");
    NewProduct(cups, "Half", 2);
    const int edited = NewProduct(cups, "Edited");
    // Status 0 with a previous status of 2 gets Edited named as well, next to Half, which was
    // created with 2.
    pm->SetStatus(cups, edited, 0);
    pm->SetPreviousStatus(cups, edited, 2);
    const int free = NewProduct(cups, "Free");
    pm->SetPrice(cups, free, "10.00", 2);
    // The discount is in hundredths: 1000 takes the whole 10.00 off, so Free counts as having no
    // price.
    pm->SetDiscount(cups, free, 1000);
    std::vector<wxString> titles;
    ASSERT_EQ(pm->GetSemiPopulatedNames(titles), WL_OK);
    EXPECT_EQ(titles, (std::vector<wxString>{"Half", "Edited"}));
    ASSERT_EQ(pm->GetZeroPricesNames(titles), WL_OK);
    EXPECT_EQ(titles, (std::vector<wxString>{"Filled", "Half", "Edited", "Free"}));
}

// The steps go through the conditions: marked but half filled, filled but not marked, both, and
// both in a category that is not published. Only the third gives true.
TEST_F(ListingsTest, OnlyFilledProductsMarkedForPublishingAreToUpload)
{
    int cups = NewCategory("Cups");
    const int half = NewProduct(cups, "Half", 2);
    pm->SetUpload(cups, half, true);
    bool has = true;
    ASSERT_EQ(pm->HasProductsToUpload(cups, has), WL_OK);
    EXPECT_FALSE(has);
    const int filled = NewProduct(cups, "Filled");
    ASSERT_EQ(pm->HasProductsToUpload(cups, has), WL_OK);
    EXPECT_FALSE(has);
    pm->SetUpload(cups, filled, true);
    ASSERT_EQ(pm->HasProductsToUpload(cups, has), WL_OK);
    EXPECT_TRUE(has);
    cm->SetUpload(cups, false);
    ASSERT_EQ(pm->HasProductsToUpload(cups, has), WL_OK);
    EXPECT_FALSE(has);
    int unknown = 99;
    EXPECT_EQ(pm->HasProductsToUpload(unknown, has), WL_BAD_PARAMS);
}

// Cups has no products, Plates already has a row without a title next to a filled one, and
// category 5 has no label. Only Cups is given a new row, and only with the setting on.
TEST_F(ListingsTest, AutomaticGenerationGivesBlankRowsWhereTheyAreMissing)
{
    const int cups = NewCategory("Cups");
    const int plates = NewCategory("Plates");
    NewProduct(plates, "Plate");
    NewProduct(plates, "", 3);
    CategoryRecord unnamed;
    unnamed.labelisset = false;
    ASSERT_EQ(cm->OnLoadCategory(5, unnamed, -1), WL_OK);
    window.calls.clear();
    ASSERT_EQ(pm->ConvertProductsProject(), WL_OK);
    EXPECT_TRUE(window.Calls("AddProduct").empty());
    SetAutogeneration(true);
    ASSERT_EQ(pm->ConvertProductsProject(), WL_OK);
    EXPECT_EQ(window.Calls("AddProduct"), (std::vector<wxString>{wxString::Format("AddProduct %d", cups)}));
}

} // namespace
