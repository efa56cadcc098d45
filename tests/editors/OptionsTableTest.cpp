// The options table over the catalogue model: its rules, its clipboard and what it stores.
#include "editors/OptionsTable.h"

#include "catalogue/CatalogueFixture.h"

using Values = std::vector<OptionValue>;

namespace {
// Each case edits the table and then reads the product record back through Stored, so it checks
// what was saved and not only what the grid shows.
class OptionsTableTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        c = NewCategory("Shirts");
        p = NewProduct(c, "Shirt");
        other = NewProduct(c, "Blouse");
        ASSERT_EQ(pm->SetProductOptionList(c, p, "Size", {}, -1), WL_OK);
    }

    // SetList is handed the values instead of reading them, so the record and the table are given
    // the same list here. A second call puts a case back to a known start.
    void Show(const Values &values)
    {
        ASSERT_EQ(pm->SetProductOptionList(c, p, "Size", values, -1), WL_OK);
        table.SetList(c, p, "Size", values);
    }

    Values Stored(int product)
    {
        // The check below is an EXPECT because an ASSERT returns from the function without a
        // value, which does not compile in one that returns a list.
        ProductRecord r;
        EXPECT_EQ(pm->GetProduct(c, product, r), WL_OK);
        return r.options["Size"];
    }

    // Declared before the table, so it is alive for as long as the table can call the lambda that
    // appends to it.
    std::vector<wxString> warnings;
    OptionsTable table{[this](const wxString &message) { warnings.push_back(message); }};
    int c = -1, p = -1, other = -1;
};

const Values kFive = {{"A", 0}, {"B", 100}, {"C", 200}, {"D", 300}, {"E", 400}};

wxString Names(const Values &values)
{
    wxString names;
    for (const OptionValue &v : values)
        names += v.label;
    return names;
}
}

TEST_F(OptionsTableTest, ShowingAnEmptyListStoresNothing)
{
    table.SetList(c, p, "Size", {});
    EXPECT_TRUE(table.ShowsHint());
    EXPECT_EQ(table.GetNumberRows(), 1);
    EXPECT_EQ(table.GetValue(0, 0), "");
    EXPECT_EQ(Stored(p), Values{});
    table.SetList(c, p, "", {});
    EXPECT_EQ(table.GetNumberRows(), 0);
}

TEST_F(OptionsTableTest, NameDifferingOnlyInCaseIsRefused)
{
    // The new name is compared with the other rows only: "red" in row 1 meets "Red" in row 0 and
    // is refused, while row 0 may change its own case to "RED".
    Show({{"Red", 150}, {"Blue", 0}});
    table.SetValue(1, 0, "red");
    EXPECT_EQ(warnings, std::vector<wxString>{"\nThe option already exists. Please enter a new value."});
    EXPECT_EQ(Stored(p), (Values{{"Red", 150}, {"Blue", 0}}));
    table.SetValue(0, 0, "RED");
    EXPECT_EQ(Stored(p), (Values{{"RED", 150}, {"Blue", 0}}));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(OptionsTableTest, PriceInTheLastRowAddsANamelessValue)
{
    // One value gives two rows, the second being the entry row below the values. A price typed
    // there makes a value with a placeholder name: "2,50" is read with its comma as 250, shown as
    // "2.50", and a new entry row brings the count to 3.
    Show({{"Red", 150}});
    table.SetValue(1, 1, "2,50");
    EXPECT_EQ(Stored(p), (Values{{"Red", 150}, {"Insert a name", 250}}));
    EXPECT_EQ(table.GetNumberRows(), 3);
    EXPECT_EQ(table.GetValue(1, 1), "2.50");
}

TEST_F(OptionsTableTest, ClearingANameDeletesTheValue)
{
    Show({{"Red", 150}, {"Blue", 0}});
    table.SetValue(0, 0, "");
    EXPECT_EQ(Stored(p), (Values{{"Blue", 0}}));
}

TEST_F(OptionsTableTest, DeleteNeverRemovesTheLastRow)
{
    // Two values make three rows, so {1, 2} covers Blue and the entry row, and only Blue goes.
    // After that, row 1 is the entry row itself and the count stays at 2.
    Show({{"Red", 150}, {"Blue", 0}});
    table.DeleteValues({1, 2});
    EXPECT_EQ(Stored(p), (Values{{"Red", 150}}));
    table.DeleteValues({1});
    EXPECT_EQ(table.GetNumberRows(), 2);
}

TEST_F(OptionsTableTest, MovesKeepABlockTogether)
{
    // The returned indexes are where the moved rows now stand: C and D go from 2 and 3 to 1 and 2.
    // In the last move A is already at the top, yet B still passes it, which gives "BACDE".
    Show(kFive);
    EXPECT_EQ(table.MoveUp({2, 3}), (std::vector<int>{1, 2}));
    EXPECT_EQ(Names(Stored(p)), "ACDBE");
    Show(kFive);
    EXPECT_EQ(table.MoveDown({2, 3}), (std::vector<int>{3, 4}));
    EXPECT_EQ(Names(Stored(p)), "ABECD");
    Show(kFive);
    table.MoveUp({0, 1});
    EXPECT_EQ(Names(Stored(p)), "BACDE");
}

TEST_F(OptionsTableTest, ClipboardLinesPasteBackAsThemselves)
{
    // The text comes out in row order although the rows are asked for as {1, 0}. On pasting, the
    // last bracket pair is the price, so "Big [XL]" stays whole. Row 2 is the entry row, so that
    // paste appends, while a paste at row 0 overwrites rows 0 and 1.
    Show({{"Red", 150}, {"Blue", 0}});
    EXPECT_EQ(table.BuildClipboardText({1, 0}), "Red[1.50]\nBlue[0.00]\n");
    table.PasteText({2}, "Big [XL][3.00]\r\nSmall[0.50]\n");
    EXPECT_EQ(Stored(p), (Values{{"Red", 150}, {"Blue", 0}, {"Big [XL]", 300}, {"Small", 50}}));
    table.PasteText({0}, "Green[1.00]\nYellow[2]\n");
    EXPECT_EQ(Stored(p), (Values{{"Green", 100}, {"Yellow", 200}, {"Big [XL]", 300}, {"Small", 50}}));
}

TEST_F(OptionsTableTest, RefusedValuesAreWarnedAndNothingIsStored)
{
    // A paste is all or nothing: Blue is valid, but the refused "A|B" after it drops both lines
    // with one warning. The edit of row 0 gives the second warning.
    Show({{"Red", 150}});
    table.PasteText({1}, "Blue[1.00]\nA|B[2.00]\n");
    table.SetValue(0, 0, "Re|d");
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(Stored(p), (Values{{"Red", 150}}));
    EXPECT_EQ(table.GetValues(), (Values{{"Red", 150}}));
}

TEST_F(OptionsTableTest, SharedListReachesEveryProductOfTheCategory)
{
    // The list is made shared before any value is stored; the paste then goes through one product
    // and is read back from the other.
    ASSERT_EQ(cm->AddSharedOptionList(c, "Size"), WL_OK);
    Show({{"S", 0}});
    table.PasteText({1}, "M[1.00]\nL[2.00]\n");
    EXPECT_EQ(Stored(other), (Values{{"S", 0}, {"M", 100}, {"L", 200}}));
}
