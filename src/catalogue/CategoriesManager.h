#pragma once
// The store's two-level category tree: the records by id, the display order (each top-level
// category, its subcategories, then the group end marker -2), the selection, the unnamed
// categories, the highlighted category and the expanded ones. It keeps the product manager in step
// and records every change the user can take back.
#include "foundation/CategoryRecord.h"
#include "foundation/TipicalSingleton.h"
#include "foundation/UndoRedoBase.h"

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

    // Reads.
    int GetCategory(int id, CategoryRecord &record);
    int GetCategoriesOrder(std::list<int> &order);
    int GetSubCategories(int id, std::vector<int> &ids);
    // The place among its siblings: among the top-level categories, or inside its parent's group.
    int GetCategoryPosition(int id, int &position);
    int GetEmptyCategorySize(int &count);
    int GetHighLightCategory(int &id);
    int GetTheSelectedCategory(int &id);

    // After loading a store of an older format: offers a blank category for the next products when
    // the program makes categories and items by itself and no unnamed category is left.
    int ConvertCategoriesProject();

    // Replays: puts a category back at its place (-1: last of its level).
    int AddCategoryForUndo(int id, const CategoryRecord &record, int parentId, int position);
    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

private:
    friend class CTipicalSingleton<CCategoriesManager>;
    CCategoriesManager() = default;
    int InsertCategoryOrder(int id, int parentId, int position);
    int Replay(CUndoRedoInfoBase *record, bool undo);
    int Remove(int id);
    int Restore(int id, const CategoryRecord &record, int productCount, int position);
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
