// The products table's clipboard text, paste checks and sorting, without a window.
#include "ItemsGridFixture.h"

#include "support/CaseName.h"
#include "support/ExpectWarning.h"

#include <wx/testing.h>

namespace {
using T = ItemsGridTable;

// good is null where no accepted value is tried for the column. message is the exact text expected
// after bad was refused.
struct CheckCase
{
    const char *name;
    int col;
    const char *good;
    const char *bad;
    const char *message;
};

// Shared by the flag cases and by the question asked when pasting, so both expect the same words.
const char kNotBoolean[] = "This string is not a boolean (\"0\" or \"1\"):";

// A category can be given by its label or with its id in angle brackets, but an id that is given
// has to exist: "Shoes" passes and "Shoes <9>" does not. Numbers may have a decimal comma, units
// are compared with their case, and a flag is exactly one character. A column outside the table is
// refused with an empty message.
const CheckCase kCheckCases[] = {
    {"Category", T::kCategory, "  - Boots <2>", "Hats", "The category name you are trying to insert does not exist:"},
    {"CategoryLabel", T::kCategory, "Shoes", "Shoes <9>",
     "The category name you are trying to insert does not exist:"},
    {"Number", T::kRetailPrice, "3,5", "3.5x", "This data is not a number:"},
    {"Quantity", T::kMinQuantity, "4", "four", "This data is not a number:"},
    {"Unit", T::kWeightUnits, "kg", "KG", "The weight unit you are trying to insert does not exist:"},
    {"Flag", T::kShowWeight, "1", "2", kNotBoolean},
    {"FlagOneCharacter", T::kFeatured, "0", "00", kNotBoolean},
    {"Tax", T::kTax, "Merchandise", "Food", "The tax category you are trying to insert does not exist:"},
    {"Option", T::kOptions1, "Size:S|M", "no name", "The string for the Option field is not properly formatted:"},
    {"OptionBracket", T::kOptions1 + 4, "Size:S|M", "Si]ze:S", "An option list name cannot hold \"]\""},
    {"QuantityType", T::kTypeQuantity, "choose_quantity", "choose",
     "The quantity type you are trying to insert does not exist:"},
    {"Parent", T::kParentCategory, nullptr, "Shoes", "You are not allowed to modify the Parent Category field:"},
    {"Remaining", T::kInventoryRemaining, nullptr, "3",
     "You are not allowed to insert data in the Store Remaining Units field:"},
    {"Image", T::kImage1, nullptr, "/no/such/file.png", "This file is not a valid image:"},
    {"OutsideTheColumns", 38, nullptr, "x", ""},
};

// ItemsGridTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PasteCheckTest : public ItemsGridTest, public ::testing::WithParamInterface<CheckCase>
{
};
}

