// The products grid on a window: check boxes, the pop-up menu, column visibility, the price rule,
// its look, real clicks and keys through the X server, and closing with an editor open.
#include "views/ItemsGrid.h"

#include "ItemsGridFixture.h"

#include "support/GridTyping.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"
#include "views/DescriptionTextRenderer.h"
#include "views/WeightCellEditor.h"
#include "widgets/CCustomNumericalTextCtrl.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace {
using T = ItemsGridTable;

// Puts the grid in a real frame so that layout, focus and painting take place. The helpers drive
// it in two ways: DoubleClickLabel and Command hand an event straight to the grid and return once
// it is handled, while Click moves the real pointer and has to wait for the events to arrive.
// Tests that need no pointer or keys should prefer the first way.
class ItemsGridWindowTest : public ItemsGridTest
{
protected:
    void SetUp() override
    {
        ItemsGridTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(1000, 400));
        page = new wxPanel(frame, 10059);
        grid = new ItemsGrid(page, "panel");
        auto *sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(grid, 1, wxEXPAND);
        page->SetSizer(sizer);
        // RefreshGrid returns the number of rows. If this fails, GoogleTest skips the test body
        // but still runs TearDown, which destroys the frame created above.
        ASSERT_EQ(grid->RefreshGrid(), 6);
        frame->Show();
        frame->Layout();
        // Lets the pending show and size events run, so that tests start with a laid out grid.
        wxYield();
    }
    void TearDown() override
    {
        // The pointer is null when a test has closed the frame itself.
        if (frame)
            frame->Destroy();
        // Destroying a frame only queues its deletion; yielding lets it go before the base fixture
        // takes down what the grid works on.
        wxYield();
        ItemsGridTest::TearDown();
    }

    ItemsGridTable *Table() { return grid->GetItemsTable(); }
    void Select(int top, int left, int bottom, int right)
    {
        grid->ClearSelection();
        grid->SelectBlock(top, left, bottom, right);
    }
    void DoubleClickLabel(int col)
    {
        // Row -1 is how wxGrid marks an event on a column label.
        wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_DCLICK, grid, -1, col);
        grid->ProcessWindowEvent(click);
    }
    void Command(int id)
    {
        // Sends the menu's command without opening the pop-up, which would wait for a user's
        // choice.
        wxCommandEvent command(wxEVT_MENU, id);
        grid->ProcessWindowEvent(command);
    }
    wxPoint CellCentre(int row, int col)
    {
        // The cell has to be in view before its place is worked out, or the pointer would land
        // outside the window.
        grid->MakeCellVisible(row, col);
        // CellToRect counts from the start of the whole grid, so the scroll offset must be taken
        // off. A 100 by 20 cell at (300, 40) in a grid scrolled right by 200 has its centre at
        // (150, 50) in the window.
        const wxRect cell = grid->CellToRect(row, col);
        return grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetPosition()) +
                                                     wxPoint(cell.width / 2, cell.height / 2));
    }
    void Click(int row, int col)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(CellCentre(row, col));
        // The grid has to see the pointer arrive before the button goes down.
        wxYield();
        sim.MouseClick();
        // Past the double-click time, so that the next click is a click of its own.
        RunUntil([] { return false; }, 600);
    }
    std::vector<wxString> MenuTexts(wxMenu *menu)
    {
        std::vector<wxString> texts;
        // Separators are written as "-", and GetItemLabelText drops mnemonics and accelerators, so
        // a menu compares as a plain list of words.
        for (wxMenuItem *item : menu->GetMenuItems())
            texts.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
        return texts;
    }
    void SetShowPrices(bool show)
    {
        ShopSettingsRecord shop = Settings();
        shop.showprice = show;
        // A failed ASSERT here leaves only this helper, not the calling test; the grid would then
        // not be refreshed and the test's own checks would run on the old setting.
        ASSERT_EQ(project->SetProject(shop), 0);
        grid->RefreshGrid();
    }

    // Whoever closes the frame in a test must set this to null, since TearDown destroys whatever
    // it still points to.
    wxFrame *frame = nullptr;
    wxPanel *page = nullptr;
    ItemsGrid *grid = nullptr;
};
}

