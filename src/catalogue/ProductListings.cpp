// Read-only views of the whole catalogue for the writers and the publish checks, and the blank
// rows that automatic generation keeps in every category.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "settings/ConfigWLM.h"

namespace {
// A product's item state, or the one it had before it was made the active tile.
int ShownState(const ProductRecord &r)
{
    return r.status == 0 ? r.prevstatus : r.status;
}
// These two and the states 0 (active) and 3 (empty) of CProductManager are values of the same
// status field. A half-filled product being edited has status 0 and prevstatus 2, and ShownState
// gives 2.
constexpr int kPopulated = 1;
constexpr int kSemiPopulated = 2;
}

// Copies every record, so the caller's map stays valid whatever happens to the catalogue later. A
// category without products still gets an entry, with an empty map.
int CProductManager::GetAllProducts(ProductMap &products)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    products.clear();
    for (const auto &cat : m_categories)
        products[cat.first] = cat.second.products;
    WL_RETURN(WL_OK, "");
}

// The predicate is a plain function pointer, so a lambda passed here cannot capture anything.
// Titles are taken as stored, without the placeholder text GetProduct puts in, and earlier
// contents of the list are dropped.
int CProductManager::TitlesWhere(std::vector<wxString> &titles, bool (*pick)(const ProductRecord &))
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    titles.clear();
    for (const auto &cat : m_categories)
        for (const auto &entry : cat.second.products)
            if (pick(entry.second))
                titles.push_back(entry.second.title);
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetSemiPopulatedNames(std::vector<wxString> &titles)
{
    return TitlesWhere(titles, [](const ProductRecord &r) { return ShownState(r) == kSemiPopulated; });
}

int CProductManager::GetZeroPricesNames(std::vector<wxString> &titles)
{
    // Blank rows have no price either and are listed too.
    return TitlesWhere(titles, [](const ProductRecord &r) { return r.yourprice == 0; });
}

// The answer needs a published category and, in it, one product that is both filled in and marked.
// categoryId is only read, and has is left untouched when the call is refused.
int CProductManager::HasProductsToUpload(int &categoryId, bool &has)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::HasProductsToUpload -> Bad Params");
    has = false;
    // Starts as false, so a category whose mark is not filled in by the query counts as
    // unpublished.
    bool upload = false;
    CCategoriesManager::GetInstance()->GetUpload(categoryId, upload);
    if (!upload)
        WL_RETURN(WL_OK, "");
    // One match settles the answer, so the walk stops there. ShownState lets a product count while
    // it is the active tile.
    for (const auto &entry : cat->products)
        if (ShownState(entry.second) == kPopulated && (entry.second.flags & ProductRecord::kUploaded)) {
            has = true;
            break;
        }
    WL_RETURN(WL_OK, "");
}

// Does nothing, and answers WL_OK, when automatic rows are off or there is no category view to add
// them.
int CProductManager::ConvertProductsProject()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!ConfigWLM::GetInstance()->IsAutogenerationEnabled())
        WL_RETURN(WL_OK, "");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    // The categories are collected first and the rows added afterwards, so that no product is
    // added while the loop is still walking m_categories.
    std::vector<int> lacking;
    for (const auto &cat : m_categories) {
        bool empty = false;
        categories->IsEmptyCategory(cat.first, empty);
        // The second test reads the placeholder map. A blank row that is merely activated keeps
        // its entry there, so its category does not get a second one.
        if (!empty && cat.second.empty.empty())
            lacking.push_back(cat.first);
    }
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        for (int categoryId : lacking)
            view->AddProduct(categoryId);
    WL_RETURN(WL_OK, "");
}
