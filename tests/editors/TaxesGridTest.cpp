// The tax matrix grid over the real project manager, in a window.
#include "editors/TaxesGrid.h"
#include "editors/GridLabelText.h"
#include "editors/TaxCategoriesDlg.h"
#include "editors/TaxLocationsDlg.h"
#include "editors/TaxesTable.h"
#include "support/ProjectFixture.h"
#include "support/GridTyping.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/GridCellEmpty.h"
#include "widgets/ListViewNumericComboPopup.h"
#include "widgets/NumericalComboBox.h"

#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace {
// Runs the grid in a real, visible frame because some tests send true mouse and key input or read
// pixels from the screen. Others skip the mouse and hand the grid an event directly.
class TaxesGridTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "taxes", wxDefaultPosition, wxSize(700, 400));
        grid = new TaxesGrid(frame, "panel", project);
        grid->SetMargins(5, 5);
        grid->SetSize(575, 275);
        frame->Show();
    }
    void TearDown() override
    {
        // The frame owns the grid and deletes it as its child, so grid needs no delete of its own.
        // This comes before the base TearDown because the grid was given the project and should
        // not outlive it. A plain delete acts at once, where Destroy() could wait for idle time.
        delete frame;
        ProjectTest::TearDown();
    }
    // Hands the event straight to the grid, so the label needs no screen position. A row of -1
    // means a column label, and a col of -1 means a row label.
    void ClickLabel(int row, int col)
    {
        wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, row, col);
        grid->ProcessWindowEvent(click);
    }
    // A real click in the middle of a cell.
    void ClickCell(int row, int col)
    {
        // CellToRect answers in unscrolled grid coordinates. CalcScrolledPosition turns that into
        // a place in the cell window and ClientToScreen into the screen point that the simulator
        // needs.
        const wxRect cell = grid->CellToRect(row, col);
        const wxPoint centre = grid->GetGridWindow()->ClientToScreen(
            grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2));
        wxUIActionSimulator sim;
        sim.MouseMove(centre);
        // Simulated input only queues events. Yielding after the move and again after the click
        // lets the grid handle each before the next step.
        wxYield();
        sim.MouseClick();
        wxYield();
    }
    // Stands in for choosing from the menu without opening one: the identifier is kFirstRateId
    // plus the rate's index in the project's list.
    void ChooseRate(size_t index)
    {
        wxCommandEvent pick(wxEVT_MENU, TaxesGrid::kFirstRateId + static_cast<int>(index));
        grid->ProcessWindowEvent(pick);
    }
    wxFrame *frame = nullptr;
    TaxesGrid *grid = nullptr;
};

TEST_F(TaxesGridTest, ANewShopShowsItsCategoryShippingAndTheEditLabels)
{
    EXPECT_EQ(grid->GetNumberRows(), 0);
    // The grid has no rows until RefreshGrid is called. The count returned includes the closing
    // edit row, so one location gives 2.
    ASSERT_EQ(grid->RefreshGrid(true), 2);
    // One category, the spacer, shipping and the edit column. With one category, shipping is
    // therefore column 2 and the edit label column 3 throughout these tests.
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetColLabelValue(0), "Merchandise");
    EXPECT_EQ(grid->GetColLabelValue(2), "Shipping");
    EXPECT_EQ(grid->GetRowLabelValue(0), "International");
    // The spacer between the categories and the shipping column is not shown.
    EXPECT_EQ(grid->GetColSize(1), 0);
    // GetRight is the last pixel inside the cell, so one more is where the next visible column
    // must start. Equality shows that the hidden column leaves no gap.
    EXPECT_EQ(grid->CellToRect(0, 0).GetRight() + 1, grid->CellToRect(0, 2).x);
    // The edit column: 105 pixels, or wider when its label needs it.
    EXPECT_EQ(grid->GetColSize(3), std::max(105, EditLabelWidth(*grid, " + Edit Category")));
    EXPECT_FALSE(grid->IsReadOnly(0, 0));
    EXPECT_FALSE(grid->IsReadOnly(0, 2));
    // The spacer, the edit column and two cells of the edit row: none holds a rate, so each is
    // read-only and drawn by the empty renderer.
    for (const auto &[row, col] : std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 0}, {1, 2}}) {
        EXPECT_TRUE(grid->IsReadOnly(row, col)) << row << "," << col;
        wxGridCellRenderer *renderer = grid->GetCellRenderer(row, col);
        EXPECT_NE(dynamic_cast<GridCellEmptyRenderer *>(renderer), nullptr) << row << "," << col;
        // GetCellRenderer hands out a counted reference that the caller must give back, or the
        // renderer leaks.
        renderer->DecRef();
    }
}

