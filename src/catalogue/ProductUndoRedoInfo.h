#pragma once
// The product manager's undo records: one class per payload, a kind number per change.
#include "foundation/ProductRecord.h"
#include "foundation/UndoRedoInfoBase.h"

#include <vector>

enum ProductUndoKind
{
    PMUndoAddProduct = 1,
    PMUndoDelProduct = 2,
    PMUndoSelectProduct = 3,
    PMUndoDeselectProduct = 4,
    PMUndoMainHeader = 5,
    PMUndoSecondaryHeader = 6,
    PMUndoPrice = 7,
    PMUndoImage = 8,
    PMUndoRearrange = 9,
    PMUndoRecords = 10
};

class CProductManagerUndoRedoInfo : public CUndoRedoInfoBase
{
public:
    int kind;
    int productId;
    int categoryId;

protected:
    CProductManagerUndoRedoInfo(int k, int product, int category) : kind(k), productId(product), categoryId(category) {}
};

class CPMAddProductUndoRedoInfo : public CProductManagerUndoRedoInfo
{
public:
    CPMAddProductUndoRedoInfo(int product, int category, const ProductRecord &r)
        : CProductManagerUndoRedoInfo(PMUndoAddProduct, product, category), record(r) {}
    ProductRecord record; // as it was added
};

class CPMDelProductUndoRedoInfo : public CProductManagerUndoRedoInfo
{
public:
    CPMDelProductUndoRedoInfo(int product, int category, const ProductRecord &r, int pos, bool withCat)
        : CProductManagerUndoRedoInfo(PMUndoDelProduct, product, category), record(r), position(pos),
          withCategory(withCat) {}
    ProductRecord record; // as it was deleted
    // Shown products before it when it was deleted; -1 appends it again.
    int position;
    // Deleted with its category: undo appends it (the records of a category come back in display
    // order), redo leaves it to the category's own removal.
    bool withCategory;
};

class CPMSelectUnselectUndoRedoInfo : public CProductManagerUndoRedoInfo
{
public:
    CPMSelectUnselectUndoRedoInfo(int k, int product, int category, std::vector<int> ids = {})
        : CProductManagerUndoRedoInfo(k, product, category), productIds(std::move(ids)) {}
    // Deselection: every product it deselected, in order of selection.
    std::vector<int> productIds;
};

class CPMModifFieldsUndoRedoInfo : public CProductManagerUndoRedoInfo
{
public:
    CPMModifFieldsUndoRedoInfo(int k, int product, int category) : CProductManagerUndoRedoInfo(k, product, category) {}
    ProductRecord after;
    ProductRecord before;
};

class CPMModifImageUndoRedoInfo : public CProductManagerUndoRedoInfo
{
public:
    CPMModifImageUndoRedoInfo(int product, int category, int s)
        : CProductManagerUndoRedoInfo(PMUndoImage, product, category), slot(s) {}
    ProductRecord after;
    ProductRecord before;
    int slot;
};

class CPMRearrangeUndoRedoInfo : public CProductManagerUndoRedoInfo
{
public:
    CPMRearrangeUndoRedoInfo(int product, int category, int undoPos, int redoPos)
        : CProductManagerUndoRedoInfo(PMUndoRearrange, product, category), undoPosition(undoPos),
          redoPosition(redoPos) {}
    int undoPosition;
    int redoPosition;
};

// Whole records of one or more products before and after a change (the marks, the picture order,
// a change to all selected products): a replay puts each record back as it was.
class CPMRecordsUndoRedoInfo : public CProductManagerUndoRedoInfo
{
public:
    struct Change
    {
        int categoryId;
        int productId;
        ProductRecord before;
        ProductRecord after;
    };
    CPMRecordsUndoRedoInfo(int product, int category, std::vector<Change> c)
        : CProductManagerUndoRedoInfo(PMUndoRecords, product, category), changes(std::move(c)) {}
    std::vector<Change> changes;
};
