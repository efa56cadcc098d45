#pragma once
// What the two "Move to Category" submenus offer, and the command ids their items carry. Each
// submenu has a range of ids of its own that no other command of the window uses, so that however
// many categories a store has, no target takes the id of another command.
#include <cstddef>
#include <list>
#include <vector>

struct MoveIdRange
{
    int first;
    int last;

    // The id of the item at the position; -1 past the end of the range.
    int IdAt(size_t position) const { return position <= size_t(last - first) ? first + int(position) : -1; }
    // The position of the item with the id; -1 for an id outside the range.
    int PositionOf(int id) const { return id >= first && id <= last ? id - first : -1; }
};

// The products' targets, and the main categories that a category moves under: menu ids stay below
// 32767, and a store keeps to far fewer categories than a range holds.
inline constexpr MoveIdRange kProductMoveIds{21000, 22999};
inline constexpr MoveIdRange kCategoryMoveIds{23000, 24999};

// A product goes to any other category, in category order.
std::vector<int> ProductMoveTargets(const std::list<int> &order, int ownCategory);
// A category goes under a main category other than itself (a main category) or its parent (a
// subcategory), in order.
std::vector<int> CategoryMoveTargets(const std::vector<int> &mainCategories, int categoryId, int parentId);