TEST_F(TaxesGridTest, TheScreenShowsBothEditLabelsAndNoGreyColumn)
{
    grid->RefreshGrid(true);
    const wxImage image = GrabScreen(grid);
    // Counts pixels that match the colour exactly in all three channels; each match adds 1 through
    // the bool. Near shades, such as smoothed edges of letters, do not count.
    const auto count = [&image](const wxRect &rect, const wxColour &colour) {
        int found = 0;
        for (int y = rect.y; y < rect.GetBottom(); ++y)
            for (int x = rect.x; x < rect.GetRight(); ++x)
                found += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                         image.GetBlue(x, y) == colour.Blue();
        return found;
    };
    // The image starts at the grid's corner, labels included, while CellToRect measures from the
    // first cell. The label width and height are added to bring cell positions into image
    // coordinates.
    const int labels = grid->GetRowLabelSize();
    const int top = grid->GetColLabelSize();
    // The first row from the categories to the shipping column: white cells, no grey band.
    const wxRect firstRow(labels, top + grid->CellToRect(0, 0).y,
                         grid->CellToRect(0, 2).GetRight(), grid->GetRowHeight(0));
    const wxRect editCategory(labels + grid->CellToRect(0, 3).x, 0, grid->GetColSize(3), top);
    const wxRect editLocation(0, top + grid->CellToRect(1, 0).y, labels, grid->GetRowHeight(1));
    const wxColour grey(153, 153, 153);
    // Both edit labels must show more than ten pixels of their grey, so a few stray ones are not
    // taken for text. The first row must have no pixel at all of the other grey, 200 in each
    // channel.
    const bool seen = count(firstRow, wxColour(200, 200, 200)) == 0 && count(editCategory, grey) > 10 &&
                      count(editLocation, grey) > 10;
    // Called before the expectation so that a failure message can say where the picture is.
    const wxString saved = KeepScreenshot(image, "taxes_grid.png", !seen);
    EXPECT_TRUE(seen) << "screenshot in " << saved;
}

TEST_F(TaxesGridTest, AMenuRateSetsEverySelectedRateCellOfARow)
{
    ASSERT_EQ(project->AddTaxRate(FixedDecimal(70000, 4)), WL_OK);
    grid->RefreshGrid(true);
    // Selects the whole row, spacer and edit column included. The chosen rate must reach the
    // category and the shipping cell, the two in that row that hold rates.
    grid->SelectRow(0);
    const std::vector<FixedDecimal> rates = project->GetTaxRates();
    ChooseRate(0);
    FixedDecimal merchandise, shipping;
    ASSERT_EQ(project->GetTaxValue("International", "Merchandise", merchandise), WL_OK);
    ASSERT_EQ(project->GetShippingTaxValue("International", shipping), WL_OK);
    EXPECT_EQ(merchandise, rates[0]);
    EXPECT_EQ(shipping, rates[0]);
    // An identifier past the list changes nothing.
    ChooseRate(rates.size());
    ASSERT_EQ(project->GetTaxValue("International", "Merchandise", merchandise), WL_OK);
    EXPECT_EQ(merchandise, rates[0]);
}

TEST_F(TaxesGridTest, ShowAllOffHidesLocationsWithoutCategoryRates)
{
    // Only shipping gets a rate, 1 %, while Merchandise stays at zero. That does not keep the
    // location visible: with show-all off, only the edit row is left, hence 1.
    ASSERT_EQ(project->SetShippingTaxValue("International", FixedDecimal(10000, 4)), WL_OK);
    EXPECT_EQ(grid->RefreshGrid(false), 1);
    EXPECT_FALSE(grid->ShowsAll());
    EXPECT_EQ(grid->RefreshGrid(true), 2);
}

// The locations dialog as the user leaves it: a name added, then OK or Cancel.
class AddOhio : public wxExpectModalBase<TaxLocationsDlg, AddOhio>
{
public:
    explicit AddOhio(int button) : m_button(button) {}

protected:
    // Called in place of the modal loop, so the dialog never waits for a user. The value returned
    // is what the grid receives from ShowModal, which lets one class play both OK and Cancel.
    int OnInvoked(TaxLocationsDlg *dialog) const override
    {
        dialog->AddNames("Ohio");
        return m_button;
    }

private:
    int m_button;
};

