#pragma once
// The store's two-level category tree: the records by id, the display order (each top-level
// category, its subcategories, then the group end marker -2), the selection, the unnamed
// categories, the highlighted category and the expanded ones. It keeps the product manager in step
// and records every change the user can take back.
#include "catalogue/ProjectChangeCounter.h"
#include "foundation/CategoryRecord.h"
#include "foundation/TipicalSingleton.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoBase.h"

#include <wx/image.h>

#include <list>
#include <map>
#include <vector>

class CCategoriesManager : public CTipicalSingleton<CCategoriesManager>, public CUndoRedoBase
{
public:
    ~CCategoriesManager() override;

    int Init();
    int Clear();

    // Ids and default names.
    int GetNextFreeId(int &id);
    int SetNextFreeId(int id);
    int IncNextFreeId();
    int GetNextDefaultName(wxString &name);
    int GetNextSubCategoryDefaultName(wxString &name);
    int UpdateDefaultGroupName();

    // Structure.
    int AddCategory(int id, const wxString &label, int parentId);
    int OnLoadCategory(int id, const CategoryRecord &record, int parentId);
    // Only a category without subcategories moves, to the top level or under a top-level category.
    int MoveCategory(int id, int newParentId);
    // Deletes one category and its products. A top-level category's subcategories are deleted
    // first (partOfMainCategory true), all in one undo group that the top-level deletion closes.
    int DelCategory(int id, bool partOfMainCategory);

    // Upkeep of the order, the expanded list and the unnamed categories.
    int AddCategoryOrder(int id, int parentId);
    int DeleteCategoryOrder(int id);
    int ManageOpenedCategories(int id, int state);
    int DeleteOpenedCategory(int id);
    int AddEmptyCategory(int id);
    int DelEmptyCategory(int id);

    // Attributes of one category. Only the label change is recorded for undo; meta texts that
    // still follow the old label follow the new one.
    int SetCategoryLabel(int id, const wxString &label);
    // The label editor's way: every keystroke renames at once without an undo step, and the end
    // of the edit records one step from the label (and its set flag) the edit began with; none
    // when the label is back where it began.
    int TypeCategoryLabel(int id, const wxString &label);
    int CommitCategoryLabel(int id, const wxString &labelBefore, bool labelSetBefore);
    // free: no other named category has this label.
    int CheckLabel(int id, const wxString &label, bool &free);
    int SetMetaKeywords(int id, const wxString &text);
    int SetMetaDescription(int id, const wxString &text);
    int SetImage(int id, const wxImage &picture, const wxString &path);
    int SetOriginalImagePathOnly(int id, const wxString &path);
    int RemoveImage(int id, const wxImage &picture);
    int SetFullDescription(int id, const wxString &text);
    // A top-level category switched off forces its subcategories off; switched on, it gives them
    // back their own flags.
    int SetUpload(int id, bool upload);
    // Prepares category 0, the first category of a new store.
    int SetFlags();
    int AddSharedOptionList(int id, const wxString &name);
    int RemoveSharedOption(int id, const wxString &name);
    int RenameSharedOption(int id, const wxString &oldName, const wxString &newName);
    int IsSharedOption(int id, const wxString &name, bool &shared);

