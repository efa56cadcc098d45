// Product selection, hidden selection and placeholders of CProductManager.
#include "catalogue/CatalogueHost.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductUndoRedoInfo.h"
#include "catalogue/UndoCaption.h"
#include "foundation/TraceReturn.h"

#include <wx/intl.h>

// Keeps, for each category, the selected products, the selected products that are hidden, and the
// placeholders, with running totals over all categories beside them. Changes to the selection
// update the category's list and the total together, then the last selected ids and the properties
// tab; selecting one product and clearing a category also leave an undo record, while erasing a
// single product does not. Selecting a product drops the hidden selection of all categories. The
// getters only read this state, and the methods refuse to work before the manager is initialised.
int CProductManager::AddSelectedProduct(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat || !cat->products.count(productId))
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::AddSelectedProduct -> Bad Params");
    if (cat->selected.Contains(productId))
        WL_RETURN(WL_OK, ""); // selected already: nothing changes, nothing to undo

    // The test above matters here: operator[] would create a blank product for an unknown id.
    const wxString &title = cat->products[productId].title;
    // The undo caption comes first and the redo caption second, so undoing a selection reads as a
    // deselection.
    RecordRelative(std::make_unique<CPMSelectUnselectUndoRedoInfo>(PMUndoSelectProduct, productId, categoryId),
                   Quoted("Deselect product \"", title), Quoted("Select product \"", title));
    cat->selected.Insert(productId);
    // The total must equal the sum of the categories' selection sizes, so it moves only when an id
    // really enters or leaves a list.
    ++m_iNumSelectedProducts;
    ProjectChangeCounter::Bump();
    m_iLastSelectedCategoryId = categoryId;
    m_iLastSelectedProductId = productId;
    if (m_bHiddedSelectedProducts)
        ClearAllHiddedSelectedProducts();
    // Runs after the state is complete. A failure here is reported, but the product stays
    // selected, so WL_FAILED does not mean that nothing happened.
    if (CatalogueHost::RefreshPropertiesTab() < 0)
        WL_RETURN(WL_FAILED, "Calling to the method CCore::SetPropertiesTabInfo");
    WL_RETURN(WL_OK, "");
}

// Removes one product from the selection without an undo record. An id that is not selected is no
// error: the total and the last selected ids stay, and only the properties tab is refreshed.
int CProductManager::EraseSelectedProduct(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    if (cat->selected.Erase(productId)) {
        --m_iNumSelectedProducts;
        // Both ids become -1 even if other products are still selected; none of them takes over as
        // the last selected.
        m_iLastSelectedCategoryId = m_iLastSelectedProductId = -1;
        ProjectChangeCounter::Bump();
    }
    if (CatalogueHost::RefreshPropertiesTab() < 0)
        WL_RETURN(WL_FAILED, "Calling to the method CCore::SetPropertiesTabInfo");
    WL_RETURN(WL_OK, "");
}

// Empties the selection of one category. With 5 products selected in all and 3 of them here, the
// total drops to 2. An already empty selection leaves no undo record, yet still counts as a
// project change and resets the last selected ids.
int CProductManager::ClearSelectedProducts(int categoryId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::ClearSelectedProducts -> Bad Params");
    if (!cat->selected.Empty()) {
        // The record keeps every deselected product, so that its undo selects them all again; it
        // is named after the one selected last.
        const int named = cat->selected.Back();
        // Must come before the Clear below, which would leave no ids to store.
        RecordRelative(std::make_unique<CPMSelectUnselectUndoRedoInfo>(PMUndoDeselectProduct, named, categoryId,
                                                                       cat->selected.ToVector()),
                       Quoted("Select product \"", cat->products[named].title), _("Deselect all products"));
    }
    m_iNumSelectedProducts -= int(cat->selected.Size());
    cat->selected.Clear();
    ProjectChangeCounter::Bump();
    m_iLastSelectedCategoryId = m_iLastSelectedProductId = -1;
    if (CatalogueHost::RefreshPropertiesTab() < 0)
        WL_RETURN(WL_FAILED, "Calling to the method CCore::SetPropertiesTabInfo");
    WL_RETURN(WL_OK, "");
}

