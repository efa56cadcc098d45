// Adding products, categories and subcategories from the menus, the tools and the item pop-up
// menu, on each page of the items note book.
#include "CatalogueFixture.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/ExpectWarning.h"

#include <wx/checkbox.h>

#include <algorithm>

namespace {
// Sends the add commands to the main window and compares the catalogue, the current page and the
// grid before and after. Commands that open a dialog run inside wxTEST_DIALOG with an expectation
// that checks the dialog and answers it; WarningMessages records warnings where none may appear.
// The outcome depends on state the tests set first: the page, the autogeneration setting, the
// add-item note's setting and whether the category already holds a blank product. A blank product
// blocks the next one, so tests that add several fill in each blank before going on.
const char kNote[] = "You have just added a blank product to this category. You will not be \nable to add any more "
                     "products until you have configured this one.";

// One combination of page, setting and blank product, with the expected outcome.
struct AddProductCase
{
    const char *name;
    // Index in the items note book: 0 is the list, 1 the detail page and 2 the grid.
    int page;
    bool autogeneration;
    bool blank; // the category holds its blank product already
    bool added;
};

// Covers all twelve combinations of three pages, autogeneration on or off, and a blank product
// present or not. A product is added only where both flags are false, once for each page.
const AddProductCase kAddProduct[] = {
    {"ListAddsToTheCategory", 0, false, false, true},
    {"ListWithABlankProductDoesNothing", 0, false, true, false},
    {"ListWithAutogenerationDoesNothing", 0, true, false, false},
    {"ListWithAutogenerationAndABlankProduct", 0, true, true, false},
    {"DetailAddsAndShowsTheList", 1, false, false, true},
    {"DetailWithABlankProductDoesNothing", 1, false, true, false},
    {"DetailWithAutogenerationDoesNothing", 1, true, false, false},
    {"DetailWithAutogenerationAndABlankProduct", 1, true, true, false},
    {"GridAddsToTheChosenCategory", 2, false, false, true},
    {"GridSaysTheChosenCategoryHasABlankProduct", 2, false, true, false},
    {"GridWithAutogenerationDoesNothing", 2, true, false, false},
    {"GridWithAutogenerationAndABlankProduct", 2, true, true, false},
};

// CatalogueWindow is a test fixture already, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class AddProduct : public CatalogueWindow, public ::testing::WithParamInterface<AddProductCase>
{
};

// Answers the add-item note, ticking its "Don't show this message again" box or not.
class AnswerNote : public wxExpectModalBase<WarningDialog, AnswerNote>
{
public:
    explicit AnswerNote(bool tick) : m_tick(tick) {}

protected:
    int OnInvoked(WarningDialog *box) const override
    {
        EXPECT_EQ(box->GetTitle(), "Attention");
        EXPECT_EQ(box->GetMessage(), kNote);
        EXPECT_TRUE(box->dontShowBox->IsShown());
        // The box means "do not show again", the opposite of the setting: ticked must leave
        // GetAddItemWarning false, unticked must leave it true.
        box->dontShowBox->SetValue(m_tick);
        return wxOK;
    }

private:
    bool m_tick;
};
}

