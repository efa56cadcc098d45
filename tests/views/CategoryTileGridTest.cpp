// Where tiles stand, how high a pane's tile area is, where a dropped tile goes and which arrows a
// category can use: tables, without a window.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/UndoRedoManager.h"
#include "support/CaseName.h"
#include "support/FakeCatalogueWindow.h"
#include "views/CategoryTileGrid.h"

#include <gtest/gtest.h>

namespace {
// The main rows fit a whole division of the width less 400 by a pitch of 139, held to at least 1:
// 677 gives 277 / 139 = 1 and 678 gives 278 / 139 = 2. The subcategory rows fit the same rule with
// 365 in place of 400, so 643 is already enough for two.
struct RowCase
{
    const char *label;
    int windowWidth;
    bool main;
    int tilesPerRow;
};

class TilesPerRow : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(TilesPerRow, FollowTheWindowWidth)
{
    EXPECT_EQ(CategoryTileGrid::TilesPerRow(GetParam().windowWidth, GetParam().main), GetParam().tilesPerRow);
}

// The pairs 538/539 and 677/678 stand on both sides of a step, so a margin or pitch off by one
// pixel shows up here. Widths below the margin, down to 0, must still give one tile, since the
// result serves as a column count.
const RowCase rowCases[] = {
    {"main at 1000", 1000, true, 4},
    {"subcategory at 1000", 1000, false, 4},
    {"main at 538 less than one tile", 538, true, 1},
    {"main at 539 one tile", 539, true, 1},
    {"main at 677", 677, true, 1},
    {"main at 678", 678, true, 2},
    {"subcategory at 504", 504, false, 1},
    {"subcategory at 643", 643, false, 2},
    {"window narrower than the margin", 100, true, 1},
    {"no width at all", 0, false, 1},
};
INSTANTIATE_TEST_SUITE_P(Widths, TilesPerRow, ::testing::ValuesIn(rowCases), NameFromField<&RowCase::label>());

// The cell comes from the running index: column is index modulo tilesPerRow, row is index divided
// by it. With four a row, index 5 is column 1 of row 1, so x = 50 + 139 = 189 and y = 25 + 182 =
// 207. Subcategory tiles start at x 15 instead of 50, with the same rows.
struct PlaceCase
{
    const char *label;
    int index;
    int tilesPerRow;
    bool main;
    wxPoint position;
};

class TilePosition : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(TilePosition, IsTheCellOfTheRunningIndex)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(CategoryTileGrid::TilePosition(c.index, c.tilesPerRow, c.main), c.position);
}

// The last two rows expect the same point: a column count of 0 is taken as 1, which also avoids a
// division by zero.
const PlaceCase placeCases[] = {
    {"first main tile", 0, 4, true, {50, 25}},
    {"fourth main tile", 3, 4, true, {467, 25}},
    {"fifth main tile starts the second row", 4, 4, true, {50, 207}},
    {"sixth main tile", 5, 4, true, {189, 207}},
    {"first subcategory tile", 0, 4, false, {15, 25}},
    {"fifth subcategory tile", 4, 4, false, {15, 207}},
    {"one column", 2, 1, true, {50, 389}},
    {"no columns counts as one", 2, 0, true, {50, 389}},
};
INSTANTIATE_TEST_SUITE_P(Indexes, TilePosition, ::testing::ValuesIn(placeCases), NameFromField<&PlaceCase::label>());

// The heights fit 182 for each started row plus 36. Five tiles at four a row start two rows, so 2
// * 182 + 36 = 400; nine start three and give 582. With nothing shown the result is 0, not the
// bare 36.
struct HeightCase
{
    const char *label;
    int shown;
    int tilesPerRow;
    int height;
};

class InnerHeight : public ::testing::TestWithParam<HeightCase>
{
};

TEST_P(InnerHeight, GrowsByRows)
{
    EXPECT_EQ(CategoryTileGrid::InnerHeight(GetParam().shown, GetParam().tilesPerRow), GetParam().height);
}

