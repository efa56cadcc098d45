// The products table without a window: each column's rule on the real managers, and undo.
#include "ItemsGridFixture.h"

#include "support/CaseName.h"
#include "support/ExpectWarning.h"
#include "views/ItemsGridTableUndoRedoInfo.h"

#include <wx/testing.h>

namespace {
using T = ItemsGridTable;

// One edit of a cell in row 0: the text written to column col, and the text the cell must give
// back. Where the two differ, the table has normalised, replaced or refused the input.
struct CellCase
{
    // GoogleTest appends this to the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char *name;
    int col;
    const char *text;
    const char *shown; // the cell's text afterwards
};

// Decimals are taken with a comma or a point and come back with a point and fixed digits: weight
// "1,5" as "1.500", price "3,5" as "3.50". Surplus price digits are cut, not rounded, so "1.999"
// gives "1.99". An emptied title falls back to "Title", and the two cases ending in Stays write to
// columns that ignore edits.
const CellCase kCellCases[] = {
    {"Sku", T::kSku, "NEW-1", "NEW-1"},
    {"Title", T::kTitle, "Blue Shirt", "Blue Shirt"},
    {"EmptyTitle", T::kTitle, "", "Title"},
    {"EmptyShortDescription", T::kShortDescription, "", "Short Description"},
    {"ShortDescription", T::kShortDescription, "Soft", "Soft"},
    {"LongDescription", T::kLongDescription, "<b>Warm</b>", "<b>Warm</b>"},
    {"MetaKeywords", T::kMetaKeywords, "wool", "wool"},
    {"MetaDescription", T::kMetaDescription, "A shirt", "A shirt"},
    {"WeightWithComma", T::kWeight, "1,5", "1.500"},
    {"WeightWithPoint", T::kWeight, "1.25", "1.250"},
    {"WeightWhole", T::kWeight, "2", "2.000"},
    {"WeightUnit", T::kWeightUnits, "oz", "oz"},
    {"PriceWithComma", T::kRetailPrice, "3,5", "3.50"},
    {"PriceWhole", T::kRetailPrice, "12", "12.00"},
    {"PriceCut", T::kRetailPrice, "1.999", "1.99"},
    {"Discount", T::kDiscount, "1.25", "1.25"},
    {"Tax", T::kTax, "Merchandise", "Merchandise"},
    {"Shipping", T::kShipping, "2,5", "2.50"},
    {"Handling", T::kHandling, "4", "4.00"},
    {"Options", T::kOptions1 + 2, "Size:S[0.00]|L[1.50]", "Size:S[0.00]|L[1.50]"},
    {"OptionsCleared", T::kOptions1, "", ""},
    // Shown by the product panel's words; the stored code is taken too, as pasted from a file.
    {"TypeQuantityCode", T::kTypeQuantity, "range_quantity", "Use Range"},
    {"TypeQuantityWords", T::kTypeQuantity, "Let Buyer Choose", "Let Buyer Choose"},
    {"UnknownTypeQuantity", T::kTypeQuantity, "lots", "Use Default"},
    {"DefaultQuantity", T::kDefaultQuantity, "3", "3"},
    {"MinQuantity", T::kMinQuantity, "2", "2"},
    {"MaxQuantity", T::kMaxQuantity, "9", "9"},
    {"Inventory", T::kSetInventory, "7", "7"},
    {"InventoryCleared", T::kSetInventory, "", ""},
    {"ParentCategoryStays", T::kParentCategory, "Other", ""},
    {"RemainingStays", T::kInventoryRemaining, "5", ""},
};

class ItemsGridCellTest : public ItemsGridTest, public ::testing::WithParamInterface<CellCase>
{
};
}

TEST_P(ItemsGridCellTest, SetsTheFieldThroughTheModel)
{
    const CellCase &c = GetParam();
    LoadTable();
    table.SetValue(0, c.col, c.text);
    EXPECT_EQ(table.GetValue(0, c.col), wxString::FromUTF8(c.shown));
    // What the cell shows is what the model holds: a fresh table reads it back.
    ItemsGridTable fresh;
    fresh.LoadRows();
    EXPECT_EQ(fresh.GetValue(0, c.col), wxString::FromUTF8(c.shown));
}

