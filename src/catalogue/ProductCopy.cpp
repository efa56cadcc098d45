// Copy and paste of products in CProductManager. The copy buffer holds (category, product)
// references taken from the selection; pasting reads each product as it is then and adds a copy
// to the target category through the main window, which shows the new tile.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductOptionLists.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"

#include <wx/intl.h>

int CProductManager::CopySelectedProducts()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CProductManager::CopySelectedProducts -> The Object is not initialized");
    m_mapCopiedProducts.clear();
    for (const auto &cat : m_categories)
        m_mapCopiedProducts[cat.first] = cat.second.selected.ToVector();
    WL_RETURN(WL_OK, "");
}

int CProductManager::PasteCopiedProducts()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CProductManager::PasteCopiedProducts -> The Object is not initialized");
    // The one selected category, else the highlighted one.
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    int target = -1;
    if (categories->GetTheSelectedCategory(target) != WL_OK && categories->GetHighLightCategory(target) != WL_OK) {
        const wxString message = _("You only can paste product if there is a selected or highlighted category");
        UserPrompt::Get().Ask(_("Warning"), "\n" + message, UserPrompt::OkOnly);
        WL_RETURN(WL_FAILED, "There is no category to paste into");
    }
    MainWindowServices *window = CatalogueHost::MainWindow();
    ProductRecord record;
    for (const auto &cat : m_mapCopiedProducts)
        for (int productId : cat.second) {
            // A product that cannot be read or added is skipped; the buffer stays for another paste.
            GetProduct(cat.first, productId, record);
            if (window)
                window->AddCopyProduct(target, record);
        }
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetTheCopiedProduct(int &productId, bool &blank)
{
    WL_TRACE_ENTRY();
    productId = -1;
    blank = false;
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CProductManager::GetTheCopiedProduct -> The Object is not initialized");
    bool found = false;
    for (const auto &cat : m_mapCopiedProducts)
        for (int id : cat.second) {
            if (found)
                WL_RETURN(WL_FAILED, "More than one product is copied");
            found = true;
            productId = id;
            if (const ProductRecord *r = FindProduct(cat.first, id))
                blank = IsPlaceholder(*r);
        }
    WL_RETURN(found ? WL_OK : WL_FAILED, "");
}

int CProductManager::AddProductCopy(int categoryId, ProductRecord &copy)
{
    WL_TRACE_ENTRY();
    int id = -1;
    wxString sku;
    if (GetNextFreeId(id) != WL_OK || GetNextFreeSKU(sku) != WL_OK)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    if (IsPlaceholder(copy) && !cat->empty.empty())
        WL_RETURN(WL_BAD_PARAMS, "The category selected already has an empty product.");
    copy.id = id;
    copy.sku = sku;
    if (copy.status == kStatusActive)
        copy.status = copy.prevstatus; // a copy comes unselected
    OptionLists shared;
    GetSharedOptionList(categoryId, shared);
    ProductOptionLists lists(copy);
    for (const auto &list : shared) {
        if (lists.Count() >= ProductRecord::kOptionSlots)
            break;
        lists.Share(list.first, list.second);
    }
    WL_RETURN(AddProduct(categoryId, id, copy), "");
}
