// Where the main window opens from its stored placement, on a display's client area.
#include "mainwindow/WindowPlacementRule.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {
// Runs a table of stored rectangles, display client areas and minimum sizes through
// PlaceMainWindow and compares each answer with the row's. One parameterised test serves the whole
// table, and the name field of a row names its run. A row expects either a maximised window or an
// exact rectangle.
struct PlacementCase
{
    const char *name;
    wxRect stored;
    wxRect display;
    wxSize minimum;
    bool maximised;
    // Not compared in the rows that expect maximising, so those leave it empty.
    wxRect placed;
};

const wxRect kScreen(0, 0, 1280, 1024);
// A display whose client area leaves a panel of 30 pixels at the top.
const wxRect kPanelled(0, 30, 1280, 994);

// For a window past the right edge with a minimum width of 400, the left side becomes 1280 - 400 =
// 880 and the width the remaining 400. A partly hidden window keeps its corner and loses the rest:
// 1280 - 600 = 680 wide and 1024 - 500 = 524 high.
const PlacementCase kCases[] = {
    {"NothingStoredOpensAtTheCorner", {0, 0, 0, 0}, kScreen, {0, 0}, false, {0, 0, 0, 0}},
    {"NothingStoredBelowAPanel", {0, 0, 0, 0}, kPanelled, {0, 0}, false, {0, 30, 0, 0}},
    {"StoredPlaceAndSize", {100, 50, 800, 600}, kScreen, {0, 0}, false, {100, 50, 800, 600}},
    {"ClosedAtTheLeftEdgeKeepsItsPlace", {0, 40, 800, 600}, kScreen, {0, 0}, false, {0, 40, 800, 600}},
    {"WithoutAWidthTheRowHasNoPlace", {100, 50, 0, 600}, kScreen, {0, 0}, false, {0, 0, 0, 0}},
    {"AsWideAsTheDisplayMaximises", {10, 10, 1280, 600}, kScreen, {0, 0}, true, {}},
    {"AsHighAsTheDisplayMaximises", {10, 10, 800, 994}, kPanelled, {0, 0}, true, {}},
    {"ADisplayNoLongerThereMovesToTheCorner", {3000, 50, 800, 600}, kPanelled, {0, 0}, false, {0, 30, 800, 600}},
    {"AboveThePanelMovesBelowIt", {100, 0, 800, 600}, kPanelled, {0, 0}, false, {0, 30, 800, 600}},
    {"PastTheRightEdgeKeepsTheMinimumWidthOnScreen", {1000, 100, 800, 600}, kScreen, {400, 300}, false,
     {880, 100, 400, 600}},
    {"PastTheBottomKeepsTheMinimumHeightOnScreen", {100, 900, 800, 600}, kScreen, {400, 300}, false,
     {100, 724, 800, 300}},
    {"BelowTheMinimumComesBackAtTheMinimum", {100, 50, 900, 640}, kScreen, {1030, 775}, false, {100, 50, 1030, 775}},
    {"AMinimumAsHighAsTheDisplayMaximises", {100, 50, 900, 640}, kPanelled, {1030, 994}, true, {}},
    {"APartlyHiddenWindowIsCutToTheDisplay", {600, 500, 1000, 800}, kScreen, {0, 0}, false, {600, 500, 680, 524}},
};

class PlaceMainWindowTable : public ::testing::TestWithParam<PlacementCase>
{
};
}

TEST_P(PlaceMainWindowTable, GivesTheRectangleOrMaximises)
{
    const PlacementCase &c = GetParam();
    const PlacedWindow placed = PlaceMainWindow(c.stored, c.display, c.minimum);
    EXPECT_EQ(placed.maximised, c.maximised);
    // The rectangle that comes with a maximised answer is deliberately left open here.
    if (!c.maximised) {
        EXPECT_EQ(placed.rect, c.placed);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, PlaceMainWindowTable, ::testing::ValuesIn(kCases),
                         NameFromField<&PlacementCase::name>());
