/*
 * Keeps the containers of the product catalogue in step: each category's records and display
 * order, the SKU index, the copy buffer and the counters. AddProduct and the replay's
 * AddProductForUndo both go through InsertProduct, which makes its checks before it changes
 * anything. DelProduct and DelProducts take a product out of the order first and leave the rest to
 * ForgetProduct, which records the undo step. The order lists point into the product maps, so an
 * order entry has to go before its record. Until Init has run, the public operations that check
 * the flag answer WL_NOT_INITIALISED.
 */
#include "catalogue/ProductManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CatalogueIds.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductUndoRedoInfo.h"
#include "catalogue/UndoCaption.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

#include <set>
#include <wx/intl.h>

#include <algorithm>

CProductManager::~CProductManager()
{
    if (m_bInitialized)
        Clear();
    m_bInitialized = false;
}

// May be called again to start over with an empty catalogue. Clear does not test the flag, which
// is why it can run here before the flag is set; the flag goes up last, when everything is in
// place.
int CProductManager::Init()
{
    WL_TRACE_ENTRY();
    if (m_bInitialized)
        Clear();
    m_bInitialized = false;
    CUndoRedoBase::Init(false, nullptr, "PM");
    Clear();
    m_bInitialized = true;
    WL_RETURN(WL_OK, "");
}

