// The optional-field commands of the real main window over the real managers: lists added,
// deleted, shared and unshared, renamed through their dialog, their values moved, and the buttons
// of the " Optional Fields " box acting only where they may.
#include "PropertiesFixture.h"

#include "editors/OptionsGrid.h"
#include "editors/OptionsLabelDlg.h"
#include "editors/OptionsTable.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/ExpectWarning.h"
#include "widgets/PictureAction.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbmp.h>

namespace {
// The warnings are compared whole, so the leading line break here and the odd breaks inside the
// longer texts below are part of what is expected.
const wxString kAtMost = "\nYou have reached the maximum number of options allowed per product.";
const wxString kExists = "\nThe option already exists.";
const wxString kDeleteShared =
    "Are you sure you want to delete this optional field from all the products in this category?\n\nIf you want "
    "to remove it from the selected product only, click No, uncheck the \"Enable \noptional field shared state\" "
    "checkbox, and then delete the optional field.";
const wxString kDeleteOne = "\nAre you sure you want to delete this optional field?";
const wxString kUnshare =
    "Deselecting this checkbox disables sharing of this optional field and its \ncontents with the products in this "
    "category.\n\nAny changes you have made in the shared state will be preserved,\n but future changes will only "
    "be applied to this product. To share these \nchanges with the other products in this category, reselect this "
    "checkbox.\n\nAre you sure you want to continue?";

// Builds the question around the list's name, which the dialog quotes. The line breaks fall at
// fixed places whatever the length of the name.
wxString ShareQuestion(const wxString &name)
{
    return "Selecting this checkbox shares the optional field \"" + name +
           "\" and its contents\nwith all the products in this category.\n\nThis means that this optional field, its "
           "contents, and any future changes \nyou make will be applied to all the other products in this category. "
           "To \ndisable this option, uncheck this checkbox.\n\nAre you sure you want to continue?";
}

class OptionWindow : public PropertiesWindow
{
protected:
    // A product of the category holding the named lists, each with the values given.
    static int ProductWith(int category, const wxString &title, const std::vector<wxString> &lists,
                           const std::vector<OptionValue> &values = {})
    {
        // Only the title is set; the lists are added through the product manager afterwards, in
        // the order given, and that order is what Lists later returns.
        ProductRecord r;
        r.title = title;
        const int id = NewProduct(category, r);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning an id can't do. A list that fails to be added is reported and the product is
        // still returned.
        for (const wxString &list : lists)
            EXPECT_EQ(pm()->SetProductOptionList(category, id, list, values, -1), WL_OK);
        return id;
    }
    // The product selected alone, its properties shown as a selection shows them.
    static void Select(int category, int product)
    {
        // Without a highlighted category the panel's refresh after the clearing answers a failure.
        pm()->ClearSelectedProducts(category);
        // A failed ASSERT here leaves this helper but not the calling test, which goes on with
        // whatever the panel shows.
        ASSERT_EQ(pm()->AddSelectedProduct(category, product), WL_OK);
        // Fills the panel from the selection just made; the tests read the controls directly after
        // Select, so this must come last.
        ASSERT_EQ(CCore::GetInstance()->SetPropertiesTabInfo(), WL_OK);
    }
    // Reads the product's slots in order and leaves out the empty ones: slots holding Colour,
    // nothing and Size give {"Colour", "Size"}. Tests can thus compare with plain lists of names,
    // without counting unused slots.
    static std::vector<wxString> Lists(int category, int product)
    {
        std::vector<wxString> names;
        for (const wxString &slot : Product(category, product).optionslots)
            if (!slot.empty())
                names.push_back(slot);
        return names;
    }
    static std::vector<wxString> ChoiceEntries()
    {
        std::vector<wxString> entries;
        for (const wxString &entry : fields().optionalField->GetStrings())
            entries.push_back(entry);
        return entries;
    }
    // Starts from false, so a failing query is reported by the EXPECT and doesn't return an
    // undefined value.
    static bool Shared(int category, const wxString &name)
    {
        bool shared = false;
        EXPECT_EQ(cm()->IsSharedOption(category, name, shared), WL_OK);
        return shared;
    }
    // The box clicked into the state given.
    static void ClickSharing(bool set)
    {
        // SetValue changes the box without sending an event, as a real click would have done. The
        // state is set first and then repeated in the event's integer, where IsChecked reads it,
        // so a handler sees the same answer from either.
        fields().sharing->SetValue(set);
        wxCommandEvent click(wxEVT_CHECKBOX, fields().sharing->GetId());
        click.SetEventObject(fields().sharing);
        click.SetInt(set);
        fields().sharing->GetEventHandler()->ProcessEvent(click);
    }
    // These buttons are static bitmaps, which send no button event, so a click is a left mouse
    // press on the picture.
    static void Click(wxStaticBitmap *button) { Mouse(button, wxEVT_LEFT_DOWN); }
    // IsSameAs asks whether two bitmaps share their data and doesn't compare pixels. The button
    // must therefore show the very picture held in Pictures; an identical image loaded a second
    // time would not match.
    static bool Shows(const wxStaticBitmap *button, const wxBitmap &picture)
    {
        return button->GetBitmap().IsSameAs(picture);
    }
    static const PropertiesPictures &Pictures() { return window().GetPropertiesPictures(); }
};

// A table of cases over the window.
template <class Case>
class OptionTable : public OptionWindow, public ::testing::WithParamInterface<Case>
{
};

// Adding a list to the one selected product that holds some lists already.
struct AddCase
{
    const char *what;
    // Held by the product before the click; the new name is expected behind them.
    std::vector<wxString> lists;
    wxString typed;
    wxString warning; // empty: none
    // Expected both in the product's slots and in the entries of the choice control.
    std::vector<wxString> after;
    // Expected as the choice's selection and as the label of the grid's table, so the values shown
    // belong to the list chosen.
    wxString chosen;
    // The second flag is checked for the edit button as well, since both need a list to work on.
    bool addActs, deleteActs;
};

using OptionAdd = OptionTable<AddCase>;

// The prompt for the name comes first and a warning, if the row has one, second. The dialogs are
// expected in that order, and one that fails to appear, or appears without being listed, fails the
// test.
TEST_P(OptionAdd, AddsTheListShowsItAndSetsTheButtons)
{
    const AddCase &c = GetParam();
    const int shirts = NewCategory("Shirts");
    const int shirt = ProductWith(shirts, "Shirt", c.lists);
    Select(shirts, shirt);
    if (c.warning.empty()) {
        wxTEST_DIALOG(Click(fields().addField), TypeText(c.typed));
    } else {
        wxTEST_DIALOG(Click(fields().addField), TypeText(c.typed), ExpectWarning("Warning", c.warning, wxYES));
    }
    EXPECT_EQ(Lists(shirts, shirt), c.after);
    EXPECT_EQ(ChoiceEntries(), c.after);
    EXPECT_EQ(fields().optionalField->GetStringSelection(), c.chosen);
    EXPECT_EQ(window().GetOptionsGrid()->GetOptionsTable()->GetLabel(), c.chosen);
    EXPECT_EQ(PictureAction::Acts(fields().addField), c.addActs);
    // Besides whether the button acts, its picture must agree, as a static bitmap has no greyed
    // look of its own.
    EXPECT_TRUE(Shows(fields().addField, c.addActs ? Pictures().add : Pictures().addDisabled));
    EXPECT_EQ(PictureAction::Acts(fields().deleteField), c.deleteActs);
    EXPECT_EQ(PictureAction::Acts(fields().editField), c.deleteActs);
}

const wxString k30 = "Colours of the season and more";
// The first 25 of the 30 characters, "Colours of the season and". It is computed from k30, so it
// must stay below it.
const wxString k25 = k30.Left(25);

// The fifth list is added and the warning shown all the same: the row ends with five lists and an
// add button that no longer acts. The name in use adds nothing, but the existing list of that name
// ends up chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionAdd,
    ::testing::Values(AddCase{"first list", {}, "Colour", "", {"Colour"}, "Colour", true, true},
                      AddCase{"long name kept as 25", {"Size"}, k30, "", {"Size", k25}, k25, true, true},
                      AddCase{"fifth list", {"A", "B", "C", "D"}, "E", kAtMost, {"A", "B", "C", "D", "E"}, "E",
                              false, true},
                      AddCase{"name in use", {"Colour", "Size"}, "Size", kExists, {"Colour", "Size"}, "Size", true,
                              true}),
    NameFromField<&AddCase::what>());