TEST_F(ItemsGridWindowTest, TheFirstClickOnACheckBoxMovesTheCursorAndTheSecondTogglesIt)
{
    // Puts the cursor elsewhere, so that the first click has a move to make.
    grid->SetGridCursor(0, T::kTitle);
    Click(2, T::kFeatured);
    EXPECT_EQ(grid->GetGridCursorRow(), 2);
    EXPECT_EQ(grid->GetGridCursorCol(), T::kFeatured);
    EXPECT_FALSE(Table()->GetValueAsBool(2, T::kFeatured));
    Click(2, T::kFeatured);
    EXPECT_TRUE(Table()->GetValueAsBool(2, T::kFeatured)) << "toggled once, by the grid alone";
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    Click(2, T::kFeatured);
    EXPECT_FALSE(Table()->GetValueAsBool(2, T::kFeatured));
    // Three clicks leave two steps: the first one only moved the cursor.
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(ItemsGridWindowTest, ASelectedCellSelectsItsRow)
{
    // Moving the cursor to one cell selects the whole row, from the first column to the last
    // image. Tests that need a smaller selection therefore set the cursor first and select
    // afterwards.
    grid->SetGridCursor(3, T::kTax);
    EXPECT_TRUE(grid->IsInSelection(3, 0));
    EXPECT_TRUE(grid->IsInSelection(3, T::kImage5));
    EXPECT_FALSE(grid->IsInSelection(2, T::kTax));
    int c = -1, p = -1;
    ASSERT_TRUE(grid->GetFirstSelectedProduct(c, p));
    EXPECT_EQ(p, products[3]);
}

TEST_F(ItemsGridWindowTest, SetValueIsOfferedForOneKindOfCellOnly)
{
    // Three cells of the same column count as one kind, so the menu opens with the choices that
    // fit it.
    Select(0, T::kTax, 2, T::kTax);
    wxMenu *menu = grid->BuildPopupMenu();
    EXPECT_EQ(MenuTexts(menu),
              (std::vector<wxString>{"Set Value", "-", "Copy", "Cut", "Paste", "-", "Rename", "Delete"}));
    wxMenuItem *values = menu->FindItem(ItemsGrid::ID_SET_VALUE);
    ASSERT_TRUE(values && values->GetSubMenu());
    EXPECT_EQ(MenuTexts(values->GetSubMenu()), (std::vector<wxString>{"Merchandise", "None"}));
    EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), ItemsGrid::ID_COPY);
    EXPECT_EQ(menu->FindItemByPosition(7)->GetId(), ItemsGrid::ID_DELETE);

    // The submenu's commands are numbered from ID_TAX_FIRST in the order shown, so adding 1 picks
    // "None", the second entry.
    Command(ItemsGrid::ID_TAX_FIRST + 1);
    EXPECT_EQ(Table()->GetValue(1, T::kTax), "None");

    // The last argument adds the block to the tax cells already selected. Two kinds together make
    // the selection mixed, and Set Value drops out of the menu along with its separator.
    grid->SelectBlock(0, T::kCategory, 0, T::kCategory, true);
    EXPECT_EQ(grid->GetSelectionKind(), ItemsGrid::kMixed);
    EXPECT_EQ(MenuTexts(grid->BuildPopupMenu()).front(), "Copy");
    Select(0, T::kTitle, 0, T::kTitle);
    EXPECT_EQ(grid->GetSelectionKind(), ItemsGrid::kPlain);
}

TEST_F(ItemsGridWindowTest, CheckSetsEveryFeaturedAndUploadCell)
{
    Select(1, T::kFeatured, 3, T::kUpload);
    EXPECT_EQ(grid->GetSelectionKind(), ItemsGrid::kCheck);
    Command(ItemsGrid::ID_CHECK);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(Table()->GetValueAsBool(row, T::kFeatured));
        EXPECT_TRUE(Table()->GetValueAsBool(row, T::kUpload));
    }
    // Six cells were checked in three rows, yet one undo has to take them all back.
    EXPECT_EQ(UndoSteps(), 1);
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_FALSE(Table()->GetValueAsBool(3, T::kUpload));
}