// Ends the life of every stored record, so pointers from PeekProduct or FindProduct must not be
// kept across it. Both counters restart at 0, and emptying counts as a project change.
int CProductManager::Clear()
{
    WL_TRACE_ENTRY();
    m_iNextFreeId = 0;
    m_iNextFreeSKU = 0;
    m_categories.clear();
    m_productCategory.clear();
    m_iLastSelectedCategoryId = m_iLastSelectedProductId = -1;
    m_iNumSelectedProducts = 0;
    m_iNumHiddedSelectedProducts = 0;
    m_bHiddedSelectedProducts = false;
    m_mapCopiedProducts.clear();
    m_mapSKUs.clear();
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Looks up with find, because operator[] would create a category for an unknown id. Map nodes do
// not move, so the pointer stays good until that category is erased.
CProductManager::Category *CProductManager::Find(int categoryId)
{
    auto it = m_categories.find(categoryId);
    return it == m_categories.end() ? nullptr : &it->second;
}

ProductRecord *CProductManager::FindProduct(int categoryId, int productId)
{
    Category *cat = Find(categoryId);
    if (!cat)
        return nullptr;
    auto it = cat->products.find(productId);
    return it == cat->products.end() ? nullptr : &it->second;
}

// Status 3 is a blank row, and status 0 with prevstatus 3 is a blank row that has been activated.
// Status 0 with prevstatus 1 is a filled product that happens to be selected, so it does not
// count.
bool CProductManager::IsPlaceholder(const ProductRecord &r)
{
    return r.status == kStatusEmpty || (r.status == kStatusActive && r.prevstatus == kStatusEmpty);
}

int CProductManager::AddCategory(int categoryId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CProductManager::AddCategory -> The Object is not initialized");
    if (Find(categoryId))
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::AddCategory -> Bad Params");
    // The index operator is used for its side effect: it creates the empty category.
    m_categories[categoryId];
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Begins no undo group itself, so the steps it records undo as one only inside a group opened by
// the caller.
int CProductManager::DelCategory(int categoryId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CProductManager::DelCategory -> The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::DelCategory -> Bad Params");
    m_mapCopiedProducts.erase(categoryId);

    // The deselection first, then the products from the last shown to the first: undoing the
    // group replays them in reverse, so the products come back in display order and are selected
    // again by their own status before the deselection is undone.
    ClearSelectedProducts(categoryId);
    // With A, B and C on display the steps are recorded as C, B, A. Undo then brings back A, B and
    // C in turn, and position -1 appends each, which restores the order.
    for (auto it = cat->order.rbegin(); it != cat->order.rend(); ++it) {
        const ProductRecord &r = (*it)->second;
        RecordRelative(std::make_unique<CPMDelProductUndoRedoInfo>((*it)->first, categoryId, r, -1, true),
                       Quoted("Add product \"", r.title), Quoted("Delete product \"", r.title));
    }

    for (const auto &entry : cat->products)
        m_mapSKUs.erase(entry.second.sku);
    // The category's share of the hidden selection must leave the total while cat still exists;
    // the erase below invalidates the pointer.
    m_iNumHiddedSelectedProducts -= int(cat->hiddenSelected.size());
    m_bHiddedSelectedProducts = m_iNumHiddedSelectedProducts > 0;
    m_categories.erase(categoryId);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Does not reserve the id: a second call gives the same number until AddProduct or SetNextFreeId
// moves the counter.
int CProductManager::GetNextFreeId(int &id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    id = m_iNextFreeId;
    WL_RETURN(WL_OK, "");
}

int CProductManager::SetNextFreeId(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    m_iNextFreeId = id;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Leaves each counter above both its old value and the number just used. With the id counter at 5,
// adding id 9 makes it 10 and adding id 2 makes it 6. With the SKU counter at 3, "SKU_00000012"
// makes it 13, while an SKU of another form makes it 4.
void CProductManager::MoveCountersPast(int productId, const wxString &sku)
{
    m_iNextFreeId = std::max(m_iNextFreeId, productId) + 1;
    // Only SKU numbers of the catalogue's range move the counter, which then cannot overflow.
    static const wxString prefix = wxS("SKU_");
    long number = -1;
    // Mid(4) skips the four characters of the prefix. ToLong succeeds only if all the rest is a
    // number, so "SKU_12a" takes the other branch.
    if (sku.StartsWith(prefix) && sku.Mid(4).ToLong(&number) && number >= 0 && number <= kLargestCatalogueId)
        m_iNextFreeSKU = std::max(m_iNextFreeSKU, int(number)) + 1;
    else
        ++m_iNextFreeSKU;
}

// The counters move and the undo step is recorded only after InsertProduct has accepted the
// product, so a refusal uses up no id or SKU number.
int CProductManager::AddProduct(int categoryId, int productId, const ProductRecord &record)
{
    WL_TRACE_ENTRY();
    std::vector<int> unused;
    const TraceOutcome rc = InsertProduct(categoryId, productId, record, -1, unused);
    if (rc.code != WL_OK)
        WL_RETURN(rc.code, rc.message);
    MoveCountersPast(productId, record.sku);
    if (RecordingRelative())
        RecordRelative(std::make_unique<CPMAddProductUndoRedoInfo>(productId, categoryId, record),
                       Quoted("Delete product \"", record.title), Quoted("Add product \"", record.title));
    WL_RETURN(WL_OK, "");
}

// Every refusal comes before the first change, so a refused product leaves no trace in any
// container. Unlike AddProduct, it neither moves the counters nor records a step, which lets
// replays share it.
TraceOutcome CProductManager::InsertProduct(int categoryId, int productId, const ProductRecord &record, int position,
                                            std::vector<int> &followingIds)
{
    if (!m_bInitialized)
        return {WL_NOT_INITIALISED, "The Object is not initialized"};
    Category *cat = Find(categoryId);
    if (!cat || productId < 0 || productId > kLargestCatalogueId || cat->products.count(productId))
        return {WL_BAD_PARAMS, "Bad Params"};
    // A replayed SKU may have been given to another product since; two products never share one.
    bool free = false;
    // Must come before the SKU is filed below, as the product would otherwise find its own SKU
    // taken.
    if (CheckSKU(record.sku, free) != WL_OK || !free)
        return {WL_BAD_PARAMS, "SKU code is not valid."};
    if (record.status == kStatusEmpty && !cat->empty.empty())
        return {WL_BAD_PARAMS, "The category selected already has an empty product."};

    m_mapSKUs[record.sku] = {categoryId, productId};
    // The address of the map node goes into the order list. It stays valid while other products
    // come and go, until this record itself is erased.
    Entry *entry = &*cat->products.emplace(productId, record).first;
    m_productCategory[productId] = categoryId;
    auto at = cat->order.end();
    // Position counts visible products only. For the order A, hidden H, B, position 1 stops right
    // after A, so the product lands before H.
    if (position >= 0) {
        at = cat->order.begin();
        for (int shown = 0; at != cat->order.end() && shown < position; ++at)
            if ((*at)->second.visible)
                ++shown;
    }
    // Starts at the inserted product itself, so followingIds begins with it when it is visible.
    // When appending, the loop body does not run and the list is left alone.
    for (auto it = cat->order.insert(at, entry); position >= 0 && it != cat->order.end(); ++it)
        if ((*it)->second.visible)
            followingIds.push_back((*it)->first);
    // The record's own status decides which further container takes it, so a product deleted while
    // selected is selected again when undo puts it back.
    if (record.status == kStatusActive)
        AddSelectedProduct(categoryId, productId);
    else if (record.status == kStatusEmpty)
        AddEmptyProduct(categoryId, productId);
    ++cat->shown;
    ProjectChangeCounter::Bump();
    return {WL_OK, ""};
}

// Position and followingIds are filled for the caller to update the tiles; the position also goes
// into the undo step. The pointer to the stored record is dead once ForgetProduct has run.
int CProductManager::DelProduct(int categoryId, int productId, int &position, std::vector<int> &followingIds)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ProductRecord *stored = FindProduct(categoryId, productId);
    if (!stored)
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::DelProduct -> Bad Params");
    if (!m_mapSKUs.count(stored->sku))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // Comes first because the order list points at the record that ForgetProduct erases.
    EraseProductInOrderCollection(categoryId, productId, position, followingIds);
    WL_RETURN(ForgetProduct(*Find(categoryId), categoryId, productId, position), "");
}

// Ids that are unknown to the category or missing from the SKU index are passed over without an
// error. New ids are appended to deleted, which is not emptied first.
int CProductManager::DelProducts(int categoryId, const std::vector<int> &productIds, std::vector<int> &deleted)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::DelProducts -> Bad Params");
    // A set makes each membership test cheap during the walk and removes duplicate ids.
    const std::set<int> wanted(productIds.begin(), productIds.end());
    int position = 0;
    for (auto it = cat->order.begin(); it != cat->order.end();) {
        const int id = (*it)->first;
        if (!wanted.count(id) || !m_mapSKUs.count((*it)->second.sku)) {
            // Position counts the visible products that stay. Deleting B and C from A, B, C, D
            // records position 1 for both; undone in reverse, C goes after A, then B goes after A,
            // which gives A, B, C, D again.
            position += (*it)->second.visible ? 1 : 0;
            ++it;
            continue;
        }
        // erase returns the next entry, so the walk continues safely although ForgetProduct
        // destroys the record the old entry pointed to.
        it = cat->order.erase(it);
        ForgetProduct(*cat, categoryId, id, position);
        deleted.push_back(id);
    }
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Expects the product to be out of the display order already and to exist in cat, since at throws
// for an unknown id.
int CProductManager::ForgetProduct(Category &cat, int categoryId, int productId, int position)
{
    // A copy, because the stored record is erased halfway through while its SKU, title and
    // contents are still needed for the undo step.
    const ProductRecord record = cat.products.at(productId);
    if (cat.empty.count(productId))
        DelEmptyProduct(categoryId, productId);
    // An undo may have given the SKU back to another product already: its entry stays.
    auto sku = m_mapSKUs.find(record.sku);
    if (sku != m_mapSKUs.end() && sku->second == std::make_pair(categoryId, productId))
        m_mapSKUs.erase(sku);
    cat.products.erase(productId);
    EraseCopiedProduct(categoryId, productId);
    DecShowedProductAmount(categoryId);
    const int rc = EraseSelectedProduct(categoryId, productId);
    ProjectChangeCounter::Bump();
    RecordRelative(std::make_unique<CPMDelProductUndoRedoInfo>(productId, categoryId, record, position, false),
                   Quoted("Add product \"", record.title), Quoted("Delete product \"", record.title));
    // The product is gone and its undo step recorded even when this answers WL_FAILED; the code
    // reports only whether the selection could be updated.
    return rc == WL_OK ? WL_OK : WL_FAILED;
}

int CProductManager::GetNumProducts(int categoryId, int &count)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](const Category &cat) { count = int(cat.products.size()); });
    WL_RETURN(rc.code, rc.message);
}