// Each entry runs as a test of its own with a new fixture object, and a failure names its entry,
// as in SetsTheFieldThroughTheModel/PriceCut.
INSTANTIATE_TEST_SUITE_P(Columns, ItemsGridCellTest, ::testing::ValuesIn(kCellCases), NameFromField<&CellCase::name>());

TEST_F(ItemsGridTest, RowsFollowTheCatalogueOrderAndTheSearch)
{
    // Hiding products[4] leaves five of the six rows, so P5 moves up from row 5 to row 4.
    pm->SetShow(boots, products[4], false);
    LoadTable();
    ASSERT_EQ(table.GetNumberRows(), 5);
    EXPECT_EQ(table.GetValue(0, T::kTitle), "P0");
    EXPECT_EQ(table.GetValue(4, T::kTitle), "P5");
    // The escaped bytes are the UTF-8 bullet that marks a top-level category; a subcategory is
    // indented with a dash instead. FromUTF8 keeps the comparison independent of the locale.
    EXPECT_EQ(table.GetValue(0, T::kCategory), wxString::FromUTF8("\xE2\x80\xA2 Shirts"));
    EXPECT_EQ(table.GetValue(4, T::kCategory), "  - Boots");
    EXPECT_EQ(table.GetValue(4, T::kParentCategory), "Shoes");
    EXPECT_EQ(table.GetValue(0, T::kParentCategory), "");
    // The result is a row of the table, not a place in the catalogue: the hidden product before P5
    // is not counted.
    EXPECT_EQ(table.FindProductRow(boots, products[5]), 4);
    EXPECT_EQ(table.GetColLabelValue(0), "SKU");
    EXPECT_EQ(table.GetColLabelValue(37), "Image 5");
    // Column 37 is the last one with a label. Past it the table answers with an empty text, where
    // wxGridTableBase would make up a letter label.
    EXPECT_EQ(table.GetColLabelValue(38), "");
    // wxGrid picks renderer and editor by this type name, so "bool" is what turns the cell into a
    // check box.
    EXPECT_EQ(table.GetTypeName(0, T::kFeatured), "bool");
    EXPECT_FALSE(table.CanGetValueAs(0, T::kSetInventory, "string"));
}

TEST_F(ItemsGridTest, CheckBoxesSetTheirFlag)
{
    LoadTable();
    // Each flag is read first and then inverted, so the loop holds whatever a new product's
    // defaults are.
    for (int col : {T::kShowWeight, T::kFeatured, T::kUpload, T::kPercentage, T::kRequireOptions, T::kShowInventory}) {
        const bool was = table.GetValueAsBool(1, col);
        table.SetValueAsBool(1, col, !was);
        EXPECT_EQ(table.GetValueAsBool(1, col), !was) << col;
    }
    EXPECT_EQ(UndoSteps(), 6) << "one step each, the model's own featured and upload steps held back";
}

TEST_F(ItemsGridTest, QuantityLimitsPushEachOther)
{
    LoadTable();
    // The minimum must stay below the maximum, and the limit edited last wins. With maximum 5, a
    // minimum of 5 pushes the maximum to 6; with minimum 3, a maximum of 3 pushes the minimum down
    // to 2.
    table.SetValue(0, T::kMaxQuantity, "5");
    table.SetValue(0, T::kMinQuantity, "5");
    EXPECT_EQ(table.GetValue(0, T::kMaxQuantity), "6");
    table.SetValue(0, T::kMinQuantity, "3");
    table.SetValue(0, T::kMaxQuantity, "3");
    EXPECT_EQ(table.GetValue(0, T::kMinQuantity), "2");
}