TEST_P(PasteCheckTest, AcceptsItsKindAndNamesWhatItRefuses)
{
    const CheckCase &c = GetParam();
    // Starting from a text no case expects shows that the check really writes the message,
    // including the empty one for a column outside the table.
    wxString message = "unset";
    if (c.good) {
        EXPECT_TRUE(T::CheckPasteValue(wxString::FromUTF8(c.good), c.col, message)) << message;
    }
    EXPECT_FALSE(T::CheckPasteValue(c.bad, c.col, message));
    EXPECT_EQ(message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PasteCheckTest, ::testing::ValuesIn(kCheckCases), NameFromField<&CheckCase::name>());

// Tabs and brackets have a meaning in other columns or in the clipboard format, but a single value
// for these columns is not parsed.
TEST_F(ItemsGridTest, FreeColumnsTakeAnyText)
{
    wxString message;
    for (int col : {T::kSku, T::kTitle, T::kShortDescription, T::kLongDescription, T::kMetaKeywords,
                    T::kMetaDescription})
        EXPECT_TRUE(T::CheckPasteValue("\t<>|[]:", col, message));
}

TEST_F(ItemsGridTest, ARefusedValueIsAskedAbout)
{
    LoadTable();
    const wxString question = wxString(kNotBoolean) + "\n\n2\n\nDo you want to continue?";
    // The flag is set first so that No and Yes end differently: No keeps true, while Yes writes
    // "2", which reads as false.
    table.SetValueAsBool(0, T::kShowWeight, true);
    wxTEST_DIALOG(table.PasteText(Cells({{0, T::kShowWeight}}), "2"), ExpectWarning("Warning", question, wxNO));
    EXPECT_TRUE(table.GetValueAsBool(0, T::kShowWeight)) << "No leaves the cell";
    wxTEST_DIALOG(table.PasteText(Cells({{0, T::kShowWeight}}), "2"), ExpectWarning("Warning", question, wxYES));
    EXPECT_FALSE(table.GetValueAsBool(0, T::kShowWeight)) << "Yes writes it, not \"1\" being false";
    // Cancel stops: the second cell keeps its title.
    wxTEST_DIALOG(table.PasteText(Cells({{1, T::kShowWeight}, {1, T::kTitle}}), "2\tNew"),
                  ExpectWarning("Warning", question, wxCANCEL));
    // The refused value comes first in the line, so Cancel there has to stop "New" from reaching
    // the next cell.
    EXPECT_EQ(table.GetValue(1, T::kTitle), "P1");
    // A long value is shown by its first 100 characters.
    const wxString longText(wxUniChar('x'), 150);
    wxTEST_DIALOG(table.PasteText(Cells({{2, T::kRetailPrice}}), longText),
                  ExpectWarning("Warning", "This data is not a number:\n\n" + longText.Left(100) +
                                               "\n\nDo you want to continue?",
                                wxNO));
}

// Row 5 is a Boots product and row 0 a Shirts one. Pasting the category moves the product, yet its
// row stays where it was, so the new category is read from row 0 again.
TEST_F(ItemsGridTest, ACopiedCategoryCellPastesBackAsAMove)
{
    LoadTable();
    wxString text;
    ASSERT_TRUE(table.BuildClipboardText(Cells({{5, T::kCategory}}), text));
    table.PasteText(Cells({{0, T::kCategory}}), text);
    EXPECT_EQ(table.GetValue(0, T::kCategory), "  - Boots");
}

TEST_F(ItemsGridTest, ClipboardTextOfABlockPastesBackAsTheBlock)
{
    LoadTable();
    table.SetValueAsBool(0, T::kFeatured, true);
    table.SetValue(1, T::kTitle, "Second");
    // The block holds coordinates, not values, so the price set after it is still in the copied
    // text.
    const wxGridCellCoordsArray block = Cells({{0, T::kTitle}, {0, T::kFeatured}, {0, T::kRetailPrice},
                                               {1, T::kTitle}, {1, T::kFeatured}, {1, T::kRetailPrice}});
    table.SetValue(0, T::kRetailPrice, "2.5");
    wxString text;
    ASSERT_TRUE(table.BuildClipboardText(block, text));
    // Values are parted by tabs and rows by newlines, with none at the end. Flags are written as 0
    // or 1 and 2.5 comes out as 2.50. An empty selection gives false.
    EXPECT_EQ(text, "P0\t1\t2.50\nSecond\t0\t0.00");
    EXPECT_FALSE(table.BuildClipboardText(wxGridCellCoordsArray(), text));

    const int steps = UndoSteps();
    wxString crlf = text;
    // Line ends of the \r\n kind must paste the same; a \r left behind would end up in the last
    // value of each line.
    crlf.Replace("\n", "\r\n");
    table.PasteText(Cells({{3, T::kTitle}, {3, T::kFeatured}, {3, T::kRetailPrice}, {4, T::kTitle},
                           {4, T::kFeatured}, {4, T::kRetailPrice}}),
                    crlf);
    wxString pasted;
    table.BuildClipboardText(Cells({{3, T::kTitle}, {3, T::kFeatured}, {3, T::kRetailPrice}, {4, T::kTitle},
                                    {4, T::kFeatured}, {4, T::kRetailPrice}}),
                             pasted);
    EXPECT_EQ(pasted, text);
    EXPECT_EQ(UndoSteps(), steps + 1) << "a paste is one step";
}

TEST_F(ItemsGridTest, PastedLinesAndValuesRepeatOverTheSelection)
{
    LoadTable();
    // One selected cell takes the first value, and the other values and lines are dropped.
    table.PasteText(Cells({{0, T::kMetaKeywords}}), "a\tb\nc\td\ne");
    EXPECT_EQ(table.GetValue(0, T::kMetaKeywords), "a");
    // The closing newline does not count as a second, empty line, so "x, y" is used again for each
    // selected row. Row 1 has a single selected cell and takes just x.
    table.PasteText(Cells({{0, T::kMetaKeywords}, {0, T::kMetaDescription}, {1, T::kMetaKeywords},
                           {2, T::kMetaKeywords}, {2, T::kMetaDescription}}),
                    "x\ty\n");
    EXPECT_EQ(table.GetValue(0, T::kMetaDescription), "y");
    EXPECT_EQ(table.GetValue(1, T::kMetaKeywords), "x");
    EXPECT_EQ(table.GetValue(2, T::kMetaDescription), "y");
    table.SetValue(3, T::kMetaKeywords, "k");
    // The first value here is empty, so the paste clears the cell rather than skipping it.
    table.PasteText(Cells({{3, T::kMetaKeywords}}), "\t\n\t");
    EXPECT_EQ(table.GetValue(3, T::kMetaKeywords), "");
    // An empty value keeps its place.
    table.PasteText(Cells({{4, T::kMetaKeywords}, {4, T::kMetaDescription}, {4, T::kLongDescription}}), "a\t\tc\r\n");
    EXPECT_EQ(table.GetValue(4, T::kMetaDescription), "");
    EXPECT_EQ(table.GetValue(4, T::kLongDescription), "c");
}

TEST_F(ItemsGridTest, AValueIntoManyCellsIsOneStepAndKeepsTheHistory)
{
    LoadTable();
    table.SetValue(0, T::kTitle, "One");
    table.SetValue(0, T::kTitle, "Two");
    wxGridCellCoordsArray cells;
    for (int row = 0; row < 6; ++row)
        for (int col : {T::kMetaKeywords, T::kMetaDescription, T::kLongDescription, T::kShipping, T::kHandling,
                        T::kDiscount, T::kMinQuantity})
            cells.Add(wxGridCellCoords(row, col));
    ASSERT_EQ(cells.size(), 42u);
    // Two title edits and one paste make three steps; a step for each of the 42 cells would make
    // 44. The first undo therefore takes back the whole paste and leaves the title at "Two", and
    // the second reaches the edit before it.
    table.PasteText(cells, "7");
    EXPECT_EQ(table.GetValue(5, T::kHandling), "7.00");
    EXPECT_EQ(UndoSteps(), 3);
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(table.GetValue(5, T::kHandling), "0.00");
    EXPECT_EQ(table.GetValue(0, T::kTitle), "Two");
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(table.GetValue(0, T::kTitle), "One");
}

// Four flags in one call and two tax cells in another give two steps, whatever the number of
// cells.
TEST_F(ItemsGridTest, CheckAndSetValueWriteEveryCellInOneStep)
{
    LoadTable();
    const wxGridCellCoordsArray flags = Cells({{0, T::kFeatured}, {0, T::kUpload}, {3, T::kFeatured}, {3, T::kUpload}});
    table.SetBoolToCells(flags, true);
    for (size_t i = 0; i < flags.size(); ++i)
        EXPECT_TRUE(table.GetValueAsBool(flags[i].GetRow(), flags[i].GetCol()));
    table.SetTextToCells(Cells({{1, T::kTax}, {2, T::kTax}}), "Merchandise");
    EXPECT_EQ(table.GetValue(2, T::kTax), "Merchandise");
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(ItemsGridTest, SortKeys)
{
    LoadTable();
    const std::vector<wxString> titles = {"b", "D", "a", "c", "ab", "B"};
    for (int row = 0; row < 6; ++row)
        table.SetValue(row, T::kTitle, titles[size_t(row)]);
    table.SetValueAsBool(4, T::kFeatured, true);
    // A space follows each value, the last one included, so the expected strings end in a space.
    auto column = [this](int col) {
        wxString out;
        for (int row = 0; row < table.GetNumberRows(); ++row)
            out += table.GetValue(row, col) + " ";
        return out;
    };
    ASSERT_TRUE(table.SortByColumn(T::kTitle, false));
    // Titles sort by character code, so capitals come before small letters: B and D stand before
    // a.
    EXPECT_EQ(column(T::kTitle), "B D a ab b c ");
    ASSERT_TRUE(table.SortByColumn(T::kTitle, true));
    EXPECT_EQ(column(T::kTitle), "c b ab a D B ");
    // For flags, false as the second argument puts the checked rows first. The product titled "ab"
    // is the one checked, so it moves to the top and compares as before row 1.
    ASSERT_TRUE(table.SortByColumn(T::kFeatured, false));
    EXPECT_EQ(table.GetValue(0, T::kTitle), "ab");
    EXPECT_TRUE(table.CompareRows(0, 1, T::kFeatured, false));
    // Sorting by the picture column leaves the rows in rising order of product id, which the loop
    // checks pair by pair.
    ASSERT_TRUE(table.SortByColumn(T::kImage1, false));
    int c = -1, previous = -1, p = -1;
    for (int row = 0; row < 6; ++row) {
        ASSERT_TRUE(table.GetRowIds(row, c, p));
        EXPECT_LT(previous, p);
        previous = p;
    }
    // Descending order goes by the shown text, indentation and bullet included. Boots starts with
    // a blank, which sorts below the bullet, so it comes last instead of staying with its parent
    // Shoes.
    ASSERT_TRUE(table.SortByColumn(T::kCategory, true));
    EXPECT_EQ(table.GetValue(0, T::kCategory), wxString::FromUTF8("\xE2\x80\xA2 Shoes"));
    EXPECT_EQ(table.GetValue(5, T::kCategory), "  - Boots");
    // The shop has products, but this table has not loaded its rows, so there is nothing to sort
    // and the call returns false.
    ItemsGridTable empty;
    EXPECT_FALSE(empty.SortByColumn(T::kTitle, false));
}
