#pragma once
// The categories of a file in an order the catalogue can take them: every parent before its
// children, the file's order kept otherwise, so that a parent written after its child is sound.
// A category that no order can place (no id, an id used twice, a parent that does not exist, a
// parent chain that comes back to itself) is named instead: leaving it out would let the next
// save drop it and its products for good.
#include <wx/string.h>

#include <vector>

class CategoryLoadOrder
{
public:
    struct Entry
    {
        wxString name;
        int id = -1;        // -1: the file gives none
        int parentId = -1;  // -1: a top category
    };

    // False with the reason (a phrase naming the category) when the entries cannot all be taken;
    // otherwise order holds every entry's index, parents first.
    static bool Arrange(const std::vector<Entry> &entries, std::vector<size_t> &order, wxString &reason);
};
