// Deleting products and categories from the grid page and the list, with the confirmations and
// the states of the commands afterwards; copying and pasting products beside text fields and the
// grid, which keep their own copy and paste.
#include "CatalogueFixture.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/ExpectWarning.h"
#include "support/RunUntil.h"
#include "views/ItemsGridTable.h"

#include <wx/uiaction.h>

#include <algorithm>

namespace {
// Runs the erase, copy and paste commands on a catalogue window, then checks both the stored
// products and which commands are enabled. A command that opens a message box runs inside
// wxTEST_DIALOG, which expects the given text and supplies the answer. The table covers what can
// be selected and how the question is answered; the cases after it follow the copied product and
// the keyboard focus. Focus decides the meaning of copy and paste, so those cases set it before
// they send anything.
const char kDeleteProduct[] = "Are you sure you want to delete this product?";
const char kDeleteCategory[] = "\nAre you sure you want to delete this category and all its products?";

enum class Target
{
    GridOneRow,
    GridTwoRows,
    GridNothing,
    Products,
    Category,
};

struct DeleteCase
{
    const char *name;
    Target target;
    // In the two refused grid cases wxYES only dismisses the message box, as no question is asked,
    // so nothing is deleted.
    int answer; // the confirmation's answer
    bool deleted;
};

const DeleteCase kDelete[] = {
    {"GridRowConfirmed", Target::GridOneRow, wxYES, true},
    {"GridRowRefused", Target::GridOneRow, wxNO, false},
    {"GridTwoRowsAreRefused", Target::GridTwoRows, wxYES, false},
    {"GridWithoutRowsIsRefused", Target::GridNothing, wxYES, false},
    {"ProductsConfirmed", Target::Products, wxYES, true},
    {"ProductsRefused", Target::Products, wxNO, false},
    {"CategoryConfirmed", Target::Category, wxYES, true},
    {"CategoryRefused", Target::Category, wxNO, false},
};

// CatalogueWindow is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Delete : public CatalogueWindow, public ::testing::WithParamInterface<DeleteCase>
{
};
}