TEST_F(ItemsGridTest, ShippingAndDefaultShipping)
{
    ShopSettingsRecord shop = Settings();
    // The shop keeps these amounts as whole numbers with two implied decimals: 250 shows as 2.50
    // and 100 as 1.00.
    shop.defaultshipprod = 250;
    shop.defaulthandprod = 100;
    ASSERT_EQ(project->SetProject(shop), 0);
    LoadTable();
    // A shipping price typed by hand switches the default flag off. Setting the flag again
    // replaces both shipping and handling with the shop's amounts.
    table.SetValue(0, T::kShipping, "7");
    EXPECT_FALSE(table.GetValueAsBool(0, T::kDefaultShipping));
    table.SetValueAsBool(0, T::kDefaultShipping, true);
    EXPECT_EQ(table.GetValue(0, T::kShipping), "2.50");
    EXPECT_EQ(table.GetValue(0, T::kHandling), "1.00");
    EXPECT_TRUE(table.GetValueAsBool(0, T::kDefaultShipping));
}

TEST_F(ItemsGridTest, WeightUnitKeepsTheNumberInItsDigits)
{
    LoadTable();
    table.SetValue(0, T::kWeight, "1.5");
    // Changing the unit converts nothing: 1.5 stays 1.5 and only the digits go from three to two.
    // Later input is then stored with two decimals, so "2,25" becomes 225 with scale 2.
    table.SetValue(0, T::kWeightUnits, "g");
    EXPECT_EQ(table.GetValue(0, T::kWeight), "1.50");
    EXPECT_EQ(table.GetWeightDigits(0), 2);
    table.SetValue(0, T::kWeight, "2,25");
    EXPECT_EQ(Row(0).weight, FixedDecimal(225, 2));
}

TEST_F(ItemsGridTest, PriceCheckSeesTheModelsSellingPrice)
{
    LoadTable();
    table.SetValue(0, T::kRetailPrice, "10");
    // The recorded call lists retail price, selling price, discount and the percentage flag. A
    // discount of 2.50 gives 10.00 - 2.50 = 7.50 as an amount, but 10.00 less 2.5 percent = 9.75
    // once the flag is set.
    EXPECT_EQ(window.Calls("CheckPriceAndDiscount").back(), "CheckPriceAndDiscount 10.00 10.00 0.00 0");
    table.SetValue(0, T::kDiscount, "2,5");
    EXPECT_EQ(window.Calls("CheckPriceAndDiscount").back(), "CheckPriceAndDiscount 10.00 7.50 2.50 0");
    table.SetValueAsBool(0, T::kPercentage, true);
    EXPECT_EQ(window.Calls("CheckPriceAndDiscount").back(), "CheckPriceAndDiscount 10.00 9.75 2.50 1");
}