using OptionCommands = OptionWindow;

TEST_F(OptionCommands, AddingNeedsAProductAndANameAnsweredWithOK)
{
    const int shirts = NewCategory("Shirts");
    const int shirt = ProductWith(shirts, "Shirt", {});
    Select(shirts, shirt);
    // Two ways to end the prompt without a name: cancelling it, and pressing OK with nothing
    // typed. Neither may add a list or bring up a second dialog.
    wxTEST_DIALOG(Click(fields().addField), wxExpectDismissableModal<wxTextEntryDialog>(wxID_CANCEL));
    wxTEST_DIALOG(Click(fields().addField), TypeText(""));
    EXPECT_TRUE(Lists(shirts, shirt).empty());
    // Nothing selected: the buttons do not act, and the command itself asks nothing.
    pm()->ClearSelectedProducts(shirts);
    // The clearing alone has to switch all five off; Select isn't called again.
    for (wxStaticBitmap *button : {fields().addField, fields().deleteField, fields().editField, fields().optionUp,
                                   fields().optionDown})
        EXPECT_FALSE(PictureAction::Acts(button)) << button->GetToolTipText();
    EXPECT_TRUE(Shows(fields().optionUp, Pictures().upDisabled));
    EXPECT_TRUE(Shows(fields().featuredPicture, Pictures().starOff));
}

