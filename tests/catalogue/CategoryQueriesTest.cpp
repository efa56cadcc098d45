/*
 * Checks the category manager's queries and edits on one small tree, which Build makes through the
 * ordinary add calls. Many edits run inside ExpectUndoRedo, which does the step, undoes it and
 * redoes it while comparing the whole catalogue state, so the tree stays in the changed state and
 * later lines build on it. The tests also cover what is refused, and that a refusal leaves the
 * order as it was.
 */
#include "CatalogueFixture.h"

#include "catalogue/CategoryUndoRedoInfo.h"

using Ids = std::vector<int>;
using List = std::list<int>;

namespace {
// The tree A, a1, a2, -2, B, -2, D, d1, -2.
struct Tree
{
    // Ids follow the order of creation in Build: A 0, a1 1, a2 2, B 3, D 4, d1 5.
    int A, a1, a2, B, D, d1;
};
}

class CategoryTest : public CatalogueTest
{
protected:
    Tree Build()
    {
        Tree t;
        t.A = NewCategory("A");
        t.a1 = NewCategory("a1", t.A);
        t.a2 = NewCategory("a2", t.A);
        t.B = NewCategory("B");
        t.D = NewCategory("D");
        t.d1 = NewCategory("d1", t.D);
        return t;
    }
};

TEST_F(CategoryTest, QueriesWalkTheOrderByGroups)
{
    const Tree t = Build();
    Ids ids;
    cm->GetMainCategories(ids);
    EXPECT_EQ(ids, (Ids{t.A, t.B, t.D}));
    cm->GetSubCategories(t.A, ids);
    EXPECT_EQ(ids, (Ids{t.a1, t.a2}));
    // A subcategory has no list of its own: the call is refused and the vector keeps the previous
    // answer, while the count below simply gives 0.
    EXPECT_EQ(cm->GetSubCategories(t.a1, ids), WL_BAD_PARAMS);
    EXPECT_EQ(ids, (Ids{t.a1, t.a2}));
    int n = -1;
    cm->GetNumSubCategories(t.a1, n);
    EXPECT_EQ(n, 0);
    cm->GetNumMainCategories(n);
    EXPECT_EQ(n, 3);
    cm->GetNumCategories(n);
    EXPECT_EQ(n, 6);
    int pos = -1;
    // Positions count from 0 among siblings: D is the third top-level category, so 2, and a2 is
    // the second child of A, so 1.
    cm->GetCategoryPosition(t.D, pos);
    EXPECT_EQ(pos, 2);
    cm->GetCategoryPosition(t.a2, pos);
    EXPECT_EQ(pos, 1);
    // Here places run through the whole tree without the -2 marks: A 0, a1 1, a2 2, B 3. With six
    // categories the last place is 5, so 6 fails and resets the id to -1.
    int place = 3, id = -1;
    EXPECT_TRUE(cm->GetCategoryIdByPosition(place, id));
    EXPECT_EQ(id, t.B);
    place = 6;
    EXPECT_FALSE(cm->GetCategoryIdByPosition(place, id));
    EXPECT_EQ(id, -1);

    // Two categories now carry the label A, and the lookup must return the top-level one, which
    // comes first in the order.
    cm->SetCategoryLabel(t.d1, "A");
    EXPECT_EQ(cm->GetCategoryId("A", id), WL_OK);
    EXPECT_EQ(id, t.A);
    EXPECT_EQ(cm->GetCategoryId("none", id), WL_FAILED);
    EXPECT_EQ(id, -1);

    bool has = true;
    cm->CheckImageSubCategory(t.a1, has);
    EXPECT_FALSE(has);
    // The image goes to a2 but the question is about a1: a subcategory's answer turns true through
    // its sibling's image, while the parent A still answers false.
    cm->SetImage(t.a2, wxImage(2, 2), "a2.png");
    cm->CheckImageSubCategory(t.a1, has);
    EXPECT_TRUE(has);
    cm->CheckImageSubCategory(t.A, has);
    EXPECT_FALSE(has);
}