TEST_P(AddProduct, FollowsThePageTheSettingAndTheBlankProduct)
{
    const AddProductCase &c = GetParam();
    // A new store's first category holds one product, selected and not blank.
    const int category = FirstCategory();
    int blank = -1;
    if (c.blank) {
        // Seeds the blank product directly in the list, before the page and the setting are
        // chosen, so the command under test meets it as existing state.
        ASSERT_TRUE(list().AddProduct(category, blank));
    }
    ASSERT_EQ(Blanks(category), c.blank ? 1 : 0);
    ShowPage(c.page);
    ASSERT_EQ(Page(), c.page);
    SetAutogeneration(c.autogeneration);
    // Counted after the seeding, so a seeded blank belongs to the starting number and only the
    // command's own effect shows.
    const int before = ProductCount(category);
    const int rows = grid().GetNumberRows();
    // Only the grid page with autogeneration off asks for a category; the other rows must finish
    // without a warning.
    if (c.page == 2 && !c.autogeneration) {
        const ExpectChoice choice("Choose a category", "Select a category for the new product: ", {Label(category)}, 0);
        if (c.blank) {
            // Two dialogs in this order: the category is chosen first, and only then can the
            // warning about its blank product appear.
            wxTEST_DIALOG(Command(MenuId::AddProduct), choice,
                          ExpectWarning("Warning", "\nThe category selected already has an empty product.", wxYES));
        } else {
            wxTEST_DIALOG(Command(MenuId::AddProduct), choice);
        }
    } else {
        // No dialog at all: the note is switched off.
        WarningMessages none;
        Command(MenuId::AddProduct);
        EXPECT_TRUE(none.messages.empty());
    }
    EXPECT_EQ(ProductCount(category), before + (c.added ? 1 : 0));
    // One blank remains whether it was seeded or just added. On the grid with a seeded blank, for
    // example, the product count stays the same and this stays 1.
    EXPECT_EQ(Blanks(category), c.added || c.blank ? 1 : 0);
    // Adding from the detail page moves to the list; in the other cases the page stays where it
    // was.
    EXPECT_EQ(Page(), c.page == 1 && c.added ? 0 : c.page);
    if (c.page == 2) {
        EXPECT_EQ(grid().GetNumberRows(), rows + (c.added ? 1 : 0));
    }
}

