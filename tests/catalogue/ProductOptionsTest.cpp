/*
 * Drives the option lists of products through the product manager: first one product's five slots,
 * then a whole category, then the selected products. The single-product test is a table of calls
 * that build on one another; after each one Slots writes the slots out and SlotsHoldTheLists
 * compares them with the lists. The other two tests prepare products with room and without it,
 * then look at which of them took a list and what the call answered. Products are read back with
 * GetProduct, so the checks see what is stored.
 */
#include "CatalogueFixture.h"

#include "support/ScriptedPrompt.h"

#include <numeric>

using Values = std::vector<OptionValue>;
using Texts = std::vector<wxString>;

namespace {
// The slot names joined by "|", an empty slot as nothing between two bars.
wxString Slots(const ProductRecord &r)
{
    // The fold starts from slot 0 and adds a bar before each later slot, so five slots give four
    // bars however many are used: A, B, empty, D, empty becomes A|B||D|. The container must not be
    // empty, since both the start value and std::next need a first slot.
    return std::accumulate(std::next(r.optionslots.begin()), r.optionslots.end(), r.optionslots[0],
                           [](const wxString &all, const wxString &slot) { return all + "|" + slot; });
}

// Every list in exactly one slot, every used slot naming a list, at most five lists.
::testing::AssertionResult SlotsHoldTheLists(const ProductRecord &r)
{
    if (r.options.size() > size_t(ProductRecord::kOptionSlots))
        return ::testing::AssertionFailure() << r.options.size() << " lists";
    // Counting catches both mistakes: 0 means the list has no slot, 2 means its name stands in
    // two.
    for (const auto &list : r.options)
        if (std::count(r.optionslots.begin(), r.optionslots.end(), list.first) != 1)
            return ::testing::AssertionFailure() << list.first << " is not in exactly one slot";
    // The other direction: the loop above does not notice a slot whose name has no list. Empty
    // slots are free and pass.
    for (const wxString &slot : r.optionslots)
        if (!slot.empty() && !r.options.count(slot))
            return ::testing::AssertionFailure() << "slot " << slot << " names no list";
    return ::testing::AssertionSuccess();
}

// One call on the product and what must hold right after it. A step begins with the slots the step
// before left, so inserting or reordering steps changes what the later ones expect.
struct ListStep
{
    const char *name;
    std::function<int(CProductManager &, int c, int p)> step;
    int result;
    const char *slots; // afterwards
};

class OptionListTest : public CatalogueTest
{
};
} // namespace

