// Product counts, positions in the display order and in the published store, navigation among the
// shown products, and moving a dropped tile, of CProductManager.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductUndoRedoInfo.h"
#include "catalogue/UndoCaption.h"
#include "foundation/TraceReturn.h"

#include <algorithm>

namespace {
bool IsUploaded(const ProductRecord &r)
{
    return (r.flags & ProductRecord::kUploaded) != 0;
}

// Walking the display order from begin to end: the first shown product after productId (-1 when
// none), and whether no shown product follows that one. False when productId is not in the order.
template <class It>
bool ShownNeighbour(It begin, It end, int productId, int &neighbourId, bool &atEdge)
{
    const It at = std::find_if(begin, end, [productId](const auto *e) { return e->first == productId; });
    if (at == end)
        return false;
    auto shown = [](const auto *e) { return e->second.visible; };
    const It next = std::find_if(std::next(at), end, shown);
    neighbourId = next == end ? -1 : (*next)->first;
    // The first test guards the second: when next is end there is nothing to step past. For the
    // order 7, 9 (hidden), 4, the neighbour of 7 is 4 and atEdge is true; the neighbour of 4 is
    // -1, with atEdge true as well.
    atEdge = next == end || std::find_if(std::next(next), end, shown) == end;
    return true;
}
} // namespace

// Counts the products flagged as uploaded, whether shown or not. The upload setting of the
// category itself plays no part here; GetTotalNumProductsForUpload adds that test.
int CProductManager::GetNumProductsForUpload(int categoryId, int &count)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](const Category &cat) {
        count = int(std::count_if(cat.products.begin(), cat.products.end(),
                                  [](const Entry &e) { return IsUploaded(e.second); }));
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetTotalNumProducts(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    count = 0;
    for (const auto &cat : m_categories)
        count += int(cat.second.products.size());
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetTotalNumProductsForUpload(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    count = 0;
    for (const auto &cat : m_categories) {
        bool upload = false;
        int n = 0;
        // A category that is switched off, or whose setting cannot be read, adds nothing to the
        // total.
        if (categories->GetUpload(cat.first, upload) == WL_OK && upload &&
            GetNumProductsForUpload(cat.first, n) == WL_OK)
            count += n;
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetNumProductsAllCategories(std::map<wxString, int> &counts)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    for (const auto &cat : m_categories) {
        wxString label;
        categories->GetLabel(cat.first, label);
        counts[label] = int(cat.second.products.size());
    }
    WL_RETURN(WL_OK, "");
}

// The position counts from 1 over the shown products. A hidden product gets the place that the
// next shown one has: in the order A, B (hidden), C the answers are 1, 2 and 2.
int CProductManager::GetProductPosition(int categoryId, int productId, int &position)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    int place = 1;
    for (const Entry *e : cat->order) {
        if (e->first == productId) {
            position = place;
            WL_RETURN(WL_OK, "");
        }
        if (e->second.visible)
            ++place;
    }
    WL_RETURN(WL_BAD_PARAMS, "Bad Params");
}

int CProductManager::GetNextProductId(int categoryId, int productId, int &nextId, bool &isLast)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat || !ShownNeighbour(cat->order.begin(), cat->order.end(), productId, nextId, isLast))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetPrevProductId(int categoryId, int productId, int &prevId, bool &isFirst)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    // Reverse iterators turn the same search round, so the edge it reports is the front of the
    // order.
    if (!cat || !ShownNeighbour(cat->order.rbegin(), cat->order.rend(), productId, prevId, isFirst))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    WL_RETURN(WL_OK, "");
}

TraceOutcome CProductManager::EdgeShownProduct(int categoryId, bool last, int &id)
{
    bool found = false;
    auto shown = [](const Entry *e) { return e->second.visible; };
    const TraceOutcome rc = OnCategory(categoryId, [&](const Category &cat) {
        if (last) {
            auto at = std::find_if(cat.order.rbegin(), cat.order.rend(), shown);
            if ((found = at != cat.order.rend()))
                id = (*at)->first;
        } else {
            auto at = std::find_if(cat.order.begin(), cat.order.end(), shown);
            if ((found = at != cat.order.end()))
                id = (*at)->first;
        }
    });
    // The category may exist and still have no shown product, so found has to tell that case
    // apart; id is then left as it was.
    if (rc.code == WL_OK && !found)
        return {WL_BAD_PARAMS, "No shown product"};
    return rc;
}