TEST_F(ItemsGridTest, SkuInUseIsRefusedWithoutAStep)
{
    LoadTable();
    const wxString taken = Row(1).sku, own = Row(0).sku;
    // wxTEST_DIALOG answers the modal warning in place of a user and fails if it does not appear,
    // so the refusal is checked without blocking the run.
    wxTEST_DIALOG(table.SetValue(0, T::kSku, taken),
                  ExpectWarning("Warning", "The SKU " + taken + " is already in use. Please choose a different SKU.",
                                wxOK));
    EXPECT_EQ(Row(0).sku, own);
    // An empty SKU is refused with the same message, which is why the expected text has two spaces
    // where the SKU would stand.
    wxTEST_DIALOG(table.SetValue(0, T::kSku, ""),
                  ExpectWarning("Warning", "The SKU  is already in use. Please choose a different SKU.", wxOK));
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ItemsGridTest, OptionNamesTheTextCannotHoldAreRefused)
{
    LoadTable();
    table.SetValue(0, T::kOptions1, "Size:S|M");
    // Only the list name counts as a duplicate: the first option cell already holds Size, though
    // with other values.
    wxTEST_DIALOG(table.SetValue(0, T::kOptions1 + 1, "Size:L"),
                  ExpectWarning("Warning", "\nThe option already exists.", wxOK));
    // Square brackets enclose the price in an option's text, as in "S[0.00]", so a name holding
    // one could not be read back.
    wxTEST_DIALOG(table.SetValue(0, T::kOptions1 + 1, "Col[our]:Red"),
                  ExpectWarning("Warning", "An option list name cannot hold \"[\"", wxOK));
    EXPECT_EQ(table.GetValue(0, T::kOptions1 + 1), "");
    // The one step belongs to the accepted "Size:S|M"; neither refusal adds another.
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(ItemsGridTest, ImageCellsReadOnlyPictureFiles)
{
    LoadTable();
    wxImage picture(4, 3);
    ASSERT_TRUE(picture.SaveFile(dir.File("p.png"), wxBITMAP_TYPE_PNG));
    // The extension promises a picture and the content is plain text, so a check of the file name
    // alone would let it through.
    dir.Write("not.png", "text");
    table.SetValue(0, T::kImage1 + 1, dir.File("p.png"));
    EXPECT_EQ(table.GetValue(0, T::kImage1 + 1), dir.File("p.png"));
    // /dev/zero never ends, so code that read the whole file before judging it would hang here
    // instead of warning.
    for (const wxString &path : {dir.File("not.png"), dir.File("missing.png"), wxString("/dev/zero")})
        wxTEST_DIALOG(table.SetValue(0, T::kImage1, path),
                      ExpectWarning("Warning", "This file is not a valid image:\n" + path, wxOK));
    EXPECT_EQ(table.GetValue(0, T::kImage1), "");
}

TEST_F(ItemsGridTest, UndoRestoresTheWholeProductAndRedoTheEdit)
{
    LoadTable();
    table.SetValue(2, T::kTitle, "Before");
    table.SetValue(2, T::kRetailPrice, "4.00");
    const std::string before = CatalogueState();
    table.SetValue(2, T::kTitle, "After");
    const std::string after = CatalogueState();
    EXPECT_EQ(UndoSteps(), 3);
    std::vector<wxString> texts, redo;
    int u = 1, r = 0;
    undo->GetActionsDescriptions(u, texts, r, redo, false);
    EXPECT_EQ(texts.front(), "Undo modification in the grid of the product \"After\"");
    // Emptied so that the ModifyProduct count below covers the undo alone and not the three edits
    // before it.
    window.calls.clear();
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(CatalogueState(), before);
    EXPECT_EQ(table.GetValue(2, T::kTitle), "Before");
    EXPECT_EQ(window.Calls("ModifyProduct").size(), 1u) << "the other views show the restored product";
    ASSERT_EQ(undo->Redo(), 0);
    EXPECT_EQ(CatalogueState(), after);
}

TEST_F(ItemsGridTest, EditsThatChangeNothingLeaveNoStep)
{
    LoadTable();
    // The first edit is a real one and leaves the single step that the five writes after it must
    // not add to.
    table.SetValue(0, T::kTitle, "Shirt");
    ASSERT_EQ(UndoSteps(), 1);
    table.SetValue(0, T::kTitle, "Shirt");
    // A product's own SKU is not a duplicate of itself, so writing it back must raise no warning.
    table.SetValue(0, T::kSku, table.GetValue(0, T::kSku));
    table.SetValue(0, T::kParentCategory, "x");
    // A text that matches no category leaves the product where it is.
    table.SetValue(0, T::kCategory, "Nowhere");
    table.SetValueAsBool(0, T::kFeatured, false);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(ItemsGridTest, ACategoryChangeMovesTheProductAndUndoesInOneStep)
{
    LoadTable();
    const std::string before = CatalogueState();
    // The cell takes the text exactly as it is shown, indent and dash included. The row keeps its
    // place in the table after the move.
    table.SetValue(0, T::kCategory, "  - Boots");
    EXPECT_EQ(table.GetValue(0, T::kCategory), "  - Boots");
    EXPECT_NE(pm->PeekProduct(boots, products[0]), nullptr);
    // The bare label is enough too; the cell then shows it with its bullet.
    table.SetValue(1, T::kCategory, "Shoes");
    EXPECT_EQ(table.GetValue(1, T::kCategory), wxString::FromUTF8("\xE2\x80\xA2 Shoes"));
    EXPECT_EQ(UndoSteps(), 2);
    ASSERT_EQ(undo->Undo(), 0);
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(CatalogueState(), before);
    EXPECT_EQ(table.GetValue(0, T::kCategory), wxString::FromUTF8("\xE2\x80\xA2 Shirts"));
}
