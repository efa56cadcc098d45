// Questions about the category tree, its order among siblings, and the selection, highlight and
// expanded state of CCategoriesManager.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryUndoRedoInfo.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProjectChangeCounter.h"
#include "catalogue/UndoCaption.h"
#include "foundation/TraceReturn.h"

#include <algorithm>

namespace {
// Answers queries about the category tree and applies the user's reordering, selection, highlight
// and expansion to it. Records live in m_mapCategories by id, while m_listCategoriesOrder holds
// the display order as one flat list: a main category's id, its subcategories' ids, then this
// marker to close the group. So 1, 4, -2, 2, -2 is main category 1 with subcategory 4, followed by
// main category 2. Edits to a known category hand an undo record to RecordRelative and bump
// ProjectChangeCounter, and the methods in the replay file call back into these same edits.
const int kGroupEnd = -2;
}

// Gives a pointer into the map, valid until that entry is erased, or nullptr for an unknown id.
// Unlike operator[] it does not add a blank record. It does not test m_bInitialized, so callers do
// that first.
CategoryRecord *CCategoriesManager::FindCategory(int id)
{
    auto it = m_mapCategories.find(id);
    return it == m_mapCategories.end() ? nullptr : &it->second;
}

// Copies the field inside the lambda and passes on the code and message that OnCategory returns;
// the four getters after it work the same way.
int CCategoriesManager::GetLabel(int id, wxString &label)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(id, [&](const CategoryRecord &r) { label = r.name; });
    WL_RETURN(rc.code, rc.message);
}

int CCategoriesManager::GetUpload(int id, bool &upload)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(id, [&](const CategoryRecord &r) { upload = r.categoryupload; });
    WL_RETURN(rc.code, rc.message);
}

int CCategoriesManager::GetCategoryParent(int id, int &parentId)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(id, [&](const CategoryRecord &r) { parentId = r.parentid; });
    WL_RETURN(rc.code, rc.message);
}

int CCategoriesManager::GetExpandCollapse(int id, int &state)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(id, [&](const CategoryRecord &r) { state = r.collapse; });
    WL_RETURN(rc.code, rc.message);
}

// A parentid of -1 is what marks a category as top level throughout the manager.
int CCategoriesManager::IsMainCategory(int id, bool &isMain)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(id, [&](const CategoryRecord &r) { isMain = r.parentid == -1; });
    WL_RETURN(rc.code, rc.message);
}

// For a main category the answer is its own picture; for a subcategory it is true when at least
// one subcategory under the same parent has a picture, so siblings share one answer.
int CCategoriesManager::CheckImageSubCategory(int id, bool &hasImage)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    if (r->parentid == -1) {
        hasImage = r->catimage.isset;
        WL_RETURN(WL_OK, "");
    }
    // The group is looked up by the parent's id, so it takes in the siblings and not just the
    // category asked about.
    std::vector<int> group;
    GetSubCategories(r->parentid, group);
    hasImage = std::any_of(group.begin(), group.end(), [this](int sub) { return m_mapCategories[sub].catimage.isset; });
    WL_RETURN(WL_OK, "");
}

// Looks the id up in m_mapEmptyCategories, where AddCategoryForUndo puts categories whose label is
// not set; it does not count products. An id that is not there, known or not, gives false with
// WL_OK.
int CCategoriesManager::IsEmptyCategory(int id, bool &empty)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    empty = m_mapEmptyCategories.count(id) != 0;
    WL_RETURN(WL_OK, "");
}

// Scans in ascending id order, so when several categories share a name the lowest id wins. The
// comparison is exact, including case. With no match id becomes -1, overwriting what the caller
// had in it.
bool CCategoriesManager::FindCategoryByLabel(const wxString &label, int &id)
{
    for (const auto &entry : m_mapCategories)
        if (entry.second.name == label) {
            id = entry.first;
            return true;
        }
    id = -1;
    return false;
}

int CCategoriesManager::GetCategoryId(const wxString &label, int &id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    WL_RETURN(FindCategoryByLabel(label, id) ? WL_OK : WL_FAILED, "");
}

int CCategoriesManager::GetAllCategories(std::map<int, CategoryRecord> &all)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    all = m_mapCategories;
    WL_RETURN(WL_OK, "");
}

