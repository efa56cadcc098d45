// The weight-based shipping grid on a window over the live project: its shape, the ranges dialog
// behind " + Edit Range", the clipboard and what the screen shows of the edit labels.
#include "editors/WeightShipGrid.h"

#include "WeightShipFixture.h"

#include "editors/TaxLocationsDlg.h"
#include "editors/WeightRanges.h"
#include "editors/WeightShipTable.h"
#include "support/GridTyping.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"
#include "widgets/CCustomNumericalTextCtrl.h"

#include <wx/frame.h>
#include <wx/testing.h>

namespace {
// Types new bounds into the ranges dialog and presses OK.
class TypeRanges : public wxExpectModalBase<WeightRanges, TypeRanges>
{
public:
    // Takes one text per row from the top, with "" for a row to be left open.
    explicit TypeRanges(std::vector<wxString> bounds) : m_bounds(std::move(bounds)) {}

protected:
    // Runs in place of showing the dialog, and the id it returns becomes the result of ShowModal.
    // No OK button is pressed here, so the grid acts on the fields as they were filled in.
    int OnInvoked(WeightRanges *dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Weight Ranges");
        // The method's default ranges give five rows, as many as the test types bounds for.
        EXPECT_EQ(dialog->GetRowCount(), 5u);
        for (size_t i = 0; i < m_bounds.size(); ++i)
            dialog->GetBoundField(i)->SetValue(m_bounds[i]);
        return wxID_OK;
    }

private:
    std::vector<wxString> m_bounds;
};

// Adds a location in the tax locations dialog and presses OK.
class AddOhio : public wxExpectModalBase<TaxLocationsDlg, AddOhio>
{
protected:
    int OnInvoked(TaxLocationsDlg *dialog) const override
    {
        // The name must be in the dialog before OK is returned, since the caller goes on as soon
        // as this method ends.
        dialog->AddNames("Ohio");
        return wxID_OK;
    }
};

class WeightShipGridTest : public WeightShipTest
{
protected:
    void SetUp() override
    {
        // The base fixture starts the project with its unit and locations first, because
        // RefreshGrid reads them.
        WeightShipTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(900, 300));
        grid = new WeightShipGrid(frame);
        grid->CreatePopupMenu(wxNullBitmap, wxNullBitmap, wxNullBitmap);
        // The expected 4 matches the three locations and the edit row below them.
        ASSERT_EQ(grid->RefreshGrid(kMethod), 4);
        frame->Show();
    }
    // Destroy only queues a frame for deletion. The yield lets it go, together with the grid it
    // owns, before the base fixture ends.
    void TearDown() override
    {
        frame->Destroy();
        wxYield();
        WeightShipTest::TearDown();
    }

    // A label event carries -1 for the direction it has no cell in: (-1, 5) is the label of column
    // 5 and (3, -1) that of row 3. It is handled before the call returns, so a dialog it opens
    // falls within wxTEST_DIALOG.
    void ClickLabel(int row, int col)
    {
        wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, row, col);
        grid->ProcessWindowEvent(click);
    }

    wxFrame *frame = nullptr;
    WeightShipGrid *grid = nullptr;
};
}

TEST_F(WeightShipGridTest, ShowsTheDefaultRangesAndEveryLocation)
{
    // Five ranges and the edit column after them.
    EXPECT_EQ(grid->GetNumberCols(), 6);
    EXPECT_EQ(grid->GetColLabelValue(0), "0.000 - 0.500 kg");
    EXPECT_EQ(grid->GetColLabelValue(4), " > 2.001 kg");
    EXPECT_EQ(grid->GetRowLabelValue(2), "Far");
    // Prices can be edited, while the edit row (3) and the edit column (5) are locked along with
    // their cells.
    EXPECT_FALSE(grid->IsReadOnly(0, 0));
    EXPECT_TRUE(grid->IsReadOnly(3, 0));
    EXPECT_TRUE(grid->IsReadOnly(0, 5));
    EXPECT_EQ(grid->GetCellValue(0, 0), "0.00");
}

