// The tax rates dialog and its rows: rates keep their cells by the row they were filled into, and
// nothing reaches the project before OK.
#include "editors/TaxRateRows.h"
#include "editors/TaxEditorPrompts.h"
#include "editors/TaxRatesDlg.h"
#include "support/CaseName.h"
#include "support/ProjectFixture.h"
#include "support/ScriptedPrompt.h"
#include "TaxRate.h"
#include "widgets/CCustomNumericalTextCtrl.h"

namespace {
using Rates = std::vector<FixedDecimal>;

// Rates 5, 8 and 10 %, with "A"'s first category at 5, its second at 8 and its shipping at 10.
class TaxRatesTest : public ProjectTest
{
protected:
    // Each step needs the ones before it: the cell values name a category, a location and a listed
    // rate. A failing ASSERT leaves SetUp at once, and the test body is then not run, so no case
    // works on a half-built store.
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_EQ(project->UpdateTaxCategory({"Food", "Books"}), WL_OK);
        ASSERT_EQ(project->UpdateLocations({"A"}), WL_OK);
        ASSERT_EQ(project->UpdateTaxRates({Rate(50000), Rate(80000), Rate(100000)}), WL_OK);
        ASSERT_EQ(project->SetTaxValue("A", "Food", Rate(50000)), WL_OK);
        ASSERT_EQ(project->SetTaxValue("A", "Books", Rate(80000)), WL_OK);
        ASSERT_EQ(project->SetShippingTaxValue("A", Rate(100000)), WL_OK);
    }
    // The order Food, Books, shipping is the one RowsCase::cells is written in, so index 1 is the
    // Books cell wherever a single cell is checked.
    Rates Cells()
    {
        FixedDecimal food, books, shipping;
        project->GetTaxValue("A", "Food", food);
        project->GetTaxValue("A", "Books", books);
        project->GetShippingTaxValue("A", shipping);
        return {food, books, shipping};
    }
};

struct RowsCase
{
    const char *name;
    // Edits of the filled rows 5, 8, 10: a row's new value, or -1 to remove it.
    std::vector<int64_t> edits;
    // Appended after all the edits are done, so these never shift the rows being edited. A zero is
    // allowed here.
    std::vector<int64_t> added;
    // Without the closing zero rate, which the test adds itself.
    Rates rates;
    Rates cells;
};

class TaxRateRowsApply : public TaxRatesTest, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(TaxRateRowsApply, CellsFollowTheRowTheirRateWasIn)
{
    TaxRateRows rows;
    rows.Fill(project->GetTaxRates());
    // The project's list holds four rates, the fourth being the closing zero. Fill leaves that one
    // out, so the rows are only 5, 8 and 10.
    ASSERT_EQ(rows.Rows().size(), 3u);
    size_t row = 0;
    for (int64_t edit : GetParam().edits) {
        // Removing a row moves the later ones up, so row stays where it is after a removal and
        // advances only after a SetValue. With {-1, 90000, 100000}, Remove(0) leaves 8 and 10,
        // then row 0 becomes 9 and row 1 stays 10.
        if (edit < 0) {
            rows.Remove(row);
            continue;
        }
        rows.SetValue(row++, Rate(edit));
    }
    for (int64_t value : GetParam().added)
        rows.Add(Rate(value));
    ASSERT_EQ(rows.Apply(project), WL_OK);
    Rates expected = GetParam().rates;
    expected.push_back(Rate(0));
    EXPECT_EQ(project->GetTaxRates(), expected);
    EXPECT_EQ(Cells(), GetParam().cells);
}

// In the last case Food loses its 5 % row and falls to 0, Books follows its row from 8 to 9, and
// shipping stays at 10. The added 2 % goes behind the kept rates, and the added zero row merges
// with the closing zero, so the list ends 2, 0 and not 2, 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxRateRowsApply,
    ::testing::Values(
        RowsCase{"Unchanged", {50000, 80000, 100000}, {}, {Rate(50000), Rate(80000), Rate(100000)},
                 {Rate(50000), Rate(80000), Rate(100000)}},
        RowsCase{"AMiddleRowSetToZeroClearsOnlyItsCells", {50000, 0, 100000}, {}, {Rate(50000), Rate(100000)},
                 {Rate(50000), Rate(0), Rate(100000)}},
        RowsCase{"AMiddleRowRemovedClearsOnlyItsCells", {50000, -1, 100000}, {}, {Rate(50000), Rate(100000)},
                 {Rate(50000), Rate(0), Rate(100000)}},
        RowsCase{"ARenamedRateMovesItsCells", {60000, 80000, 100000}, {}, {Rate(60000), Rate(80000), Rate(100000)},
                 {Rate(60000), Rate(80000), Rate(100000)}},
        RowsCase{"RemovedFirstAndAddedRowsKeepTheRest", {-1, 90000, 100000}, {20000, 0},
                 {Rate(90000), Rate(100000), Rate(20000)}, {Rate(0), Rate(90000), Rate(100000)}}),
    NameFromField<&RowsCase::name>());

