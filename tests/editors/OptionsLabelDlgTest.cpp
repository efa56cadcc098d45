// The option labels dialog over a started core: what it lists, the names a rename takes or
// refuses, moves, and what OK writes to the product and its category.
#include "editors/OptionsLabelDlg.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/FieldEvents.h"
#include "support/ProjectFixture.h"
#include "support/RunUntil.h"

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

namespace {
using Slots = decltype(ProductRecord::optionslots);
// Blue has a price other than 0, so a rename that kept the names but lost the prices would be
// noticed.
const std::vector<OptionValue> kColours = {{"Red", 0}, {"Blue", 150}};

// Two products in one category both have a Colour list with the same values, which lets a test
// tell a rename of one product's list from a rename throughout the category. Only p has Size as
// well.
class OptionsLabelTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        cm = CCategoriesManager::GetInstance();
        ASSERT_EQ(cm->GetNextFreeId(c), 0);
        ASSERT_EQ(cm->AddCategory(c, "Shirts", -1), 0);
        p = NewProduct();
        other = NewProduct();
        ASSERT_EQ(pm->SetProductOptionList(c, p, "Size", {{"S", 0}}, 0), 0);
        // Size is stored at 0 and Colour at 2, which leaves a gap between them. The dialog lists
        // them as neighbours, at positions 0 and 1.
        ASSERT_EQ(pm->SetProductOptionList(c, p, "Colour", kColours, 2), 0);
        ASSERT_EQ(pm->SetProductOptionList(c, other, "Colour", kColours, 0), 0);
        dialog = new OptionsLabelDlg(nullptr, "Optional Fields", wxSize(500, 300));
    }
    void TearDown() override
    {
        dialog->Destroy();
        ProjectTest::TearDown();
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. The product
    // starts without option lists; SetUp adds those afterwards.
    int NewProduct()
    {
        int id = -1;
        ProductRecord r;
        pm->GetNextFreeId(id);
        pm->GetNextFreeSKU(r.sku);
        r.title = "Shirt";
        r.status = 1;
        EXPECT_EQ(pm->AddProduct(c, id, r), 0);
        return id;
    }
    ProductRecord Product(int id)
    {
        ProductRecord r;
        EXPECT_EQ(pm->GetProduct(c, id, r), 0);
        return r;
    }
    // Copies the strings into a vector, which compares directly with a braced list in the
    // expectations.
    std::vector<wxString> Labels() const
    {
        std::vector<wxString> labels;
        for (const wxString &label : dialog->LabelList()->GetStrings())
            labels.push_back(label);
        return labels;
    }
    // The rename's answer, and the message of the warning it showed (empty for none).
    std::pair<bool, wxString> Rename(int position, const wxString &typed)
    {
        // The collector has to be there before the rename, and its message is read only after
        // RenameLabel has returned.
        WarningMessages warnings;
        const bool renamed = dialog->RenameLabel(position, typed);
        return {renamed, warnings.Only()};
    }

    CCategoriesManager *cm = nullptr;
    CProductManager *pm = CProductManager::GetInstance();
    int c = -1, p = -1, other = -1;
    OptionsLabelDlg *dialog = nullptr;
};

TEST_F(OptionsLabelTest, TheNamedListsAreListedAndOKWithoutChangesStoresThemFirst)
{
    ASSERT_TRUE(dialog->LoadOptions(c, p));
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Size", "Colour"}));
    ASSERT_TRUE(dialog->ApplyOptions(c, p));
    const ProductRecord r = Product(p);
    // Nothing was renamed or moved, yet OK writes the slots again: Colour goes from the third to
    // the second and the unnamed ones follow at the end.
    EXPECT_EQ(r.optionslots, (Slots{"Size", "Colour", "", "", ""}));
    EXPECT_EQ(r.options.at("Colour"), kColours);
    // No category has been added under this id, and LoadOptions reports that by returning false.
    EXPECT_FALSE(OptionsLabelDlg(nullptr, "Optional Fields", wxSize(500, 300)).LoadOptions(c + 100, p));
}

