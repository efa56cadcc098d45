// Reads of single product fields, replacement of whole records and moving a product to another
// category, of CProductManager.
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"

int CProductManager::GetMainHeader(int categoryId, int productId, wxString &title)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](const ProductRecord &r) { title = r.title; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetSecondaryHeader(int categoryId, int productId, wxString &text)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc =
        OnProduct(categoryId, productId, [&](const ProductRecord &r) { text = r.shortdescription; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetPrice(int categoryId, int productId, wxString &price)
{
    WL_TRACE_ENTRY();
    // The price comes back as text made by FormatMoney, while GetYourPrice hands out the stored
    // integer as it is.
    const TraceOutcome rc =
        OnProduct(categoryId, productId, [&](const ProductRecord &r) { price = FormatMoney(r.retailprice); });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetYourPrice(int categoryId, int productId, int64_t &price)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](const ProductRecord &r) { price = r.yourprice; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetStar(int categoryId, int productId, bool &starred)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](const ProductRecord &r) {
        starred = (r.flags & ProductRecord::kStarred) != 0;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::GetUpload(int categoryId, int productId, bool &upload)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](const ProductRecord &r) {
        upload = (r.flags & ProductRecord::kUploaded) != 0;
    });
    WL_RETURN(rc.code, rc.message);
}

// Puts a whole record in place of the stored one. On success the SKU index and the category's
// placeholder registration match the new record. SetProduct turns the codes into messages.
int CProductManager::ReplaceRecord(int categoryId, int productId, const ProductRecord &record)
{
    ProductRecord *stored = FindProduct(categoryId, productId);
    if (!stored)
        return WL_BAD_PARAMS;
    Category &cat = *Find(categoryId);
    if (record.sku != stored->sku) {
        // A new SKU must be free; the index moves with it, so that the product stays deletable.
        bool free = false;
        if (CheckSKU(record.sku, free) != WL_OK || !free)
            return WL_IN_USE;
        m_mapSKUs.erase(stored->sku);
        m_mapSKUs[record.sku] = {categoryId, productId};
    }
    // cat.empty tells whether the product is the placeholder now, IsPlaceholder whether the new
    // record makes it one. Replacing the placeholder by another placeholder record is allowed,
    // while turning a second product into one is refused.
    const bool wasEmpty = cat.empty.count(productId) != 0;
    const bool isEmpty = IsPlaceholder(record);
    if (isEmpty && !wasEmpty && !cat.empty.empty())
        return -14995; // the category holds its one placeholder already
    // The registration changes only when the state does: a placeholder that gets filled in is
    // taken off, and an ordinary product that becomes empty is put on.
    if (wasEmpty && !isEmpty)
        DelEmptyProduct(categoryId, productId);
    else if (isEmpty && !wasEmpty)
        AddEmptyProduct(categoryId, productId);
    *stored = record;
    ProjectChangeCounter::Bump();
    return WL_OK;
}

int CProductManager::SetProduct(int categoryId, int productId, const ProductRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The refusals share WL_BAD_PARAMS outwards and differ only in the message; the default case
    // is the second placeholder.
    switch (ReplaceRecord(categoryId, productId, record)) {
    case 0:
        WL_RETURN(WL_OK, "");
    case WL_BAD_PARAMS:
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    case WL_IN_USE:
        WL_RETURN(WL_BAD_PARAMS, "SKU code is not valid.");
    default:
        WL_RETURN(WL_BAD_PARAMS, "The category selected already has an empty product.");
    }
}

int CProductManager::ModifyProduct(int categoryId, int productId, const ProductRecord &record)
{
    WL_TRACE_ENTRY();
    const int rc = SetProduct(categoryId, productId, record);
    if (rc != WL_OK)
        WL_RETURN(rc, "");
    // The window follows the model, so it hears only of a record that was accepted. Without a
    // window the change stands.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->ModifyProduct(categoryId, productId, record);
    WL_RETURN(WL_OK, "");
}

// Works in three stages: check, ask the window, then take the product out of one category and put
// it into the other. No undo step is recorded here.
int CProductManager::MoveProduct(int fromCategoryId, int toCategoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *from = Find(fromCategoryId);
    Category *to = Find(toCategoryId);
    // The last test also refuses a move within one category, since the target then already holds
    // the product.
    if (!from || !from->products.count(productId) || !to || to->products.count(productId))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // The stored record moves, not the display copy with its placeholder texts.
    const ProductRecord record = from->products[productId];
    // The index entry of this SKU is pointed at the new category further down, so it has to exist
    // already.
    if (record.sku.empty() || !m_mapSKUs.count(record.sku))
        WL_RETURN(WL_BAD_PARAMS, "SKU code is not valid.");
    const bool placeholder = IsPlaceholder(record);
    if (placeholder && !to->empty.empty())
        WL_RETURN(WL_BAD_PARAMS, "The category selected already has an empty product.");

    // Everything is checked but the window; it is asked before the model changes, and a refusal
    // leaves the product where it was.
    std::vector<int> following;
    // position becomes the number of shown products ahead, and following holds the shown ones
    // behind, in display order. For 5, 8 (hidden), 3, 9, moving 3 gives position 1 and following
    // {9}.
    int position = 0;
    for (const Entry *e : from->order) {
        if (e->first == productId)
            break;
        position += e->second.visible;
    }
    bool past = false;
    for (const Entry *e : from->order) {
        if (past && e->second.visible)
            following.push_back(e->first);
        past = past || e->first == productId;
    }
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        if (!window->MoveProduct(fromCategoryId, toCategoryId, record, position, following))
            WL_RETURN(WL_FAILED, "Fail CInterface::MoveProduct");

    if (from->empty.count(productId))
        DelEmptyProduct(fromCategoryId, productId);
    std::vector<int> ignored;
    // The order holds pointers to the entries of products, so the pointer has to go before the
    // entry is erased on the next line. The record above is a copy and outlives both.
    EraseProductInOrderCollection(fromCategoryId, productId, position, ignored);
    from->products.erase(productId);
    EraseCopiedProduct(fromCategoryId, productId);
    DecShowedProductAmount(fromCategoryId);
    EraseSelectedProduct(fromCategoryId, productId);

    m_mapSKUs[record.sku] = {toCategoryId, productId};
    // The order keeps the address of the new map entry, so the product is inserted first and
    // appended to the end of the order after that.
    Entry *entry = &*to->products.emplace(productId, record).first;
    m_productCategory[productId] = toCategoryId;
    to->order.push_back(entry);
    if (placeholder)
        AddEmptyProduct(toCategoryId, productId);
    // The selection under the old category was dropped above; an active record is selected again
    // under the new one.
    if (record.status == kStatusActive)
        AddSelectedProduct(toCategoryId, productId);
    IncShowedProductAmount(toCategoryId);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}