TEST(TaxRateRows, TheOnlyRowIsClearedNotRemovedAndEqualTextsAreFound)
{
    TaxRateRows rows;
    // A list of nothing but the zero rate still gives one row, so there is a row to type into.
    rows.Fill({Rate(0)});
    ASSERT_EQ(rows.Rows().size(), 1u);
    rows.SetValue(0, Rate(5));
    // Removing the last remaining row reports success but only sets its value back to zero. An
    // index past the end, tried below, returns false.
    EXPECT_TRUE(rows.Remove(0));
    ASSERT_EQ(rows.Rows().size(), 1u);
    EXPECT_EQ(rows.Rows()[0].value, Rate(0));
    EXPECT_TRUE(rows.Rates().empty());
    EXPECT_FALSE(rows.Remove(1));
    // The comparison is between texts, not numbers: "5.0000" and "5.00000" have the same value and
    // still count as different.
    EXPECT_TRUE(TaxRateRows::HasEqualTexts({"0.0000", "5.0000", "0.0000"}));
    EXPECT_FALSE(TaxRateRows::HasEqualTexts({"5.0000", "5.00000"}));
}

TEST_F(TaxRatesTest, TheDialogShowsEveryRateButTheZeroOneAndRemovesNothingBeforeOK)
{
    TaxRatesDlg dialog(nullptr, "Tax Rates", wxSize(400, 300), project);
    ASSERT_EQ(dialog.Rows().Rows().size(), 3u);
    EXPECT_EQ(dialog.Field(1)->GetValue(), Rate(80000).ToText());
    EXPECT_EQ(dialog.FindWindow(TaxRatesDlg::ID_FIRST_FIELD + 1), dialog.Field(1));
    // RemoveRate takes the identifier of the row's remove button, not a row index. First
    // identifier plus 1 is the second row, the 8 % one that Books uses.
    dialog.RemoveRate(TaxRatesDlg::ID_FIRST_REMOVE + 1);
    EXPECT_EQ(dialog.Rows().Rows().size(), 2u);
    // Cancel: the project keeps the rate and its cells.
    EXPECT_EQ(project->GetTaxRates().size(), 4u);
    EXPECT_EQ(Cells()[1], Rate(80000));
    ASSERT_TRUE(dialog.Validate());
    // ApplyTo is the step that writes to the project: the 8 % rate leaves the list and Books drops
    // to zero, while Food and shipping keep theirs.
    ASSERT_EQ(dialog.ApplyTo(project), WL_OK);
    EXPECT_EQ(project->GetTaxRates(), (Rates{Rate(50000), Rate(100000), Rate(0)}));
    EXPECT_EQ(Cells(), (Rates{Rate(50000), Rate(0), Rate(100000)}));
}

TEST_F(TaxRatesTest, TwoUntouchedNewRowsBlockOK)
{
    ScriptedPrompt prompt({UserPrompt::Ok});
    TaxRatesDlg dialog(nullptr, "Tax Rates", wxSize(400, 300), project);
    dialog.AddRateRow(Rate(0));
    // One new row at zero passes, as 5, 8, 10 and 0 all differ. The second zero row added below
    // makes two equal texts.
    EXPECT_TRUE(dialog.Validate());
    dialog.AddRateRow(Rate(0));
    EXPECT_EQ(dialog.FindWindow(TaxRatesDlg::ID_FIRST_REMOVE + 4)->GetId(), TaxRatesDlg::ID_FIRST_REMOVE + 4);
    EXPECT_FALSE(dialog.Validate());
    // A count of one shows that the first Validate asked nothing and the second asked once.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0], "\nEqual values are not allowed.");
}

TEST_F(TaxRatesTest, HelpLinksToTheArticleTheSettingsName)
{
    ScriptedPrompt prompt({UserPrompt::Ok});
    ShowTaxHelp("Tax Rates Help", "How rates work.");
    // The recorded entry is the link's text and its address joined by a space.
    ASSERT_EQ(prompt.links.size(), 1u);
    EXPECT_EQ(prompt.links[0], "Click here for more information https://help.example.com/wareloom/configuring-taxes.html");
}
}
