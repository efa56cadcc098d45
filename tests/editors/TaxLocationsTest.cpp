// The locations dialog's list: adding, renaming, moving and deleting, and renames that keep a
// location's rates.
#include "core/LocationRenames.h"
#include "editors/TaxLocationList.h"
#include "editors/TaxLocationsDlg.h"
#include "support/CaseName.h"
#include "support/ProjectFixture.h"
#include "support/ScriptedPrompt.h"

#include <wx/combobox.h>
#include <wx/listbox.h>

#include <functional>

namespace {
using Strings = std::vector<wxString>;
using Indexes = std::vector<size_t>;
// Passed to Add as the position when no row is selected, which puts the new names at the end.
const size_t kEnd = wxString::npos;

// One edit on a list filled with the start names, with the names and indexes it must give.
struct ListCase
{
    const char *name;
    Strings start;
    // Returns the indexes to compare with the expected selection; edits that yield no index return
    // an empty list.
    std::function<Indexes(TaxLocationList &)> edit;
    Strings names;
    // After a move these are the new positions. MoveUp({0, 2}) on A, B, C leaves A at the edge,
    // swaps C with B and answers {0, 1}, while a block already touching the edge stays where it
    // is.
    Indexes selection;
};

class TaxLocationListEdits : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(TaxLocationListEdits, GiveTheList)
{
    TaxLocationList list;
    list.Fill(GetParam().start);
    EXPECT_EQ(GetParam().edit(list), GetParam().selection);
    EXPECT_EQ(list.Names(), GetParam().names);
}

// Longer than the 50 characters a name may keep, so Add must cut it.
const wxString k60(60, 'x');

// Add splits its text at the bars, skips names already listed in any case and returns the index of
// the first one added. "X|Y|x" after row 0 puts X at 1 and Y at 2, drops the x and answers 1. In
// "A| B |a" only the middle name is new; it loses its trailing space but keeps the leading one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxLocationListEdits,
    ::testing::Values(
        ListCase{"AddSkipsListedNamesWhateverTheirCase", {"A", "C"},
                 [](TaxLocationList &l) { return Indexes{l.Add("A| B |a", kEnd)}; }, {"A", "C", " B"}, {2}},
        ListCase{"AddGoesAfterTheFirstSelected", {"A", "C"},
                 [](TaxLocationList &l) { return Indexes{l.Add("X|Y|x", 0)}; }, {"A", "X", "Y", "C"}, {1}},
        ListCase{"AddKeepsFiftyCharacters", {"A"}, [](TaxLocationList &l) { return Indexes{l.Add(k60, kEnd)}; },
                 {"A", wxString(50, 'x')}, {1}},
        ListCase{"RenameToTwoNames", {"A", "B", "C"},
                 [](TaxLocationList &l) {
                     // The first name replaces the row and the others are inserted right after it,
                     // so E comes before B.
                     l.Rename(0, "D|E");
                     return Indexes{};
                 },
                 {"D", "E", "B", "C"}, {}},
        ListCase{"RenameSkipsNamesListedElsewhere", {"A", "B", "C"},
                 [](TaxLocationList &l) {
                     // B is listed in another row, so "b" is skipped. "a" matches only the row
                     // being renamed and is accepted, which makes it the new text of row 0.
                     l.Rename(0, "b|a|D");
                     return Indexes{};
                 },
                 {"a", "D", "B", "C"}, {}},
        ListCase{"AddListTwiceAddsOnce", {"A"},
                 [](TaxLocationList &l) {
                     l.AddList({"B", "C"});
                     // Finds both names listed by the first call and adds nothing.
                     l.AddList({"B", "C"});
                     return Indexes{};
                 },
                 {"A", "B", "C"}, {}},
        ListCase{"MoveUpFirstAndThirdMovesOnlyTheThird", {"A", "B", "C"},
                 [](TaxLocationList &l) { return l.MoveUp({0, 2}); }, {"A", "C", "B"}, {0, 1}},
        ListCase{"MoveUpABlock", {"A", "B", "C", "D"}, [](TaxLocationList &l) { return l.MoveUp({2, 3}); },
                 {"A", "C", "D", "B"}, {1, 2}},
        ListCase{"MoveDownABlockAtTheEdgeStays", {"A", "B", "C"}, [](TaxLocationList &l) { return l.MoveDown({1, 2}); },
                 {"A", "B", "C"}, {1, 2}},
        ListCase{"MoveDownOne", {"A", "B", "C"}, [](TaxLocationList &l) { return l.MoveDown({0}); },
                 {"B", "A", "C"}, {1}},
        ListCase{"DeleteTwoOfThree", {"A", "B", "C"},
                 [](TaxLocationList &l) {
                     // CanDelete only answers and removes nothing, so all three questions are put
                     // to the full list.
                     EXPECT_EQ(l.CanDelete({0, 2}), TaxLocationList::MayDelete);
                     EXPECT_EQ(l.CanDelete({0, 1, 2}), TaxLocationList::KeepOne);
                     EXPECT_EQ(l.CanDelete({}), TaxLocationList::NothingSelected);
                     // Both indexes refer to the list as it was before the call: A and C go and B
                     // stays.
                     l.Delete({0, 2});
                     return Indexes{};
                 },
                 {"B"}, {}}),
    NameFromField<&ListCase::name>());

class TaxLocationsTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_EQ(project->UpdateLocations({"A", "B"}), WL_OK);
        // The two locations get different kinds of rate, a category tax for A and a shipping tax
        // for B, so a case can tell whose rates followed a rename.
        ASSERT_EQ(project->SetTaxValue("A", "Merchandise", FixedDecimal(10000, 4)), WL_OK);
        ASSERT_EQ(project->SetShippingTaxValue("B", FixedDecimal(20000, 4)), WL_OK);
    }
};

TEST_F(TaxLocationsTest, RenamesKeepRatesAndNewNamesStartAtZero)
{
    TaxLocationList list;
    list.Fill(project->GetLocations());
    // This rename must come first: it frees the name "A", which would otherwise be skipped as
    // listed when row 1 asks for it.
    list.Rename(0, "B2");
    list.Rename(1, "A");
    list.Add("C", kEnd);
    ASSERT_EQ(list.Apply(project), WL_OK);
    EXPECT_EQ(project->GetLocations(), (Strings{"B2", "A", "C"}));
    FixedDecimal value;
    // B2 is the former A and so holds its category tax, while the new A is the former B and holds
    // the shipping tax.
    ASSERT_EQ(project->GetTaxValue("B2", "Merchandise", value), WL_OK);
    EXPECT_EQ(value, FixedDecimal(10000, 4));
    ASSERT_EQ(project->GetShippingTaxValue("A", value), WL_OK);
    EXPECT_EQ(value, FixedDecimal(20000, 4));
    // The former B had no category tax, so zero here shows that the old rate of the name "A" did
    // not stay behind under it.
    ASSERT_EQ(project->GetTaxValue("A", "Merchandise", value), WL_OK);
    EXPECT_EQ(value, FixedDecimal(0, 4));
    ASSERT_EQ(project->GetShippingTaxValue("C", value), WL_OK);
    EXPECT_EQ(value, FixedDecimal(0, 4));
}

TEST_F(TaxLocationsTest, TheDialogRefusesToDeleteEveryEntryAndAnEmptyList)
{
    // The answers are used in order: Ok closes the refusal to delete both entries, and Yes
    // confirms the later delete of one.
    ScriptedPrompt prompt({UserPrompt::Ok, UserPrompt::Yes, UserPrompt::Ok});
    TaxLocationsDlg dialog(nullptr, "Locations", wxSize(400, 300), project);
    EXPECT_NE(dialog.FindWindow(TaxLocationsDlg::ID_LISTS), nullptr);
    EXPECT_NE(dialog.FindWindow(TaxLocationsDlg::ID_ADD_LIST), nullptr);
    ASSERT_EQ(dialog.ListBox()->GetCount(), 2u);
    dialog.ListBox()->SetSelection(0);
    // The list box allows several selections, so this adds the second entry to the first and both
    // are selected.
    dialog.ListBox()->SetSelection(1);
    dialog.DeleteSelected();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0], "\nYou need to have at least one location defined.");
    // Only "A" stays selected, which leaves one location after the delete, so it is allowed.
    dialog.ListBox()->Deselect(1);
    dialog.DeleteSelected();
    EXPECT_EQ(dialog.List().Names(), Strings{"B"});
    EXPECT_TRUE(dialog.Validate());
    // Nothing reached the project.
    EXPECT_EQ(project->GetLocations(), (Strings{"A", "B"}));
}

TEST_F(TaxLocationsTest, APredefinedListIsAddedOnceWhateverTheClicks)
{
    TaxLocationsDlg dialog(nullptr, "Locations", wxSize(400, 300), project);
    ASSERT_EQ(dialog.Lists()->GetCount(), 3u);
    EXPECT_EQ(dialog.Lists()->GetSelection(), 0);
    // The size comes from the project's own data, taking the first predefined list because entry 0
    // is the one selected in the dialog.
    const size_t listed = project->GetAvailableLocations().begin()->second.size();
    // With an empty list the count below would hold even if nothing had been added.
    ASSERT_GT(listed, 0u);
    dialog.AddPredefinedList();
    dialog.AddPredefinedList();
    // The two locations of the fixture plus the list once; the second call finds its names already
    // there.
    EXPECT_EQ(dialog.ListBox()->GetCount(), 2u + listed);
}
}