class RenameCategory : public wxExpectModalBase<TaxCategoriesDlg, RenameCategory>
{
protected:
    int OnInvoked(TaxCategoriesDlg *dialog) const override
    {
        // ChangeValue sets the text without sending a text event, so the new name must be picked
        // up from the field itself on OK.
        dialog->Field(0)->ChangeValue("Goods");
        return wxID_OK;
    }
};

TEST_F(TaxesGridTest, TheEditLabelsOpenTheirDialogsAndTheGridIsRebuiltAfterOK)
{
    grid->RefreshGrid(true);
    // With one location, row 1 is the edit row. After Cancel the grid keeps its 2 rows although a
    // name was added in the dialog. The same click with OK gives 3: International, Ohio and the
    // edit row.
    wxTEST_DIALOG(ClickLabel(1, -1), AddOhio(wxID_CANCEL));
    EXPECT_EQ(grid->GetNumberRows(), 2);
    wxTEST_DIALOG(ClickLabel(1, -1), AddOhio(wxID_OK));
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetRowLabelValue(1), "Ohio");
    wxTEST_DIALOG(ClickLabel(-1, 3), RenameCategory());
    EXPECT_EQ(grid->GetColLabelValue(0), "Goods");
    // Other labels open nothing.
    ClickLabel(-1, 0);
    ClickLabel(0, -1);
}

TEST_F(TaxesGridTest, ARateTypedIntoACellIsStoredWhenTheCellIsLeft)
{
    grid->RefreshGrid(true);
    // Lets the window finish its pending layout and painting, since the clicks below go to real
    // screen positions.
    wxYield();
    // The last column and the last row neither take the cursor nor open.
    for (const auto &[row, col] : std::vector<std::pair<int, int>>{{0, 3}, {1, 0}}) {
        ClickCell(row, col);
        EXPECT_FALSE(grid->IsCellEditControlShown()) << row << "," << col;
        EXPECT_FALSE(grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == col) << row << "," << col;
    }
    ClickCell(0, 0);
    // A single click on a rate cell is enough to open its editor, so typing can start at once.
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxUIActionSimulator sim;
    sim.Text("8.25");
    wxYield();
    // Return closes the editor, and that writes the rate: 8.25 becomes 82500 at four decimals.
    sim.Char(WXK_RETURN);
    wxYield();
    FixedDecimal stored;
    ASSERT_EQ(project->GetTaxValue("International", "Merchandise", stored), WL_OK);
    EXPECT_EQ(stored, FixedDecimal(82500, 4));
}

// The list of the rates in use answers the keys a GTK user expects: Down opens it and moves down
// (no further than its end), Up moves back, Return takes the highlighted rate into the cell.
TEST_F(TaxesGridTest, ArrowKeysAndReturnPickARateFromTheList)
{
    ASSERT_EQ(project->AddTaxRate(FixedDecimal(70000, 4)), WL_OK);
    ASSERT_EQ(project->AddTaxRate(FixedDecimal(82500, 4)), WL_OK);
    grid->RefreshGrid(true);
    wxYield();
    ClickCell(0, 0);
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxGridCellEditor *editor = grid->GetCellEditor(0, 0);
    auto *combo = wxDynamicCast(editor->GetControl(), NumericalComboBox);
    // Gives back the reference that GetCellEditor added. The combo stays valid because the grid
    // still holds the editor while the cell is open.
    editor->DecRef();
    ASSERT_NE(combo, nullptr);
    ListViewNumericComboPopup *list = combo->GetList();
    ASSERT_FALSE(list->IsShown());
    wxUIActionSimulator sim;
    // The three Downs end on the zero rate, last of the three, and the Up goes back one to 8.25.
    for (int key : {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_UP}) {
        sim.Char(key);
        wxYield();
    }
    // Seven, 8.25 and the zero rate: the third Down stays on the last.
    ASSERT_TRUE(RunUntil([&] { return list->IsShown() && list->GetStringSelection() == "8.2500"; }))
        << list->GetStringSelection();
    sim.Char(WXK_RETURN);
    // Waits for the cell editor and the list to close, because the key is handled later than the
    // call that sends it. The stored rate is read only after that.
    EXPECT_TRUE(RunUntil([&] { return !grid->IsCellEditControlEnabled() && !list->IsShown(); }));
    FixedDecimal stored;
    ASSERT_EQ(project->GetTaxValue("International", "Merchandise", stored), WL_OK);
    EXPECT_EQ(stored, FixedDecimal(82500, 4));
    EXPECT_EQ(grid->GetCellValue(0, 0), "8.2500 %");
}
}

