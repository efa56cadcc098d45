// Undo and redo of the categories manager's records. Removing goes through the category view when
// there is one (its pane removal deletes the category), restoring puts the model back first and
// then has the view build the pane at the category's place.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryUndoRedoInfo.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

int CCategoriesManager::AddCategoryForUndo(int id, const CategoryRecord &record, int parentId, int position)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (id < 0 || m_mapCategories.count(id) || (parentId != -1 && !m_mapCategories.count(parentId)))
        WL_RETURN(-14997, "Bad Params");
    m_mapCategories[id] = record;
    m_mapCategories[id].parentid = parentId;
    InsertCategoryOrder(id, parentId, position);
    ManageOpenedCategories(id, record.collapse);
    if (!record.labelisset)
        AddEmptyCategory(id);
    if (record.categoryselected)
        m_mapSelectedCategories[id] = id;
    if (record.categoryhighlighted)
        m_iHighLightCategory = id;
    if (CProductManager::GetInstance()->AddCategory(id) < 0)
        WL_RETURN(-14999, "Fail CProductManager::AddCategory");
    WL_RETURN(0, "");
}

int CCategoriesManager::UndoAction(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    WL_RETURN(Replay(record, true), "");
}

int CCategoriesManager::RedoAction(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    WL_RETURN(Replay(record, false), "");
}

int CCategoriesManager::Replay(CUndoRedoInfoBase *base, bool undo)
{
    if (!m_bInitialized)
        return -14998;
    auto *record = dynamic_cast<CCategoriesManagerUndoRedoInfo *>(base);
    if (!record)
        return -14997;
    CUndoRedoManager::GetInstance()->EnableRegisterActions(false);
    int rc = 0;
    const int id = record->categoryId;
    switch (record->kind) {
    case CMUndoAddCategory: {
        auto *add = static_cast<CCMAddCatUndoRedoInfo *>(record);
        rc = undo ? Remove(id) : Restore(id, add->record, 0, add->position);
        break;
    }
    case CMUndoDelCategory: {
        auto *del = static_cast<CCMDelCatUndoRedoInfo *>(record);
        rc = undo ? Restore(id, del->record, del->productCount, del->position) : Remove(id);
        break;
    }
    case CMUndoMoveCategory: {
        auto *move = static_cast<CCMMoveToUndoRedoInfo *>(record);
        rc = MoveCategory(id, undo ? move->oldParentId : move->newParentId);
        break;
    }
    default:
        break;
    }
    CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
    return rc < 0 ? -14999 : 0;
}

int CCategoriesManager::Remove(int id)
{
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->DelCategory(id);
    else
        DelCategory(id, false);
    return m_mapCategories.count(id) ? -14999 : 0;
}

int CCategoriesManager::Restore(int id, const CategoryRecord &record, int productCount, int position)
{
    if (int rc = AddCategoryForUndo(id, record, record.parentid, position))
        return rc;
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->OnLoadCategory(m_mapCategories[id], id, productCount);
    return 0;
}
