// Undo and redo of the categories manager's records. Removing goes through the category view when
// there is one (its pane removal deletes the category), restoring puts the model back first and
// then has the view build the pane at the category's place.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryUndoRedoInfo.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProjectChangeCounter.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

// Replays the manager's undo records in either direction. UndoAction and RedoAction both lead to
// Replay, which switches undo recording off, picks the action from the record's kind and switches
// recording on again. Adding and deleting mirror each other through Remove and Restore, with
// AddCategoryForUndo rebuilding the model's side; the other kinds reuse the ordinary edit methods
// and bring the view along when there is one.
int CCategoriesManager::AddCategoryForUndo(int id, const CategoryRecord &record, int parentId, int position)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Negative ids are refused because negative entries in the order list are group markers. The
    // parent must already be in the map, so a main category has to be restored before its
    // subcategories.
    if (id < 0 || m_mapCategories.count(id) || (parentId != -1 && !m_mapCategories.count(parentId)))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    m_mapCategories[id] = record;
    m_mapCategories[id].parentid = parentId;
    // Puts the id back at its recorded place; the position counts among its siblings, not in the
    // whole list.
    InsertCategoryOrder(id, parentId, position);
    ManageOpenedCategories(id, record.collapse);
    if (!record.labelisset)
        AddEmptyCategory(id);
    // Selection and highlight are written straight from the record's flags rather than through
    // AddSelectedCategory and AddHighLightCategory, so restoring makes no undo records of its own.
    if (record.categoryselected)
        m_mapSelectedCategories[id] = id;
    if (record.categoryhighlighted)
        m_iHighLightCategory = id;
    if (CProductManager::GetInstance()->AddCategory(id) < 0)
        WL_RETURN(WL_FAILED, "Fail CProductManager::AddCategory");
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::SetCategoryLabelForUndo(int id, const wxString &label, bool labelIsSet)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // Meta texts that follow the label follow it back and forth.
    if (r->metakeywords == r->name)
        r->metakeywords = label;
    if (r->metadescription == r->name)
        r->metadescription = label;
    r->name = label;
    r->labelisset = labelIsSet;
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->ChangeLabelCategory(id, label);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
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

// Shared by undo and redo; the flag picks the direction.
int CCategoriesManager::Replay(CUndoRedoInfoBase *base, bool undo)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    // A null pointer or a record of another class fails the cast and is refused before recording
    // is switched off.
    auto *record = dynamic_cast<CCategoriesManagerUndoRedoInfo *>(base);
    if (!record)
        return WL_BAD_PARAMS;
    // The methods called below record undo steps when the user edits, so without this a replay
    // would add new steps. Each case must leave the switch with break and not return, or recording
    // would stay off.
    CUndoRedoManager::GetInstance()->EnableRegisterActions(false);
    int rc = 0;
    const int id = record->categoryId;
    switch (record->kind) {
    case CMUndoAddCategory: {
        // The static_casts in this switch rely on the kind matching the record's class; the
        // payload classes' constructors fix that kind.
        auto *add = static_cast<CCMAddCatUndoRedoInfo *>(record);
        // Redoing an addition passes 0 as the product count, while undoing a deletion passes the
        // count saved in its record.
        rc = undo ? Remove(id) : Restore(id, add->record, 0, add->position);
        break;
    }
    case CMUndoDelCategory: {
        auto *del = static_cast<CCMDelCatUndoRedoInfo *>(record);
        rc = undo ? Restore(id, del->record, del->productCount, del->position) : Remove(id);
        break;
    }
    case CMUndoSelectCategory:
    case CMUndoDeselectCategory:
        // True for undoing a selection and for redoing a deselection, the two cases that end with
        // the category not selected.
        if (undo == (record->kind == CMUndoSelectCategory)) {
            if (CategoryViewServices *view = CatalogueHost::CategoryView())
                view->UnSelectCategory(id);
            rc = EraseSelectedCategory(id);
        } else {
            if (CategoryViewServices *view = CatalogueHost::CategoryView())
                view->SelectCategory(id);
            rc = AddSelectedCategory(id);
        }
        break;
    case CMUndoHighlightCategory:
    case CMUndoDehighlightCategory: {
        // Undoing a highlight gives true != true, so off; redoing it gives false != true, so on.
        // For a removed highlight the two results swap.
        const bool on = undo != (record->kind == CMUndoHighlightCategory);
        if (CategoryViewServices *view = CatalogueHost::CategoryView())
            view->HighLightCat(id, on);
        // The model follows the view, so that the properties tab shows the replayed highlight.
        rc = on ? AddHighLightCategory(id) : DelHighLightCategory();
        break;
    }
    case CMUndoLabel: {
        auto *label = static_cast<CCMModifLabelUndoRedoInfo *>(record);
        const CategoryRecord &to = undo ? label->before : label->after;
        rc = SetCategoryLabelForUndo(id, to.name, to.labelisset != 0);
        break;
    }
    case CMUndoExpandCollapse: {
        auto *expand = static_cast<CCMExpandUndoRedoInfo *>(record);
        rc = ExpandTo(id, undo ? expand->stateBefore : expand->stateAfter);
        break;
    }
    case CMUndoReorderCategory: {
        const int direction = static_cast<CCMReorderUndoRedoInfo *>(record)->direction;
        // 1 - direction turns up (0) into down (1) and back.
        rc = Reorder(id, undo ? 1 - direction : direction);
        break;
    }
    case CMUndoMoveCategory: {
        auto *move = static_cast<CCMMoveToUndoRedoInfo *>(record);
        rc = undo ? MoveCategoryAt(id, move->oldParentId, move->oldPosition)
                  : MoveCategoryAt(id, move->newParentId, move->newPosition);
        break;
    }
    default:
        break;
    }
    CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
    ProjectChangeCounter::Bump();
    // The caller sees only success or failure: a negative result from a step becomes WL_FAILED,
    // and an unhandled kind leaves rc at 0 and reports WL_OK.
    return rc < 0 ? WL_FAILED : WL_OK;
}

// Uses one path or the other, not both, since the view's own removal already deletes the category
// from the model.
int CCategoriesManager::Remove(int id)
{
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->DelCategory(id);
    else
        DelCategory(id, false);
    // Success is judged by whether the id has left the map, which covers both paths, including a
    // view that did not carry out the removal.
    return m_mapCategories.count(id) ? WL_FAILED : WL_OK;
}

// The parent comes from the saved record. The pane is built only once the model holds the
// category, and from the map's copy of the record.
int CCategoriesManager::Restore(int id, const CategoryRecord &record, int productCount, int position)
{
    if (int rc = AddCategoryForUndo(id, record, record.parentid, position))
        return rc;
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->OnLoadCategory(m_mapCategories[id], id, productCount);
    return WL_OK;
}

// The model goes first because it checks the move; when it refuses, for example at the edge of a
// group, the pane stays where it is.
int CCategoriesManager::Reorder(int id, int direction)
{
    const int rc = ReArrangeCategories(id, direction);
    if (rc != WL_OK)
        return rc;
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->ReArrangeCategory(id, direction);
    return WL_OK;
}

int CCategoriesManager::ExpandTo(int id, int state)
{
    // The pane takes the recorded state and reports it back; the model is set to it in any case,
    // whatever the pane showed before.
    if (!FindCategory(id))
        return WL_BAD_PARAMS;
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->CollapseCategory(id, state == 1);
    return SetExpandCollapse(id, state);
}
