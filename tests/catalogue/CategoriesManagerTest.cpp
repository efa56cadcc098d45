/*
 * Drives the category manager through adding, moving, deleting, expanding and renaming categories,
 * and compares the order list, the undo and redo texts and the calls recorded by the window with
 * what is expected. The managers and the undo history come fresh from the fixture, so ids start at
 * 0 in creation order and some expected texts rely on that. Products are involved where a deleted
 * category must take them along and bring them back.
 */
#include "CatalogueFixture.h"

using Ids = std::list<int>;
using Texts = std::vector<wxString>;

TEST_F(CatalogueTest, OrderListGroupsSubcategoriesUnderTheirParent)
{
    wxString name;
    cm->GetNextDefaultName(name);
    EXPECT_EQ(name, "New Category");
    const int a = NewCategory("A"), b = NewCategory("B"), a1 = NewCategory("a1", a);
    // The value -2 closes a top-level category's group: a with its child a1, then b without
    // children.
    EXPECT_EQ(Order(), (Ids{a, a1, -2, b, -2}));
    cm->GetNextSubCategoryDefaultName(name);
    EXPECT_EQ(name, "New Subcategory 3");

    // Both adds are refused: the id of A is already taken, and no category 42 exists to be the
    // parent.
    EXPECT_EQ(cm->AddCategory(a, "again", -1), WL_BAD_PARAMS);
    EXPECT_EQ(cm->AddCategory(9, "orphan", 42), WL_BAD_PARAMS);

    ASSERT_EQ(cm->MoveCategory(a1, -1), WL_OK);
    EXPECT_EQ(Order(), (Ids{a, -2, b, -2, a1, -2}));
    ASSERT_EQ(cm->MoveCategory(a1, b), WL_OK);
    EXPECT_EQ(Order(), (Ids{a, -2, b, a1, -2}));
    // Here a1 has id 2 and b has id 1, and a1 stood at the top level (-1) before the move.
    EXPECT_EQ(window.calls.back(), "MoveCategory 2 1 -1");

    // Two levels only: no category with subcategories moves, nothing goes under a subcategory.
    EXPECT_EQ(cm->MoveCategory(b, a), WL_BAD_PARAMS);
    EXPECT_EQ(cm->MoveCategory(a, a1), WL_BAD_PARAMS);
    EXPECT_EQ(cm->MoveCategory(a, a), WL_BAD_PARAMS);
    EXPECT_EQ(Order(), (Ids{a, -2, b, a1, -2}));

    // The refused moves recorded no step, so this undoes the move under b and puts a1 back at the
    // top level.
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_EQ(Order(), (Ids{a, -2, b, -2, a1, -2}));
}

TEST_F(CatalogueTest, NewCategoryCarriesItsLabelAsMetaTextsAlsoWhenRedone)
{
    const int a = NewCategory("Shoes");
    // An undo text names what undoing will do, so an added category is listed as a deletion.
    EXPECT_EQ(UndoTexts(), (Texts{"Delete category \"Shoes\""}));
    ASSERT_EQ(undo->Undo(), WL_OK);
    CategoryRecord r;
    EXPECT_EQ(cm->GetCategory(a, r), WL_BAD_PARAMS);
    int count = 0;
    // Undoing the addition must also remove the category from the product manager, which Redo then
    // has to register again.
    EXPECT_EQ(pm->GetNumProducts(a, count), WL_BAD_PARAMS);
    EXPECT_EQ(RedoTexts(), (Texts{"Add category \"Shoes\""}));

    ASSERT_EQ(undo->Redo(), WL_OK);
    ASSERT_EQ(cm->GetCategory(a, r), WL_OK);
    EXPECT_EQ(r.metakeywords, "Shoes");
    EXPECT_EQ(r.metadescription, "Shoes");
    EXPECT_EQ(r.catimage.full, "default.png");
    EXPECT_EQ(pm->GetNumProducts(a, count), WL_OK);
}

TEST_F(CatalogueTest, DeletingACategoryTreeIsOneStepThatUndoesInOrder)
{
    const int a = NewCategory("A"), b = NewCategory("B");
    const int a1 = NewCategory("a1", a), a2 = NewCategory("a2", a);
    // Products loaded in an order that differs from their ids' order.
    for (int id : {30, 10, 20}) {
        ProductRecord r;
        r.sku = wxString::Format("L%d", id);
        r.status = 1;
        ASSERT_EQ(pm->AddProduct(a1, id, r), WL_OK);
    }
    const int inA = NewProduct(a, "p", 0); // selected
    // A SKU unlike the loaded ones shows that deletion releases it and that Undo reserves it
    // again.
    pm->SetSKU(a1, 30, "ZZ-1");
    const Ids a1Order{30, 10, 20};
    ASSERT_EQ(Products(a1), a1Order);

    // The list view deletes the subcategories last to first, then the top-level category.
    ASSERT_EQ(cm->DelCategory(a2, true), WL_OK);
    ASSERT_EQ(cm->DelCategory(a1, true), WL_OK);
    // The subcategory deletions left a group open and this one completes it, so a single Undo
    // restores the three categories, their products and the selection.
    ASSERT_EQ(cm->DelCategory(a, true), WL_OK);
    EXPECT_EQ(Order(), (Ids{b, -2}));
    int selected = -1;
    pm->GetNumSelectedProducts(selected);
    EXPECT_EQ(selected, 0);
    bool free = false;
    pm->CheckSKU("ZZ-1", free);
    EXPECT_TRUE(free);
    EXPECT_EQ(UndoTexts().front(), "Add category \"A\"");

    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_EQ(Order(), (Ids{a, a1, a2, -2, b, -2}));
    EXPECT_EQ(Products(a1), a1Order);
    EXPECT_EQ(Products(a), (Ids{inA}));
    pm->GetNumSelectedProducts(selected);
    EXPECT_EQ(selected, 1);
    pm->CheckSKU("ZZ-1", free);
    EXPECT_FALSE(free);
    EXPECT_EQ(RedoTexts(), (Texts{"Erase category \"A\""}));

    ASSERT_EQ(undo->Redo(), WL_OK);
    EXPECT_EQ(Order(), (Ids{b, -2}));
    int count = 0;
    EXPECT_EQ(pm->GetNumProducts(a1, count), WL_BAD_PARAMS);
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_EQ(Products(a1), a1Order);
}