TEST_F(OptionListTest, SlotsOfOneProduct)
{
    const int c = NewCategory("C");
    const int p = NewProduct(c, "Shirt");
    // A, B and D go to slots 0, 1 and 3, leaving A|B||D|. The gap at 2 makes the first step tell
    // filling the first free slot from appending after the last used one.
    for (auto [name, slot] : {std::make_pair("A", 0), std::make_pair("B", 1), std::make_pair("D", 3)})
        ASSERT_EQ(pm->SetProductOptionList(c, p, name, {}, slot), WL_OK);
    const ListStep steps[] = {
        {"AddTakesTheFirstFreeSlot", [](auto &pm, int c, int p) { return pm.AddProductOptionList(c, p, "C"); }, WL_OK,
         "A|B|C|D|"},
        {"AddAHeldName", [](auto &pm, int c, int p) { return pm.AddProductOptionList(c, p, "A"); }, WL_IN_USE,
         "A|B|C|D|"},
        {"AddTheFifth", [](auto &pm, int c, int p) { return pm.AddProductOptionList(c, p, "E"); }, 1, "A|B|C|D|E"},
        {"AddASixth", [](auto &pm, int c, int p) { return pm.AddProductOptionList(c, p, "F"); }, WL_FAILED,
         "A|B|C|D|E"},
        {"SetANameAnotherSlotHolds",
         [](auto &pm, int c, int p) { return pm.SetProductOptionList(c, p, "B", {{"x", 1}}, 2); }, WL_IN_USE,
         "A|B|C|D|E"},
        {"SetValuesInTheSameSlot",
         [](auto &pm, int c, int p) { return pm.SetProductOptionList(c, p, "C", {{"Large", 250}}, 2); }, WL_OK,
         "A|B|C|D|E"},
        {"SetNothingClearsTheSlot", [](auto &pm, int c, int p) { return pm.SetProductOptionList(c, p, "", {}, 2); },
         WL_OK, "A|B||D|E"},
        {"SetWithoutSlotTakesAFreeOne",
         [](auto &pm, int c, int p) { return pm.SetProductOptionList(c, p, "G", {{"g", 0}}, -1); }, WL_OK,
         "A|B|G|D|E"},
        {"RenameToAHeldName", [](auto &pm, int c, int p) { return pm.RenameProductOptionList(c, p, "A", "B"); },
         WL_FAILED, "A|B|G|D|E"},
        {"RenameKeepsTheSlot", [](auto &pm, int c, int p) { return pm.RenameProductOptionList(c, p, "A", "Z"); }, WL_OK,
         "Z|B|G|D|E"},
        {"RemoveAnUnknownName", [](auto &pm, int c, int p) { return pm.RemoveProductOptionList(c, p, "Q"); },
         WL_FAILED, "Z|B|G|D|E"},
        {"RemoveFreesTheSlot", [](auto &pm, int c, int p) { return pm.RemoveProductOptionList(c, p, "B"); }, WL_OK,
         "Z||G|D|E"},
        // Names and values that the option text could not read back.
        {"EmptyName", [](auto &pm, int c, int p) { return pm.AddProductOptionList(c, p, ""); }, WL_BAD_PARAMS,
         "Z||G|D|E"},
        {"ColonInAName", [](auto &pm, int c, int p) { return pm.AddProductOptionList(c, p, "Size:XL"); },
         WL_BAD_PARAMS, "Z||G|D|E"},
        {"ColonInANewName", [](auto &pm, int c, int p) { return pm.RenameProductOptionList(c, p, "Z", "a:b"); },
         WL_BAD_PARAMS, "Z||G|D|E"},
        {"BarInALabel", [](auto &pm, int c, int p) { return pm.SetProductOptionList(c, p, "H", {{"a|b", 0}}, 1); },
         WL_BAD_PARAMS, "Z||G|D|E"},
        {"EmptyNameWithValues", [](auto &pm, int c, int p) { return pm.SetProductOptionList(c, p, "", {{"v", 0}}, 1); },
         WL_BAD_PARAMS, "Z||G|D|E"},
        {"BracketsInALabel",
         [](auto &pm, int c, int p) { return pm.SetProductOptionList(c, p, "H", {{"a [b]", 100}}, 1); }, WL_OK,
         "Z|H|G|D|E"},
        {"UnknownProduct", [](auto &pm, int c, int) { return pm.AddProductOptionList(c, 99, "K"); }, WL_BAD_PARAMS,
         "Z|H|G|D|E"},
        // Whole lists and slots from the options grid: only when every list has its one slot.
        {"SetAllWithAListWithoutSlot",
         [](auto &pm, int c, int p) {
             // Q has no slot, so the call is refused as a whole and the slots stay Z|H|G|D|E.
             return pm.SetProductOptions(c, p, {{"H", {}}, {"Q", {}}}, {"H", "", "", "", ""});
         },
         WL_BAD_PARAMS, "Z|H|G|D|E"},
        {"SetAllWithASlotNamingNoList",
         [](auto &pm, int c, int p) { return pm.SetProductOptions(c, p, {{"H", {}}}, {"H", "Q", "", "", ""}); },
         WL_BAD_PARAMS, "Z|H|G|D|E"},
        {"SetAllWithAListInTwoSlots",
         [](auto &pm, int c, int p) { return pm.SetProductOptions(c, p, {{"H", {}}}, {"H", "", "H", "", ""}); },
         WL_BAD_PARAMS, "Z|H|G|D|E"},
        {"SetAll",
         [](auto &pm, int c, int p) {
             // The map replaces all the lists: G, D and E vanish, H stays in slot 1 and Z goes
             // from slot 0 to slot 4. H is given its value again because the read at the end of
             // the test expects it.
             return pm.SetProductOptions(c, p, {{"H", {{"a [b]", 100}}}, {"Z", {}}}, {"", "H", "", "", "Z"});
         },
         WL_OK, "|H|||Z"},
    };
    // Taken after the product and its first lists exist, so only the steps in the table count
    // against it.
    const size_t undoSteps = UndoTexts().size();
    for (const ListStep &s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.step(*pm, c, p), s.result);
        ProductRecord r;
        pm->GetProduct(c, p, r);
        EXPECT_EQ(Slots(r), s.slots);
        EXPECT_TRUE(SlotsHoldTheLists(r));
    }
    EXPECT_EQ(UndoTexts().size(), undoSteps); // none of these is an undo step
    std::map<wxString, Values> lists;
    CProductManager::OptionSlots slots;
    ASSERT_EQ(pm->GetProductOptions(c, p, lists, slots), WL_OK);
    // The brackets in the label and the amount 100 come back unchanged, which the slot names alone
    // would not show.
    EXPECT_EQ(lists["H"], (Values{{"a [b]", 100}}));
    EXPECT_EQ(pm->GetProductOptions(c, 99, lists, slots), WL_BAD_PARAMS);
}

