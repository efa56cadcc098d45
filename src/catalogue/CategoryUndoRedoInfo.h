#pragma once
// The categories manager's undo records: one class per payload, a kind number per change.
#include "foundation/CategoryRecord.h"
#include "foundation/UndoRedoInfoBase.h"

enum CategoryUndoKind
{
    CMUndoAddCategory = 1,
    CMUndoDelCategory = 2,
    CMUndoSelectCategory = 3,
    CMUndoDeselectCategory = 4,
    CMUndoHighlightCategory = 5,
    CMUndoDehighlightCategory = 6,
    CMUndoLabel = 7,
    CMUndoExpandCollapse = 8,
    CMUndoMoveCategory = 9,
    CMUndoReorderCategory = 10
};

class CCategoriesManagerUndoRedoInfo : public CUndoRedoInfoBase
{
public:
    int kind;
    int categoryId;

protected:
    CCategoriesManagerUndoRedoInfo(int k, int id) : kind(k), categoryId(id) {}
};

// Adding (kind 1) and deleting (kind 2) hold the whole record and its place among its siblings,
// so that a replay brings the category back as it was and where it was.
class CCMAddCatUndoRedoInfo : public CCategoriesManagerUndoRedoInfo
{
public:
    CCMAddCatUndoRedoInfo(int id, const CategoryRecord &r, int pos)
        : CCategoriesManagerUndoRedoInfo(CMUndoAddCategory, id), record(r), position(pos) {}
    CategoryRecord record;
    int productCount = 0;
    int position;
};

class CCMDelCatUndoRedoInfo : public CCategoriesManagerUndoRedoInfo
{
public:
    CCMDelCatUndoRedoInfo(int id, const CategoryRecord &r, int count, int pos)
        : CCategoriesManagerUndoRedoInfo(CMUndoDelCategory, id), record(r), productCount(count), position(pos) {}
    CategoryRecord record;
    int productCount;
    int position;
};

class CCMSelectHighUndoRedoInfo : public CCategoriesManagerUndoRedoInfo
{
public:
    CCMSelectHighUndoRedoInfo(int k, int id) : CCategoriesManagerUndoRedoInfo(k, id) {}
};

class CCMModifLabelUndoRedoInfo : public CCategoriesManagerUndoRedoInfo
{
public:
    explicit CCMModifLabelUndoRedoInfo(int id) : CCategoriesManagerUndoRedoInfo(CMUndoLabel, id) {}
    CategoryRecord after;
    CategoryRecord before;
};

class CCMExpandUndoRedoInfo : public CCategoriesManagerUndoRedoInfo
{
public:
    CCMExpandUndoRedoInfo(int id, int before, int after)
        : CCategoriesManagerUndoRedoInfo(CMUndoExpandCollapse, id), stateBefore(before), stateAfter(after) {}
    // The states to replay to (1 expanded, 0 collapsed), not a toggle of whatever the pane shows.
    int stateBefore;
    int stateAfter;
};

// One place up (0) or down (1) among the siblings; undo moves the other way.
class CCMReorderUndoRedoInfo : public CCategoriesManagerUndoRedoInfo
{
public:
    CCMReorderUndoRedoInfo(int id, int dir) : CCategoriesManagerUndoRedoInfo(CMUndoReorderCategory, id), direction(dir) {}
    int direction;
};

class CCMMoveToUndoRedoInfo : public CCategoriesManagerUndoRedoInfo
{
public:
    CCMMoveToUndoRedoInfo(int id, int newParent, int oldParent, int newPos, int oldPos)
        : CCategoriesManagerUndoRedoInfo(CMUndoMoveCategory, id), newParentId(newParent), oldParentId(oldParent),
          newPosition(newPos), oldPosition(oldPos) {}
    int newParentId;
    int oldParentId;
    // The places among the siblings, so that a replay puts it back where it stood.
    int newPosition;
    int oldPosition;
};
