/*
 * Filters category ids into the targets of a move, keeping their order, so a target's index can
 * serve as a position in a MoveIdRange.
 */
#include "mainwindow/MoveMenuTargets.h"

std::vector<int> ProductMoveTargets(const std::list<int> &order, int ownCategory)
{
    std::vector<int> targets;
    targets.reserve(order.size());
    for (int id : order)
        if (id >= 0 && id != ownCategory)
            targets.push_back(id);
    return targets;
}

std::vector<int> CategoryMoveTargets(const std::vector<int> &mainCategories, int categoryId, int parentId)
{
    // A negative parentId means a main category, which skips itself: (5, -1) skips 5, while (8, 3)
    // skips 3, where 8 already is.
    const int skipped = parentId < 0 ? categoryId : parentId;
    std::vector<int> targets;
    targets.reserve(mainCategories.size());
    for (int id : mainCategories)
        if (id != skipped)
            targets.push_back(id);
    return targets;
}