// Keeps the category's placeholder entry in step with the status. Activating a blank row leaves
// its entry in place, since the row is still blank underneath.
int CProductManager::SetStatus(int categoryId, int productId, int status)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return WL_BAD_PARAMS;
    if (r->status == kStatusEmpty && status != kStatusEmpty && status != kStatusActive)
        DelEmptyProduct(categoryId, productId);
    // A placeholder going from active back to empty still has its entry, and the count test keeps
    // it from being added twice. When AddEmptyProduct refuses, the method returns before the
    // status changes.
    if (r->status != kStatusEmpty && status == kStatusEmpty && !Find(categoryId)->empty.count(productId) &&
        AddEmptyProduct(categoryId, productId) != WL_OK)
        return WL_BAD_PARAMS; // the category holds its one placeholder already
    r->status = status;
    ProjectChangeCounter::Bump();
    return WL_OK;
}

int CProductManager::SetPreviousStatus(int categoryId, int productId, int status)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return WL_BAD_PARAMS;
    // An active blank row that gets another earlier state has been filled in. Going from
    // prevstatus 3 to 2 removes its entry, and the category has room for a new blank row.
    if (r->status == kStatusActive && r->prevstatus == kStatusEmpty && status != kStatusEmpty)
        DelEmptyProduct(categoryId, productId);
    r->prevstatus = status;
    ProjectChangeCounter::Bump();
    return WL_OK;
}