// Deleting the chosen list, shared in its category or not, answered Yes or No.
struct DeleteCase
{
    const char *what;
    bool shared;
    // wxYES or wxNO, the button pressed in the confirmation.
    int answer;
    // Whether Colour remains on Shirt, the selected product, and on Scarf, the other one in the
    // category.
    bool selectedKeeps, otherKeeps;
};

using OptionDelete = OptionTable<DeleteCase>;

TEST_P(OptionDelete, RemovesTheListWhereItBelongs)
{
    const DeleteCase &c = GetParam();
    const int shirts = NewCategory("Shirts");
    // Shirt gets a second list so that the test also shows that deleting Colour leaves Size alone.
    const int shirt = ProductWith(shirts, "Shirt", {"Colour", "Size"});
    const int scarf = ProductWith(shirts, "Scarf", {"Colour"});
    if (c.shared) {
        // Shared before the selection, as the sharing box is filled in when the product is shown.
        ASSERT_EQ(cm()->AddSharedOptionList(shirts, "Colour"), WL_OK);
    }
    Select(shirts, shirt);
    ASSERT_EQ(fields().optionalField->GetStringSelection(), "Colour");
    EXPECT_EQ(fields().sharing->GetValue(), c.shared);
    wxTEST_DIALOG(Click(fields().deleteField), ExpectWarning("Warning", c.shared ? kDeleteShared : kDeleteOne, c.answer));
    // Builds the expected names by putting Colour in front if it is kept: (true, {"Size"}) gives
    // Colour and Size, (false, {}) gives an empty list. The vector is passed by value, so
    // inserting into it touches no other expectation.
    const auto lists = [](bool keeps, std::vector<wxString> others) {
        if (keeps)
            others.insert(others.begin(), "Colour");
        return others;
    };
    EXPECT_EQ(Lists(shirts, shirt), lists(c.selectedKeeps, {"Size"}));
    EXPECT_EQ(Lists(shirts, scarf), lists(c.otherKeeps, {}));
    EXPECT_EQ(ChoiceEntries(), lists(c.selectedKeeps, {"Size"}));
    // Answering Yes to a shared list ends the sharing too; with No it stays. In the unshared rows
    // the expected result is false either way.
    EXPECT_EQ(Shared(shirts, "Colour"), c.shared && c.answer == wxNO);
}

// Sharing decides how far Yes reaches: a shared Colour goes from both products, an unshared one
// from Shirt alone and Scarf keeps its own.
INSTANTIATE_TEST_SUITE_P(Cases, OptionDelete,
                         ::testing::Values(DeleteCase{"shared yes", true, wxYES, false, false},
                                           DeleteCase{"shared no", true, wxNO, true, true},
                                           DeleteCase{"unshared yes", false, wxYES, false, true},
                                           DeleteCase{"unshared no", false, wxNO, true, true}),
                         NameFromField<&DeleteCase::what>());

TEST_F(OptionCommands, SharingWithARoomyCategoryCopiesTheListOnYesOnly)
{
    const int shirts = NewCategory("Shirts");
    // Two values with different numbers, so that the comparison at the end notices a copy that
    // carries over the labels alone.
    const std::vector<OptionValue> colours = {{"Red", 0}, {"Blue", 150}};
    const int shirt = ProductWith(shirts, "Shirt", {"Colour"}, colours);
    const int scarf = ProductWith(shirts, "Scarf", {"Size"});
    Select(shirts, shirt);
    // The helper has already ticked the box when the question appears, so after No the handler
    // must clear it again.
    wxTEST_DIALOG(ClickSharing(true), ExpectWarning("Warning", ShareQuestion("Colour"), wxNO));
    EXPECT_FALSE(fields().sharing->GetValue());
    EXPECT_FALSE(Shared(shirts, "Colour"));
    EXPECT_EQ(Lists(shirts, scarf), std::vector<wxString>{"Size"});

    // Ticked before the second attempt because sharing is expected to carry this setting along
    // with the list: Scarf must have forceoptions set afterwards.
    fields().requireOption->SetValue(true);
    wxTEST_DIALOG(ClickSharing(true), ExpectWarning("Warning", ShareQuestion("Colour"), wxYES));
    EXPECT_TRUE(fields().sharing->GetValue());
    EXPECT_TRUE(Shared(shirts, "Colour"));
    // Scarf didn't have the list before. If it wasn't copied, at() throws and the test fails here.
    EXPECT_EQ(Product(shirts, scarf).options.at("Colour"), colours);
    EXPECT_TRUE(Product(shirts, scarf).forceoptions);
}

