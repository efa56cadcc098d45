// The options grid on a window over a started core: its shape, the price column, Enter and Tab.
#include "editors/OptionsGrid.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "editors/OptionsTable.h"
#include "support/CaseName.h"
#include "support/KeyTyping.h"
#include "support/ProjectFixture.h"
#include "support/RunUntil.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

using Values = std::vector<OptionValue>;

namespace {
// One category with two products, each holding a Size list without values. The grid edits the list
// of p, while other is there to show whether a change reaches a second product. The frame stays
// hidden until ShowFrame, so tests that need no focus work on an unshown grid.
class OptionsGridTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        CCategoriesManager *cm = CCategoriesManager::GetInstance();
        ASSERT_EQ(cm->GetNextFreeId(c), 0);
        ASSERT_EQ(cm->AddCategory(c, "Shirts", -1), 0);
        // Looping over pointers lets one body fill both members, so the two products are set up
        // alike.
        for (int *id : {&p, &other}) {
            ProductRecord r;
            pm->GetNextFreeId(*id);
            pm->GetNextFreeSKU(r.sku);
            r.title = "Shirt";
            r.mainheaderisset = true;
            r.status = 1;
            ASSERT_EQ(pm->AddProduct(c, *id, r), 0);
            // The list is created without values, so it exists on both products before a test
            // shares or fills it.
            ASSERT_EQ(pm->SetProductOptionList(c, *id, "Size", {}, -1), 0);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "options", wxPoint(0, 0), wxSize(400, 300));
        auto *column = new wxBoxSizer(wxVERTICAL);
        choice = new wxChoice(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, &kSize);
        grid = new OptionsGrid(frame);
        box = new wxCheckBox(frame, wxID_ANY, "Enable optional field sharing");
        // The controls are stacked as Tab should pass through them, choice, grid, box, and
        // SetNeighbours tells the grid which two lie on either side of it.
        for (wxWindow *control : std::initializer_list<wxWindow *>{choice, grid, box})
            column->Add(control, 0, wxALL, 2);
        frame->SetSizer(column);
        grid->SetNeighbours(choice, box);
    }
    // Destroy may put off the deletion of a top-level window. wxYield handles what is still queued
    // for the frame before the base fixture takes the project down.
    void TearDown() override
    {
        frame->Destroy();
        wxYield();
        ProjectTest::TearDown();
    }

    // Changes the project's setting and does not touch the grid. A test therefore calls it before
    // Show, or follows it with EnableEditing, to see the grid take it up.
    void ShowPrices(bool show)
    {
        ShopSettingsRecord shop = Settings();
        shop.showprice = show;
        ASSERT_EQ(project->SetProject(shop), 0);
    }

    // Stores the values and then gives the grid the same ones, so the product and the grid agree
    // before the test changes anything.
    void Show(const Values &values)
    {
        ASSERT_EQ(pm->SetProductOptionList(c, p, "Size", values, -1), 0);
        grid->RefreshGrid(c, p, "Size", values);
    }

    // Reads from the product manager and not from the grid, so a comparison shows what was really
    // stored. A product without a Size list gives an empty result, because operator[] adds a
    // missing entry. EXPECT is used since ASSERT cannot stand in a function that returns a value.
    Values Stored(int product)
    {
        ProductRecord r;
        EXPECT_EQ(pm->GetProduct(c, product, r), 0);
        return r.options["Size"];
    }

    // Simulated keys go to the window that has the focus, so a test must not type before this
    // returns. Showing and focusing may both take a turn of the event loop, hence the two waits.
    // The focus is checked on the grid's cell window, a child of the grid.
    void ShowFrame()
    {
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunUntil([&] { return grid->IsShownOnScreen(); }));
        grid->SetFocus();
        ASSERT_TRUE(RunUntil([&] { return grid->GetGridWindow()->HasFocus(); }));
    }

    // Presses and releases a key in the grid's cell window.
    void Key(int code, bool shift = false)
    {
        for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
            wxKeyEvent key(type);
            key.m_keyCode = code;
            key.m_shiftDown = shift;
            key.SetEventObject(grid->GetGridWindow());
            // The event is handled before this call returns, so a test can check the cursor at
            // once, without RunUntil. No character event is sent, so this serves for keys such as
            // Enter and Tab and not for typing text.
            grid->GetGridWindow()->ProcessWindowEvent(key);
        }
    }

    // wxChoice takes its strings as a count and an array; the address of this one string serves as
    // an array of one.
    static const wxString kSize;
    CProductManager *pm = CProductManager::GetInstance();
    int c = -1, p = -1, other = -1;
    wxFrame *frame = nullptr;
    wxChoice *choice = nullptr;
    OptionsGrid *grid = nullptr;
    wxCheckBox *box = nullptr;
};
const wxString OptionsGridTest::kSize = "Size";
}