TEST_F(CategoryTest, ReorderingMovesGroupsAndKeepsSubcategoriesInTheirGroup)
{
    const Tree t = Build();
    // Direction 1 moves a category later and 0 earlier. A top-level category takes its whole group
    // along, so A, a1 and a2 pass B together.
    ExpectUndoRedo([&] { ASSERT_EQ(cm->ReArrangeCategories(t.A, 1), WL_OK); });
    EXPECT_EQ(Order(), (List{t.B, -2, t.A, t.a1, t.a2, -2, t.D, t.d1, -2}));
    // D is already the last group and B now the first, so neither can go further.
    EXPECT_EQ(cm->ReArrangeCategories(t.D, 1), WL_BAD_PARAMS);
    EXPECT_EQ(cm->ReArrangeCategories(t.B, 0), WL_BAD_PARAMS);
    ExpectUndoRedo([&] { ASSERT_EQ(cm->ReArrangeCategories(t.D, 0), WL_OK); });
    EXPECT_EQ(Order(), (List{t.B, -2, t.D, t.d1, -2, t.A, t.a1, t.a2, -2}));
    ExpectUndoRedo([&] { ASSERT_EQ(cm->ReArrangeCategories(t.a2, 0), WL_OK); });
    EXPECT_EQ(Order(), (List{t.B, -2, t.D, t.d1, -2, t.A, t.a2, t.a1, -2}));

    // A subcategory never leaves its group, whatever the caller asks.
    const List before = Order();
    // Each of these stands at the edge of its group: a2 is first, a1 is last, and d1 is the only
    // child of D.
    for (auto move : {std::make_pair(t.a2, 0), std::make_pair(t.a1, 1), std::make_pair(t.d1, 0), std::make_pair(t.d1, 1)})
        EXPECT_EQ(cm->ReArrangeCategories(move.first, move.second), WL_BAD_PARAMS);
    EXPECT_EQ(Order(), before);
    // Three successful steps were each undone and redone once, which makes six calls; the direct
    // moves do not call the window.
    EXPECT_EQ(window.Calls("ReArrangeCategory").size(), 6u); // replays only
}

TEST_F(CategoryTest, RenameCarriesMetaTextsThatFollowedTheLabel)
{
    const int c = NewCategory("Shoes");
    // The description now differs from the label, so the rename must leave it alone, while the
    // keywords still equal the old label and change with it.
    cm->SetMetaDescription(c, "Typed by the user");
    ExpectUndoRedo([&] { ASSERT_EQ(cm->SetCategoryLabel(c, "Boots"), WL_OK); });
    CategoryRecord r;
    cm->GetCategory(c, r);
    EXPECT_EQ(r.metakeywords, "Boots");
    EXPECT_EQ(r.metadescription, "Typed by the user");
    EXPECT_EQ(UndoTexts().front(), "Change label category \"Boots\" to \"Shoes\"");


    const size_t steps = UndoTexts().size();
    EXPECT_EQ(cm->SetCategoryLabel(c, "Boots"), WL_OK);
    EXPECT_EQ(UndoTexts().size(), steps);

    const int other = NewCategory("Hats");
    bool free = false;
    // A category's own label counts as free for itself, but not for another category.
    cm->CheckLabel(c, "Boots", free);
    EXPECT_TRUE(free);
    cm->CheckLabel(other, "Boots", free);
    EXPECT_FALSE(free);
}

TEST_F(CategoryTest, SwitchingATopLevelCategoryOffForcesItsSubcategories)
{
    const int T = NewCategory("T"), s1 = NewCategory("s1", T), s2 = NewCategory("s2", T);
    // s2 is switched off on its own first, to show that switching T back on restores s1 but does
    // not override the separate choice for s2.
    cm->SetUpload(s2, false);
    ASSERT_EQ(cm->SetUpload(T, false), WL_OK);
    bool up = true;
    cm->GetUpload(s1, up);
    EXPECT_FALSE(up);
    // While T is off, a subcategory cannot be switched on by itself.
    EXPECT_EQ(cm->SetUpload(s1, true), WL_FAILED);
    cm->GetUpload(s1, up);
    EXPECT_FALSE(up);
    ASSERT_EQ(cm->SetUpload(T, true), WL_OK);
    cm->GetUpload(s1, up);
    EXPECT_TRUE(up);
    cm->GetUpload(s2, up);
    EXPECT_FALSE(up);
}

TEST_F(CategoryTest, SharedOptionLists)
{
    const int c = NewCategory("C");
    for (const char *name : {"a", "b", "c"})
        ASSERT_EQ(cm->AddSharedOptionList(c, name), WL_OK);
    EXPECT_EQ(cm->AddSharedOptionList(c, "b"), WL_BAD_PARAMS);
    ASSERT_EQ(cm->RenameSharedOption(c, "a", "z"), WL_OK);
    EXPECT_EQ(cm->RenameSharedOption(c, "a", "y"), WL_BAD_PARAMS);
    CategoryRecord r;
    cm->GetCategory(c, r);
    EXPECT_EQ(r.sharedoptions, (std::vector<wxString>{"b", "c", "z"}));
    bool shared = true;
    // The comparison tells upper from lower case: the list holds b, not B.
    cm->IsSharedOption(c, "B", shared);
    EXPECT_FALSE(shared);
}

