// The catalogue typed in through the main window: the categories named on their bars, the
// products typed into the properties panel, the first one's description (with bold words),
// picture and option list in the detail page and the options grid, a product dragged to the other
// category, one deleted and brought back with Undo, a price edited in the products grid, and the
// store saved.
#include "road/CategoryList.h"
#include "road/ProductsGrid.h"
#include "road/RoadSteps.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {
using namespace RoadStore;

// The main window's controls.
const std::string kItemsBook = "#10037";
const std::string kTitle = "#10005";
const std::string kRetailPrice = "#10002";
const std::string kDiscount = "#10032";
const std::string kDiscountAsPercent = "#10033";
const std::string kWeight = "#10022";
const std::string kOptionList = "#10062";
const std::string kOptionsGrid = "#10200";
const std::string kAddOptionList = "?Add Optional Field Name";
const std::string kDescription = "#1501";
const std::string kDescriptionTools = "#1500";
const int kBoldTool = 5304;
const std::string kMainPicture = "#16000";
const std::string kProductsGrid = "wxGrid:0";
// The editor of a category's name on its bar, and the list window it sits on.
const std::string kNameEditor = "CCustomTextCtrl 30001";
const std::string kList = "wxWindow 10004";
// The options grid's editors of a value's name and of its price.
const std::string kNameCell = "CCustomTextCtrl";
const std::string kPriceCell = "CCustomTextCtrlThreeClick";
// The buttons of the program's questions and notes.
const std::string kYes = "#10001";
const std::string kDontShowAgain = "#10004";
// A slash inside a menu item's label, escaped for the probe's path.
const std::string kDeleteCommand = "Actions/Delete Product\\\\/Category";

std::string Decimals(const std::string &number, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::stod(number));
    return text;
}

// The fields of one grid row by column label.
std::map<std::string, std::string> GridRow(Road &road, const std::string &title)
{
    const std::vector<std::string> columns = road.Parts("columns", MainTitle, kProductsGrid);
    for (const std::string &line : road.Items(MainTitle, kProductsGrid)) {
        std::map<std::string, std::string> row;
        std::istringstream cells(line);
        std::string cell;
        for (size_t c = 0; c < columns.size() && std::getline(cells, cell, '\t'); ++c)
            row[columns[c].substr(2)] = cell;
        if (row["Title"] == title)
            return row;
    }
    return {};
}

// A page's tab of a note book, found by the page's name.
wxPoint TabOf(Road &road, const std::string &book, const std::string &text)
{
    const std::vector<std::string> pages = road.Items(MainTitle, book);
    const auto page = std::find(pages.begin(), pages.end(), text);
    if (page == pages.end())
        throw RoadError("no tab " + text);
    const wxRect tab = road.TabRect(MainTitle, book, int(page - pages.begin()));
    return {tab.x + tab.width / 2, tab.y + tab.height / 2};
}

wxPoint ToolOf(Road &road, int id)
{
    const wxRect tool = road.ToolRect(MainTitle, kDescriptionTools, id);
    return {tool.x + tool.width / 2, tool.y + tool.height / 2};
}

void WaitForValue(Road &road, const std::string &selector, const std::string &value)
{
    road.WaitUntil([&] { return road.Find(MainTitle, selector).value == value; },
                   selector + " to show \"" + value + "\"");
}

// The control that takes the keys: its class, or its class and id ("wxWindow 10004").
void WaitForFocus(Road &road, const std::string &control)
{
    road.WaitUntil([&] { return road.Ask("focus")[0].rfind("ok " + control + " ", 0) == 0; },
                   "the keys to go to " + control);
}

std::string FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a folder, one after another.
std::string FolderBytes(const std::string &folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files);
    std::string bytes;
    for (const wxString &file : files)
        bytes += FileBytes(file.ToStdString());
    return bytes;
}

// The name on a category's bar opens for typing when clicked, or is open already on a new one.
void NameCategory(Road &road, const CategoryList &list, size_t pane, const std::string &name, bool open)
{
    if (!open) {
        road.FocusWindow(MainTitle);
        road.Click(list.CategoryName(pane));
    }
    WaitForFocus(road, kNameEditor);
    road.Key("ctrl+a");
    road.Type(name);
    road.Key("Return");
    WaitForFocus(road, kList);
}

// A blank product in the category, from the Actions menu; the first time a note explains it.
void AddBlankProduct(Road &road, CategoryList &list, size_t pane, const std::string &title, bool first)
{
    road.Click(list.AfterLastTile(pane));
    road.Menu(MainTitle, "Actions/Add Product");
    if (first) {
        road.WaitForWindow("Attention");
        road.Click("Attention", kDontShowAgain);
        road.Click("Attention", kYes);
        road.WaitGone("Attention");
    }
    list.AddTile(pane, title);
}