TEST_F(ItemsGridWindowTest, UndoScrollsToTheEditedCellAndSelectsIt)
{
    // Written through the table, the edit does not move the cursor; the next line parks it at the
    // top left so that only the undo can bring it to row 5.
    Table()->SetValue(5, T::kMetaKeywords, "new");
    grid->SetGridCursor(0, 0);
    ASSERT_EQ(undo->Undo(), 0);
    EXPECT_EQ(grid->GetGridCursorRow(), 5);
    EXPECT_EQ(grid->GetGridCursorCol(), T::kMetaKeywords);
    EXPECT_TRUE(grid->IsInSelection(5, T::kMetaKeywords));
    // Undo leaves just the edited cell selected, unlike an ordinary cursor move, which selects the
    // row.
    EXPECT_FALSE(grid->IsInSelection(5, 0));
    EXPECT_EQ(grid->GetCellValue(5, T::kMetaKeywords), "");
}

TEST_F(ItemsGridWindowTest, HiddenColumnsHaveNoWidthAndStayClosed)
{
    grid->HideColumns({1, 4});
    EXPECT_EQ(grid->GetColSize(1), 0);
    EXPECT_EQ(grid->GetColSize(4), 0);
    // A real drag on the border where the hidden Title starts leaves it closed.
    const int labelsTop = grid->GetGridColLabelWindow()->GetScreenPosition().y + grid->GetColLabelSize() / 2;
    // The hidden Title has no width, so its left and right borders meet where column 2 starts. One
    // pixel further is close enough for the pointer to grab that border.
    const int border = grid->GetGridColLabelWindow()->GetScreenPosition().x + grid->CellToRect(0, 2).x + 1;
    wxUIActionSimulator sim;
    sim.MouseMove(border, labelsTop);
    wxYield();
    sim.MouseDown();
    // Press, drag and release are each handled before the next is sent, so the grid sees a drag
    // and not a jump.
    wxYield();
    sim.MouseMove(border + 60, labelsTop);
    wxYield();
    sim.MouseUp();
    RunUntil([] { return false; }, 150);
    EXPECT_EQ(grid->GetColSize(1), 0);
    EXPECT_GT(grid->GetColSize(0), 0);
    EXPECT_EQ(grid->GetColSize(5), 100);

    // An empty list still leaves the SKU column open, so the loop starts at column 1.
    grid->ShowOnlyColumns({});
    EXPECT_GT(grid->GetColSize(0), 0);
    for (int col = 1; col < T::kColumns; ++col)
        EXPECT_EQ(grid->GetColSize(col), 0) << col;
    grid->ShowOnlyColumns({T::kTitle});
    EXPECT_GT(grid->GetColSize(T::kTitle), 0);
}

// A small store's shown columns are as wide as the toolkit's fit to every row makes them, whatever
// the shown texts.
TEST_F(ItemsGridWindowTest, ShownColumnsFitTheirLabelsAndTexts)
{
    Table()->SetValue(2, T::kTitle, "A title much longer than its label and the other titles");
    Table()->SetValue(4, T::kMetaKeywords, "wool, cotton, linen, silk");
    Table()->SetValue(1, T::kRetailPrice, "123456.78");
    // Fits are compared once with every column open and once with two closed, so hiding some must
    // not disturb the widths of the others.
    for (const std::vector<int> &hidden : {std::vector<int>{}, std::vector<int>{1, 4}}) {
        grid->HideColumns(hidden);
        for (int col = 0; col < T::kColumns; ++col) {
            // A closed column is skipped because AutoSizeColumn would open it again. The long
            // description is not held to the toolkit's fit here.
            if (col == T::kLongDescription || std::count(hidden.begin(), hidden.end(), col))
                continue;
            const int fitted = grid->GetColSize(col);
            // The toolkit measures every row, which makes it the reference for the width the grid
            // chose itself.
            grid->AutoSizeColumn(col, true);
            EXPECT_EQ(grid->GetColSize(col), fitted) << col;
        }
    }
}

