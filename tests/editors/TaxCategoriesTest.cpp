// The tax categories dialog and its rows: categories keep their rates by the row they were filled
// into, and nothing reaches the project before OK.
#include "editors/TaxCategoriesDlg.h"
#include "editors/TaxCategoryRows.h"
#include "support/CaseName.h"
#include "support/ProjectFixture.h"
#include "support/ScriptedPrompt.h"
#include "TaxRate.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/radiobut.h>

namespace {
using Strings = std::vector<wxString>;

// Categories Food, Books and Toys at 1, 2 and 3 % in "A".
class TaxCategoriesTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // A rate is stored under a location and a category, so both exist before the loop sets
        // 10000, 20000 and 30000.
        ASSERT_EQ(project->UpdateTaxCategory({"Food", "Books", "Toys"}), WL_OK);
        ASSERT_EQ(project->UpdateLocations({"A"}), WL_OK);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(project->SetTaxValue("A", Strings{"Food", "Books", "Toys"}[i], Rate(10000 * (i + 1))), WL_OK);
    }
    // If location "A" were lost, at() would throw and fail the case instead of giving an empty map
    // to compare.
    std::map<wxString, FixedDecimal> Rates() { return project->GetTaxValues().at("A"); }
};

// One run of edits on the three filled rows and what the project must hold after it.
struct RowsCase
{
    const char *name;
    // New texts of the rows Food, Books, Toys; nullptr removes the row.
    std::vector<const char *> texts;
    // Both expectations leave out "None", which the test body adds with a rate of zero.
    Strings categories;
    std::map<wxString, int64_t> rates;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in the test base class a
// second time beside the fixture's own.
class TaxCategoryRowsApply : public TaxCategoriesTest, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(TaxCategoryRowsApply, RatesFollowTheRowTheirCategoryWasIn)
{
    TaxCategoryRows rows;
    rows.Fill(project->GetTaxCategories(), "Food");
    // Moves on only after a text is set, because removing a row lets the next one slide into its
    // index. For Meals, nullptr, Toys: row 0 is set, row 1 (Books) is removed, and Toys, now at
    // row 1, is set there.
    size_t row = 0;
    for (const char *text : GetParam().texts) {
        if (!text) {
            ASSERT_TRUE(rows.Remove(row));
            continue;
        }
        rows.SetText(row++, text);
    }
    ASSERT_EQ(rows.Validate(), TaxCategoryRows::Fine);
    ASSERT_EQ(rows.Apply(project), WL_OK);
    Strings expected = GetParam().categories;
    expected.push_back("None");
    EXPECT_EQ(project->GetTaxCategories(), expected);
    std::map<wxString, FixedDecimal> rates;
    for (const auto &[name, value] : GetParam().rates)
        rates[name] = Rate(value);
    rates["None"] = Rate(0);
    EXPECT_EQ(Rates(), rates);
}

// The swap is the case that tells rows from names: "Books" typed into the row filled as Food takes
// that row's 10000, and "Food" takes 20000.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxCategoryRowsApply,
    ::testing::Values(
        RowsCase{"Unchanged", {"Food", "Books", "Toys"}, {"Food", "Books", "Toys"},
                 {{"Food", 10000}, {"Books", 20000}, {"Toys", 30000}}},
        RowsCase{"RenamedThenRemoved", {"Meals", nullptr, "Toys"}, {"Meals", "Toys"}, {{"Meals", 10000}, {"Toys", 30000}}},
        RowsCase{"AMiddleRowBlanked", {"Food", "", "Toys"}, {"Food", "Toys"}, {{"Food", 10000}, {"Toys", 30000}}},
        RowsCase{"TwoSwapNames", {"Books", "Food", "Toys"}, {"Books", "Food", "Toys"},
                 {{"Books", 10000}, {"Food", 20000}, {"Toys", 30000}}}),
    NameFromField<&RowsCase::name>());