// Rates typed into the grid at every pace under a busy machine, moving with Tab, Shift+Tab and
// Return: each rate cell ends with what was typed into it.
namespace {
// With one location, shipping is the last rate cell, so a second Tab finds nothing further and
// stays there, as does a second Shift+Tab on the first cell. That is why one Tab and two lead to
// the same cells. Escape drops the typed 3 and leaves 0.0000 %.
const std::vector<GridTyping> kRateTypings{
    {"tab to shipping", {Text("7.25"), Press("Tab"), Press("Tab"), Text("5"), Press("Return")},
     {{0, 0, "7.2500 %"}, {0, 2, "5.0000 %"}}, 1, 2},
    {"shift tab back", {Press("Tab"), Press("Tab"), Text("8"), Press("shift+Tab"), Press("shift+Tab"), Text("19.5"),
                        Press("Return")},
     {{0, 0, "19.5000 %"}, {0, 2, "8.0000 %"}}, 1, 0},
    {"escape keeps the old rate", {Text("3"), Press("Escape"), Press("Tab"), Press("Tab"), Text("2.5"),
                                   Press("Return")},
     {{0, 0, "0.0000 %"}, {0, 2, "2.5000 %"}}, 1, 2},
    // Shipping is the next column on the screen: one key reaches it.
    {"one tab to shipping", {Text("7.25"), Press("Tab"), Text("5"), Press("Return")},
     {{0, 0, "7.2500 %"}, {0, 2, "5.0000 %"}}, 1, 2},
    {"right arrow to shipping", {Press("Right"), Text("4"), Press("Return")}, {{0, 2, "4.0000 %"}}, 1, 2},
};

class TaxesGridTyping : public TaxesGridTest, public ::testing::WithParamInterface<GridTypingPace>
{
};
}

TEST_P(TaxesGridTyping, EveryRateEndsWithWhatWasTyped)
{
    const auto &[typing, delay] = GetParam();
    // The grid has no cells to type into before this call.
    ASSERT_EQ(grid->RefreshGrid(true), 2);
    ExpectTypedIntoGrid(*grid, 0, 0, typing, delay);
}

// Combine pairs every typing with every delay, so a new entry in either list is run against all of
// the other.
INSTANTIATE_TEST_SUITE_P(Paces, TaxesGridTyping,
                         ::testing::Combine(::testing::ValuesIn(kRateTypings), ::testing::ValuesIn(kTypingDelays)),
                         GridTypingName);

// With a second location, Tab runs on from a row's shipping rate to the next row's first rate and
// Shift+Tab back.
namespace {
class TaxesGridTabbing : public TaxesGridTest, public ::testing::WithParamInterface<int>
{
};
}

TEST_P(TaxesGridTabbing, RunsOnToTheNextLocation)
{
    ASSERT_EQ(project->AddLocation("Ohio"), WL_OK);
    ASSERT_EQ(grid->RefreshGrid(true), 3);
    ASSERT_EQ(grid->GetRowLabelValue(1), "Ohio");
    // The rates 1, 2, 3 and 4 go into (0,0), (0,2), (1,0) and (1,2). Two Shift+Tabs then lead back
    // over (1,0) to (0,2), where 5 replaces the 2. The spacer in column 1 is passed over in both
    // directions.
    const GridTyping typing{"next location",
                            {Text("1"), Press("Tab"), Text("2"), Press("Tab"), Text("3"), Press("Tab"), Text("4"),
                             Press("shift+Tab"), Press("shift+Tab"), Text("5"), Press("Return")},
                            {{0, 0, "1.0000 %"}, {0, 2, "5.0000 %"}, {1, 0, "3.0000 %"}, {1, 2, "4.0000 %"}},
                            1,
                            2};
    ExpectTypedIntoGrid(*grid, 0, 0, typing, GetParam());
}

// Test names may hold only letters, digits and underscores, so the delay is written out as in
// At20ms.
INSTANTIATE_TEST_SUITE_P(Paces, TaxesGridTabbing, ::testing::ValuesIn(kTypingDelays),
                         [](const auto &info) { return "At" + std::to_string(info.param) + "ms"; });
