// The catalogue's state that the project file keeps beside the shop settings: the id and SKU
// counters, the item list's scroll position and the selections.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectXml.h"

#include <algorithm>

using namespace ProjectXml;

// Stores the catalogue's counters and selections as children of the shop element, under the names
// that LoadProjectFile looks up. The three free numbers start at 0, so a getter that leaves its
// output alone puts 0 in the file; for the two ids ApplyCatalogueCounters raises that above the
// highest id loaded.
void ProjectManager::WriteCatalogueCounters(KryptoXmlNode *shop)
{
    CProductManager *products = CProductManager::GetInstance();
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    int productFreeId = 0, categoryFreeId = 0, productFreeSku = 0;
    products->GetNextFreeId(productFreeId);
    categories->GetNextFreeId(categoryFreeId);
    products->GetNextFreeSKUNumber(productFreeSku);
    MainWindowServices *window = CatalogueHost::MainWindow();

    ElementWriter out(shop);
    out.Integer("productfreeid", productFreeId);
    out.Integer("categoryfreeid", categoryFreeId);
    out.Integer("productfreesku", productFreeSku);
    out.Integer("scrollbarposition", window ? window->GetListScrollPosition() : 0);

    ElementWriter productSelections(out.Group("productsselections"));
    std::map<int, CategoryRecord> all;
    categories->GetAllCategories(all);
    for (const auto &entry : all) {
        std::vector<int> ids;
        // A category whose query fails or that has no selected products gets no element at all.
        if (products->GetSelectedProducts(entry.first, ids) != 0 || ids.empty())
            continue;
        // Products 7 and 9 selected in category 4 give one "category" element with the property id
        // 4 and two "id" children, 7 and 9.
        KryptoXmlNode *category = productSelections.Group("category");
        category->AddProperty("id", IntToText(entry.first));
        for (int id : ids)
            ElementWriter(category).Integer("id", id);
    }
    ElementWriter categorySelections(out.Group("categoriesselections"));
    std::map<int, int> selected;
    categories->GetCategoriesSelected(selected);
    // Only the map's key, the category id, is stored, in ascending order.
    for (const auto &entry : selected)
        categorySelections.Integer("category", entry.first);
    // No page selected is written as the shop home's place, the first.
    int position = 0, id = 0;
    if (CPagesManager::GetInstance()->GetSelectedPage(position, id) != 0)
        position = 0;
    out.Integer("selectedpage", position);
}

void ProjectManager::ApplyCatalogueCounters(const CatalogueCounters &read)
{
    // The file's counter may lag behind the catalogue: with 5 in the file and 8 as the highest
    // loaded id, the next id is 9, so a new category can't take one in use. This needs the highest
    // loaded ids to be known before the call.
    CCategoriesManager::GetInstance()->SetNextFreeId(std::max(read.categoryFreeId, m_maxLoadedCategoryId + 1));
    CProductManager *products = CProductManager::GetInstance();
    products->SetNextFreeId(std::max(read.productFreeId, m_maxLoadedProductId + 1));
    // The SKU number is passed on as read, with no comparison against the loaded products.
    products->SetNextFreeSKU(read.productFreeSku);
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->ScrollListTo(read.scrollPosition < 0 ? 0 : read.scrollPosition);
}
