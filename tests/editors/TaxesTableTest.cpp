// The tax matrix's rows, columns and cell writes over a started core.
#include "editors/TaxesTable.h"
#include "support/CaseName.h"
#include "support/ProjectFixture.h"

#include <functional>

namespace {
using Strings = std::vector<wxString>;
const FixedDecimal kZero(0, 4);

// A store's tax tables: categories (the last one is the closing "None" in whatever language),
// locations, and the rates set, as (location, category or "" for shipping, rate).
struct TaxData
{
    Strings categories;
    Strings locations;
    std::vector<std::tuple<wxString, wxString, int64_t>> rates;
};

void PutTaxes(ProjectManager *project, const TaxData &data)
{
    // Starts from the project's current record and replaces only its tax tables, so all other
    // settings go back unchanged.
    ShopSettingsRecord s;
    project->GetProject(s);
    s.taxcategories = data.categories;
    s.taxlocations = data.locations;
    s.taxvalues.clear();
    s.shippingtax.clear();
    // Gives every location a zero for each category, the closing one included, and for shipping. A
    // pair that data.rates does not mention is thus present with a zero rate, not absent.
    for (const wxString &location : data.locations) {
        for (const wxString &category : data.categories)
            s.taxvalues[location][category] = kZero;
        s.shippingtax[location] = kZero;
    }
    s.taxrates.clear();
    // An empty category name selects the location's shipping rate. Each rate set is also added to
    // the rate list, in the order given and without looking for repeats, so a rate used twice
    // would be listed twice.
    for (const auto &[location, category, rate] : data.rates) {
        (category.empty() ? s.shippingtax[location] : s.taxvalues[location][category]) = FixedDecimal(rate, 4);
        s.taxrates.emplace_back(rate, 4);
    }
    // The zero rate closes the list, after the rates in use. The ASSERT below ends only this
    // function, and a calling test would run on after a failure.
    s.taxrates.push_back(kZero);
    ASSERT_EQ(project->SetProject(s), WL_OK);
}

Strings Labels(TaxesTable &table, bool rows)
{
    Strings labels;
    const int count = rows ? table.GetNumberRows() : table.GetNumberCols();
    for (int i = 0; i < count; ++i)
        labels.push_back(rows ? table.GetRowLabelValue(i) : table.GetColLabelValue(i));
    return labels;
}

struct LayoutCase
{
    const char *name;
    TaxData data;
    bool showAll;
    // All the labels expected, including those that belong to no category: the spacer's empty one,
    // shipping and the add label.
    Strings cols;
    Strings rows;
};

class TaxesTableLayout : public ProjectTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(TaxesTableLayout, RowsAndColumnsFollowTheProject)
{
    PutTaxes(project, GetParam().data);
    TaxesTable table(project);
    // The data is put in the project first, as Update builds the rows and columns from what the
    // project holds at that moment.
    table.Update(GetParam().showAll);
    EXPECT_EQ(Labels(table, false), GetParam().cols);
    EXPECT_EQ(Labels(table, true), GetParam().rows);
    EXPECT_EQ(table.ShowsAll(), GetParam().showAll);
}

const Strings kFixedCols{"", "Shipping", "Add Category"};
// Takes its argument by value so that the three fixed labels can be appended to the copy.
Strings Cols(Strings categories)
{
    categories.insert(categories.end(), kFixedCols.begin(), kFixedCols.end());
    return categories;
}

// Where zero rows are hidden, B with only a 5 % shipping rate disappears and A with 7 % on Food
// stays. A rate on the closing category does keep its row, although that category has no column to
// show it in.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxesTableLayout,
    ::testing::Values(
        LayoutCase{"OnlyNoneAndNoLocation", {{"None"}, {}, {}}, true, kFixedCols, {"Add Location"}},
        LayoutCase{"ShowAllListsEveryLocation",
                   {{"Food", "Books", "None"}, {"B", "A"}, {}},
                   true,
                   Cols({"Food", "Books"}),
                   {"B", "A", "Add Location"}},
        LayoutCase{"HiddenWhenAllCategoryRatesAreZeroEvenWithShippingTax",
                   {{"Food", "None"}, {"B", "A"}, {{"B", "", 50000}, {"A", "Food", 70000}}},
                   false,
                   Cols({"Food"}),
                   {"A", "Add Location"}},
        LayoutCase{"TheClosingCategoryCountsForShowingARow",
                   {{"Food", "None"}, {"B"}, {{"B", "None", 10000}}},
                   false,
                   Cols({"Food"}),
                   {"B", "Add Location"}},
        LayoutCase{"EmptyNamesGetNoRowOrColumn",
                   {{"", "Food", "None"}, {"", "A"}, {}},
                   true,
                   Cols({"Food"}),
                   {"A", "Add Location"}},
        // A store saved under another language closes its list with its own word for "None".
        LayoutCase{"TheLastCategoryIsLeftOutByPlace",
                   {{"Food", "None", "Keine"}, {"A"}, {}},
                   true,
                   Cols({"Food", "None"}),
                   {"A", "Add Location"}}),
    NameFromField<&LayoutCase::name>());