TEST_P(Delete, AsksAndDeletesTheSelection)
{
    const DeleteCase &c = GetParam();
    const int hats = AddMain("Hats");
    const int fedora = AddFilled(hats, "Fedora");
    // A second product, so that the two-row case has another row to select.
    AddFilled(hats, "Beret");
    // The list keeps its last category, so another one has to remain for Hats to be deletable.
    const int caps = AddMain("Caps");
    const int before = ProductCount(hats);
    switch (c.target) {
    case Target::GridOneRow:
    case Target::GridTwoRows: {
        ShowPage(2);
        const int row = grid().GetItemsTable()->FindProductRow(hats, fedora);
        ASSERT_GE(row, 0);
        // The block spans columns 1 to 3 of one row, or of that row and the next. Cells are enough
        // to name a product; a whole row need not be selected.
        grid().SelectBlock(row, 1, c.target == Target::GridTwoRows ? row + 1 : row, 3);
        if (c.target == Target::GridOneRow) {
            // Asked from the grid, the question has no leading line break; asked for a product
            // selected through the window, it has one.
            wxTEST_DIALOG(Command(MenuId::EraseTool), ExpectWarning("Warning", kDeleteProduct, c.answer));
        } else {
            wxTEST_DIALOG(Command(MenuId::EraseTool),
                          ExpectWarning("Warning", "\nSelect only a product for erasing.", wxYES));
        }
        break;
    }
    case Target::GridNothing:
        // The list keeps its last category; a store without any comes from elsewhere (an import).
        for (int id : Categories())
            ASSERT_EQ(cm()->DelCategory(id, false), WL_OK);
        ShowPage(2);
        wxTEST_DIALOG(Command(MenuId::DeleteSelection),
                      ExpectWarning("Warning", "\nSelect only a product for erasing.", wxYES));
        // Hats itself is gone, so the product count after the switch does not apply.
        return;
    case Target::Products:
        window().SetSelectedProduct(hats, fedora);
        wxTEST_DIALOG(Command(MenuId::DeleteSelection),
                      ExpectWarning("Warning", wxString("\n") + kDeleteProduct, c.answer));
        if (c.deleted) {
            // Nothing is selected to delete or copy any more; the category takes a new product.
            for (int id : {MenuId::DeleteSelection, MenuId::CopyProduct})
                EXPECT_FALSE(MenuEnabled(id)) << id;
            EXPECT_FALSE(ToolEnabled(MenuId::EraseTool));
            EXPECT_FALSE(window().GetCategoryMenu()->IsEnabled(MenuId::DeleteCategoryPopup));
            EXPECT_FALSE(window().GetProductMenu()->IsEnabled(MenuId::DeleteProductPopup));
        }
        break;
    case Target::Category:
        list().OnSelectCategory(hats);
        ASSERT_EQ(window().CanShowDetails(), true);
        wxTEST_DIALOG(Command(MenuId::DeleteSelection), ExpectWarning("Warning", kDeleteCategory, c.answer));
        // Stands without braces only because this is the last label. A case added below would jump
        // past the initialisation and not compile.
        const std::vector<int> left = Categories();
        // Compares absence with the expectation, so the same line also proves that a refusal keeps
        // the category.
        EXPECT_EQ(std::find(left.begin(), left.end(), hats) == left.end(), c.deleted);
        if (c.deleted) {
            // The last main category left is highlighted and takes products and subcategories.
            int highlighted = -1;
            cm()->GetHighLightCategory(highlighted);
            EXPECT_EQ(highlighted, caps);
            EXPECT_FALSE(ToolEnabled(MenuId::EraseTool));
            EXPECT_TRUE(ToolEnabled(MenuId::AddProductTool));
            EXPECT_TRUE(ToolEnabled(MenuId::AddSubcategoryTool));
            EXPECT_TRUE(MenuEnabled(MenuId::AddCategory));
        }
        return;
    }
    // Exactly one product goes on a confirmed deletion and none otherwise, which also catches a
    // deletion that takes the neighbouring product along.
    EXPECT_EQ(ProductCount(hats), before - (c.deleted ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, Delete, ::testing::ValuesIn(kDelete), NameFromField<&DeleteCase::name>());

TEST_F(CatalogueWindow, DeletingAProductOffersPasteOnlyWhereACopiedBlankProductFits)
{
    // The copy buffer holds a blank product.
    const int hats = AddMain("Hats");
    int blank = -1;
    ASSERT_TRUE(list().AddProduct(hats, blank));
    window().SetSelectedProduct(hats, blank);
    Command(MenuId::CopyProduct);
    // Hats already holds the blank product that was just copied, so it cannot take another.
    EXPECT_FALSE(MenuEnabled(MenuId::PasteProduct));

    // A category without a blank product takes it, and a new one.
    const int caps = AddMain("Caps");
    const int beanie = AddFilled(caps, "Beanie");
    // Two filled products, because each of the two deletions below needs one to select.
    const int trilby = AddFilled(caps, "Trilby");
    window().SetSelectedProduct(caps, beanie);
    // The copied product survives this deletion, and the commands are worked out afresh for Caps,
    // which has only Trilby left.
    wxTEST_DIALOG(Command(MenuId::EraseTool), ExpectWarning("Warning", wxString("\n") + kDeleteProduct, wxYES));
    EXPECT_TRUE(ToolEnabled(MenuId::AddProductTool));
    EXPECT_TRUE(MenuEnabled(MenuId::PasteProduct));
    EXPECT_TRUE(window().GetItemMenu()->IsEnabled(MenuId::PastePopup));

    // One with a blank product takes neither.
    ASSERT_TRUE(list().AddProduct(caps));
    window().SetSelectedProduct(caps, trilby);
    wxTEST_DIALOG(Command(MenuId::EraseTool), ExpectWarning("Warning", wxString("\n") + kDeleteProduct, wxYES));
    EXPECT_FALSE(ToolEnabled(MenuId::AddProductTool));
    EXPECT_FALSE(MenuEnabled(MenuId::PasteProduct));
    EXPECT_FALSE(window().GetItemMenu()->IsEnabled(MenuId::PastePopup));
}

TEST_F(CatalogueWindow, DeleteCategoryFromThePopUpMenuDeletesItsTarget)
{
    const int hats = AddMain("Hats");
    AddFilled(hats, "Fedora");
    // Gives the command its target: no category is selected through the list in this case.
    window().PopupWLMMenuForGroups(hats);
    wxTEST_DIALOG(Command(MenuId::DeleteCategoryPopup), ExpectWarning("Warning", kDeleteCategory, wxYES));
    EXPECT_EQ(ProductCount(hats), 0);
    EXPECT_FALSE(ToolEnabled(MenuId::EraseTool));
    EXPECT_FALSE(MenuEnabled(MenuId::DeleteSelection));
}

TEST_F(CatalogueWindow, CopyAndPasteLeaveTheGridsOwnCopyAlone)
{
    const int hats = AddMain("Hats");
    const int fedora = AddFilled(hats, "Fedora");
    window().SetSelectedProduct(hats, fedora);
    ShowPage(2);
    window().Show();
    window().Raise();
    grid().GetGridWindow()->SetFocus();
    // Focus arrives through the event loop, and the commands depend on it, so the case waits.
    // Either the grid or its inner cell window may hold it.
    ASSERT_TRUE(RunUntil(
        [&] { return wxWindow::FindFocus() == &grid() || wxWindow::FindFocus() == grid().GetGridWindow(); }));
    Command(MenuId::CopyProduct);
    int copied = -1;
    bool blank = false;
    // Anything but WL_OK means that no product was copied, although Fedora is selected.
    EXPECT_NE(pm()->GetTheCopiedProduct(copied, blank), WL_OK);
    const int before = ProductCount(hats);
    Command(MenuId::PasteProduct);
    EXPECT_EQ(ProductCount(hats), before);

    // Elsewhere the selected product is copied and pasted.
    ShowPage(0);
    window().SetSelectedProduct(hats, fedora);
    // Takes the focus out of the grid, so that the same two commands now act on the product.
    window().Frame().itemListPage->SetFocus();
    Command(MenuId::CopyProduct);
    ASSERT_EQ(pm()->GetTheCopiedProduct(copied, blank), WL_OK);
    EXPECT_EQ(copied, fedora);
    EXPECT_TRUE(MenuEnabled(MenuId::PasteProduct));
    Command(MenuId::PasteProduct);
    EXPECT_EQ(ProductCount(hats), before + 1);
}

TEST_F(CatalogueWindow, ShortcutsInATextFieldActOnItsText)
{
    const int hats = AddMain("Hats");
    const int fedora = AddFilled(hats, "Fedora");
    window().SetSelectedProduct(hats, fedora);
    window().Show();
    window().Raise();
    CCustomTextCtrl *title = fields().title;
    title->SetFocus();
    RunUntil([&] { return window().IsActive() && wxWindow::FindFocus() == title; });
    // Selects "Fed". Copying it, moving to the end and pasting turns "Fedora" into "FedoraFed".
    title->SetSelection(0, 3);
    const int before = ProductCount(hats);
    // Sends real key strokes through the display, so they pass the window's shortcuts on the way
    // to the field, which a command event would not do.
    wxUIActionSimulator keys;
    keys.Char('c', wxMOD_CONTROL);
    keys.Char(WXK_END);
    keys.Char('v', wxMOD_CONTROL);
    EXPECT_TRUE(RunUntil([&] { return title->GetValue() == "FedoraFed"; })) << title->GetValue();
    // Selects the first six characters, "Fedora", so cutting them leaves "Fed".
    title->SetSelection(0, 6);
    keys.Char('x', wxMOD_CONTROL);
    EXPECT_TRUE(RunUntil([&] { return title->GetValue() == "Fed"; })) << title->GetValue();
    int copied = -1;
    bool blank = false;
    // The product buffer is still empty and the count unchanged, so the keys never reached the
    // product commands.
    EXPECT_NE(pm()->GetTheCopiedProduct(copied, blank), WL_OK);
    EXPECT_EQ(ProductCount(hats), before);
}