TEST_F(WeightShipGridTest, EditRangeWritesTheDialogsBoundsBack)
{
    grid->GetShipTable()->SetValue(0, 2, "3.00");
    // The second range removed by typing: 0.5, 1.5, 2, 3 and an open last one.
    wxTEST_DIALOG(ClickLabel(-1, 5), TypeRanges({"0.5", "1.5", "2", "3", ""}));
    // Read from the project and not from the grid, to show that the dialog's bounds were stored.
    // "0.5" becomes 500 thousandths and the empty last field becomes -1.
    std::vector<FixedDecimal> ranges;
    ASSERT_EQ(project->GetRangeForMethod(kMethod, ranges), 0);
    EXPECT_EQ(ranges, (std::vector<FixedDecimal>{FixedDecimal(500, 3), FixedDecimal(1500, 3), FixedDecimal(2000, 3),
                                                 FixedDecimal(3000, 3), FixedDecimal(-1, 3)}));
    // The label was "0.501 - 1.000 kg" before. The start stays, as the first bound is still 0.5,
    // and the end follows the new second bound.
    EXPECT_EQ(grid->GetColLabelValue(1), "0.501 - 1.500 kg");
    EXPECT_EQ(grid->GetNumberCols(), 6);
}

TEST_F(WeightShipGridTest, EditLocationOpensTheLocationsDialogAndShowsTheNewLocation)
{
    wxTEST_DIALOG(ClickLabel(3, -1), AddOhio());
    // Four locations and the edit row, which has moved from row 3 to row 4.
    ASSERT_EQ(grid->GetNumberRows(), 5);
    wxArrayString labels;
    // Looks through the location rows only and accepts the new name in whichever of them it
    // stands.
    for (int row = 0; row < 4; ++row)
        labels.Add(grid->GetRowLabelValue(row));
    EXPECT_NE(labels.Index("Ohio"), wxNOT_FOUND) << wxJoin(labels, ',');
}

TEST_F(WeightShipGridTest, OrdinaryLabelOnlySelects)
{
    // These clicks are not wrapped in wxTEST_DIALOG, as neither label may open a dialog. The five
    // stored ranges must still be there afterwards.
    ClickLabel(-1, 1);
    ClickLabel(1, -1);
    std::vector<FixedDecimal> ranges;
    ASSERT_EQ(project->GetRangeForMethod(kMethod, ranges), 0);
    EXPECT_EQ(ranges.size(), 5u);
}

TEST_F(WeightShipGridTest, CopiedBlockPastesAsItselfAndCutZeroes)
{
    WeightShipTable *table = grid->GetShipTable();
    // The four prices differ, so a swapped row or column would show. "2,00" and "4" also show that
    // the copy carries the stored form, 2.00 and 4.00, and not the typed one.
    table->SetValue(0, 0, "1.00");
    table->SetValue(0, 1, "2,00");
    table->SetValue(1, 0, "3.00");
    table->SetValue(1, 1, "4");
    grid->SelectBlock(0, 0, 1, 1);
    grid->Copy();
    // The target has the same two by two shape, one row down and two columns right, so the price
    // from (0, 1) lands in (1, 3).
    grid->SelectBlock(1, 2, 2, 3);
    grid->Paste();
    EXPECT_EQ(grid->GetCellValue(1, 2), "1.00");
    EXPECT_EQ(grid->GetCellValue(1, 3), "2.00");
    EXPECT_EQ(grid->GetCellValue(2, 2), "3.00");
    EXPECT_EQ(grid->GetCellValue(2, 3), "4.00");
    // Selects the edit row and column as well. Cut sets the price cells to 0.00, and the edit row
    // must stay blank and not receive a zero.
    grid->SelectBlock(0, 0, 3, 5);
    grid->Cut();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(grid->GetCellValue(row, col), "0.00") << row << "," << col;
    EXPECT_EQ(grid->GetCellValue(3, 0), "");
}