void TypeProduct(Road &road, const CategoryList &list, const Product &product)
{
    road.Click(list.Tile(product.title));
    // A blank product shows the field's own word for a title.
    WaitForValue(road, kTitle, "Title");
    road.Fill(MainTitle, kTitle, product.title);
    road.Fill(MainTitle, kRetailPrice, product.price);
    // A percentage first: an amount above the price is refused.
    if (std::stod(product.discount) > 0)
        road.Click(MainTitle, kDiscountAsPercent);
    road.Fill(MainTitle, kDiscount, product.discount);
    road.Menu(MainTitle, "View/More Options");
    road.Fill(MainTitle, kWeight, product.weight);
    EXPECT_EQ(road.Find(MainTitle, kWeight).value, Decimals(product.weight, 3));
    road.Menu(MainTitle, "View/Basic Info");
    EXPECT_EQ(road.Find(MainTitle, kTitle).value, product.title);
    EXPECT_EQ(road.Find(MainTitle, kRetailPrice).value, Decimals(product.price, 2));
    EXPECT_EQ(road.Find(MainTitle, kDiscount).value, Decimals(product.discount, 2));
    EXPECT_EQ(road.Find(MainTitle, kDiscountAsPercent).value, std::stod(product.discount) > 0 ? "1" : "0");
}

// In the detail page: the description typed with its bold words through the editor's Bold tool,
// and the main picture chosen in the file chooser a double-click opens.
void DescribeAndPicture(Road &road)
{
    road.Menu(MainTitle, "View/Product Detail");
    road.WaitUntil([&] { return road.Find(MainTitle, kDescription).shown; }, "the detail page");
    road.Click(MainTitle, kDescription);
    road.Type(DescriptionStart);
    road.Click(ToolOf(road, kBoldTool));
    road.Type(BoldWords);
    road.Click(ToolOf(road, kBoldTool));
    road.Type(DescriptionEnd);
    EXPECT_EQ(road.Parts("runs", MainTitle, kDescription),
              (std::vector<std::string>{"- " + DescriptionStart, "b " + BoldWords, "- " + DescriptionEnd}));

    road.Click(road.Find(MainTitle, kMainPicture).Centre(), 1, 2);
    road.ChooseFile("Choose a File", road.File(PictureFile));
    // Expected: the detail page of the first product, its description with the bold words and
    // the orange picture in the large box.
    road.Screenshot("02-description-and-picture");
    road.Menu(MainTitle, "View/Product List");
}

// In the properties panel's more options: a new option list named in the prompt the add button
// opens, its values typed into the options grid (Enter runs from a name to its price and on to the
// next name).
void AddOptionList(Road &road)
{
    road.Menu(MainTitle, "View/More Options");
    // The add button is a picture: a click that came while the panel was being filled again
    // (after the last field's edit) is lost.
    road.ClickForWindow(MainTitle, kAddOptionList, "Enter Name");
    road.Type(OptionList);
    road.Key("Return");
    road.WaitGone("Enter Name");
    for (const std::string &value : OptionValues) {
        WaitForFocus(road, kNameCell);
        road.Type(value);
        road.Key("Return");
        WaitForFocus(road, kPriceCell);
        road.Key("Return");
    }
    WaitForFocus(road, kNameCell);
    road.Key("Escape");
    EXPECT_EQ(road.Find(MainTitle, kOptionList).value, OptionList);
    std::vector<std::string> rows;
    for (const std::string &value : OptionValues)
        rows.push_back(value + "\t0.00");
    rows.push_back("\t");
    EXPECT_EQ(road.Items(MainTitle, kOptionsGrid), rows);
    // Expected: the more options page with the list's name chosen and its two values above an
    // empty row.
    road.Screenshot("02-option-list");
    road.Menu(MainTitle, "View/Basic Info");
}

void DeleteAndUndo(Road &road, CategoryList &list)
{
    road.Click(list.Tile(UndoneProduct));
    WaitForValue(road, kTitle, UndoneProduct);
    road.Menu(MainTitle, kDeleteCommand);
    road.WaitForWindow("Warning");
    road.Click("Warning", kYes);
    road.WaitGone("Warning");
    // Nothing is selected once the product is gone: the properties panel is empty.
    WaitForValue(road, kTitle, "");
    const size_t place = list.IndexOf(UndoneProduct);
    list.RemoveTile(UndoneProduct);
    // Expected: the first category without the deleted product, the tiles after it moved up.
    road.Screenshot("02-deleted");
    road.Menu(MainTitle, "Actions/Undo");
    list.InsertTile(0, place, UndoneProduct);
    road.Click(list.Tile(UndoneProduct));
    WaitForValue(road, kTitle, UndoneProduct);
    // Expected: the deleted product back in its place, selected.
    road.Screenshot("02-undone");
}