// The new tile is the selected one (drawn active), from the menu and from the item pop-up menu.
TEST_F(CatalogueWindow, ANewProductIsTheSelectedOne)
{
    const int category = FirstCategory();
    ShowPage(0);
    SetAutogeneration(false);
    for (bool popup : {false, true}) {
        if (popup) {
            // The first round left a blank product that would block the second, so it gets a name
            // before the command is sent again.
            FillIn(category, BlankOf(category), "Candle");
            // The pop-up command works on the category the menu was opened for, so the menu has to
            // be opened first.
            window().PopupWLMMenu(category);
        }
        Command(popup ? MenuId::AddProductPopup : MenuId::AddProduct);
        const int added = BlankOf(category);
        ASSERT_GE(added, 0);
        int c = -1, p = -1;
        ASSERT_EQ(pm()->GetSingleSelectedProduct(c, p), WL_OK);
        EXPECT_EQ(c, category);
        EXPECT_EQ(p, added);
        int status = -1;
        ASSERT_TRUE(list().FindCategory(category)->FindTile(added)->GetStatus(status));
        EXPECT_EQ(status, CProduct::Active);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AddProduct, ::testing::ValuesIn(kAddProduct), NameFromField<&AddProductCase::name>());

TEST_F(CatalogueWindow, TheAddItemNoteKeepsItsBoxInTheSetting)
{
    const int category = FirstCategory();
    // Set explicitly so that the first command shows the note whatever value was stored before.
    ConfigWLM::GetInstance()->SetAddItemWarning(true);
    wxTEST_DIALOG(Command(MenuId::AddProductTool), AnswerNote(false));
    EXPECT_TRUE(ConfigWLM::GetInstance()->GetAddItemWarning());
    EXPECT_EQ(Blanks(category), 1);

    // The item pop-up menu's command shows the same note for its own target.
    FillIn(category, BlankOf(category), "Cap");
    window().PopupWLMMenu(category);
    wxTEST_DIALOG(Command(MenuId::AddProductPopup), AnswerNote(true));
    EXPECT_FALSE(ConfigWLM::GetInstance()->GetAddItemWarning());
    EXPECT_EQ(Blanks(category), 1);

    FillIn(category, BlankOf(category), "Scarf");
    WarningMessages none;
    Command(MenuId::AddProduct);
    EXPECT_TRUE(none.messages.empty());
    // The product the category started with plus three added here: Cap, Scarf and the last one,
    // still blank.
    EXPECT_EQ(ProductCount(category), 4);
}

TEST_F(CatalogueWindow, OnTheGridPageTheUserChoosesAmongTheCategoriesInOrder)
{
    const int first = FirstCategory();
    const int hats = AddMain("Hats");
    const int caps = AddSub(hats);
    const int shoes = AddMain("Shoes");
    ShowPage(2);
    // A subcategory follows its main category in the choices. Index 3 counts from zero, so it
    // picks Shoes.
    wxTEST_DIALOG(Command(MenuId::AddProduct),
                  ExpectChoice("Choose a category", "Select a category for the new product: ",
                               {Label(first), "Hats", Label(caps), "Shoes"}, 3));
    EXPECT_EQ(Blanks(shoes), 1);
    // A cancelled choice adds nothing.
    wxTEST_DIALOG(Command(MenuId::AddProduct),
                  ExpectChoice("Choose a category", "Select a category for the new product: ",
                               {Label(first), "Hats", Label(caps), "Shoes"}, -1));
    EXPECT_EQ(Blanks(hats), 0);
    EXPECT_EQ(Blanks(caps), 0);
}

TEST_F(CatalogueWindow, OnTheGridPageWithoutCategoriesTheUserIsTold)
{
    // The list keeps its last category; a store without any comes from elsewhere (an import).
    for (int id : Categories())
        ASSERT_EQ(cm()->DelCategory(id, false), WL_OK);
    // The test means nothing if a category survives, so it stops here rather than meeting the
    // choice dialog.
    ASSERT_TRUE(Categories().empty());
    ShowPage(2);
    wxTEST_DIALOG(Command(MenuId::AddProduct), ExpectMessage("Warning", "All of your categories are empty."));
}

TEST_F(CatalogueWindow, AddCategoryNamesTheCategoryWithANumber)
{
    const size_t before = MainCategories().size();
    wxString name;
    // Read before the command, since the next default name may change once a category has taken
    // this one.
    cm()->GetNextDefaultName(name);
    ASSERT_TRUE(name.StartsWith("New Category")) << name;
    Command(MenuId::AddCategory);
    ASSERT_EQ(MainCategories().size(), before + 1);
    EXPECT_EQ(Label(MainCategories().back()), name);

    // The grid page asks for the name, offering the next default one.
    ShowPage(2);
    wxString next;
    cm()->GetNextDefaultName(next);
    wxTEST_DIALOG(Command(MenuId::AddCategoryTool),
                  ExpectTextEntry("New Category", "Please enter a name for the new category.", next, "Gloves"));
    int id = -1;
    EXPECT_TRUE(cm()->FindCategoryByLabel("Gloves", id));
    // Asked again because Gloves now exists; the dialog must offer the default that is current at
    // that moment.
    cm()->GetNextDefaultName(next);
    wxTEST_DIALOG(Command(MenuId::AddCategoryTool),
                  ExpectTextEntry("New Category", "Please enter a name for the new category.", next, "Belts",
                                  wxID_CANCEL));
    // Cancelling must discard the name even though one was typed.
    EXPECT_FALSE(cm()->FindCategoryByLabel("Belts", id));
    // The grid offers the new category for its products.
    const std::vector<wxString> &choices = grid().GetCategoryChoices();
    EXPECT_TRUE(std::any_of(choices.begin(), choices.end(), [](const wxString &c) { return c.Contains("Gloves"); }));
}

TEST_F(CatalogueWindow, AddSubcategoryWorksOnlyUnderAMainCategory)
{
    const int hats = AddMain("Hats");
    // The selection is set in two places, through cm() and in the list, and the test keeps them in
    // step here and when it moves on to the subcategory.
    ASSERT_EQ(cm()->AddSelectedCategory(hats), WL_OK);
    list().SelectCategory(hats);
    // The setting that stops Add Product and Add Category leaves subcategories alone.
    SetAutogeneration(true);
    Command(MenuId::AddSubcategory);
    std::vector<int> subs;
    cm()->GetSubCategories(hats, subs);
    // Fatal on purpose: subs[0] is read below and must exist.
    ASSERT_EQ(subs.size(), 1u);

    // The main category is deselected first, so the subcategory is the only selection when the
    // second command runs.
    list().UnSelectCategory(hats);
    cm()->EraseSelectedCategory(hats);
    cm()->AddSelectedCategory(subs[0]);
    list().SelectCategory(subs[0]);
    Command(MenuId::AddSubcategoryTool);
    std::vector<int> deeper;
    cm()->GetSubCategories(subs[0], deeper);
    EXPECT_TRUE(deeper.empty());
    // Confirms that the refused command did not put its subcategory under Hats instead.
    cm()->GetSubCategories(hats, subs);
    EXPECT_EQ(subs.size(), 1u);
}