// A large store's columns fit the rows in view, not every row: a text far below widens its column
// only once it is in view when the columns are shown again.
TEST_F(ItemsGridWindowTest, ColumnsFitTheRowsInViewOfALargeStore)
{
    for (int i = 0; i < 400; ++i)
        NewProduct(shirts, wxString::Format("P%d", i));
    // The fixture's 6 products and the 400 new ones.
    ASSERT_EQ(grid->RefreshGrid(), 406);
    const int far = 390;
    Table()->SetValue(far, T::kTitle, "A title much longer than its label and every other title");
    grid->HideColumns({});
    const int fitted = grid->GetColSize(T::kTitle);
    // Passing false leaves the column's minimal width alone; the call is only there to learn the
    // width that fits every row.
    grid->AutoSizeColumn(T::kTitle, false);
    const int everyRow = grid->GetColSize(T::kTitle);
    EXPECT_LT(fitted, everyRow);

    grid->ShowOnlyColumns({T::kTitle});
    // The column was left at the wide fit, so returning to the narrow width shows that it was
    // measured again with row 390 still out of view.
    EXPECT_EQ(grid->GetColSize(T::kTitle), fitted);
    // With the long title in view, the next fit has to reach the width measured over every row.
    grid->MakeCellVisible(far, T::kTitle);
    wxYield();
    grid->HideColumns({});
    EXPECT_EQ(grid->GetColSize(T::kTitle), everyRow);
}

// A grid behind another page measures nothing while it cannot be seen: its shown columns are fitted
// at the first refresh once it shows, its hidden ones stay closed.
TEST_F(ItemsGridWindowTest, AGridNotOnScreenFitsItsColumnsWhenItShows)
{
    Table()->SetValue(2, T::kTitle, "A title much longer than its label and the other titles");
    grid->HideColumns({});
    const int fitted = grid->GetColSize(T::kTitle);
    // A width too small for any fit works as a marker: if it is still 5 later, nothing was
    // measured in between.
    grid->SetColSize(T::kTitle, 5);
    // Hiding the parent takes the grid off the screen without hiding the grid itself, as happens
    // to a page that is not in front.
    page->Hide();
    grid->HideColumns({T::kSku, T::kMetaKeywords});
    EXPECT_EQ(grid->GetColSize(T::kTitle), 5) << "measured while not shown";
    EXPECT_EQ(grid->GetColSize(T::kMetaKeywords), 0);
    page->Show();
    // Fitting waits for this refresh; showing the page is not what the test relies on.
    grid->RefreshGrid();
    EXPECT_EQ(grid->GetColSize(T::kTitle), fitted);
    EXPECT_EQ(grid->GetColSize(T::kSku), 0);
    EXPECT_EQ(grid->GetColSize(T::kMetaKeywords), 0);
}

TEST_F(ItemsGridWindowTest, PricesHiddenLockAndGreyTheirColumns)
{
    SetShowPrices(false);
    for (int col = T::kRetailPrice; col <= T::kDefaultShipping; ++col) {
        EXPECT_TRUE(grid->IsReadOnly(0, col)) << col;
        EXPECT_EQ(grid->GetCellTextColour(5, col), wxColour(192, 192, 192)) << col;
    }
    // The locked check boxes do not toggle.
    grid->SetGridCursor(0, T::kDefaultShipping);
    // The cursor already stands on this cell, so the click would toggle an unlocked check box and
    // not merely move the cursor.
    Click(0, T::kDefaultShipping);
    EXPECT_TRUE(Table()->GetValueAsBool(0, T::kDefaultShipping));

    // With the other columns closed, the prices lie near the left edge, where the screenshot can
    // catch them.
    grid->ShowOnlyColumns({T::kRetailPrice, T::kDiscount, T::kPercentage, T::kTax, T::kShipping, T::kHandling,
                           T::kDefaultShipping});
    // Selected cells are painted in other colours, which would upset the pixel counts.
    grid->ClearSelection();
    const wxImage image = GrabScreen(grid);
    const wxRect prices(grid->CellToRect(0, T::kRetailPrice).x, grid->GetColLabelSize(), grid->GetColSize(T::kRetailPrice),
                        grid->GetRowHeight(0) * 6);
    // GetSubImage needs a rectangle that lies inside the image, so the column's area is clipped to
    // what was grabbed.
    const wxImage column = image.GetSubImage(prices.Intersect(wxRect(image.GetSize())));
    const int grey = CountColour(column, wxColour(192, 192, 192));
    const int black = CountColour(column, *wxBLACK);
    // The last argument repeats the two expectations below in reverse, so the picture is kept when
    // one of them is about to fail.
    const wxString saved = KeepScreenshot(image, "items_grid_prices_hidden.png", grey < 30 || black > 0);
    EXPECT_GE(grey, 30) << "screenshot in " << saved;
    EXPECT_EQ(black, 0) << "screenshot in " << saved;
    EXPECT_EQ(grid->GetNumberRows(), 6);

    SetShowPrices(true);
    EXPECT_FALSE(grid->IsReadOnly(0, T::kRetailPrice));
    EXPECT_EQ(grid->GetCellTextColour(5, T::kRetailPrice), *wxBLACK);
}