    // Reads.
    int GetCategory(int id, CategoryRecord &record);
    int GetLabel(int id, wxString &label);
    int GetUpload(int id, bool &upload);
    int GetCategoryParent(int id, int &parentId);
    int GetExpandCollapse(int id, int &state);
    int IsMainCategory(int id, bool &isMain);
    // A top-level category: its own picture; a subcategory: any subcategory of its group has one.
    int CheckImageSubCategory(int id, bool &hasImage);
    int IsEmptyCategory(int id, bool &empty);
    // The lowest id with exactly this label; -1 and WL_FAILED (false) when none has it.
    int GetCategoryId(const wxString &label, int &id);
    bool FindCategoryByLabel(const wxString &label, int &id);
    int GetAllCategories(std::map<int, CategoryRecord> &all);
    int GetCategoriesOrder(std::list<int> &order);
    int GetMainCategories(std::vector<int> &ids);
    int GetSubCategories(int id, std::vector<int> &ids);
    int GetNumCategories(int &count);
    int GetNumMainCategories(int &count);
    int GetNumSubCategories(int id, int &count);
    // The id at a place of the order, counting categories of both levels; false past the end.
    bool GetCategoryIdByPosition(int &position, int &id);
    // The place among its siblings: among the top-level categories, or inside its parent's group.
    int GetCategoryPosition(int id, int &position);
    int GetEmptyCategorySize(int &count);
    // Order: one place up (0) or down (1) among the siblings, with an undo record. A top-level
    // category moves with its group; a subcategory never leaves its group.
    int ReArrangeCategories(int id, int direction);

    // Selection, highlight and expanded state, each change with an undo record.
    int AddSelectedCategory(int id);
    int EraseSelectedCategory(int id);
    int GetCategoriesSelected(std::map<int, int> &selected);
    int GetTheSelectedCategory(int &id);
    // The undo group of a click that selects a category.
    int SelectCategoryBeginActions(int id);
    int SelectCategoryEndActions();
    int AddHighLightCategory(int id);
    int DelHighLightCategory();
    int GetHighLightCategory(int &id);
    // 1 expanded, 0 collapsed; the pane reports its state here.
    int SetExpandCollapse(int id, int state);

    // After loading a store of an older format: offers a blank category for the next products when
    // the program makes categories and items by itself and no unnamed category is left.
    int ConvertCategoriesProject();

    // Replays: puts a category back at its place (-1: last of its level).
    int AddCategoryForUndo(int id, const CategoryRecord &record, int parentId, int position);
    int SetCategoryLabelForUndo(int id, const wxString &label, bool labelIsSet);
    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

private:
    friend class CTipicalSingleton<CCategoriesManager>;
    CCategoriesManager() = default;
    int InsertCategoryOrder(int id, int parentId, int position);
    void RecordLabelChange(int id, const wxString &oldLabel, bool oldLabelSet, const wxString &label);
    // The rename itself: meta texts that followed the old label follow, the view shows it.
    void ApplyLabel(int id, CategoryRecord &record, const wxString &label);
    // Moves to a place among the new siblings (-1: last).
    int MoveCategoryAt(int id, int newParentId, int position);
    int Replay(CUndoRedoInfoBase *record, bool undo);
    int Remove(int id);
    int Restore(int id, const CategoryRecord &record, int productCount, int position);
    int Reorder(int id, int direction);
    int ExpandTo(int id, int state);
    CategoryRecord *FindCategory(int id);
    // Runs `work` on category `id` once the manager is initialised and the category exists.
    template <class Work>
    TraceOutcome OnCategory(int id, Work work, const char *badParams = "Bad Params")
    {
        if (!m_bInitialized)
            return {WL_NOT_INITIALISED, "The Object is not initialized"};
        CategoryRecord *r = FindCategory(id);
        if (!r)
            return {WL_BAD_PARAMS, badParams};
        work(*r);
        return {WL_OK, ""};
    }
    // OnCategory for a change to what the project saves.
    template <class Work>
    TraceOutcome ChangeCategory(int id, Work work, const char *badParams = "Bad Params")
    {
        return OnCategory(
            id,
            [&](CategoryRecord &r) {
                ProjectChangeCounter::Bump();
                work(r);
            },
            badParams);
    }
    wxString DefaultName(const char *base) const;

    bool m_bInitialized = false;
    int m_iNextFreeId = 0;
    std::map<int, CategoryRecord> m_mapCategories;
    std::map<int, int> m_mapSelectedCategories;
    std::map<int, int> m_mapEmptyCategories;
    int m_iHighLightCategory = -1;
    std::list<int> m_listCategoriesOrder;
    std::vector<int> m_vecOpenedCategories;
};
