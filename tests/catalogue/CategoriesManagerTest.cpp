#include "CatalogueFixture.h"

using Ids = std::list<int>;
using Texts = std::vector<wxString>;

TEST_F(CatalogueTest, OrderListGroupsSubcategoriesUnderTheirParent)
{
    wxString name;
    cm->GetNextDefaultName(name);
    EXPECT_EQ(name, "New Category");
    const int a = NewCategory("A"), b = NewCategory("B"), a1 = NewCategory("a1", a);
    EXPECT_EQ(Order(), (Ids{a, a1, -2, b, -2}));
    cm->GetNextSubCategoryDefaultName(name);
    EXPECT_EQ(name, "New Subcategory 3");

    EXPECT_EQ(cm->AddCategory(a, "again", -1), -14997);
    EXPECT_EQ(cm->AddCategory(9, "orphan", 42), -14997);

    ASSERT_EQ(cm->MoveCategory(a1, -1), 0);
    EXPECT_EQ(Order(), (Ids{a, -2, b, -2, a1, -2}));
    ASSERT_EQ(cm->MoveCategory(a1, b), 0);
    EXPECT_EQ(Order(), (Ids{a, -2, b, a1, -2}));
    EXPECT_EQ(window.calls.back(), "MoveCategory 2 1 -1");

    // Two levels only: no category with subcategories moves, nothing goes under a subcategory.
    EXPECT_EQ(cm->MoveCategory(b, a), -14997);
    EXPECT_EQ(cm->MoveCategory(a, a1), -14997);
    EXPECT_EQ(cm->MoveCategory(a, a), -14997);
    EXPECT_EQ(Order(), (Ids{a, -2, b, a1, -2}));

    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(Order(), (Ids{a, -2, b, -2, a1, -2}));
}

TEST_F(CatalogueTest, NewCategoryCarriesItsLabelAsMetaTextsAlsoWhenRedone)
{
    const int a = NewCategory("Shoes");
    EXPECT_EQ(UndoTexts(), (Texts{"Delete category \"Shoes\""}));
    ASSERT_EQ(undo->Undo(), 0);
    CategoryRecord r;
    EXPECT_EQ(cm->GetCategory(a, r), -14997);
    int count = 0;
    EXPECT_EQ(pm->GetNumProducts(a, count), -14997);
    EXPECT_EQ(RedoTexts(), (Texts{"Add category \"Shoes\""}));

    ASSERT_EQ(undo->Redo(), 0);
    ASSERT_EQ(cm->GetCategory(a, r), 0);
    EXPECT_EQ(r.metakeywords, "Shoes");
    EXPECT_EQ(r.metadescription, "Shoes");
    EXPECT_EQ(r.catimage.full, "default.png");
    EXPECT_EQ(pm->GetNumProducts(a, count), 0);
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
        ASSERT_EQ(pm->AddProduct(a1, id, r), 0);
    }
    const int inA = NewProduct(a, "p", 0); // selected
    pm->SetSKU(a1, 30, "ZZ-1");
    const Ids a1Order{30, 10, 20};
    ASSERT_EQ(Products(a1), a1Order);

    // The list view deletes the subcategories last to first, then the top-level category.
    ASSERT_EQ(cm->DelCategory(a2, true), 0);
    ASSERT_EQ(cm->DelCategory(a1, true), 0);
    ASSERT_EQ(cm->DelCategory(a, true), 0);
    EXPECT_EQ(Order(), (Ids{b, -2}));
    int selected = -1;
    pm->GetNumSelectedProducts(selected);
    EXPECT_EQ(selected, 0);
    bool free = false;
    pm->CheckSKU("ZZ-1", free);
    EXPECT_TRUE(free);
    EXPECT_EQ(UndoTexts().front(), "Add category \"A\"");

    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(Order(), (Ids{a, a1, a2, -2, b, -2}));
    EXPECT_EQ(Products(a1), a1Order);
    EXPECT_EQ(Products(a), (Ids{inA}));
    pm->GetNumSelectedProducts(selected);
    EXPECT_EQ(selected, 1);
    pm->CheckSKU("ZZ-1", free);
    EXPECT_FALSE(free);
    EXPECT_EQ(RedoTexts(), (Texts{"Erase category \"A\""}));

    ASSERT_EQ(undo->Redo(), 0);
    EXPECT_EQ(Order(), (Ids{b, -2}));
    int count = 0;
    EXPECT_EQ(pm->GetNumProducts(a1, count), -14997);
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(Products(a1), a1Order);
}

TEST_F(CatalogueTest, DeletedCategoryComesBackAtItsPlace)
{
    const int a = NewCategory("A"), b = NewCategory("B"), c = NewCategory("C");
    const int c1 = NewCategory("c1", c), c2 = NewCategory("c2", c);
    ASSERT_EQ(cm->DelCategory(b, false), 0);
    ASSERT_EQ(cm->DelCategory(c1, false), 0);
    EXPECT_EQ(cm->DelCategory(c, false), -14997); // its subcategories go first
    ASSERT_EQ(undo->Undo(), 0);
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(Order(), (Ids{a, -2, b, -2, c, c1, c2, -2}));
    EXPECT_TRUE(std::find(window.calls.begin(), window.calls.end(), "OnLoadCategory 1 0") != window.calls.end());
}

TEST_F(CatalogueTest, GroupLeftOpenByAnInterruptedCommandIsClosedAtItsEnd)
{
    const int a = NewCategory("A");
    const int a1 = NewCategory("a1", a);
    ASSERT_EQ(cm->DelCategory(a1, true), 0); // the command stops before deleting A
    ASSERT_EQ(cm->EndGroupActions(), 0);     // and ends by closing what it opened
    NewCategory("B");
    EXPECT_EQ(UndoTexts(), (Texts{"Delete category \"B\"", "Add category \"A\"", "Delete category \"a1\"",
                             "Delete category \"A\""}));
    ASSERT_EQ(undo->Undo(), 0);
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(Order(), (Ids{a, a1, -2}));
}

TEST_F(CatalogueTest, AtMostFiveCategoriesStayExpanded)
{
    for (int i = 0; i < 7; ++i)
        NewCategory(wxString::Format("C%d", i));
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
    ASSERT_EQ(cm->OnLoadCategory(4, unnamed, -1), 0);
    int count = 0;
    cm->GetEmptyCategorySize(count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(cm->DelCategory(4, false), 0);
    cm->GetEmptyCategorySize(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cm->DelCategory(4, false), -14997);
}