TEST_F(OptionsGridTest, ShowsAListWithAnEmptyLastRowAndNoLabels)
{
    Show({{"S", 0}, {"M", 150}});
    EXPECT_EQ(grid->GetId(), 10200);
    EXPECT_EQ(grid->GetSize(), wxSize(220, 135));
    EXPECT_EQ(grid->GetColSize(0), 135);
    EXPECT_EQ(grid->GetColSize(1), 65);
    EXPECT_EQ(grid->GetColLabelSize(), 0);
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    // Two values and the empty row in which the next name is typed.
    ASSERT_EQ(grid->GetNumberRows(), 3);
    // Prices are kept in hundredths, so 150 is shown as 1.50.
    EXPECT_EQ(grid->GetCellValue(1, 1), "1.50");
    EXPECT_EQ(grid->GetCellValue(2, 0), "");
}

TEST_F(OptionsGridTest, ASharedListChangeReachesEveryProduct)
{
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddSharedOptionList(c, "Size"), 0);
    Show({{"S", 0}});
    // Row 1 is the empty last row, so writing a name there appends the value M with the price 0.
    // It goes through the table directly and needs no editor or shown frame.
    grid->GetOptionsTable()->SetValue(1, 0, "M");
    EXPECT_EQ(Stored(other), (Values{{"S", 0}, {"M", 0}}));
    grid->SelectRow(1);
    grid->MoveUp();
    EXPECT_EQ(Stored(other), (Values{{"M", 0}, {"S", 0}}));
    // The selection moves with the value, from row 1 to row 0, so a second MoveUp would still act
    // on M.
    EXPECT_EQ(grid->GetSelectedRows(), std::vector<int>{0});
}

TEST_F(OptionsGridTest, WithoutPricesTheColumnIsGreyAndEnterGoesOnWithoutAnEditor)
{
    // The setting is off before Show, so the grid is already refreshed without prices.
    ShowPrices(false);
    Show({{"S", 0}, {"M", 150}});
    EXPECT_TRUE(grid->IsReadOnly(0, 1));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), wxColour(220, 220, 220));
    EXPECT_FALSE(grid->EnableEditing(false));
    ShowFrame();
    grid->SetGridCursor(0, 0);
    Key(WXK_RETURN);
    EXPECT_EQ(grid->GetGridCursorRow(), 0);
    EXPECT_EQ(grid->GetGridCursorCol(), 1);
    // Enter still steps onto the grey price cell, but the cell is read-only and no editor opens.
    // The next Enter goes on from there to the name in row 1.
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    Key(WXK_RETURN);
    EXPECT_EQ(grid->GetGridCursorRow(), 1);
    EXPECT_EQ(grid->GetGridCursorCol(), 0);
    ShowPrices(true);
    // EnableEditing returns true this time, against false above, and Enter on a name opens the
    // price editor again.
    EXPECT_TRUE(grid->EnableEditing(true));
    grid->SetGridCursor(0, 0);
    Key(WXK_RETURN);
    EXPECT_TRUE(grid->IsCellEditControlEnabled());
}