// Walks the order list rather than the map, so the ids come out in display order and not in id
// order.
int CCategoriesManager::GetMainCategories(std::vector<int> &ids)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ids.clear();
    for (int id : m_listCategoriesOrder)
        if (id >= 0 && m_mapCategories[id].parentid == -1)
            ids.push_back(id);
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::GetNumCategories(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    count = int(m_mapCategories.size());
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::GetNumMainCategories(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Counts the markers, one for each main category's group, so 1, 4, -2, 2, -2 gives 2. This
    // holds only while each group keeps exactly one marker.
    count = int(std::count(m_listCategoriesOrder.begin(), m_listCategoriesOrder.end(), kGroupEnd));
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::GetNumSubCategories(int id, int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // A subcategory has no children of its own, so for one the count stays 0 and the call still
    // succeeds.
    count = 0;
    if (r->parentid == -1) {
        std::vector<int> subs;
        GetSubCategories(id, subs);
        count = int(subs.size());
    }
    WL_RETURN(WL_OK, "");
}

// Positions start at 0 and count main categories and subcategories alike, in display order. Past
// the end or for a negative position, id becomes -1 and the result is false.
bool CCategoriesManager::GetCategoryIdByPosition(int &position, int &id)
{
    int place = 0;
    for (int entry : m_listCategoriesOrder)
        if (entry >= 0 && place++ == position) {
            id = entry;
            return true;
        }
    id = -1;
    return false;
}

// Moves a category one place up (0) or down (1). A main category takes its whole group along,
// while a subcategory moves only within its group. At the edge the move is refused with
// WL_BAD_PARAMS, before anything is changed or recorded; any other direction does nothing and
// returns WL_OK.
int CCategoriesManager::ReArrangeCategories(int id, int direction)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    if (direction != 0 && direction != 1)
        WL_RETURN(WL_OK, "");
    auto &order = m_listCategoriesOrder;
    auto at = std::find(order.begin(), order.end(), id);
    if (r->parentid == -1) {
        // The group is [at, its marker]; it changes places with the group before or after it.
        auto groupEnd = std::next(std::find(at, order.end(), kGroupEnd));
        if (direction == 1) {
            // No group follows, so the last main category cannot go down.
            if (groupEnd == order.end())
                WL_RETURN(WL_BAD_PARAMS, "Bad Params");
            auto nextEnd = std::next(std::find(groupEnd, order.end(), kGroupEnd));
            // splice relinks the nodes without copying and puts the group after the next group's
            // marker. Moving 1 down in 1, 4, -2, 2, -2 gives 2, -2, 1, 4, -2.
            order.splice(nextEnd, order, at, groupEnd);
        } else {
            if (at == order.begin())
                WL_RETURN(WL_BAD_PARAMS, "Bad Params");
            auto prevStart = std::prev(at);
            // Starting on the previous group's own marker, steps back until the entry before is
            // another marker or the list begins, which is where that group's main category stands.
            while (prevStart != order.begin() && *std::prev(prevStart) != kGroupEnd)
                --prevStart;
            order.splice(prevStart, order, at, groupEnd);
        }
    } else {
        // A subcategory changes places with its neighbour inside the group, never past its parent
        // or the group's marker.
        auto neighbour = direction == 1 ? std::next(at) : std::prev(at);
        // The sign test guards the map lookup against the marker below the last subcategory; the
        // parentid test catches the main category above the first one.
        if (*neighbour < 0 || m_mapCategories[*neighbour].parentid == -1)
            WL_RETURN(WL_BAD_PARAMS, "A subcategory cannot leave its group");
        std::iter_swap(at, neighbour);
    }
    // The direction is enough to replay the move, since undo runs it again with 1 - direction.
    RecordRelative(std::make_unique<CCMReorderUndoRedoInfo>(id, direction),
                   Quoted("Change position of category \"", r->name), Quoted("Change position of category \"", r->name));
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Selecting a category that is already selected is refused, so one selection never leaves two undo
// records.
int CCategoriesManager::AddSelectedCategory(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CCategoriesManager::AddSelectedCategory -> The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r || m_mapSelectedCategories.count(id))
        WL_RETURN(WL_BAD_PARAMS, "CCategoriesManager::AddSelectedCategory -> Bad Params");
    // The first caption says what undo will do and the second what redo will do, which is why they
    // name opposite actions.
    RecordRelative(std::make_unique<CCMSelectHighUndoRedoInfo>(CMUndoSelectCategory, id),
                   Quoted("Deselect category \"", r->name), Quoted("Select category \"", r->name));
    // The map serves as a set, with key and value both the id. It and the record's
    // categoryselected flag must change together, because AddCategoryForUndo rebuilds the map
    // entry from the flag.
    m_mapSelectedCategories[id] = id;
    r->categoryselected = true;
    if (CatalogueHost::RefreshPropertiesTab() < 0)
        WL_RETURN(WL_FAILED, "Calling to the method CCore::SetPropertiesTabInfo");
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::EraseSelectedCategory(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r || !m_mapSelectedCategories.count(id))
        WL_RETURN(WL_BAD_PARAMS, "CCategoriesManager::EraseSelectedCategory -> Bad Params");
    RecordRelative(std::make_unique<CCMSelectHighUndoRedoInfo>(CMUndoDeselectCategory, id),
                   Quoted("Select category \"", r->name), Quoted("Deselect category \"", r->name));
    m_mapSelectedCategories.erase(id);
    r->categoryselected = false;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::GetCategoriesSelected(std::map<int, int> &selected)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    selected = m_mapSelectedCategories;
    WL_RETURN(WL_OK, "");
}

// Opens the undo group for a change of selection and must run before the selection changes, since
// the undo caption is taken from what is selected now. SelectCategoryEndActions closes the group.
int CCategoriesManager::SelectCategoryBeginActions(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The count test keeps operator[] from adding a blank record for an unknown id; the label is
    // then empty.
    const wxString label = m_mapCategories.count(id) ? m_mapCategories[id].name : wxString();
    wxString undoText;
    int categoryId = -1, productId = -1;
    // Undo brings back the earlier selection, so its caption names the single selected category,
    // or else the single selected product. With neither, undo just deselects the new category.
    if (m_mapSelectedCategories.size() == 1)
        undoText = Quoted("Select category \"", m_mapCategories[m_mapSelectedCategories.begin()->first].name);
    else if (CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) == WL_OK)
        undoText = wxGetTranslation("Select product ") + wxString::Format("%d", productId);
    else
        undoText = Quoted("Deselect category \"", label);
    BeginGroupActions(undoText, Quoted("Select category \"", label));
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::SelectCategoryEndActions()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    EndGroupActions();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::AddHighLightCategory(int id)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    // An id without a record is still stored as the highlight, but leaves no undo step.
    if (const CategoryRecord *r = FindCategory(id))
        RecordRelative(std::make_unique<CCMSelectHighUndoRedoInfo>(CMUndoHighlightCategory, id),
                       Quoted("DeHighLight category \"", r->name), Quoted("HighLight category \"", r->name));
    m_iHighLightCategory = id;
    ProjectChangeCounter::Bump();
    return CatalogueHost::RefreshPropertiesTab() < 0 ? WL_FAILED : WL_OK;
}