int CProductManager::GetShowedProductAmount(int categoryId, int &count)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](const Category &cat) { count = cat.shown; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::IncShowedProductAmount(int categoryId)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](Category &cat) { ++cat.shown; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::DecShowedProductAmount(int categoryId)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](Category &cat) { --cat.shown; });
    WL_RETURN(rc.code, rc.message);
}

// A category without a copy buffer is refused, while a product missing from an existing buffer is
// fine. ForgetProduct ignores the answer, since most deletions concern products that were not
// copied.
int CProductManager::EraseCopiedProduct(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto it = m_mapCopiedProducts.find(categoryId);
    if (it == m_mapCopiedProducts.end())
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    auto pos = std::find(it->second.begin(), it->second.end(), productId);
    if (pos != it->second.end())
        it->second.erase(pos);
    WL_RETURN(WL_OK, "");
}

// Touches the order list only; the record and the other entries stay until the caller removes
// them. Ids are appended to followingIds, so the caller should pass an empty vector.
int CProductManager::EraseProductInOrderCollection(int categoryId, int productId, int &position,
                                                   std::vector<int> &followingIds)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    position = 0;
    auto it = cat->order.begin();
    // Hidden products are skipped in the count: with A, hidden H, B and C, removing C gives
    // position 2. InsertProduct counts the same way when the product is put back.
    for (; it != cat->order.end() && (*it)->first != productId; ++it)
        if ((*it)->second.visible)
            ++position;
    if (it == cat->order.end())
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // After the erase the iterator stands on the next product, so the removed one is not listed
    // among those whose tiles move up.
    for (it = cat->order.erase(it); it != cat->order.end(); ++it)
        if ((*it)->second.visible)
            followingIds.push_back((*it)->first);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CProductManager::AddProductForUndo(int categoryId, int productId, const ProductRecord &record, int position,
                                       std::vector<int> &followingIds)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = InsertProduct(categoryId, productId, record, position, followingIds);
    WL_RETURN(rc.code, rc.message);
}

// Works on the caller's copy, so the substituted texts never reach the stored record. Passing such
// a copy back as a record would store the placeholder text as a title.
int CProductManager::GetProduct(int categoryId, int productId, ProductRecord &record)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    const ProductRecord *stored = FindProduct(categoryId, productId);
    if (!stored)
        return WL_BAD_PARAMS;
    record = *stored;
    if (!record.mainheaderisset)
        record.title = _("Title");
    if (!record.secondaryheaderisset)
        record.shortdescription = _("Short Description");
    return WL_OK;
}

const ProductRecord *CProductManager::PeekProduct(int categoryId, int productId)
{
    return m_bInitialized ? FindProduct(categoryId, productId) : nullptr;
}

// The change is counted once after the walk, whatever visit did. The loops iterate over the live
// maps, so erasing the product being visited would break them.
int CProductManager::ForEachProduct(const std::function<void(int, int, ProductRecord &)> &visit)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    for (auto &cat : m_categories)
        for (auto &entry : cat.second.products)
            visit(cat.first, entry.first, entry.second);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Every category gets an entry, with an empty list when it has no products. Hidden products are
// included, so the places here differ from the positions used in deletions.
int CProductManager::GetProductsOrder(std::map<int, std::list<int>> &order)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    order.clear();
    for (const auto &cat : m_categories) {
        std::list<int> &ids = order[cat.first];
        for (const Entry *e : cat.second.order)
            ids.push_back(e->first);
    }
    WL_RETURN(WL_OK, "");
}

// An unknown category gives an empty list and WL_OK, so a caller cannot tell it from a category
// without products.
int CProductManager::GetProductsOrder(int categoryId, std::vector<int> &ids)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ids.clear();
    if (const Category *cat = Find(categoryId)) {
        ids.reserve(cat->order.size());
        for (const Entry *e : cat->order)
            ids.push_back(e->first);
    }
    WL_RETURN(WL_OK, "");
}