TEST_F(CategoryTest, MovesSelectionHighlightAndExpansionUndoToTheRecordedState)
{
    const Tree t = Build();
    ExpectUndoRedo([&] { ASSERT_EQ(cm->MoveCategory(t.a1, t.D), WL_OK); });
    ExpectUndoRedo([&] { ASSERT_EQ(cm->MoveCategory(t.d1, -1), WL_OK); });
    // D lost d1 in the step before but still holds a1 from the first move, so it may not become a
    // subcategory.
    EXPECT_EQ(cm->MoveCategory(t.D, t.B), WL_BAD_PARAMS); // it has subcategories

    ExpectUndoRedo([&] { ASSERT_EQ(cm->AddSelectedCategory(t.B), WL_OK); });
    EXPECT_EQ(cm->AddSelectedCategory(t.B), WL_BAD_PARAMS);
    ExpectUndoRedo([&] { ASSERT_EQ(cm->EraseSelectedCategory(t.B), WL_OK); });
    ExpectUndoRedo([&] { ASSERT_EQ(cm->AddHighLightCategory(t.D), WL_OK); });
    ExpectUndoRedo([&] { ASSERT_EQ(cm->DelHighLightCategory(), WL_OK); });

    // Undo and redo set the recorded states, also when the pane changed in between without a
    // record (a toggle would end the other way round).
    ExpectUndoRedo([&] { ASSERT_EQ(cm->SetExpandCollapse(t.B, 0), WL_OK); });
    EXPECT_EQ(window.calls.back(), wxString::Format("CollapseCategory %d 0", t.B));
    undo->EnableRegisterActions(false);
    cm->SetExpandCollapse(t.B, 1);
    undo->EnableRegisterActions(true);
    int state = -1;
    ASSERT_EQ(undo->Undo(), WL_OK);
    cm->GetExpandCollapse(t.B, state);
    EXPECT_EQ(state, 1);
    ASSERT_EQ(undo->Redo(), WL_OK);
    cm->GetExpandCollapse(t.B, state);
    EXPECT_EQ(state, 0);
}

TEST_F(CategoryTest, ClickOnACategoryIsOneGroupNamedAfterThePreviousSelection)
{
    const Tree t = Build();
    cm->AddSelectedCategory(t.a1);
    cm->AddSelectedCategory(t.a2);
    // The begin and end calls join the three selection changes between them into one step, so a
    // single Undo brings back both a1 and a2.
    ASSERT_EQ(cm->SelectCategoryBeginActions(t.B), WL_OK);
    cm->EraseSelectedCategory(t.a1);
    cm->EraseSelectedCategory(t.a2);
    cm->AddSelectedCategory(t.B);
    ASSERT_EQ(cm->SelectCategoryEndActions(), WL_OK);
    EXPECT_EQ(UndoTexts().front(), "Deselect category \"B\"");
    undo->Undo();
    std::map<int, int> selected;
    cm->GetCategoriesSelected(selected);
    EXPECT_EQ(selected, (std::map<int, int>{{t.a1, t.a1}, {t.a2, t.a2}}));
}

TEST_F(CategoryTest, DeletingAGroupWithProductsUndoesTreeProductsOrderSkusAndSelection)
{
    const Tree t = Build();
    const int p1 = NewProduct(t.a1, "one"), p2 = NewProduct(t.a1, "two"), p3 = NewProduct(t.a2, "three");
    NewProduct(t.A, "top");
    int pos = 0;
    std::vector<int> changed;
    // Puts p2 before p1 ahead of the snapshot, so a restore that sorted the products by id would
    // be noticed.
    pm->ReArrangeProductsForUndo(t.a1, p2, 0, pos, changed); // display order unlike id order
    pm->AddSelectedProduct(t.a1, p1);
    pm->AddSelectedProduct(t.a2, p3);
    cm->AddSelectedCategory(t.a2);
    const std::string before = State();
    // Subcategories go first, last to first, and A closes the group; the single Undo below must
    // therefore restore the three deletions together.
    ASSERT_EQ(cm->DelCategory(t.a2, true), WL_OK);
    ASSERT_EQ(cm->DelCategory(t.a1, true), WL_OK);
    ASSERT_EQ(cm->DelCategory(t.A, true), WL_OK);
    const std::string after = State();
    EXPECT_EQ(Order(), (List{t.B, -2, t.D, t.d1, -2}));
    bool free = false;
    pm->CheckSKU("SKU_00000000", free);
    EXPECT_TRUE(free);
    ASSERT_EQ(undo->Undo(), WL_OK);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Products(t.a1), (std::list<int>{p2, p1}));
    ASSERT_EQ(undo->Redo(), WL_OK);
    EXPECT_EQ(State(), after);
}
