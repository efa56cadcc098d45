// The weight-based shipping table over the live project: labels, prices, clipboard and ranges.
#include "editors/WeightShipTable.h"

#include "WeightShipFixture.h"

namespace {
class WeightShipTableTest : public WeightShipTest
{
protected:
    // The project must be running with its locations before the table is given a method to show.
    void SetUp() override
    {
        WeightShipTest::SetUp();
        table.SetMethod(kMethod);
    }

    // The prices of a location, as text.
    std::vector<wxString> Prices(const wxString &location)
    {
        std::map<wxString, std::vector<FixedDecimal>> prices;
        EXPECT_EQ(project->GetPricesForMethod(kMethod, prices), 0);
        std::vector<wxString> texts;
        // A location the project does not hold gives an empty list here, so the comparison in the
        // test fails and nothing is read out of range.
        for (const FixedDecimal &price : prices[location])
            texts.push_back(price.ToText());
        return texts;
    }

    // Cells of the block from (row, col) with that many rows and columns, row by row.
    static wxGridCellCoordsArray Block(int row, int col, int rows, int cols)
    {
        // The order matters: copy and paste are given the cells in this sequence, each row from
        // left to right before the next one.
        wxGridCellCoordsArray cells;
        for (int r = row; r < row + rows; ++r)
            for (int c = col; c < col + cols; ++c)
                cells.push_back(wxGridCellCoords(r, c));
        return cells;
    }

    WeightShipTable table;
};
}

TEST_F(WeightShipTableTest, ShowsTheDefaultRangesAndEveryLocation)
{
    // Five ranges and the edit column. In the same way the four rows are three locations and the
    // edit row.
    ASSERT_EQ(table.GetNumberCols(), 6);
    EXPECT_EQ(table.GetColLabelValue(0), "0.000 - 0.500 kg");
    EXPECT_EQ(table.GetColLabelValue(1), "0.501 - 1.000 kg");
    EXPECT_EQ(table.GetColLabelValue(3), "1.501 - 2.000 kg");
    EXPECT_EQ(table.GetColLabelValue(4), " > 2.001 kg");
    // The table gives the edit column an empty label, and the cells of the edit row and column are
    // empty text, not 0.00.
    EXPECT_EQ(table.GetColLabelValue(5), "");
    ASSERT_EQ(table.GetNumberRows(), 4);
    EXPECT_EQ(table.GetRowLabelValue(0), "Here");
    EXPECT_EQ(table.GetRowLabelValue(2), "Far");
    EXPECT_TRUE(table.IsEditRangeColumn(5));
    EXPECT_TRUE(table.IsEditLocationRow(3));
    EXPECT_EQ(table.GetValue(1, 2), "0.00");
    EXPECT_EQ(table.GetValue(3, 0), "");
    EXPECT_EQ(table.GetValue(0, 5), "");
}

TEST_F(WeightShipTableTest, UnknownMethodHasOnlyTheEditColumn)
{
    // A method without ranges leaves no price columns, so column 0 is now the edit column and (0,
    // 0) is no price cell. The rows do not depend on the method and stay at four.
    table.SetMethod("Nothing");
    EXPECT_EQ(table.GetNumberCols(), 1);
    EXPECT_EQ(table.GetNumberRows(), 4);
    EXPECT_FALSE(table.IsPriceCell(0, 0));
}

struct PriceText
{
    const char *name;
    const char *typed;
    const char *stored;
};

// Each case starts with a fresh fixture, so the cell holds 0.00 before the text is typed.
class WeightShipPriceText : public WeightShipTableTest, public ::testing::WithParamInterface<PriceText>
{
};