TEST_F(WeightShipGridTest, ScreenshotShowsTheEditLabelsInGrey)
{
    // The picture is taken from the screen, so the window has to be in front and shown before its
    // colours mean anything.
    frame->Raise();
    ASSERT_TRUE(RunUntil([&] { return grid->IsShownOnScreen(); }));
    // The condition is never true, so this runs for the whole time given and lets the window
    // paint. The false it returns is expected and not checked.
    RunUntil([] { return false; }, 300); // drawn
    const wxRect area = frame->GetScreenRect();
    const wxImage shot = Shot(area);
    const wxColour grey(153, 153, 153);
    wxWindow *colLabels = grid->GetGridColLabelWindow();
    // The label window shares its horizontal positions with the cells, so the cell gives x and
    // width while the label window gives the top. Converting to the screen and taking off the
    // frame's corner turns this into a place in the picture.
    const wxRect editCell = grid->CellToRect(0, 5);
    const wxRect editColumn(colLabels->ClientToScreen(wxPoint(editCell.x, 0)) - area.GetTopLeft(),
                            wxSize(editCell.width, grid->GetColLabelSize()));
    // Asks for more than a few grey points and not for an exact number, since how many the letters
    // cover depends on the font.
    EXPECT_GT(CountColour(shot.GetSubImage(editColumn), grey), 10);
    wxWindow *rowLabels = grid->GetGridRowLabelWindow();
    // The same for the row label, with the roles changed: the cell gives y and height, the label
    // window the left edge.
    const wxRect editRowCell = grid->CellToRect(3, 0);
    const wxRect editRow(rowLabels->ClientToScreen(wxPoint(0, editRowCell.y)) - area.GetTopLeft(),
                         wxSize(grid->GetRowLabelSize(), editRowCell.height));
    EXPECT_GT(CountColour(shot.GetSubImage(editRow), grey), 10);
    // An ordinary label is drawn in the label colour, not in the edit labels' grey.
    const wxRect firstColumn(colLabels->ClientToScreen(wxPoint(0, 0)) - area.GetTopLeft(),
                             wxSize(grid->CellToRect(0, 0).width, grid->GetColLabelSize()));
    EXPECT_EQ(CountColour(shot.GetSubImage(firstColumn), grey), 0);
}

// Prices typed into the grid at every pace under a busy machine, moving with Tab, Shift+Tab and
// Return: each cell ends with what was typed into it.
namespace {
// After the expected cells come the row and column where the cursor ends. In the first case two
// Tabs lead to column 2 and Return goes one row down, so it ends at 1, 2. In the last case Escape
// drops the "2", the cell keeps 0.00, and the next Tab still moves on to column 2.
const std::vector<GridTyping> kPriceTypings{
    {"tab along a row", {Text("1.50"), Press("Tab"), Text("2"), Press("Tab"), Text("3.25"), Press("Return")},
     {{0, 0, "1.50"}, {0, 1, "2.00"}, {0, 2, "3.25"}}, 1, 2},
    {"return down a column", {Text("4"), Press("Return"), Text("5.5"), Press("Return"), Text("6.75"), Press("Tab")},
     {{0, 0, "4.00"}, {1, 0, "5.50"}, {2, 0, "6.75"}}, 2, 1},
    {"shift tab back", {Press("Tab"), Press("Tab"), Text("7"), Press("shift+Tab"), Text("8"), Press("shift+Tab"),
                        Text("9"), Press("Return")},
     {{0, 0, "9.00"}, {0, 1, "8.00"}, {0, 2, "7.00"}}, 1, 0},
    {"escape keeps the old price", {Text("1"), Press("Tab"), Text("2"), Press("Escape"), Press("Tab"), Text("3"),
                                    Press("Return")},
     {{0, 0, "1.00"}, {0, 1, "0.00"}, {0, 2, "3.00"}}, 1, 2},
};

// Takes the window and grid from the plain fixture and adds only the parameter, so typing starts
// from the same default ranges and zero prices.
class WeightShipGridTyping : public WeightShipGridTest,
                             public ::testing::WithParamInterface<GridTypingPace>
{
};
}

TEST_P(WeightShipGridTyping, EveryCellEndsWithWhatWasTyped)
{
    // The parameter is a pair made by Combine: what is typed, and the delay it is typed with.
    const auto &[typing, delay] = GetParam();
    ExpectTypedIntoGrid(*grid, 0, 0, typing, delay);
}

// Combine runs each typing with each delay, so a failure names both the keys and the pace that
// caused it.
INSTANTIATE_TEST_SUITE_P(Paces, WeightShipGridTyping,
                         ::testing::Combine(::testing::ValuesIn(kPriceTypings), ::testing::ValuesIn(kTypingDelays)),
                         GridTypingName);