TEST_F(OptionCommands, SharingIsRefusedWhileProductsOfTheCategoryAreFull)
{
    const int shirts = NewCategory("Shirts");
    const int shirt = ProductWith(shirts, "Shirt", {"Colour"});
    wxString titles;
    // Twelve products are full but the message names the first ten: Full 01 to Full 10 are
    // collected, Full 11 and Full 12 are not. Each title stands on its own line behind a tab.
    for (int n = 1; n <= 12; ++n) {
        const wxString title = wxString::Format("Full %02d", n);
        ProductWith(shirts, title, {"A", "B", "C", "D", "E"});
        if (n <= 10)
            titles += "\t" + title + "\n";
    }
    Select(shirts, shirt);
    // Taken after the selection and before the click, so that any change left behind by the
    // refused sharing shows up in the comparison.
    const std::string before = CatalogueState();
    // The refusal is the one dialog expected: the question whether to share must not come first.
    wxTEST_DIALOG(ClickSharing(true),
                  ExpectWarning("Warning",
                                "The optional field \"Colour\" cannot be applied to all your products.\nThe "
                                "following products have reached the maximum number of optional fields:\n\n" +
                                    titles,
                                wxYES));
    EXPECT_FALSE(fields().sharing->GetValue());
    EXPECT_FALSE(Shared(shirts, "Colour"));
    EXPECT_EQ(CatalogueState(), before);
}

TEST_F(OptionCommands, UnsharingAsksAndNoSetsTheBoxAgain)
{
    const int shirts = NewCategory("Shirts");
    const int shirt = ProductWith(shirts, "Shirt", {"Colour"});
    const int scarf = ProductWith(shirts, "Scarf", {"Colour"});
    ASSERT_EQ(cm()->AddSharedOptionList(shirts, "Colour"), WL_OK);
    Select(shirts, shirt);
    ASSERT_TRUE(fields().sharing->GetValue());
    // The click has cleared the box before the question is asked, so No has to tick it again and
    // leave the sharing in the category as it was.
    wxTEST_DIALOG(ClickSharing(false), ExpectWarning("Warning", kUnshare, wxNO));
    EXPECT_TRUE(fields().sharing->GetValue());
    EXPECT_TRUE(Shared(shirts, "Colour"));
    wxTEST_DIALOG(ClickSharing(false), ExpectWarning("Warning", kUnshare, wxYES));
    EXPECT_FALSE(fields().sharing->GetValue());
    EXPECT_FALSE(Shared(shirts, "Colour"));
    // Unsharing ends the link, not the copies: Scarf still has its Colour list.
    EXPECT_EQ(Lists(shirts, scarf), std::vector<wxString>{"Colour"});
}

TEST_F(OptionCommands, SharingWithoutListsLeavesTheBoxCleared)
{
    const int shirts = NewCategory("Shirts");
    Select(shirts, ProductWith(shirts, "Shirt", {}));
    ClickSharing(true); // no dialog may open
    // ClickSharing ticked the box itself, so finding it clear shows that the handler took the tick
    // back.
    EXPECT_FALSE(fields().sharing->GetValue());
}

TEST_F(OptionCommands, ChoosingAListShowsItsValuesAndSharing)
{
    const int shirts = NewCategory("Shirts");
    const int shirt = ProductWith(shirts, "Shirt", {"Colour"}, {{"Red", 0}});
    // Added apart from ProductWith, which gives the same values to every list it is passed. Colour
    // has one value and Size three, so the count tells which list the grid is showing.
    ASSERT_EQ(pm()->SetProductOptionList(shirts, shirt, "Size", {{"S", 0}, {"M", 0}, {"L", 0}}, -1), WL_OK);
    ASSERT_EQ(cm()->AddSharedOptionList(shirts, "Size"), WL_OK);
    Select(shirts, shirt);
    // Colour comes first and is the one shown after the selection. It isn't shared, so the tick
    // found at the end must come from choosing Size.
    EXPECT_FALSE(fields().sharing->GetValue());
    // Index 1 is Size, the second list added. Setting it sends no event, so the choice event is
    // built and sent below.
    fields().optionalField->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, fields().optionalField->GetId());
    choose.SetEventObject(fields().optionalField);
    fields().optionalField->GetEventHandler()->ProcessEvent(choose);
    OptionsTable *table = window().GetOptionsGrid()->GetOptionsTable();
    EXPECT_EQ(table->GetLabel(), "Size");
    EXPECT_EQ(table->GetValues().size(), 3u);
    EXPECT_TRUE(fields().sharing->GetValue());
}

