/*
 * Keeps the category records, the flat display order and the list of expanded categories in step
 * while categories are added, loaded, moved and deleted. Positions are not stored but found by
 * walking the order list. User changes to the structure update the record and the order, inform
 * the product manager or the view, and leave an undo record that holds the places a replay needs.
 * Init has to run first: until then the public methods here, except Clear, refuse with
 * WL_NOT_INITIALISED.
 */
#include "catalogue/CategoriesManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CatalogueIds.h"
#include "catalogue/CategoryUndoRedoInfo.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/UndoCaption.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

#include <algorithm>

namespace {
// Closes each group in the order list. Ids start at 0 and -1 stands for no parent, so -2 collides
// with neither. Top-level 4 holding 7 and 9, followed by top-level 5, is stored as 4, 7, 9, -2, 5,
// -2.
const int kGroupEnd = -2;
// Opening one more category than this collapses the one that has been open longest.
const size_t kMaxOpened = 5;
}

CCategoriesManager::~CCategoriesManager()
{
    if (m_bInitialized)
        Clear();
}

int CCategoriesManager::Init()
{
    WL_TRACE_ENTRY();
    // A repeated Init starts again from an empty tree; the flag stays down until the base class is
    // set up.
    if (m_bInitialized) {
        Clear();
        m_bInitialized = false;
    }
    CUndoRedoBase::Init(false, nullptr, "CM");
    Clear();
    m_bInitialized = true;
    WL_RETURN(WL_OK, "");
}

// Leaves m_bInitialized alone, so an initialised manager stays usable and its numbering restarts
// at 0. Init also relies on this method not testing the flag.
int CCategoriesManager::Clear()
{
    m_iNextFreeId = 0;
    m_mapCategories.clear();
    m_mapSelectedCategories.clear();
    m_mapEmptyCategories.clear();
    m_iHighLightCategory = -1;
    m_listCategoriesOrder.clear();
    m_vecOpenedCategories.clear();
    ProjectChangeCounter::Bump();
    return WL_OK;
}

