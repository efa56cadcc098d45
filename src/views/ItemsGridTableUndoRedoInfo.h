#pragma once
// One edit of the products grid: the product as it was before and after, with where it was filed
// (a change of Category moves it, keeping its id) and the cell that was edited.
#include "foundation/ProductRecord.h"
#include "foundation/UndoRedoInfoBase.h"

class ItemsGridTableUndoRedoInfo : public CUndoRedoInfoBase
{
public:
    ItemsGridTableUndoRedoInfo(int productId, int categoryId, int row, int column, const ProductRecord &before)
        : productId(productId), categoryId(categoryId), newCategoryId(categoryId), row(row), column(column),
          before(before), after(before)
    {
    }

    int productId;
    int categoryId;    // before the edit
    int newCategoryId; // after it
    int row;
    int column;
    int position = 0; // shown products before it in its category, for a move back
    ProductRecord before;
    ProductRecord after;
};