void EditPriceInGrid(Road &road)
{
    ProductsGrid grid(road, MainTitle);
    const std::vector<std::string> rows = grid.Rows();
    int row = -1;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].find('\t' + GridEditedProduct + '\t') != std::string::npos)
            row = int(r);
    ASSERT_GE(row, 0) << "no grid row for " << GridEditedProduct;
    grid.Type(row, grid.ColumnOf("Retail Price"), GridEditedPrice);
    road.WaitUntil([&] { return GridRow(road, GridEditedProduct)["Retail Price"] == GridEditedPrice; },
                   "the grid to show the new price");
    // Expected: the products grid, one row per product, the edited price in its row.
    road.Screenshot("02-grid");
}

// Every product as the grid shows it: its category, the typed values, and for the described one
// its bold words, picture and option list.
void CheckGrid(Road &road)
{
    EXPECT_EQ(road.Items(MainTitle, kProductsGrid).size(), Products.size());
    for (const Product &product : Products) {
        std::map<std::string, std::string> row = GridRow(road, product.title);
        ASSERT_FALSE(row.empty()) << "no grid row for " << product.title;
        const std::string category = product.title == MovedProduct ? SecondCategory : product.category;
        EXPECT_NE(row["Category"].find(category), std::string::npos) << product.title << ": " << row["Category"];
        const std::string price = product.title == GridEditedProduct ? GridEditedPrice : product.price;
        EXPECT_EQ(row["Retail Price"], Decimals(price, 2)) << product.title;
        EXPECT_EQ(row["Discount"], Decimals(product.discount, 2)) << product.title;
        EXPECT_EQ(row["Weight"], Decimals(product.weight, 3)) << product.title;
    }
    std::map<std::string, std::string> described = GridRow(road, Described);
    EXPECT_NE(described["Long Description"].find("font-weight:bold; \">" + BoldWords + "<"), std::string::npos)
        << described["Long Description"];
    EXPECT_EQ(described["Image 1"], road.File(PictureFile));
    for (const std::string &text : std::vector<std::string>{OptionList, OptionValues[0], OptionValues[1]})
        EXPECT_NE(described["Options 1"].find(text), std::string::npos) << described["Options 1"];
}
} // namespace

void BuildCatalogue(Road &road)
{
    const std::string picture = road.File(PictureFile);
    ASSERT_EQ(std::system(("convert -size 120x90 xc:'#c08030' -fill '#f0d060' -draw 'rectangle 30,20 90,70' '" +
                           picture + "'")
                              .c_str()),
              0);
    const std::string projectFile = road.File(ProjectFile);
    const std::string savedBefore = FileBytes(projectFile);
    ASSERT_FALSE(savedBefore.empty()) << "no saved store at " << projectFile;

    // A new store holds one category with one blank product: the first category and product.
    CategoryList list(road, MainTitle);
    list.AddCategory();
    list.AddTile(0, Products.front().title);
    NameCategory(road, list, 0, FirstCategory, false);
    bool firstAdded = true;
    for (const Product &product : Products) {
        if (product.category == SecondCategory && list.Panes() < 2) {
            road.Menu(MainTitle, "Actions/Add Category");
            list.AddCategory();
            NameCategory(road, list, 1, SecondCategory, true);
        }
        const size_t pane = product.category == FirstCategory ? 0 : 1;
        if (&product != &Products.front()) {
            AddBlankProduct(road, list, pane, product.title, firstAdded);
            firstAdded = false;
        }
        TypeProduct(road, list, product);
        if (product.title == Described) {
            DescribeAndPicture(road);
            AddOptionList(road);
        }
    }
    // Expected: two named categories, the first with four products, the second with one.
    road.Screenshot("02-products-typed");

    road.Drag(list.Tile(MovedProduct), list.AfterLastTile(1));
    list.MoveTile(MovedProduct, 1);
    road.Click(list.Tile(MovedProduct));
    WaitForValue(road, kTitle, MovedProduct);
    // Expected: the moved product last in the second category, selected.
    road.Screenshot("02-moved");

    DeleteAndUndo(road, list);
    EditPriceInGrid(road);
    CheckGrid(road);
    road.Click(TabOf(road, kItemsBook, "Product List"));
    // The road goes on from the list with the described product chosen.
    road.Click(list.Tile(Described));
    WaitForValue(road, kTitle, Described);

    road.Menu(MainTitle, "File/Save Shop");
    road.WaitUntil([&] { return FileBytes(projectFile) != savedBefore; }, "the store to be saved", 30000);
    const std::string catalogue = FolderBytes(road.File(ProjectFolder));
    for (const Product &product : Products)
        EXPECT_NE(catalogue.find(product.title), std::string::npos) << "the saved catalogue lacks " << product.title;
    for (const std::string &category : {FirstCategory, SecondCategory})
        EXPECT_NE(catalogue.find(category), std::string::npos) << "the saved catalogue lacks " << category;
}