// Three products differ in room: Shirt holds the list, Full has all five slots taken and Other has
// none. The later parts use the lists that the earlier ones left behind, so their order matters.
TEST_F(OptionListTest, SharingWithACategory)
{
    const int c = NewCategory("C");
    const int source = NewProduct(c, "Shirt"), full = NewProduct(c, "Full"), other = NewProduct(c, "Other");
    pm->SetProductOptionList(c, source, "Size", {{"S", 0}, {"L", 200}}, -1);
    for (const char *name : {"A", "B", "Colour", "D", "E"})
        pm->AddProductOptionList(c, full, name);
    Texts refused;
    ASSERT_EQ(pm->CheckCanSharedOption(c, "Size", refused), WL_OK);
    EXPECT_EQ(refused, Texts{"Full"});
    EXPECT_EQ(pm->CheckCanSharedOption(42, "Size", refused), WL_BAD_PARAMS);

    window.calls.clear();
    ASSERT_EQ(pm->SetOptionListToCategory(c, source, "Size"), WL_OK);
    EXPECT_EQ(window.Calls("ModifyProducts"), Texts{"ModifyProducts 2"}); // one refresh
    ProductRecord r;
    pm->GetProduct(c, other, r);
    EXPECT_EQ(r.options["Size"], (Values{{"S", 0}, {"L", 200}}));
    pm->GetProduct(c, full, r);
    EXPECT_FALSE(r.options.count("Size"));

    // A rename to a name a product already uses leaves that product alone.
    ASSERT_EQ(pm->RenameOptionListAllCategory(c, "Size", "Colour"), WL_OK);
    pm->GetProduct(c, full, r);
    EXPECT_EQ(Slots(r), "A|B|Colour|D|E");
    pm->GetProduct(c, other, r);
    EXPECT_EQ(Slots(r), "Colour||||");
    EXPECT_EQ(pm->RenameOptionListAllCategory(42, "Size", "Colour"), WL_BAD_PARAMS);
    EXPECT_EQ(pm->RenameOptionListAllCategory(c, "Colour", "Col:our"), WL_BAD_PARAMS);

    // New products of the category get the shared lists of its product with the lowest id,
    // whatever the display order.
    int first = 0;
    std::vector<int> moved;
    pm->ReArrangeProductsForUndo(c, other, 0, first, moved);
    // Other's Colour now holds Red, while Shirt's still has the S and L that came with the rename.
    // The values read back below therefore tell which product they were taken from.
    pm->SetProductOptionList(c, other, "Colour", {{"Red", 0}}, -1);
    ASSERT_EQ(cm->AddSharedOptionList(c, "Colour"), WL_OK);
    std::map<wxString, Values> shared;
    ASSERT_EQ(pm->GetSharedOptionList(c, shared), WL_OK);
    EXPECT_EQ(shared, (std::map<wxString, Values>{{"Colour", {{"S", 0}, {"L", 200}}}}));

    ASSERT_EQ(pm->RemoveOptionListToAllCategory(c, "Colour"), WL_OK);
    pm->GetProduct(c, full, r);
    // Slot 2 is emptied in place: D and E do not move up.
    EXPECT_EQ(Slots(r), "A|B||D|E");

    ASSERT_EQ(pm->SetForceOptionToCategory(c, true), WL_OK);
    pm->GetProduct(c, other, r);
    EXPECT_TRUE(r.forceoptions);
    pm->AddSelectedProduct(c, source); // one selected product: its category, no question
    ASSERT_EQ(pm->SetForceOptionToCategorySelected(false), WL_OK);
    pm->GetProduct(c, full, r);
    EXPECT_FALSE(r.forceoptions);
}

TEST_F(OptionListTest, AddingToTheSelection)
{
    const int c = NewCategory("C"), d = NewCategory("D");
    const int four = NewProduct(c, "Four"), none = NewProduct(c, "None"), holder = NewProduct(d, "Holder");
    for (const char *name : {"A", "B", "C", "D"})
        pm->AddProductOptionList(c, four, name);
    pm->AddProductOptionList(d, holder, "Size");
    pm->AddSelectedProduct(c, four);
    pm->AddSelectedProduct(c, none);
    {
        // The inner block ends this prompt before the next one is made. After a No the call still
        // answers WL_OK, and the state must be the same text as before.
        ScriptedPrompt prompt({UserPrompt::No});
        const std::string before = State();
        EXPECT_EQ(pm->AddOptionListToAllSelected("Size"), WL_OK);
        EXPECT_EQ(State(), before);
    }
    ScriptedPrompt prompt({UserPrompt::Yes, UserPrompt::Yes});
    // The first takes it as its fifth list; the next one still takes it.
    EXPECT_EQ(pm->AddOptionListToAllSelected("Size"), 1);
    ProductRecord r;
    pm->GetProduct(c, none, r);
    EXPECT_EQ(Slots(r), "Size||||");

    // A name in use stops the walk: the products after it keep their lists.
    pm->ClearSelectedProducts(c);
    pm->AddSelectedProduct(c, none);
    pm->AddSelectedProduct(d, holder);
    pm->RemoveProductOptionList(c, none, "Size");
    // None now holds Colour in place of Size, so the call below meets the name at the first
    // selected product, before it reaches Holder.
    pm->AddProductOptionList(c, none, "Colour");
    EXPECT_EQ(pm->AddOptionListToAllSelected("Colour"), WL_IN_USE);
    pm->GetProduct(d, holder, r);
    EXPECT_EQ(Slots(r), "Size||||");
}
