// The project counts as modified after every change to what it saves, whether or not the change
// is an undo step; reads, the search's marks and refusals leave it as it was.
#include "CatalogueFixture.h"

#include "catalogue/ProjectChangeCounter.h"

#include <functional>

namespace {
// Ids of what a case starts from. The test creates them anew for each case, so a step may delete
// or move what it likes.
struct Store
{
    int c, d; // categories "C" and "D"
    int p, q; // products "Mug" and "Cup" of C, Mug selected
};

struct CounterCase
{
    const char *name;
    bool changes;
    // Both managers are passed, so one table covers products and categories; a lambda leaves the
    // one it does not need unnamed.
    std::function<void(CCategoriesManager &, CProductManager &, const Store &)> step;
};

class ChangeCounterTest : public CatalogueTest, public ::testing::WithParamInterface<CounterCase>
{
};

// First the operations that must count, then, after the gap, those that must not: reads, changes
// to what is shown, and edits refused because product or category 99 does not exist. An operation
// on saved data belongs in the first group even if it looks like a matter of the view, as
// selecting and collapsing do here.
const CounterCase kCases[] = {
    {"AddProduct", true,
     [](auto &, auto &pm, const Store &s) {
         ProductRecord r;
         r.sku = "NEW";
         r.status = 1;
         pm.AddProduct(s.d, 50, r);
     }},
    {"DelProduct", true,
     [](auto &, auto &pm, const Store &s) {
         // Cup is deleted, not the selected Mug, so the counter moves for the deletion alone and
         // not for a change of the selection.
         int position = 0;
         std::vector<int> following;
         pm.DelProduct(s.c, s.q, position, following);
     }},
    {"MoveProduct", true, [](auto &, auto &pm, const Store &s) { pm.MoveProduct(s.c, s.d, s.q); }},
    {"SelectProduct", true, [](auto &, auto &pm, const Store &s) { pm.AddSelectedProduct(s.c, s.q); }},
    {"DeselectCategory", true, [](auto &, auto &pm, const Store &s) { pm.ClearSelectedProducts(s.c); }},
    {"TypedTitle", true, [](auto &, auto &pm, const Store &s) { pm.SetMainHeader(s.c, s.p, "Mugs", 0); }},
    {"TypedPrice", true, [](auto &, auto &pm, const Store &s) { pm.SetPrice(s.c, s.p, "2.50", 1); }},
    {"GridTax", true, [](auto &, auto &pm, const Store &s) { pm.SetTax(s.c, s.p, "Food"); }},
    {"GridQuantity", true, [](auto &, auto &pm, const Store &s) { pm.SetMaxRangeQuantity(s.c, s.p, 9.5f); }},
    {"Discount", true, [](auto &, auto &pm, const Store &s) { pm.SetDiscount(s.c, s.p, 100); }},
    {"StockUnits", true, [](auto &, auto &pm, const Store &s) { pm.SetUnitStock(s.c, s.p, 7); }},
    {"Featured", true, [](auto &, auto &pm, const Store &s) { pm.SetStar(s.c, s.p, true); }},
    {"Sku", true, [](auto &, auto &pm, const Store &s) { pm.SetSKU(s.c, s.p, "MUG-1"); }},
    {"SkuCounter", true, [](auto &, auto &pm, const Store &) { pm.SetNextFreeSKU(40); }},
    {"AllSelectedPrice", true, [](auto &, auto &pm, const Store &) { pm.SetPriceToAllSelectedProducts("3"); }},
    {"ReplayedTitle", true, [](auto &, auto &pm, const Store &s) { pm.SetMainHeaderForUndo(s.c, s.p, "T", 1, 1); }},
    {"AddCategory", true, [](auto &cm, auto &, const Store &) { cm.AddCategory(9, "E", -1); }},
    {"CategoryLabel", true, [](auto &cm, auto &, const Store &s) { cm.SetCategoryLabel(s.d, "Plates"); }},
    {"CategoryDescription", true, [](auto &cm, auto &, const Store &s) { cm.SetFullDescription(s.d, "<p>x</p>"); }},
    {"CategoryCollapsed", true, [](auto &cm, auto &, const Store &s) { cm.SetExpandCollapse(s.d, 0); }},
    {"CategorySelected", true, [](auto &cm, auto &, const Store &s) { cm.AddSelectedCategory(s.d); }},
    {"SharedList", true, [](auto &cm, auto &, const Store &s) { cm.AddSharedOptionList(s.c, "Size"); }},

    {"ReadProduct", false,
     [](auto &, auto &pm, const Store &s) {
         // Reading fills the caller's own record and must leave the counter alone; otherwise just
         // looking at a product would make the project count as modified.
         ProductRecord r;
         pm.GetProduct(s.c, s.p, r);
     }},
    {"ReadSelection", false,
     [](auto &, auto &pm, const Store &) {
         std::map<int, std::vector<int>> selection;
         pm.GetSelectedProducts(selection);
     }},
    {"NextFreeSku", false,
     [](auto &, auto &pm, const Store &) {
         // The code is only looked up, not taken. SkuCounter above changes the stored counter
         // itself and so does count.
         wxString sku;
         pm.GetNextFreeSKU(sku);
     }},
    {"ReadCategory", false,
     [](auto &cm, auto &, const Store &s) {
         wxString label;
         cm.GetLabel(s.c, label);
     }},
    {"SearchHidesProduct", false, [](auto &, auto &pm, const Store &s) { pm.SetShow(s.c, s.q, false); }},
    {"ShownCount", false, [](auto &, auto &pm, const Store &s) { pm.DecShowedProductAmount(s.c); }},
    {"RefusedGridEdit", false, [](auto &, auto &pm, const Store &s) { pm.SetTax(s.c, 99, "Food"); }},
    {"RefusedCategoryEdit", false, [](auto &cm, auto &, const Store &) { cm.SetMetaKeywords(99, "x"); }},
};
} // namespace

TEST_P(ChangeCounterTest, CountsChangesToWhatTheProjectSaves)
{
    Store s;
    s.c = NewCategory("C");
    s.d = NewCategory("D");
    s.p = NewProduct(s.c, "Mug");
    s.q = NewProduct(s.c, "Cup");
    // DeselectCategory needs something to clear, and Cup must stay unselected, or SelectProduct
    // would select what already is.
    pm->AddSelectedProduct(s.c, s.p);
    // Read last, because creating and selecting above move the counter too.
    const unsigned long long before = ProjectChangeCounter::Value();
    GetParam().step(*cm, *pm, s);
    EXPECT_EQ(ProjectChangeCounter::Value() != before, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Operations, ChangeCounterTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Going back is a change as well: what is saved differs after an undo and again after a redo, so
// each must move the counter by itself.
TEST_F(CatalogueTest, UndoAndRedoCountAsChangesWithRegisteringSwitchedOff)
{
    const int c = NewCategory("C");
    NewProduct(c, "Mug");
    unsigned long long before = ProjectChangeCounter::Value();
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_NE(ProjectChangeCounter::Value(), before);
    // Read again, since the undo has already moved it; compared with the first value, a redo that
    // counts nothing would pass.
    before = ProjectChangeCounter::Value();
    ASSERT_EQ(undo->Redo(), WL_OK);
    EXPECT_NE(ProjectChangeCounter::Value(), before);
}