TEST_F(OptionsGridTest, TabRunsOnIntoTheNeighbours)
{
    Show({{"S", 0}, {"M", 150}});
    ShowFrame();
    grid->SetGridCursor(0, 0);
    // Shift and Tab on the very first cell has no cell to go back to, so the focus leaves for the
    // choice above the grid.
    Key(WXK_TAB, true);
    RunUntil([&] { return choice->HasFocus(); });
    EXPECT_TRUE(choice->HasFocus());
    grid->SetFocus();
    // With two values, row 2 is the empty last row. Tab on its empty name leaves the grid for the
    // check box instead of going on to a price that would belong to no value.
    grid->SetGridCursor(2, 0);
    Key(WXK_TAB);
    RunUntil([&] { return box->HasFocus(); });
    EXPECT_TRUE(box->HasFocus());
    // The cursor stays on the name column, which shows that Tab did not step to the price cell on
    // its way out.
    EXPECT_EQ(grid->GetGridCursorCol(), 0);
}

TEST_F(OptionsGridTest, EnterOnANameOpensThePriceEditor)
{
    Show({{"S", 0}, {"M", 150}});
    ShowFrame();
    grid->SetGridCursor(0, 0);
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    // The simulator sends real key input that arrives through the event loop, so the result has to
    // be waited for, unlike with the fixture's Key.
    EXPECT_TRUE(RunUntil([&] { return grid->IsCellEditControlShown(); }));
    EXPECT_EQ(grid->GetGridCursorRow(), 0);
    EXPECT_EQ(grid->GetGridCursorCol(), 1);
}

TEST_F(OptionsGridTest, EnterOnEachNewNameOpensItsOwnPriceAndAddsNothingElse)
{
    Show({});
    ShowFrame();
    wxUIActionSimulator sim;
    for (const char *name : {"S", "M"}) {
        // The empty last row takes the new name: row 0 for S, then row 1 for M once S has pushed
        // the empty row down.
        const int row = grid->GetNumberRows() - 1;
        grid->SetGridCursor(row, 0);
        grid->EnableCellEditControl();
        ASSERT_TRUE(RunUntil([&] { return grid->IsCellEditControlShown(); }));
        sim.Text(name);
        sim.Char(WXK_RETURN);
        // Waits for the column as well as for the editor, because an editor is already open on the
        // name when Enter is sent and the first condition alone could hold too early.
        EXPECT_TRUE(RunUntil([&] { return grid->IsCellEditControlShown() && grid->GetGridCursorCol() == 1; }));
        EXPECT_EQ(grid->GetGridCursorRow(), row) << name;
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(RunUntil([&] { return grid->IsCellEditControlShown() && grid->GetGridCursorCol() == 0; }));
        EXPECT_EQ(grid->GetGridCursorRow(), row + 1) << name;
        // Closes the editor that Enter opened on the next empty name, so the second round opens
        // its own from a known state.
        grid->DisableCellEditControl();
    }
    // Neither price was typed, so both stay 0, and the empty row whose editor was opened and
    // closed has not become a third value.
    EXPECT_EQ(Stored(p), (Values{{"S", 0}, {"M", 0}}));
}

// A person typing fast, or a busy machine delivering keys late: what follows Enter at once, before
// the loop has run, belongs to the cell that Enter opens.
TEST_F(OptionsGridTest, KeysTypedRightAfterEnterReachTheCellItOpens)
{
    Show({});
    ShowFrame();
    grid->SetGridCursor(0, 0);
    grid->EnableCellEditControl();
    ASSERT_TRUE(RunUntil([&] { return grid->IsCellEditControlShown(); }));
    wxUIActionSimulator sim;
    // No wait stands between these keystrokes. Each text has to land in the cell opened by the
    // Enter before it: S as a name, 1.50 as its price, M as the next name, 2 as its price, and L
    // as a name still being typed.
    sim.Text("S");
    sim.Char(WXK_RETURN);
    sim.Text("1.50");
    sim.Char(WXK_RETURN);
    sim.Text("M");
    sim.Char(WXK_RETURN);
    sim.Text("2");
    sim.Char(WXK_RETURN);
    sim.Text("L");
    // A price typed without decimals is read as whole units, so 2 is stored as 200. L is absent
    // because no Enter has followed it yet.
    const Values typed{{"S", 150}, {"M", 200}};
    EXPECT_TRUE(RunUntil([&] { return Stored(p) == typed && grid->GetGridCursorRow() == 2; })) << Stored(p).size();
    EXPECT_TRUE(RunUntil([&] { return grid->IsCellEditControlShown(); }));
    EXPECT_EQ(grid->GetGridCursorCol(), 0);
    // The last name is in its editor, not yet stored: Enter stores it.
    sim.Char(WXK_RETURN);
    // Enter stores L with the price 0 and moves on to the price in the same row, so the cursor
    // stays in row 2 and goes to column 1.
    EXPECT_TRUE(RunUntil([&] { return Stored(p).size() == 3; }));
    EXPECT_EQ(Stored(p), (Values{{"S", 150}, {"M", 200}, {"L", 0}}));
    EXPECT_EQ(grid->GetGridCursorRow(), 2);
    EXPECT_EQ(grid->GetGridCursorCol(), 1);
    grid->DisableCellEditControl();
}