// Moving the selected value with the box's arrows.
struct MoveCase
{
    const char *what;
    bool up;
    // Counted from 0 in the grid, so 1 is M.
    int row;
    // The labels as stored in the product after the click, from top to bottom.
    std::vector<wxString> order;
};

using OptionMove = OptionTable<MoveCase>;

TEST_P(OptionMove, MovesTheSelectedValueOnePlace)
{
    const MoveCase &c = GetParam();
    const int shirts = NewCategory("Shirts");
    const int shirt = ProductWith(shirts, "Shirt", {"Size"}, {{"S", 0}, {"M", 0}, {"L", 0}});
    Select(shirts, shirt);
    OptionsGrid *grid = window().GetOptionsGrid();
    // The arrows move the row selected in the grid, so it must be selected before the click.
    grid->SelectRow(c.row);
    Click(c.up ? fields().optionUp : fields().optionDown);
    std::vector<wxString> order;
    // Kept in a variable for the length of the loop, because at() returns a reference into the
    // record.
    const ProductRecord after = Product(shirts, shirt);
    for (const OptionValue &value : after.options.at("Size"))
        order.push_back(value.label);
    EXPECT_EQ(order, c.order);
}

// With S, M and L, moving row 1 up swaps M with S and gives M, S, L; moving it down swaps it with
// L and gives S, L, M. The first row has no place above it, so its order stays unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, OptionMove,
                         ::testing::Values(MoveCase{"middle up", true, 1, {"M", "S", "L"}},
                                           MoveCase{"middle down", false, 1, {"S", "L", "M"}},
                                           MoveCase{"first up", true, 0, {"S", "M", "L"}}),
                         NameFromField<&MoveCase::what>());

TEST_F(OptionCommands, TheEditButtonOpensTheOptionalFieldsDialog)
{
    const int shirts = NewCategory("Shirts");
    Select(shirts, ProductWith(shirts, "Shirt", {"Colour"}));
    // Checked first, so that a button which doesn't act is reported as such and not as a missing
    // dialog.
    ASSERT_TRUE(PictureAction::Acts(fields().editField));
    wxTEST_DIALOG(Click(fields().editField), wxExpectDismissableModal<OptionsLabelDlg>(wxID_CANCEL));
}

TEST_F(OptionCommands, TheBoxFollowsTheProductsLists)
{
    const int shirts = NewCategory("Shirts");
    const int plain = ProductWith(shirts, "Plain", {});
    const int full = ProductWith(shirts, "Full", {"A", "B", "C", "D", "E"});
    // A is the first list of Full and so the one shown on selection, which is why the sharing box
    // is expected to be ticked.
    ASSERT_EQ(cm()->AddSharedOptionList(shirts, "A"), WL_OK);
    Select(shirts, full);
    EXPECT_TRUE(fields().sharing->GetValue());
    // Five lists are the most a product may have, so adding is off while deleting and moving
    // values still work.
    EXPECT_FALSE(PictureAction::Acts(fields().addField));
    EXPECT_TRUE(PictureAction::Acts(fields().deleteField));
    EXPECT_TRUE(PictureAction::Acts(fields().optionUp));
    // Expected while a product is selected; with nothing selected the star is off, as the test of
    // adding checks.
    EXPECT_TRUE(Shows(fields().featuredPicture, Pictures().starOn));
    // Selected after Full on purpose: the tick and the button states left by the previous product
    // must all be replaced.
    Select(shirts, plain);
    EXPECT_FALSE(fields().sharing->GetValue());
    EXPECT_TRUE(PictureAction::Acts(fields().addField));
    // Without a list there is nothing to delete or rename, and adding is the one action left of
    // these three.
    EXPECT_FALSE(PictureAction::Acts(fields().deleteField));
    EXPECT_FALSE(PictureAction::Acts(fields().editField));
    EXPECT_TRUE(Shows(fields().deleteField, Pictures().removeDisabled));
}
}