// The label is what the position must show after the attempt. For a refused name that is the old
// label, which OK then stores unchanged.
struct RenameCase
{
    const char *name;
    int position;
    wxString typed;
    bool renamed;
    const char *label, *warning;
};

class Renames : public OptionsLabelTest, public ::testing::WithParamInterface<RenameCase>
{
};

TEST_P(Renames, ANameIsTrimmedCutAndRefusedWhenTaken)
{
    // Named c0 because c is the fixture's category id, which the calls below still need.
    const RenameCase &c0 = GetParam();
    ASSERT_TRUE(dialog->LoadOptions(c, p));
    const auto [renamed, warning] = Rename(c0.position, c0.typed);
    EXPECT_EQ(renamed, c0.renamed);
    EXPECT_EQ(warning, c0.warning);
    EXPECT_EQ(dialog->LabelList()->GetString(c0.position), c0.label);
    ASSERT_TRUE(dialog->ApplyOptions(c, p));
    const ProductRecord r = Product(p);
    // ApplyOptions stores the labels from the first slot on, so a position in the list is also the
    // slot to look in.
    EXPECT_EQ(r.optionslots[c0.position], c0.label);
    EXPECT_EQ(r.options.count(c0.label), 1u);
}

const char *const kTaken = "\nThe option already exists.";
// The thirty characters are cut to twenty-five, ending at y. " Colour" is trimmed before it is
// compared, so the leading blank does not make it a new name. A label's own name counts as taken
// too, so renaming Size to Size is refused.
const RenameCase kRenames[] = {
    {"blanks around", 0, "  Large  ", true, "Large", ""},
    {"thirty characters", 1, "abcdefghijklmnopqrstuvwxyz1234", true, "abcdefghijklmnopqrstuvwxy", ""},
    {"its own name", 0, "Size", false, "Size", kTaken},
    {"another labels name", 0, " Colour", false, "Size", kTaken},
    // With a list slot unnamed, blanks only are the name of that slot.
    {"blanks only", 1, "   ", false, "Colour", kTaken},
};
INSTANTIATE_TEST_SUITE_P(OptionsLabel, Renames, ::testing::ValuesIn(kRenames), NameFromField<&RenameCase::name>());

TEST_F(OptionsLabelTest, ANameGivenUpSinceOpeningIsStillTakenAndBlanksOnlyAreRefusedWithFiveLists)
{
    ASSERT_TRUE(dialog->LoadOptions(c, p));
    ASSERT_TRUE(dialog->RenameLabel(0, "Small"));
    // No label reads Size any more, but the rename to Small has not been applied, and the name the
    // list had at opening stays reserved.
    EXPECT_EQ(Rename(1, "Size"), std::make_pair(false, wxString(kTaken)));

    // With Colour from SetUp and Size below, these three fill all five slots of the second
    // product, so no unnamed slot is left.
    for (const char *name : {"Fit", "Cut", "Cloth"})
        ASSERT_EQ(pm->SetProductOptionList(c, other, name, {}, -1), 0);
    ASSERT_EQ(pm->SetProductOptionList(c, other, "Size", {}, -1), 0);
    OptionsLabelDlg full(nullptr, "Optional Fields", wxSize(500, 300));
    ASSERT_TRUE(full.LoadOptions(c, other));
    ASSERT_EQ(full.LabelList()->GetCount(), 5u);
    WarningMessages warnings;
    EXPECT_FALSE(full.RenameLabel(0, "  "));
    // Blanks match no unnamed slot here, so the name is refused without a message. With a free
    // slot the same input gives the warning that the option already exists.
    EXPECT_TRUE(warnings.messages.empty());
    EXPECT_EQ(full.LabelList()->GetString(0), "Colour");
}