class TaxesTableCells : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Gives the columns Food 0, Books 1, spacer 2, shipping 3 and add label 4, with location A
        // in row 0 and the add label in row 1. The rate list becomes 5, 7, 0. The tests below use
        // these numbers directly.
        PutTaxes(project, {{"Food", "Books", "None"}, {"A"}, {{"A", "Books", 50000}, {"A", "", 70000}}});
        table.Update(true);
    }
    // Built with the fixture, before SetUp runs, so it shows these taxes only once SetUp has
    // called Update.
    TaxesTable table{project};
};

TEST_F(TaxesTableCells, ReadsRatesWithPercentAndNothingOutsideRateCells)
{
    EXPECT_EQ(table.GetValue(0, 0), FixedDecimal(0, 4).ToText() + " %");
    EXPECT_EQ(table.GetValue(0, 1), FixedDecimal(50000, 4).ToText() + " %");
    EXPECT_EQ(table.GetValue(0, 3), FixedDecimal(70000, 4).ToText() + " %");
    // The spacer, the add column and two cells of the add row. They read as empty text, not as a
    // zero rate.
    for (const auto &[row, col] : std::vector<std::pair<int, int>>{{0, 2}, {0, 4}, {1, 0}, {1, 3}}) {
        EXPECT_FALSE(table.IsRateCell(row, col)) << row << "," << col;
        EXPECT_EQ(table.GetValue(row, col), "");
    }
}

struct WriteCase
{
    const char *name;
    const char *text;
    // In ten-thousandths of a percent: 82500 is 8.25 %.
    int64_t stored;
};

class TaxesTableWrites : public TaxesTableCells, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(TaxesTableWrites, StoreTheDigitsAtFourDecimalsAndListTheRateOnce)
{
    const FixedDecimal rate(GetParam().stored, 4);
    // The same text goes into a category cell and the shipping cell, which the project stores
    // separately. Writing it twice also shows that the second write does not list the rate again.
    for (int col : {0, 3}) {
        table.SetValue(0, col, GetParam().text);
        FixedDecimal stored;
        ASSERT_EQ(col == 3 ? project->GetShippingTaxValue("A", stored) : project->GetTaxValue("A", "Food", stored),
                  WL_OK);
        EXPECT_EQ(stored, rate);
    }
    const std::vector<FixedDecimal> rates = project->GetTaxRates();
    // Holds for a rate that was there before, too: 5 % is already listed for Books, and the texts
    // that give zero must not add a second zero beside the closing one.
    EXPECT_EQ(std::count(rates.begin(), rates.end(), rate), 1);
    EXPECT_EQ(rates.back(), kZero);
}

// Point and comma both work as the decimal sign, and a percent sign after the number is ignored. A
// text that does not begin with a digit stores zero, even when digits follow, as in x12.0000.
INSTANTIATE_TEST_SUITE_P(Cases, TaxesTableWrites,
                         ::testing::Values(WriteCase{"DecimalPoint", "8.2500", 82500},
                                           WriteCase{"DecimalComma", "8,2500", 82500},
                                           WriteCase{"WithPercent", "8.2500 %", 82500},
                                           WriteCase{"AlreadyListed", "5.0000", 50000},
                                           WriteCase{"NoLeadingDigits", "abc", 0},
                                           WriteCase{"DigitsAfterText", "x12.0000", 0}),
                         NameFromField<&WriteCase::name>());

TEST_F(TaxesTableCells, WritesOutsideRateCellsAndToUnknownPairsChangeNothing)
{
    // A copy, not a reference, so it keeps the values as they were before the three writes.
    const std::map<wxString, std::map<wxString, FixedDecimal>> before = project->GetTaxValues();
    table.SetValue(0, 2, "9.0000");
    table.SetValue(1, 0, "9.0000");
    table.SetValue(0, 4, "9.0000");
    EXPECT_EQ(project->GetTaxValues(), before);
}

TEST_F(TaxesTableCells, AnIndexPicksFromTheRateListAndOneOutsideIsIgnored)
{
    // Index 0 is the first rate in the project's list, 5 %, so Food goes from 0 to 5.
    table.SetValueAsLong(0, 0, 0);
    FixedDecimal stored;
    ASSERT_EQ(project->GetTaxValue("A", "Food", stored), WL_OK);
    EXPECT_EQ(stored, project->GetTaxRates()[0]);
    // The list's size, here 3, is the first index outside it. The write is ignored and Food keeps
    // its 5 %.
    table.SetValueAsLong(0, 0, static_cast<long>(project->GetTaxRates().size()));
    ASSERT_EQ(project->GetTaxValue("A", "Food", stored), WL_OK);
    EXPECT_EQ(stored, project->GetTaxRates()[0]);
}
}