// A person typing a list of values, begun in each way a person begins, at every pace and under a
// busy machine: every key ends where it would had the person waited after each.
namespace {
// The first way places the cursor from code; the other two use real mouse input on the screen.
// EndsWithWhatWasTyped turns each into its opening steps before the keys are sent.
enum class Begin
{
    TypeOnCell,  // the grid has the focus on the first empty name and the person types
    ClickRow,    // a click on the empty last row's name, then typing
    DoubleClick, // a double-click on the empty last row's name opens its editor
};

// One session of typing: the list the grid starts with, the keys in order, and the list the
// product must hold afterwards.
struct TypingCase
{
    std::string label;
    Begin begin;
    Values before;
    std::vector<Keystroke> strokes;
    Values after;
    int row, col; // the cursor at the end, an editor open there when the prices are editable
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypingCase. Without it a failure would print the bytes of the struct instead of the label.
void PrintTo(const TypingCase &typing, std::ostream *out)
{
    *out << typing.label;
}

// Each case ends on the empty name row, so its row equals the number of values in after. In the
// Escape case the 9 is dropped and Small keeps 0. In the arrow case two steps left in "Medum" put
// the caret before the u, where i makes it "Medium". After Shift and Tab the typed "Small"
// replaces "Smal" as a whole, and 2 then replaces the price 1, giving 200.
const std::vector<TypingCase> kTypingCases{
    {"sizes with tab and return", Begin::TypeOnCell, {},
     {Text("Small"), Press("Tab"), Text("0"), Press("Return"), Text("Medium"), Press("Tab"), Text("1.50"),
      Press("Return"), Text("Large"), Press("Tab"), Text("3.00"), Press("Return")},
     {{"Small", 0}, {"Medium", 150}, {"Large", 300}}, 3, 0},
    {"colours with return only", Begin::TypeOnCell, {},
     {Text("Blue"), Press("Return"), Text("1.00"), Press("Return"), Text("Green"), Press("Return"), Text("1.50"),
      Press("Return"), Text("Indigo"), Press("Return"), Text("2.00"), Press("Return")},
     {{"Blue", 100}, {"Green", 150}, {"Indigo", 200}}, 3, 0},
    {"tab from price to the next name", Begin::TypeOnCell, {},
     {Text("Red"), Press("Tab"), Text("2"), Press("Tab"), Text("Rose"), Press("Tab"), Text("4.25"), Press("Tab")},
     {{"Red", 200}, {"Rose", 425}}, 2, 0},
    {"escape drops the price being typed", Begin::TypeOnCell, {},
     {Text("Small"), Press("Tab"), Text("9"), Press("Escape"), Press("Return"), Text("Medium"), Press("Return"),
      Text("1"), Press("Return")},
     {{"Small", 0}, {"Medium", 100}}, 2, 0},
    {"arrows move the caret in the name", Begin::TypeOnCell, {},
     {Text("Medum"), Press("Left"), Press("Left"), Text("i"), Press("End"), Press("Return"), Text("1.50"),
      Press("Return")},
     {{"Medium", 150}}, 1, 0},
    {"shift tab goes back to the name", Begin::TypeOnCell, {},
     {Text("Smal"), Press("Tab"), Text("1"), Press("shift+Tab"), Text("Small"), Press("Return"), Text("2"),
      Press("Return")},
     {{"Small", 200}}, 1, 0},
    {"click a row and type", Begin::ClickRow, {{"Small", 0}},
     {Text("Medium"), Press("Tab"), Text("1.50"), Press("Return")},
     {{"Small", 0}, {"Medium", 150}}, 2, 0},
    {"double click a row and tab", Begin::DoubleClick, {{"Small", 0}},
     {Text("Medium"), Press("Tab"), Text("1.50"), Press("Return")},
     {{"Small", 0}, {"Medium", 150}}, 2, 0},
};

class OptionsGridTyping : public OptionsGridTest,
                          public ::testing::WithParamInterface<std::tuple<TypingCase, int>>
{
protected:
    // CellToRect answers in the grid's unscrolled coordinates, so the position is first corrected
    // for scrolling and then turned into the screen coordinates the mouse simulator expects. Half
    // the cell's size moves the point from the corner to the middle.
    wxPoint CellCentre(int row, int col)
    {
        const wxRect cell = grid->CellToRect(row, col);
        return grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetPosition()) +
                                                     wxPoint(cell.width / 2, cell.height / 2));
    }
};
}