TEST(TaxCategoryRows, ChecksAndTheDefault)
{
    TaxCategoryRows rows;
    // "None" gets no row of its own: the list still starts with one row, and the default is the
    // separate None choice.
    rows.Fill({"None"}, "None");
    ASSERT_EQ(rows.Rows().size(), 1u);
    EXPECT_EQ(rows.DefaultRow(), TaxCategoryRows::kNoneRow);
    EXPECT_EQ(rows.Validate(), TaxCategoryRows::EmptyValues);
    EXPECT_FALSE(rows.Remove(0));
    rows.Add();
    // A second untouched row turns the answer from EmptyValues to EqualValues, so equality is
    // reported ahead of emptiness.
    EXPECT_EQ(rows.Validate(), TaxCategoryRows::EqualValues);
    rows.SetText(0, "Food");
    rows.SetText(1, "food");
    // Names that differ only in case count as different here.
    EXPECT_EQ(rows.Validate(), TaxCategoryRows::Fine);
    rows.SetDefaultRow(1);
    EXPECT_EQ(rows.DefaultName("None"), "food");
    // Removing the default row also clears the default, so DefaultName falls back to the name
    // passed in.
    EXPECT_TRUE(rows.Remove(1));
    EXPECT_EQ(rows.DefaultName("None"), "None");
}

TEST_F(TaxCategoriesTest, TheDialogRemovesNothingBeforeOKAndKeepsTheOnlyRow)
{
    ASSERT_EQ(project->UpdateTaxCategory({"Merchandise"}), WL_OK);
    ASSERT_EQ(project->SetDefaultCategoryName("Merchandise"), WL_OK);
    // One scripted answer, for the message that refuses to remove the only row.
    ScriptedPrompt prompt({UserPrompt::Ok});
    {
        // The dialog lives in its own block and goes away without ApplyTo, so the project is
        // compared after it is gone.
        TaxCategoriesDlg dialog(nullptr, "Tax Categories", wxSize(400, 300), project);
        ASSERT_EQ(dialog.Rows().Rows().size(), 1u);
        EXPECT_EQ(dialog.Field(0)->GetValue(), "Merchandise");
        EXPECT_TRUE(dialog.Radio(0)->GetValue());
        EXPECT_FALSE(dialog.NoneRadio()->GetValue());
        dialog.RemoveCategory(TaxCategoriesDlg::ID_FIRST_REMOVE);
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0], "\nYou need to have at least one tax category defined.");
        dialog.AddCategoryRow("Food", false);
        dialog.AddCategoryRow("Toys", false);
        // The remove buttons are numbered by row from ID_FIRST_REMOVE, so three rows reach + 2.
        EXPECT_NE(dialog.FindWindow(TaxCategoriesDlg::ID_FIRST_REMOVE + 2), nullptr);
        // With three rows the same button works. The removed row held the default, which passes to
        // None.
        dialog.RemoveCategory(TaxCategoriesDlg::ID_FIRST_REMOVE);
        EXPECT_TRUE(dialog.NoneRadio()->GetValue());
        // Cancel: the project is as it was.
    }
    EXPECT_EQ(project->GetTaxCategories(), (Strings{"Merchandise", "None"}));
}

TEST_F(TaxCategoriesTest, TheDefaultRecordSetsTheNoneRadioAndOKAppliesTheRows)
{
    ScriptedPrompt prompt;
    TaxCategoriesDlg dialog(nullptr, "Tax Categories", wxSize(400, 300), project);
    ASSERT_EQ(dialog.Rows().Rows().size(), 3u);
    EXPECT_TRUE(dialog.NoneRadio()->GetValue());
    // Neither ChangeValue nor the radio button's SetValue sends an event, so the dialog must take
    // both changes from the controls themselves.
    dialog.Field(1)->ChangeValue("Novels");
    dialog.Radio(1)->SetValue(true);
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.ApplyTo(project), WL_OK);
    EXPECT_EQ(project->GetTaxCategories(), (Strings{"Food", "Novels", "Toys", "None"}));
    // The renamed category keeps the rate of the row it was typed into, 20000 from Books.
    EXPECT_EQ(Rates().at("Novels"), Rate(20000));
    EXPECT_EQ(project->GetDefaultCategoryName(), "Novels");
    // No answers were scripted, and the whole path through Validate and ApplyTo asked for none.
    EXPECT_TRUE(prompt.asked.empty());
}
}