int CProductManager::GetFirstProductId(int categoryId, int &id)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = EdgeShownProduct(categoryId, false, id);
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetLastProductId(int categoryId, int &id)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = EdgeShownProduct(categoryId, true, id);
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetProductPublishCategoryPosition(int categoryId, int productId, int &position)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    int parent = -1;
    categories->GetCategoryParent(categoryId, parent);
    position = 1;
    // A top-level category counts from 1 and stops before the product itself, so the last of
    // uploaded, not uploaded, uploaded gets 2.
    if (parent == -1) {
        for (const Entry *e : cat->order) {
            if (e->first == productId)
                break;
            if (IsUploaded(e->second))
                ++position;
        }
        WL_RETURN(WL_OK, "");
    }
    // Products of a subcategory come after those of the parent, so the count starts from the
    // parent's shown amount and runs through the subcategories. The product itself is counted
    // before the comparison, because the start is a count and not a first place. With 4 shown in
    // the parent and 3 published products ahead in the subcategories, a published product gets 8.
    GetShowedProductAmount(parent, position);
    std::vector<int> subs;
    categories->GetSubCategories(parent, subs);
    for (int sub : subs) {
        const Category *group = Find(sub);
        if (!group)
            continue;
        for (const Entry *e : group->order) {
            if (IsUploaded(e->second))
                ++position;
            if (e->first == productId)
                WL_RETURN(WL_OK, "");
        }
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetProductPublishGlobalPosition(int productId, int &position)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    std::list<int> order;
    CCategoriesManager::GetInstance()->GetCategoriesOrder(order);
    position = 0;
    for (int categoryId : order) {
        const Category *cat = categoryId < 0 ? nullptr : Find(categoryId);
        if (!cat)
            continue;
        // Counting comes before the comparison, so a published product includes itself: behind
        // three published ones it gets 4, while an unpublished product there gets 3.
        for (const Entry *e : cat->order) {
            if (IsUploaded(e->second))
                ++position;
            if (e->first == productId)
                WL_RETURN(WL_OK, "");
        }
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetPublishPositions(std::unordered_map<int, PublishPosition> &positions)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    positions.clear();
    std::list<int> order;
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    categories->GetCategoriesOrder(order);
    // One walk over the order, with the answers of the single-product reads: a top-level
    // category's page counts its own published products from 1, then continues after its shown
    // count through its subcategories; a product that is not published gets the count so far.
    int global = 0;
    int pageCount = 0;
    // pageCount carries over from a top-level category to the subcategories after it, so the walk
    // relies on the order listing a parent ahead of its subcategories and before the next
    // top-level category.
    for (int categoryId : order) {
        const Category *cat = categoryId < 0 ? nullptr : Find(categoryId);
        if (!cat)
            continue;
        int parent = -1;
        categories->GetCategoryParent(categoryId, parent);
        if (parent == -1) {
            int inCategory = 1;
            for (const Entry *e : cat->order) {
                const bool up = IsUploaded(e->second);
                global += up;
                // inCategory is stored before it grows and global after, as the first starts at 1
                // and the second at 0. Published, unpublished, published give {1, 1}, {2, 1}, {2,
                // 2}; with 3 shown, the first published product of a following subcategory gets
                // {4, 3}.
                positions[e->first] = {inCategory, global};
                inCategory += up;
            }
            pageCount = cat->shown;
            continue;
        }
        for (const Entry *e : cat->order) {
            const bool up = IsUploaded(e->second);
            global += up;
            pageCount += up;
            positions[e->first] = {pageCount, global};
        }
    }
    WL_RETURN(WL_OK, "");
}

// Moves the entry behind the position-th shown product, counted with the entry still in its old
// place; 0 means the front. Hidden products stay in the order and are stepped over without being
// counted. The ids are appended to changedIds.
int CProductManager::MoveInOrder(Category &cat, Entry *entry, int position, int &firstChanged,
                                 std::vector<int> &changedIds)
{
    auto &order = cat.order;
    auto self = std::find(order.begin(), order.end(), entry);
    int old = 0;
    for (auto it = order.begin(); it != self; ++it)
        old += (*it)->second.visible;
    // The insertion node: just after the position-th shown product.
    auto at = order.begin();
    for (int shown = 0; at != order.end() && shown < position; ++at)
        shown += (*at)->second.visible;
    if (at == self)
        return 1; // dropped onto its own gap
    // Taken before the splice, since afterwards the node behind self is a different one; it marks
    // where the entry used to stand.
    const auto followerOld = std::next(self);
    order.splice(at, order, self);
    self = std::find(order.begin(), order.end(), entry);
    // Towards the front, the entry and the products it jumped over change place. In A B C D,
    // moving D to position 1 gives A D B C, firstChanged 1 and the ids of D, B and C.
    if (position < old) {
        firstChanged = position;
        for (auto it = self; it != followerOld; ++it)
            if ((*it)->second.visible)
                changedIds.push_back((*it)->first);
    } else {
        // Towards the end, the range runs from the old follower up to the entry. In A B C D,
        // moving A to position 3 gives B C A D, firstChanged 0 and the ids of B, C and A.
        firstChanged = old;
        for (auto it = followerOld; it != std::next(self); ++it)
            if ((*it)->second.visible)
                changedIds.push_back((*it)->first);
    }
    return WL_OK;
}

int CProductManager::ReArrangeProducts(const wxPoint &drop, int categoryId, int productId, int columns,
                                       int &firstChanged, std::vector<int> &changedIds, const ProductTileGeometry &geometry)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat || !cat->products.count(productId))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    columns = std::max(columns, 1);
    const int n = int(cat->order.size());
    const int lastRow = (n - 1) / columns;
    const int y = drop.y - geometry.top;
    // Integer division rounds towards zero, so a point above top needs its own case or it could
    // land in row 1. With a rowHeight of 100, a y of -30 gives row 0, 30 gives row 1 and 130 gives
    // row 2. The column is found the same way.
    const int row = y < 0 ? 0 : y / geometry.rowHeight + 1;
    int pos = n;
    if (row <= lastRow) {
        bool isMain = true;
        CCategoriesManager::GetInstance()->IsMainCategory(categoryId, isMain);
        const int x = drop.x - (isMain ? geometry.mainLeft : geometry.subLeft);
        const int col = x < 0 ? 0 : x / geometry.columnWidth + 1;
        // A drop right of the last column goes to the end of its row. With 4 columns and 10
        // products, row 1 and col 2 give 6, row 1 and col 5 give 8, and row 2 and col 3 give 11,
        // which is cut to 10.
        pos = col >= columns ? (row + 1) * columns : row * columns + col;
        pos = std::min(pos, n);
    }
    Entry *entry = &*cat->products.find(productId);
    int old = 0;
    for (const Entry *e : cat->order) {
        if (e == entry)
            break;
        old += e->second.visible;
    }
    if (MoveInOrder(*cat, entry, pos, firstChanged, changedIds) != WL_OK)
        WL_RETURN(WL_OK, "");
    ProjectChangeCounter::Bump();
    // For a shown product, old + 1 is the gap just behind itself, so the order is the same and no
    // undo step is recorded.
    if (pos != old + 1) {
        const wxString caption = Quoted("Change position of product \"", entry->second.title);
        // The undo position is counted on the order after the move. Once moved towards the front,
        // the entry is itself among the shown products ahead of its old gap, hence the + 1: in A B
        // C D, D moved from 3 to 1 needs 4 to get back, while A moved from 0 to 3 needs 0.
        RecordRelative(std::make_unique<CPMRearrangeUndoRedoInfo>(productId, categoryId, old > pos ? old + 1 : old, pos),
                       caption, caption);
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::ReArrangeProductsForUndo(int categoryId, int productId, int position, int &firstChanged,
                                              std::vector<int> &changedIds)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat || !cat->products.count(productId))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // No undo step is recorded here. A position that moves nothing still returns WL_OK and counts
    // as a project change.
    MoveInOrder(*cat, &*cat->products.find(productId), position, firstChanged, changedIds);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}