TEST_P(WeightShipPriceText, MeansWhatItSays)
{
    // Point and comma both separate the decimals, blanks around the number are ignored, and the
    // price is kept with two digits: "3.5" reads back as "3.50".
    table.SetValue(1, 2, GetParam().typed);
    EXPECT_EQ(table.GetValue(1, 2), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Table, WeightShipPriceText,
                         ::testing::Values(PriceText{"Point", "12.50", "12.50"}, PriceText{"Comma", "12,50", "12.50"},
                                           PriceText{"Whole", "12", "12.00"}, PriceText{"OneDecimal", "3.5", "3.50"},
                                           PriceText{"Blanks", " 7 ", "7.00"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WeightShipTableTest, EditRowAndColumnTakeNothing)
{
    // Both cells lie just outside the prices, one below the last location and one after the last
    // range. All five prices of the first location must still be zero.
    table.SetValue(3, 0, "5.00");
    table.SetValue(0, 5, "5.00");
    EXPECT_EQ(Prices("Here"), std::vector<wxString>(5, "0.00"));
}

TEST_F(WeightShipTableTest, CopiesCellsWithTabsAndLineFeeds)
{
    table.SetValue(0, 0, "1.00");
    table.SetValue(0, 1, "2.00");
    table.SetValue(1, 0, "3.00");
    table.SetValue(1, 1, "4.00");
    // The line feed takes the place of the tab between two rows. The end depends on the shape: a
    // block of two columns closes with a tab, a single column with a line feed, and pasting has to
    // cope with both.
    EXPECT_EQ(table.BuildClipboardText(Block(0, 0, 2, 2)), "1.00\t2.00\n3.00\t4.00\t");
    EXPECT_EQ(table.BuildClipboardText(Block(0, 0, 2, 1)), "1.00\n3.00\n");
}

TEST_F(WeightShipTableTest, OnePastedValueFillsTheSelection)
{
    // The closing line feed does not count as a second, empty value. The one price fills rows 0 to
    // 2 in columns 1 to 3, and the columns on either side keep 0.00.
    table.PasteText(Block(0, 1, 3, 3), "7.25\n");
    for (const wxString location : {"Here", "There", "Far"})
        EXPECT_EQ(Prices(location), (std::vector<wxString>{"0.00", "7.25", "7.25", "7.25", "0.00"})) << location;
}

TEST_F(WeightShipTableTest, PastedBlockReproducesTheCopy)
{
    // Takes text as other programs write it, with a carriage return before the line feed, a
    // decimal comma and a whole number. Copying it again gives the table's own form.
    table.PasteText(Block(0, 0, 2, 2), "1.00\t2.00\r\n3,00\t4\n");
    EXPECT_EQ(table.BuildClipboardText(Block(0, 0, 2, 2)), "1.00\t2.00\n3.00\t4.00\t");
    // The copy ends with a tab, which must not add a cell or move the second row. The block goes
    // to columns 2 and 3 of the second and third location.
    table.PasteText(Block(1, 2, 2, 2), table.BuildClipboardText(Block(0, 0, 2, 2)));
    // The first two prices come from the paste before and the next two from this one, which shows
    // that the second paste leaves the cells beside its block alone.
    EXPECT_EQ(Prices("There"), (std::vector<wxString>{"3.00", "4.00", "1.00", "2.00", "0.00"}));
    EXPECT_EQ(Prices("Far"), (std::vector<wxString>{"0.00", "0.00", "3.00", "4.00", "0.00"}));
}

TEST_F(WeightShipTableTest, PricesFollowTheirRangesWhenOneIsRemoved)
{
    // Gives the ranges the prices 1.00 to 5.00, so each price tells which range it came from.
    for (int k = 0; k < 5; ++k)
        table.SetValue(0, k, wxString::Format("%d.00", k + 1));
    // The second range removed and a new one added at the end.
    const std::vector<FixedDecimal> ranges = {FixedDecimal(500, 3), FixedDecimal(1500, 3), FixedDecimal(2000, 3),
                                              FixedDecimal(3000, 3), FixedDecimal(-1, 3)};
    // The second list names, for each new range, the old one whose price it takes, with -1 for
    // none. New range 1 takes old range 2 and so 3.00, new range 3 starts at 0.00, and the 2.00 of
    // old range 1 goes with it, as no entry names 1.
    ASSERT_TRUE(table.StoreRanges(ranges, {0, 2, 3, -1, 4}));
    EXPECT_EQ(Prices("Here"), (std::vector<wxString>{"1.00", "3.00", "4.00", "0.00", "5.00"}));
    EXPECT_EQ(Prices("There"), std::vector<wxString>(5, "0.00"));
    EXPECT_EQ(table.GetColLabelValue(1), "0.501 - 1.500 kg");
}