int CCategoriesManager::GetNextFreeId(int &id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    id = m_iNextFreeId;
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::SetNextFreeId(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    m_iNextFreeId = id;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::IncNextFreeId()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ++m_iNextFreeId;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// The id counter doubles as the suffix: at 0 the name is the bare base text, at 3 it is the base
// text followed by 3. The base is translated here, so callers pass the untranslated text.
wxString CCategoriesManager::DefaultName(const char *base) const
{
    if (m_iNextFreeId == 0)
        return wxString::Format(_("%s"), wxGetTranslation(base));
    return wxString::Format(_("%s %d"), wxGetTranslation(base), m_iNextFreeId);
}

int CCategoriesManager::GetNextDefaultName(wxString &name)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    name = DefaultName("New Category");
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::GetNextSubCategoryDefaultName(wxString &name)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    name = DefaultName("New Subcategory");
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::UpdateDefaultGroupName()
{
    WL_TRACE_ENTRY();
    WL_RETURN(m_bInitialized ? WL_OK : WL_NOT_INITIALISED, "");
}

// Refuses an id that is out of range or taken, and a parent that is neither -1 nor a known id. The
// record has to be in the map before ManageOpenedCategories runs, because that method looks the id
// up there.
int CCategoriesManager::AddCategory(int id, const wxString &label, int parentId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (id < 0 || id > kLargestCatalogueId || m_mapCategories.count(id))
        WL_RETURN(WL_BAD_PARAMS, "CCategoriesManager::AddCategory -> Bad Params");
    if (parentId != -1 && !m_mapCategories.count(parentId))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");

    CategoryRecord &record = m_mapCategories[id];
    record.parentid = parentId;
    record.collapse = 1;
    record.name = label;
    record.labelisset = true;
    record.categoryselected = record.categoryhighlighted = false;
    record.categoryupload = true;
    // Being equal to the label is what marks a meta text as still following it, so a later rename
    // changes these too.
    record.metakeywords = record.metadescription = label;
    // Runs before the undo record is built, so defaults put into the record here are part of what
    // that undo record holds.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->GetDefaultDetailsInfoForCategory(record);
    AddCategoryOrder(id, parentId);
    ManageOpenedCategories(id, 1);
    // Advances by one for each category taken in, whatever its id: after ids 0 and 1 on an empty
    // manager it stands at 2.
    ++m_iNextFreeId;
    if (CProductManager::GetInstance()->AddCategory(id) < 0)
        WL_RETURN(WL_FAILED, "Fail CProductManager::AddCategory");

    int position = -1;
    // The place can be read only after the insertion into the order; the undo record keeps it.
    GetCategoryPosition(id, position);
    // The undo text comes first and the redo text second: taking back an addition is a deletion.
    RecordRelative(std::make_unique<CCMAddCatUndoRedoInfo>(id, m_mapCategories[id], position),
                   Quoted("Delete category \"", label), Quoted("Add category \"", label));
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Takes in a stored category without an undo record. The record is kept as given, so its parentid
// has to agree with parentId, which is used only for the order. A top-level category must be
// loaded before its subcategories, since the order places them behind it.
int CCategoriesManager::OnLoadCategory(int id, const CategoryRecord &record, int parentId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (id < 0 || id > kLargestCatalogueId || m_mapCategories.count(id))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    m_mapCategories[id] = record;
    AddCategoryOrder(id, parentId);
    // The stored expanded state is passed on as it is, so loading a sixth expanded category
    // collapses the earliest one.
    ManageOpenedCategories(id, record.collapse);
    ++m_iNextFreeId;
    if (!record.labelisset)
        AddEmptyCategory(id);
    ProjectChangeCounter::Bump();
    WL_RETURN(CProductManager::GetInstance()->AddCategory(id), "");
}

int CCategoriesManager::MoveCategory(int id, int newParentId)
{
    WL_TRACE_ENTRY();
    WL_RETURN(MoveCategoryAt(id, newParentId, -1), "");
}

// The steps hang on parentid: DeleteCategoryOrder reads the old value to choose between removing a
// group and removing one id, so the record changes only after it. Moving 7 from 4, 7, 9, -2 to the
// top level gives 4, 9, -2, 7, -2, with old position 0 and new position 1.
int CCategoriesManager::MoveCategoryAt(int id, int newParentId, int position)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto it = m_mapCategories.find(id);
    if (it == m_mapCategories.end())
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // Two levels only: the destination is the top level or another top-level category, and a
    // category that has subcategories stays where it is (its group would lose them).
    if (newParentId != -1) {
        auto parent = m_mapCategories.find(newParentId);
        if (newParentId == id || parent == m_mapCategories.end() || parent->second.parentid != -1)
            WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    }
    std::vector<int> subs;
    // The comma expression fills subs and then tests it. A subcategory skips the call, as
    // GetSubCategories would refuse it.
    if (it->second.parentid == -1 && (GetSubCategories(id, subs), !subs.empty()))
        WL_RETURN(WL_BAD_PARAMS, "You cannot move a category with subcategories into another main category.");

    const int oldParentId = it->second.parentid;
    int oldPosition = 0, newPosition = 0;
    GetCategoryPosition(id, oldPosition);
    DeleteCategoryOrder(id);
    it->second.parentid = newParentId;
    // The position counts the siblings that remain after the removal above.
    InsertCategoryOrder(id, newParentId, position);
    GetCategoryPosition(id, newPosition);
    // The view hears of the move once the record and the order agree, so it can read either back.
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->MoveCategory(id, newParentId, oldParentId);

    auto parentName = [this](int parent) {
        return parent == -1 ? wxString("Top Level Window") : m_mapCategories[parent].name;
    };
    const wxString &label = it->second.name;
    // Called twice with the ends swapped: a move from A to B gets an undo text that reads from B
    // to A.
    auto caption = [&](int from, int to) {
        return wxGetTranslation("Move Subcategory \"") + label + wxGetTranslation("\" From \"") + parentName(from) +
               wxGetTranslation("\" To \"") + parentName(to) + "\"";
    };
    RecordRelative(std::make_unique<CCMMoveToUndoRedoInfo>(id, newParentId, oldParentId, newPosition, oldPosition),
                   caption(newParentId, oldParentId), caption(oldParentId, newParentId));
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Gathers and records first, erases last: the product count, the place and the parent's name can
// be read only while the category and its products are still there.
int CCategoriesManager::DelCategory(int id, bool partOfMainCategory)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CCategoriesManager::DelCategory -> The Object is not initialized");
    auto it = m_mapCategories.find(id);
    if (it == m_mapCategories.end())
        WL_RETURN(WL_BAD_PARAMS, "CCategoriesManager::DelCategory -> Bad Params");
    // Copied before anything is deleted, so the undo record holds the category as it was.
    const CategoryRecord record = it->second;
    const bool isMain = record.parentid == -1;
    std::vector<int> subs;
    if (isMain && (GetSubCategories(id, subs), !subs.empty()))
        WL_RETURN(WL_BAD_PARAMS, "CCategoriesManager::DelCategory -> Bad Params"); // its subcategories go first
    int count = 0;
    CProductManager *products = CProductManager::GetInstance();
    products->GetNumProducts(id, count);

    bool groupOpen = false;
    CUndoRedoManager::GetInstance()->IsEnabledGroupActions(groupOpen);
    // Joins a group that is already open instead of starting another. When 4 is deleted with its
    // subcategory 7, the call for 7 opens the group under the name of 4; the call for 4 then finds
    // it open, adds its own step and closes it.
    if (!groupOpen) {
        const wxString &name = partOfMainCategory && !isMain ? m_mapCategories[record.parentid].name : record.name;
        BeginGroupActions(Quoted("Add category \"", name), Quoted("Erase category \"", name));
    }
    products->DelCategory(id);
    int position = -1;
    GetCategoryPosition(id, position);
    RecordRelative(std::make_unique<CCMDelCatUndoRedoInfo>(id, record, count, position),
                   Quoted("Add category \"", record.name), Quoted("Delete category \"", record.name));
    // Only a subcategory that goes as part of its parent leaves the group open.
    if (!partOfMainCategory || isMain)
        EndGroupActions();

    // Has to come before the erase below, since DeleteCategoryOrder looks up the parentid in the
    // record.
    DeleteCategoryOrder(id);
    DeleteOpenedCategory(id);
    m_mapCategories.erase(id);
    // The selection, the unnamed list and the highlight must not keep an id that has no record any
    // more.
    m_mapSelectedCategories.erase(id);
    if (m_mapEmptyCategories.count(id))
        DelEmptyCategory(id);
    if (m_iHighLightCategory == id)
        m_iHighLightCategory = -1;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::AddCategoryOrder(int id, int parentId)
{
    WL_TRACE_ENTRY();
    WL_RETURN(InsertCategoryOrder(id, parentId, -1), "");
}

// Refuses an id that is already in the order, so it cannot be listed twice. A top-level id brings
// its own end marker, while a subcategory goes inside its parent's group. A negative position
// means last. Putting 8 under parent 4 at position 1 turns 4, 7, 9, -2 into 4, 7, 8, 9, -2.
int CCategoriesManager::InsertCategoryOrder(int id, int parentId, int position)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    auto &order = m_listCategoriesOrder;
    if (std::find(order.begin(), order.end(), id) != order.end())
        return WL_BAD_PARAMS;
    if (parentId != -1 && !m_mapCategories.count(parentId))
        return WL_BAD_PARAMS;
    if (parentId == -1) {
        // Before the position-th group, or at the end.
        auto at = order.begin();
        // Stops just behind the marker that completes the count. With 4, -2, 5, -2 and position 1
        // it passes one marker and stands on 5, so the new group lands between the two. A position
        // past the last group runs to the end.
        for (int groups = 0; at != order.end() && (position < 0 || groups < position); ++at)
            if (*at == kGroupEnd)
                ++groups;
        if (position < 0)
            at = order.end();
        order.insert(at, {id, kGroupEnd});
        return WL_OK;
    }
    auto at = std::find(order.begin(), order.end(), parentId);
    if (at == order.end())
        return WL_BAD_PARAMS;
    // Steps over the parent, so position 0 is the first subcategory. The marker stops the walk
    // below, which keeps a position that is too large inside the group.
    ++at;
    for (int place = 0; at != order.end() && *at != kGroupEnd && (position < 0 || place < position); ++at)
        ++place;
    order.insert(at, id);
    ProjectChangeCounter::Bump();
    return WL_OK;
}

// The record must still exist and carry the parentid under which the id was placed.
int CCategoriesManager::DeleteCategoryOrder(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto &order = m_listCategoriesOrder;
    auto at = std::find(order.begin(), order.end(), id);
    if (!m_mapCategories.count(id) || at == order.end())
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // A top-level id goes together with its marker, hence std::next. Everything between them goes
    // too, which is why MoveCategoryAt and DelCategory refuse a category that still has
    // subcategories.
    if (m_mapCategories[id].parentid == -1)
        order.erase(at, std::next(std::find(at, order.end(), kGroupEnd)));
    else
        order.erase(at);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// The list runs from the longest open to the latest. State 1 adds the id and any other value
// removes it; an id that is already listed keeps its place.
int CCategoriesManager::ManageOpenedCategories(int id, int state)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (id == -1)
        WL_RETURN(WL_FAILED, "Bad Params");
    if (!m_mapCategories.count(id))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    auto &opened = m_vecOpenedCategories;
    auto at = std::find(opened.begin(), opened.end(), id);
    if (state == 1 && at == opened.end())
        opened.push_back(id);
    else if (state != 1 && at != opened.end())
        opened.erase(at);
    // One call adds at most one id, so closing one is enough: with 1 to 5 open, adding 6 closes 1.
    if (opened.size() > kMaxOpened) {
        // The pane collapses and reports back; the list holds five ids whatever the view does.
        const int oldest = opened.front();
        if (CategoryViewServices *view = CatalogueHost::CategoryView())
            view->CollapseCategory(oldest, false);
        // Searched afresh, because the view may have reported back and changed the vector in the
        // meantime, which would invalidate an earlier iterator. If the id is gone, nothing is left
        // to do.
        auto still = std::find(opened.begin(), opened.end(), oldest);
        if (still != opened.end()) {
            opened.erase(still);
            m_mapCategories[oldest].collapse = 0;
        }
    }
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Needs no record for the id, and an id that is not in the list still answers WL_OK.
int CCategoriesManager::DeleteOpenedCategory(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto at = std::find(m_vecOpenedCategories.begin(), m_vecOpenedCategories.end(), id);
    if (at != m_vecOpenedCategories.end())
        m_vecOpenedCategories.erase(at);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::AddEmptyCategory(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Key and value are the same id, so the map serves as a set and adding an id twice changes
    // nothing in it.
    m_mapEmptyCategories[id] = id;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::DelEmptyCategory(int id)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    // The erase count tells whether the id was listed. Callers that treat an absent id as normal
    // test the map first, as DelCategory does.
    if (!m_mapEmptyCategories.erase(id))
        return WL_BAD_PARAMS;
    ProjectChangeCounter::Bump();
    return WL_OK;
}

// Hands out a copy, so changes to it do not reach the tree; on failure the caller's record stays
// as it was.
int CCategoriesManager::GetCategory(int id, CategoryRecord &record)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    auto it = m_mapCategories.find(id);
    if (it == m_mapCategories.end())
        return WL_BAD_PARAMS;
    record = it->second;
    return WL_OK;
}

int CCategoriesManager::GetCategoriesOrder(std::list<int> &order)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The copy includes the -2 markers, which a caller has to skip when it wants ids only.
    order = m_listCategoriesOrder;
    WL_RETURN(WL_OK, "");
}

// Reads the run between the id and the next marker: in 4, 7, 9, -2 category 4 yields 7 and 9. A
// refused call leaves ids untouched, so a caller that ignores the result has to pass an empty
// vector.
int CCategoriesManager::GetSubCategories(int id, std::vector<int> &ids)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto it = m_mapCategories.find(id);
    if (it == m_mapCategories.end() || it->second.parentid != -1)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    ids.clear();
    auto at = std::find(m_listCategoriesOrder.begin(), m_listCategoriesOrder.end(), id);
    for (++at; at != m_listCategoriesOrder.end() && *at != kGroupEnd; ++at)
        ids.push_back(*at);
    WL_RETURN(WL_OK, "");
}

// Counts what stands before the id: markers for a top-level category, siblings for a subcategory.
// In 4, 7, 9, -2, 5, -2 both 9 and 5 are at position 1, each on its own level.
int CCategoriesManager::GetCategoryPosition(int id, int &position)
{
    WL_TRACE_ENTRY();
    position = 0;
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto it = m_mapCategories.find(id);
    if (it == m_mapCategories.end())
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    const bool isMain = it->second.parentid == -1;
    auto at = m_listCategoriesOrder.begin();
    // Starts behind the parent, so the parent itself is not counted.
    if (!isMain)
        at = std::next(std::find(at, m_listCategoriesOrder.end(), it->second.parentid));
    for (; at != m_listCategoriesOrder.end() && *at != id; ++at)
        if (isMain ? *at == kGroupEnd : true)
            ++position;
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::GetEmptyCategorySize(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    count = int(m_mapEmptyCategories.size());
    WL_RETURN(WL_OK, "");
}

// Having no highlight is answered with WL_FAILED and an untouched id, not with -1.
int CCategoriesManager::GetHighLightCategory(int &id)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    if (m_iHighLightCategory == -1)
        return WL_FAILED;
    id = m_iHighLightCategory;
    return WL_OK;
}

// Answers only when exactly one category is selected; none and several both give WL_FAILED and
// leave id unchanged.
int CCategoriesManager::GetTheSelectedCategory(int &id)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    if (m_mapSelectedCategories.size() != 1)
        return WL_FAILED;
    id = m_mapSelectedCategories.begin()->first;
    return WL_OK;
}