int CCategoriesManager::DelHighLightCategory()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CCategoriesManager::DelHighLightCategory -> The Object is not initialized");
    // When nothing is highlighted the id is -1, the lookup fails and no undo step is recorded.
    if (const CategoryRecord *r = FindCategory(m_iHighLightCategory))
        RecordRelative(std::make_unique<CCMSelectHighUndoRedoInfo>(CMUndoDehighlightCategory, m_iHighLightCategory),
                       Quoted("HighLight category \"", r->name), Quoted("DeHighLight category \"", r->name));
    m_iHighLightCategory = -1;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::SetExpandCollapse(int id, int state)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    CategoryRecord *r = FindCategory(id);
    if (!r)
        return WL_BAD_PARAMS;
    const char *expand = "Expand category \"";
    const char *collapse = "Collapse category \"";
    // Must come before the assignment below, because the record takes the old state from
    // r->collapse. State 0 is collapsed, so setting 0 makes the undo caption "Expand" and the redo
    // caption "Collapse".
    RecordRelative(std::make_unique<CCMExpandUndoRedoInfo>(id, r->collapse, state),
                   Quoted(state == 0 ? expand : collapse, r->name), Quoted(state == 0 ? collapse : expand, r->name));
    r->collapse = state;
    ManageOpenedCategories(id, state);
    ProjectChangeCounter::Bump();
    return WL_OK;
}