TEST_F(OptionsLabelTest, RenamingTwiceRecordsOneRenameAndASharedListIsRenamedThroughoutTheCategory)
{
    ASSERT_EQ(cm->AddSharedOptionList(c, "Colour"), 0);
    ASSERT_TRUE(dialog->LoadOptions(c, p));
    ASSERT_TRUE(dialog->RenameLabel(1, "Shade"));
    ASSERT_TRUE(dialog->RenameLabel(1, "Tint"));
    // Shade was never stored, so the record leads straight from the name at opening to the last
    // one, and applying it needs a single rename.
    EXPECT_EQ(dialog->Renames(), (std::vector<OptionsLabelDlg::Rename>{{"Colour", "Tint"}}));
    ASSERT_TRUE(dialog->ApplyOptions(c, p));
    // The list is shared, so the product the dialog was not opened for must have it under the new
    // name too, with its values unchanged.
    for (int id : {p, other}) {
        const ProductRecord r = Product(id);
        EXPECT_EQ(r.options.count("Colour"), 0u) << id;
        EXPECT_EQ(r.options.at("Tint"), kColours) << id;
    }
    bool shared = false;
    // The category's record of shared lists has to follow the rename, or Tint would no longer
    // count as shared.
    ASSERT_EQ(cm->IsSharedOption(c, "Tint", shared), 0);
    EXPECT_TRUE(shared);
}

TEST_F(OptionsLabelTest, AProductsOwnListIsRenamedInItAlone)
{
    ASSERT_TRUE(dialog->LoadOptions(c, p));
    ASSERT_TRUE(dialog->RenameLabel(1, "Shade"));
    ASSERT_TRUE(dialog->ApplyOptions(c, p));
    EXPECT_EQ(Product(p).options.at("Shade"), kColours);
    // The same steps as for a shared list, but without AddSharedOptionList: the other product
    // keeps its Colour.
    EXPECT_EQ(Product(other).options.count("Colour"), 1u);
}

TEST_F(OptionsLabelTest, MovingALabelChangesTheStoredOrder)
{
    ASSERT_TRUE(dialog->LoadOptions(c, p));
    wxListBox *list = dialog->LabelList();
    list->SetSelection(0);
    // The first label cannot go higher, so the order stays as it is; MoveDown on the last label
    // below is the same at the other end.
    dialog->MoveUp();
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Size", "Colour"}));
    // The down control acts on the release of the left button, so this event alone stands for a
    // click on it.
    wxMouseEvent release(wxEVT_LEFT_UP);
    dialog->FindWindow(OptionsLabelDlg::ID_DOWN)->GetEventHandler()->ProcessEvent(release);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Colour", "Size"}));
    // The selection goes with the moved label: Size was at 0 and is now selected at 1.
    EXPECT_EQ(list->GetSelection(), 1);
    dialog->MoveDown();
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Colour", "Size"}));
    list->SetSelection(0);
    // Releasing Ctrl+A moves the selection on from 0 to 1 without moving a label, as the order
    // stored below confirms.
    Key(list, wxEVT_KEY_UP, 'A', WXK_NONE, wxMOD_CONTROL);
    EXPECT_EQ(list->GetSelection(), 1);
    ASSERT_TRUE(dialog->ApplyOptions(c, p));
    EXPECT_EQ(Product(p).optionslots, (Slots{"Colour", "Size", "", "", ""}));
}

TEST_F(OptionsLabelTest, ADoubleClickOnALabelOpensTheRenamePrompt)
{
    ASSERT_TRUE(dialog->LoadOptions(c, p));
    dialog->Show();
    wxListBox *list = dialog->LabelList();
    // The click is aimed by screen position, which means something only once the list is really on
    // the screen.
    ASSERT_TRUE(RunUntil([&] { return list->IsShownOnScreen(); }));
    // The prompt is modal and would block the test, so the macro runs the block and answers the
    // dialog it opens with the typed text. It also reports a failure if no dialog appears. The
    // pointer goes a little inside the list's top left corner, onto the first label.
    wxTEST_DIALOG(
        {
            wxUIActionSimulator mouse;
            mouse.MouseMove(list->GetScreenPosition() + wxPoint(20, 8));
            wxYield();
            mouse.MouseDblClick();
            RunUntil([&] { return list->GetString(0) == "Shade"; });
        },
        TypeText("Shade"));
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Shade", "Colour"}));
    dialog->Hide();
}
}