TEST_F(ItemsGridWindowTest, LooksOfThePage)
{
    // Zero width means that no row labels are drawn.
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(grid->GetColLabelValue(0), "SKU");
    EXPECT_EQ(grid->GetColLabelValue(37), "Image 5");
    EXPECT_EQ(grid->GetLabelFont().GetPointSize(), 9);
    EXPECT_EQ(grid->GetLabelFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // The sizer must stretch the grid over the whole page.
    EXPECT_EQ(grid->GetSize(), page->GetClientSize());
    const wxImage image = GrabScreen(grid);
    const wxImage labels = image.GetSubImage(wxRect(0, 0, image.GetWidth(), grid->GetColLabelSize()));
    const int grey = CountColour(labels, wxColour(153, 153, 153));
    const wxString saved = KeepScreenshot(image, "items_grid.png", grey < 50);
    EXPECT_GE(grey, 50) << "screenshot in " << saved;

    // The label under the pointer is darker.
    const wxRect title = grid->CellToRect(0, T::kTitle);
    wxUIActionSimulator sim;
    // The labels have a window of their own, so the point is converted from its coordinates and
    // not from those of the cell area.
    sim.MouseMove(grid->GetGridColLabelWindow()->ClientToScreen(wxPoint(title.x + title.width / 2, 10)));
    RunUntil([] { return false; }, 200);
    const wxImage hovered = GrabScreen(grid);
    const wxRect titleLabel(title.x, 0, title.width, grid->GetColLabelSize());
    EXPECT_GE(CountColour(hovered.GetSubImage(titleLabel), wxColour(100, 100, 100)), 10);
    const wxRect skuLabel(0, 0, grid->GetColSize(0), grid->GetColLabelSize());
    // Only the label under the pointer may darken, so its neighbour must hold no pixel of that
    // colour.
    EXPECT_EQ(CountColour(hovered.GetSubImage(skuLabel), wxColour(100, 100, 100)), 0);
}

TEST_F(ItemsGridWindowTest, DoubleClicksOnALabelSortBothWays)
{
    // The other three rows keep P3, P4 and P5. Capitals sort before small letters, so ascending
    // order is P3, P4, P5, a, b, c, and the second double click turns it round.
    Table()->SetValue(0, T::kTitle, "b");
    Table()->SetValue(1, T::kTitle, "c");
    Table()->SetValue(2, T::kTitle, "a");
    DoubleClickLabel(T::kTitle);
    EXPECT_EQ(grid->GetCellValue(0, T::kTitle), "P3");
    EXPECT_EQ(grid->GetCellValue(5, T::kTitle), "c");
    DoubleClickLabel(T::kTitle);
    EXPECT_EQ(grid->GetCellValue(0, T::kTitle), "c");
}

TEST_F(ItemsGridWindowTest, TheWeightEditorTakesTheDigitsOfTheRowItEdits)
{
    Table()->SetValue(5, T::kWeightUnits, "g");
    // The rows change places; the editor follows the product, not the row number.
    DoubleClickLabel(T::kWeightUnits);
    // These checks stop the test unless the gram product really went from row 5 to row 0, as the
    // digits below are expected by row.
    ASSERT_EQ(grid->GetCellValue(0, T::kWeightUnits), "kg");
    DoubleClickLabel(T::kWeightUnits);
    ASSERT_EQ(grid->GetCellValue(0, T::kWeightUnits), "g");
    for (int row : {0, 1}) {
        grid->SetGridCursor(row, T::kWeight);
        grid->EnableCellEditControl();
        // GetCellEditor hands out a counted reference, which the DecRef below gives back.
        auto *editor = dynamic_cast<WeightCellEditor *>(grid->GetCellEditor(row, T::kWeight));
        ASSERT_NE(editor, nullptr);
        // Row 0 is in grams with two decimals; row 1 is still in kilograms with three.
        EXPECT_EQ(editor->Field()->GetNumericalValue().GetDecimals(), row == 0 ? 2 : 3);
        editor->DecRef();
        grid->DisableCellEditControl();
    }
}

TEST_F(ItemsGridWindowTest, DeletingARowAsksTheMainWindow)
{
    // Six rows are numbered 0 to 5, so row 6 is one past the end. It is refused before the main
    // window is asked, which is why only one call is counted.
    EXPECT_FALSE(grid->DeleteRowProduct(6));
    EXPECT_TRUE(grid->DeleteRowProduct(1));
    EXPECT_EQ(window.Calls("EraseProductFromGrid").size(), 1u);
    EXPECT_EQ(grid->GetNumberRows(), 5);
}

TEST_F(ItemsGridWindowTest, ClosingWithAnEditorOpenEndsCleanly)
{
    grid->SetGridCursor(1, T::kTitle);
    grid->EnableCellEditControl();
    // Without an editor on screen the close below would prove nothing.
    ASSERT_TRUE(grid->IsCellEditControlShown());
    // True forces the close, so no handler can veto it.
    frame->Close(true);
    // The frame now deletes itself; keeping the pointer would make TearDown destroy it a second
    // time.
    frame = nullptr;
    wxYield();
}

TEST_F(ItemsGridWindowTest, CopyAndPasteABlockThroughTheClipboardOnKeyRelease)
{
    Table()->SetValue(0, T::kMetaKeywords, "k0");
    Table()->SetValue(1, T::kMetaKeywords, "k1");
    Table()->SetValue(1, T::kMetaDescription, "d1");
    Table()->SetValue(1, T::kWeight, "2.5");
    grid->SetGridCursor(0, T::kMetaKeywords);
    // Must come after the cursor move, which selects the whole row; the block then narrows the
    // selection to two rows of three cells.
    Select(0, T::kMetaKeywords, 1, T::kWeight);
    // The simulated keys go to whichever window has the focus.
    grid->GetGridWindow()->SetFocus();
    wxUIActionSimulator sim;
    sim.Char('c', wxMOD_CONTROL);
    wxString copied;
    // The key travels through the X server, so the clipboard is polled until the text arrives or
    // three seconds have passed.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Opened anew at each poll and closed when the lambda returns, so the grid can take
            // the clipboard in between. The locker offers only operator!, hence the double
            // negation.
            wxClipboardLocker open;
            wxTextDataObject data;
            if (!!open && wxTheClipboard->GetData(data))
                copied = data.GetText();
            return !copied.empty();
        },
        3000));
    // Tabs part the cells and a newline the rows, with none at the end. The empty description in
    // row 0 leaves two tabs side by side.
    EXPECT_EQ(copied, "k0\t\t0.000\nk1\td1\t2.500");

    grid->SetGridCursor(3, T::kMetaKeywords);
    Select(3, T::kMetaKeywords, 4, T::kWeight);
    grid->GetGridWindow()->SetFocus();
    sim.Char('v', wxMOD_CONTROL);
    // Waits for the bottom right cell of the pasted block before looking at the others.
    ASSERT_TRUE(RunUntil([&] { return grid->GetCellValue(4, T::kWeight) == "2.500"; }));
    EXPECT_EQ(grid->GetCellValue(3, T::kMetaKeywords), "k0");
    EXPECT_EQ(grid->GetCellValue(4, T::kMetaDescription), "d1");
}