const HeightCase heightCases[] = {
    {"none keeps the height", 0, 4, 0},
    {"one tile", 1, 4, 218},
    {"a full row", 4, 4, 218},
    {"five tiles", 5, 4, 400},
    {"eight tiles", 8, 4, 400},
    {"nine tiles", 9, 4, 582},
    {"no columns counts as one", 2, 0, 400},
};
INSTANTIATE_TEST_SUITE_P(Counts, InnerHeight, ::testing::ValuesIn(heightCases), NameFromField<&HeightCase::label>());

// A category can go up when its index is above 0 and down when another sibling follows it, so a
// single one gets neither arrow.
struct ArrowCase
{
    const char *label;
    size_t index;
    size_t count;
    bool up;
    bool down;
};

class Arrows : public ::testing::TestWithParam<ArrowCase>
{
};

TEST_P(Arrows, FollowThePlaceAmongSiblings)
{
    const ArrowCase &c = GetParam();
    // The qualified name is needed, because plain Arrows means the fixture class here.
    const CategoryTileGrid::Arrows arrows = CategoryTileGrid::ArrowsAt(c.index, c.count);
    EXPECT_EQ(arrows.up, c.up);
    EXPECT_EQ(arrows.down, c.down);
}

const ArrowCase arrowCases[] = {
    {"single", 0, 1, false, false},
    {"first of two", 0, 2, false, true},
    {"last of two", 1, 2, true, false},
    {"middle of three", 1, 3, true, true},
    {"last of three", 2, 3, true, false},
};
INSTANTIATE_TEST_SUITE_P(Places, Arrows, ::testing::ValuesIn(arrowCases), NameFromField<&ArrowCase::label>());

// The products manager reads the drop point with the grid's geometry: the dragged product of a
// main category of eight (four a row) lands where the table says.
struct DropCase
{
    const char *label;
    wxPoint drop;
    std::vector<int> order;
};

class DropPoint : public ::testing::TestWithParam<DropCase>
{
protected:
    // The category has to exist before the products are added to it. Products get the ids 0 to 7
    // in that order, so an expected order in the table can be read directly as ids.
    void SetUp() override
    {
        undo->Init();
        undo->EnableRegisterActions(true);
        cm->Init();
        pm->Init();
        cm->AddCategory(0, "Main", -1);
        for (int id = 0; id < 8; ++id) {
            ProductRecord r;
            r.status = 1;
            r.sku = wxString::Format("S%d", id);
            pm->AddProduct(0, id, r);
        }
    }
    // The managers go in the reverse order of their Init calls. The window is a member of the
    // fixture and is destroyed after TearDown, so it outlives them.
    void TearDown() override
    {
        delete pm;
        delete cm;
        delete undo;
    }
    FakeCatalogueWindow window;
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
};

TEST_P(DropPoint, PutsTheProductWhereTheTileWasDropped)
{
    int first = 0;
    std::vector<int> changed;
    // Product 0 of category 0 is the dragged one, with four tiles a row. The drop point (300, 250)
    // lies in the second row, right of the middle of the tile starting at x 189, which is index 5,
    // so product 0 lands behind product 5.
    ASSERT_EQ(pm->ReArrangeProducts(GetParam().drop, 0, 0, 4, first, changed, CategoryTileGrid::DropGeometry()), WL_OK);
    std::map<int, std::list<int>> order;
    pm->GetProductsOrder(order);
    EXPECT_EQ(std::vector<int>(order[0].begin(), order[0].end()), GetParam().order);
}

// The second and third cases drop on either side of the same gap and must give the same order:
// behind product 1 and before product 2 are one place once product 0 is taken out of the row.
const DropCase dropCases[] = {
    {"left of everything stays first", {5, 30}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"right half of the second tile goes after it", {300, 100}, {1, 0, 2, 3, 4, 5, 6, 7}},
    {"left half of the third tile goes before it", {340, 100}, {1, 0, 2, 3, 4, 5, 6, 7}},
    {"left half of the fifth tile goes before it", {60, 250}, {1, 2, 3, 0, 4, 5, 6, 7}},
    {"right half of the sixth tile goes after it", {300, 250}, {1, 2, 3, 4, 5, 0, 6, 7}},
    {"below every row goes last", {60, 800}, {1, 2, 3, 4, 5, 6, 7, 0}},
};
INSTANTIATE_TEST_SUITE_P(Points, DropPoint, ::testing::ValuesIn(dropCases), NameFromField<&DropCase::label>());
}