TEST_F(CatalogueTest, DeletedCategoryComesBackAtItsPlace)
{
    const int a = NewCategory("A"), b = NewCategory("B"), c = NewCategory("C");
    const int c1 = NewCategory("c1", c), c2 = NewCategory("c2", c);
    ASSERT_EQ(cm->DelCategory(b, false), WL_OK);
    ASSERT_EQ(cm->DelCategory(c1, false), WL_OK);
    // Deleting c1 is not enough, because c2 is still under C.
    EXPECT_EQ(cm->DelCategory(c, false), WL_BAD_PARAMS); // its subcategories go first
    ASSERT_EQ(undo->Undo(), WL_OK);
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_EQ(Order(), (Ids{a, -2, b, -2, c, c1, c2, -2}));
    EXPECT_TRUE(std::find(window.calls.begin(), window.calls.end(), "OnLoadCategory 1 0") != window.calls.end());
}

TEST_F(CatalogueTest, GroupLeftOpenByAnInterruptedCommandIsClosedAtItsEnd)
{
    const int a = NewCategory("A");
    const int a1 = NewCategory("a1", a);
    ASSERT_EQ(cm->DelCategory(a1, true), WL_OK); // the command stops before deleting A
    ASSERT_EQ(cm->EndGroupActions(), WL_OK);     // and ends by closing what it opened
    NewCategory("B");
    // The newest step comes first. B stands as a step of its own only because the group was closed
    // before it was added.
    EXPECT_EQ(UndoTexts(), (Texts{"Delete category \"B\"", "Add category \"A\"", "Delete category \"a1\"",
                             "Delete category \"A\""}));
    ASSERT_EQ(undo->Undo(), WL_OK);
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_EQ(Order(), (Ids{a, a1, -2}));
}

TEST_F(CatalogueTest, AtMostFiveCategoriesStayExpanded)
{
    for (int i = 0; i < 7; ++i)
        NewCategory(wxString::Format("C%d", i));
    // The sixth category collapses category 0 and the seventh collapses category 1. A collapse
    // value of 0 means collapsed and 1 expanded, so ids 2 to 6 stay open.
    EXPECT_EQ(Last(2), (Texts{"CollapseCategory 0 0", "CollapseCategory 1 0"}));
    for (int id = 0; id < 7; ++id) {
        CategoryRecord r;
        cm->GetCategory(id, r);
        EXPECT_EQ(r.collapse, id < 2 ? 0 : 1) << id;
    }
}

TEST_F(CatalogueTest, DeletionForgetsSelectionHighlightAndUnnamedState)
{
    CategoryRecord unnamed;
    // A default record has no label set, so it counts as unnamed until it is deleted.
    ASSERT_EQ(cm->OnLoadCategory(4, unnamed, -1), WL_OK);
    int count = 0;
    cm->GetEmptyCategorySize(count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(cm->DelCategory(4, false), WL_OK);
    cm->GetEmptyCategorySize(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cm->DelCategory(4, false), WL_BAD_PARAMS);
}

TEST_F(CatalogueTest, TypedRenameRecordsOneStepThatUndoesTheWholeEdit)
{
    const int id = NewCategory("Clothes");
    wxString before;
    cm->GetLabel(id, before);
    const size_t steps = UndoTexts().size();
    for (const char *typed : {"S", "Sh", "Shi", "Shirts"})
        ASSERT_EQ(cm->TypeCategoryLabel(id, typed), WL_OK);
    // Typing changes the label and tells the window at once, but leaves the history alone; the
    // commit records one step from the label passed as the earlier one.
    EXPECT_EQ(UndoTexts().size(), steps);
    EXPECT_EQ(window.Calls("ChangeLabelCategory").back(), wxString::Format("ChangeLabelCategory %d Shirts", id));
    ASSERT_EQ(cm->CommitCategoryLabel(id, before, true), WL_OK);
    ASSERT_EQ(UndoTexts().size(), steps + 1);
    ASSERT_EQ(undo->Undo(), WL_OK);
    wxString label;
    cm->GetLabel(id, label);
    EXPECT_EQ(label, "Clothes");
}

TEST_F(CatalogueTest, TypedRenameBackToTheFirstLabelRecordsNothing)
{
    const int id = NewCategory("Clothes");
    const size_t steps = UndoTexts().size();
    cm->TypeCategoryLabel(id, "Cloth");
    cm->TypeCategoryLabel(id, "Clothes");
    // The label passed as the earlier one equals the current label, so there is nothing to undo.
    ASSERT_EQ(cm->CommitCategoryLabel(id, "Clothes", true), WL_OK);
    EXPECT_EQ(UndoTexts().size(), steps);
}
