// What the "Move to Category" submenus offer and the ids their items carry, without a window.
#include "mainwindow/MoveMenuTargets.h"

#include <gtest/gtest.h>

TEST(MoveMenuTargets, LeaveOutTheOwnPlace)
{
    // -1 stands in the order for the top level and is never a target.
    EXPECT_EQ(ProductMoveTargets({-1, 4, 7, 2}, 7), (std::vector<int>{4, 2}));
    EXPECT_EQ(ProductMoveTargets({4}, 4), std::vector<int>{});
    // A main category leaves itself out, a subcategory its parent.
    EXPECT_EQ(CategoryMoveTargets({4, 7, 2}, 7, -1), (std::vector<int>{4, 2}));
    EXPECT_EQ(CategoryMoveTargets({4, 7, 2}, 9, 2), (std::vector<int>{4, 7}));
}

TEST(MoveMenuTargets, EachRangeMapsItsOwnIdsOnly)
{
    for (const MoveIdRange &range : {kProductMoveIds, kCategoryMoveIds}) {
        const size_t size = size_t(range.last - range.first) + 1;
        EXPECT_EQ(range.IdAt(0), range.first);
        EXPECT_EQ(range.IdAt(size - 1), range.last);
        EXPECT_EQ(range.IdAt(size), -1);
        EXPECT_EQ(range.PositionOf(range.first + 5), 5);
        EXPECT_EQ(range.PositionOf(range.first - 1), -1);
        EXPECT_EQ(range.PositionOf(range.last + 1), -1);
    }
    EXPECT_LT(kProductMoveIds.last, kCategoryMoveIds.first);
}