TEST_P(OptionsGridTyping, EndsWithWhatWasTyped)
{
    const auto &[typing, delay] = GetParam();
    Show(typing.before);
    ShowFrame();
    // The empty row at the end, where all three ways of beginning put the first typed name.
    const int last = grid->GetNumberRows() - 1;
    wxUIActionSimulator mouse;
    switch (typing.begin) {
    case Begin::TypeOnCell:
        grid->SetGridCursor(last, 0);
        break;
    case Begin::ClickRow:
        // The cursor is parked away from the last row, so the wait below can only be met by the
        // click having moved it.
        grid->SetGridCursor(0, 1);
        mouse.MouseMove(CellCentre(last, 0));
        // A condition that never holds makes RunUntil turn the loop until its limit, so the
        // pointer's move is handled before the click is sent.
        RunUntil([] { return false; }, 50);
        mouse.MouseClick();
        ASSERT_TRUE(RunUntil([&] { return grid->GetGridCursorRow() == last; }));
        break;
    case Begin::DoubleClick:
        mouse.MouseMove(CellCentre(last, 0));
        RunUntil([] { return false; }, 50);
        mouse.MouseDblClick();
        // Typing starts only once the double-click has opened its editor; otherwise the first
        // letters could arrive before it.
        ASSERT_TRUE(RunUntil([&] { return grid->IsCellEditControlShown(); }));
        break;
    }
    {
        // Lives as long as this block, so it spans the typing and the wait for the stored values,
        // and is gone before the cursor is checked.
        const BusyLoops busy(kTypingBusyLoops);
        ASSERT_TRUE(TypeKeys(typing.strokes, delay));
        EXPECT_TRUE(RunUntil([&] { return Stored(p) == typing.after; })) << Stored(p).size();
    }
    // The last value can be stored before the cursor has moved on and the next editor has opened,
    // so this is a wait of its own.
    EXPECT_TRUE(RunUntil([&] {
        return grid->GetGridCursorRow() == typing.row && grid->GetGridCursorCol() == typing.col &&
               grid->IsCellEditControlShown();
    })) << grid->GetGridCursorRow() << "," << grid->GetGridCursorCol();
    // Looks at the list once more, after the editor on the empty row has opened, to show that
    // opening it added no value.
    EXPECT_EQ(Stored(p), typing.after);
    grid->DisableCellEditControl();
}

// Runs every case at every delay. The delay is part of the test's name because GoogleTest requires
// the names within a suite to be unique.
INSTANTIATE_TEST_SUITE_P(Paces, OptionsGridTyping,
                         ::testing::Combine(::testing::ValuesIn(kTypingCases), ::testing::ValuesIn(kTypingDelays)),
                         [](const ::testing::TestParamInfo<std::tuple<TypingCase, int>> &info) {
                             return CaseName(std::get<0>(info.param).label) + "At" +
                                    std::to_string(std::get<1>(info.param)) + "ms";
                         });