// A category shows as its label and a description as its text: no place numbers, no tags.
TEST_F(ItemsGridWindowTest, CellsShowLabelsAndTextNotTheirCodes)
{
    pm->SetFullDescription(shirts, products[0],
                           "<span style=\"font-weight:bold;\">Soft wool,</span><br /><span>hand dyed &lt;3</span>");
    ASSERT_EQ(grid->RefreshGrid(), 6);
    EXPECT_EQ(grid->GetCellValue(0, T::kCategory), wxString::FromUTF8("\xE2\x80\xA2 Shirts"));
    EXPECT_EQ(grid->GetCellValue(4, T::kCategory), "  - Boots");
    wxGridCellRenderer *renderer = grid->GetCellRenderer(0, T::kLongDescription);
    ASSERT_TRUE(dynamic_cast<DescriptionTextRenderer *>(renderer));
    // Tags are dropped, the line break becomes a space and the entity turns into its character.
    EXPECT_EQ(DescriptionTextRenderer::ShownText(grid->GetCellValue(0, T::kLongDescription)),
              "Soft wool, hand dyed <3");
    // The column is sized for the text shown.
    wxClientDC dc(grid->GetGridWindow());
    wxGridCellAttr *attr = grid->GetOrCreateCellAttr(0, T::kLongDescription);
    // The text must be measured in the cell's own font, or the width would not match the
    // renderer's.
    dc.SetFont(attr->GetFont());
    // The renderer adds 4 pixels to the width of the text.
    EXPECT_EQ(renderer->GetBestSize(*grid, *attr, dc, 0, T::kLongDescription).x,
              dc.GetTextExtent("Soft wool, hand dyed <3").x + 4);
    // The text shown is kept per stored text, not per cell: a new description shows at once.
    pm->SetFullDescription(shirts, products[0], "<span>Linen</span>");
    ASSERT_EQ(grid->RefreshGrid(), 6);
    // The same renderer is asked again, so a width remembered for the cell instead of for its text
    // would show up here.
    EXPECT_EQ(renderer->GetBestSize(*grid, *attr, dc, 0, T::kLongDescription).x, dc.GetTextExtent("Linen").x + 4);
    // Attribute and renderer were both handed out as counted references and have to be released.
    attr->DecRef();
    renderer->DecRef();
}

