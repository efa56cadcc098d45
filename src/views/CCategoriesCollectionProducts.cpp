// The list view's product operations: a new product, a product moved to another category, the
// selected products deleted, the selection cleared.
#include "views/CCategoriesCollection.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "views/ListWindowCalls.h"
#include "views/UndoGroupGuard.h"

namespace {
CProductManager *Products()
{
    return CProductManager::GetInstance();
}

}

bool CCategoriesCollection::AddProduct(int categoryId, int &newProductId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::AddProduct -> The Object is not initialized");
    // A negative id is treated like a category without a pane, and both are refused before
    // anything is created.
    CCategory *pane = categoryId < 0 ? nullptr : FindCategory(categoryId);
    if (!pane)
        WL_RETURN(false, "CCategoriesCollection::AddProduct -> Bad Params");
    if (!pane->AddProduct(newProductId))
        WL_RETURN(false, "CCategoriesCollection::AddProduct -> Calling to the method AddProduct");
    // Add Product goes off once the product is in; MoveProduct does the same when a blank product
    // reaches its target.
    ListWindowCalls::Switch(MainWindowServices::ListCommand::AddProduct, false);
    int selected = 0;
    // Delete is switched on only when exactly one product of this category is selected after the
    // add. In the other cases the command keeps its present state.
    if (Products()->GetNumSelectedProductsInCategory(categoryId, selected) == WL_OK && selected == 1)
        ListWindowCalls::Switch(MainWindowServices::ListCommand::Delete, true);
    WL_RETURN(true, "");
}

// The form the managers reach through CategoryViewServices, for callers that do not need the new
// product's id.
bool CCategoriesCollection::AddProduct(int categoryId)
{
    int id = -1;
    return AddProduct(categoryId, id);
}

// Opens no undo group, because the model has already made the move and only the panes have to
// follow.
bool CCategoriesCollection::MoveProduct(int sourceId, int targetId, const ProductRecord &record, int startIndex,
                                        const std::vector<int> &order)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::MoveProduct -> The Object is not initialized");
    CCategory *source = FindCategory(sourceId);
    CCategory *target = FindCategory(targetId);
    if (sourceId < 0 || targetId < 0 || record.id < 0 || !source || !target)
        WL_RETURN(false, "CCategoriesCollection::MoveProduct -> Bad Params");
    // The model holds the moved product in the target already, blank or not.
    if (CProductManager::IsPlaceholder(record))
        ListWindowCalls::Switch(MainWindowServices::ListCommand::AddProduct, false);
    // The target gets its tile before the source loses its own, so a failed add leaves the source
    // pane as it was.
    if (!target->AddProduct(record))
        WL_RETURN(false, "Fail CCategory::AddProduct");
    if (!source->DelProduct(record.id, startIndex, order))
        WL_RETURN(false, "Fail CCategory::DelProduct");
    // An active product takes the highlight with it: the source header is unlit and the target
    // header lit.
    if (record.status == CProduct::Active) {
        source->HighLighting(false);
        target->HighLighting(true);
    }
    ListWindowCalls::SetUpArrows();
    WL_RETURN(true, "");
}

// A copy in the target (which keeps the SKU), then the product deleted from the source: one step
// to undo.
bool CCategoriesCollection::MoveProductToCategory(int productId, int sourceId, int targetId, ProductRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::MoveProductToCategory -> The Object is not initialized");
    CCategory *source = FindCategory(sourceId);
    CCategory *target = FindCategory(targetId);
    // Source and target must differ. A new place within one category is a reorder, which
    // OnDropProduct hands to ReArrangeProducts instead.
    if (!source || !target || !source->FindTile(productId) || sourceId == targetId)
        WL_RETURN(false, "CCategoriesCollection::MoveProductToCategory -> Bad Params");
    // Refused before the group opens, so that the target never holds two blank products and no
    // empty step is left to undo.
    if (CProductManager::IsPlaceholder(record) && ListWindowCalls::HoldsBlank(targetId))
        WL_RETURN(false, "CCategoriesCollection::MoveProductToCategory -> The category has a blank product");
    // Kept before AddCopyProduct, which may change the record it is given by reference; afterwards
    // record.id is the copy's id.
    const wxString sku = record.sku;
    {
        UndoGroupGuard group([&] { Products()->DropProductBeginActions(productId, sourceId, targetId); },
                             [] { Products()->DropProductEndActions(); });
        if (!target->AddCopyProduct(record))
            WL_RETURN(false, "CCategoriesCollection::MoveProductToCategory -> Calling to the method AddCopyProduct");
        // The product leaves the selection, on the tile and in the model, before it is deleted.
        // Otherwise the selection would go on naming a product that no longer exists.
        source->UnActivate(productId);
        Products()->EraseSelectedProduct(sourceId, productId);
        source->DelProduct(productId);
        // The SKU is handed over only after the source product is gone, first in the model and
        // then on the tile that shows it.
        Products()->SetSKU(targetId, record.id, sku);
        target->SetSKUProduct(record.id, sku);
    }
    ListWindowCalls::SetUpArrows();
    m_listWindow->Refresh();
    WL_RETURN(true, "");
}

bool CCategoriesCollection::EraseProducts()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::EraseProducts -> The Object is not initialized");
    // Each Freeze needs its Thaw or the list stays unpainted. That is why a failure in the loop
    // breaks out instead of returning.
    m_listWindow->Freeze();
    bool complete = true;
    for (const auto &[id, pane] : m_panes) {
        int count = 0;
        if (Products()->GetNumSelectedProductsInCategory(id, count) != WL_OK) {
            WL_TRACE_WRITE(TS_ERROR, "CCategoriesCollection::EraseProducts -> Calling to the method "
                                     "CProductManager::GetNumSelectedProducts");
            // The first failed count stops the loop. Panes handled before it keep their deletions,
            // and the result is false.
            complete = false;
            break;
        }
        if (count > 0)
            pane->DelAllSelectedProducts();
    }
    m_listWindow->Thaw();
    WL_RETURN(complete, "");
}

// Makes no check and opens no group, so that the click handlers can call it inside theirs.
// UnActivateAllProducts is the checked entry to the same work.
void CCategoriesCollection::DeselectAllProducts()
{
    // The loop walks this local map, so clearing the manager's selection on the way does not
    // disturb it.
    std::map<int, std::vector<int>> selection;
    Products()->GetSelectedProducts(selection);
    for (const auto &[categoryId, ids] : selection) {
        // A category without a pane has no tiles to change, but its selection in the model is
        // still cleared below.
        if (CCategory *pane = FindCategory(categoryId))
            for (int id : ids)
                pane->UnActivate(id);
        if (!ids.empty())
            Products()->ClearSelectedProducts(categoryId);
    }
}

bool CCategoriesCollection::UnActivateAllProducts()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::UnActivateAllProducts -> The Object is not initialized");
    DeselectAllProducts();
    WL_RETURN(true, "");
}

int CCategoriesCollection::DelProduct(int categoryId, int productId)
{
    CCategory *pane = FindCategory(categoryId);
    // The pane's bool becomes the result code callers of the interface expect; a category without
    // a pane gives WL_FAILED.
    return pane && pane->DelProduct(productId) ? WL_OK : WL_FAILED;
}