// Replaces whatever the caller's map held. Categories without a selection get an entry too, with
// an empty list, so the size of the map says nothing about the number of selected products.
int CProductManager::GetSelectedProducts(std::map<int, std::vector<int>> &selection)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    selection.clear();
    for (const auto &cat : m_categories)
        selection[cat.first] = cat.second.selected.ToVector();
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetSelectedProducts(int categoryId, std::vector<int> &ids)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    ids = cat->selected.ToVector();
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetNumSelectedProducts(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    count = m_iNumSelectedProducts;
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetNumSelectedProductsInCategory(int categoryId, int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    count = int(cat->selected.Size());
    WL_RETURN(WL_OK, "");
}

// Counts per category, not over the store: with two products selected in one category and one in
// another, the one in the other is returned. WL_FAILED is the ordinary answer when no category has
// exactly one, and both outputs then keep their values.
int CProductManager::GetSingleSelectedProduct(int &categoryId, int &productId)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    for (const auto &cat : m_categories)
        if (cat.second.selected.Size() == 1) {
            categoryId = cat.first;
            productId = cat.second.selected.Front();
            return WL_OK;
        }
    return WL_FAILED;
}

int CProductManager::GetTheSelectedProduct(ProductRecord &record)
{
    WL_TRACE_ENTRY();
    int categoryId = -1, productId = -1;
    const int rc = GetSingleSelectedProduct(categoryId, productId);
    // An absent single selection passes WL_FAILED on with an empty message, as it is a normal
    // state; only the missing initialisation gets a text.
    if (rc != WL_OK)
        WL_RETURN(rc, rc == WL_NOT_INITIALISED ? "The Object is not initialized" : "");
    GetProduct(categoryId, productId, record);
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetTheSelectedProductsInCategory(int categoryId, int &productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // None and several are the same failure here, and productId is left as it was.
    if (cat->selected.Size() != 1)
        WL_RETURN(WL_FAILED, "CProductManager::GetTheSelectedProductsInCategory -> There is not a only selected product in this category");
    productId = cat->selected.Front();
    WL_RETURN(WL_OK, "");
}

// Adds the id without looking for it in the category or in the list, so adding it twice counts
// twice. The total stays the sum of the list lengths, which is what ClearHiddedSelectedProducts
// subtracts, and the flag must be true exactly while that total is above zero.
int CProductManager::AddHiddedSelectedProduct(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    cat->hiddenSelected.push_back(productId);
    ++m_iNumHiddedSelectedProducts;
    m_bHiddedSelectedProducts = true;
    WL_RETURN(WL_OK, "");
}

int CProductManager::ClearAllHiddedSelectedProducts()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // With the flag down the lists are empty already, and the walk over the categories is saved.
    if (m_bHiddedSelectedProducts) {
        for (auto &cat : m_categories)
            cat.second.hiddenSelected.clear();
        m_iNumHiddedSelectedProducts = 0;
        m_bHiddedSelectedProducts = false;
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetNumHiddedSelectedProducts(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    count = m_iNumHiddedSelectedProducts;
    WL_RETURN(WL_OK, "");
}

// Gives a category its placeholder. There can be one at a time, so the old one has to be removed
// with DelEmptyProduct before another is added, even under the same id.
int CProductManager::AddEmptyProduct(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::AddEmptyProduct -> Bad Params");
    if (!cat->empty.empty())
        WL_RETURN(WL_FAILED, "CProductManager::AddEmptyProduct -> Empty products size must be zero");
    cat->empty[productId] = productId;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CProductManager::DelEmptyProduct(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    // Only the id that was added is accepted; any other leaves the placeholder in place.
    if (!cat || !cat->empty.count(productId))
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::DelEmptyProduct -> Bad Params");
    cat->empty.erase(productId);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetEmptyProductSize(int categoryId, int &count)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    Category *cat = Find(categoryId);
    if (!cat)
        return WL_BAD_PARAMS;
    count = int(cat->empty.size());
    return WL_OK;
}