// Categories that share a label are told apart by their place; the grid takes either form back.
TEST_F(ItemsGridWindowTest, SharedLabelsKeepTheirPlace)
{
    // A parent of -1 makes a top-level category, so both labels carry the bullet and would look
    // alike without a place.
    const int second = NewCategory("Shirts", -1);
    NewProduct(second, "P6");
    ASSERT_EQ(grid->RefreshGrid(), 7);
    EXPECT_EQ(grid->GetCellValue(0, T::kCategory), wxString::FromUTF8("\xE2\x80\xA2 Shirts <0>"));
    // Places count from zero over the categories, and the new one comes fourth, so it gets 3.
    EXPECT_EQ(grid->GetCellValue(6, T::kCategory), wxString::FromUTF8("\xE2\x80\xA2 Shirts <3>"));
    int found = -1;
    EXPECT_TRUE(T::FindCategoryOfText(wxString::FromUTF8("\xE2\x80\xA2 Shirts <3>"), found));
    EXPECT_EQ(found, second);
    // Boots is a label nobody shares, so it is found without a place.
    EXPECT_TRUE(T::FindCategoryOfText("  - Boots", found));
    EXPECT_EQ(found, boots);
}

// SKUs and titles typed into the grid at every pace under a busy machine, moving with Tab,
// Shift+Tab and Return: each cell ends with what was typed into it.
namespace {
// Each entry holds the keys, the cells to check and the cell where the cursor must end. In the
// first, Tab goes from SKU to title, Return goes down to row 1, Shift+Tab goes back to the SKU,
// and the last Return ends in row 2. In the second, Escape discards "Green" and P0 stays.
const std::vector<GridTyping> kCellTypings{
    {"tab and return",
     {Text("AB-100"), Press("Tab"), Text("Blue Shirt"), Press("Return"), Text("Red Shirt"), Press("shift+Tab"),
      Text("AB-200"), Press("Return")},
     {{0, T::kSku, "AB-100"}, {0, T::kTitle, "Blue Shirt"}, {1, T::kTitle, "Red Shirt"}, {1, T::kSku, "AB-200"}},
     2, T::kSku},
    {"escape keeps the old title",
     {Press("Tab"), Text("Green"), Press("Escape"), Press("Return"), Text("Grey Shirt"), Press("Return")},
     {{0, T::kTitle, "P0"}, {1, T::kTitle, "Grey Shirt"}}, 2, T::kTitle},
};

class ItemsGridTyping : public ItemsGridWindowTest, public ::testing::WithParamInterface<GridTypingPace>
{
};
}

TEST_P(ItemsGridTyping, EveryCellEndsWithWhatWasTyped)
{
    const auto &[typing, delay] = GetParam();
    // Typing starts in the SKU cell of row 0, which the expected cells and end positions above are
    // counted from.
    ExpectTypedIntoGrid(*grid, 0, T::kSku, typing, delay);
}

// Combine pairs each typing with each delay, so a new entry in either list is run against the
// whole of the other.
INSTANTIATE_TEST_SUITE_P(Paces, ItemsGridTyping,
                         ::testing::Combine(::testing::ValuesIn(kCellTypings), ::testing::ValuesIn(kTypingDelays)),
                         GridTypingName);
