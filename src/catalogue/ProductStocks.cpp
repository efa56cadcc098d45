// Stock counts through their cycle: entered, published, read back from the store.
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"

#include <wx/intl.h>

// Follows the stock figures of a product from stockunits, where -1 means nothing is waiting, to
// storeunits, the count held for the store. UpdateStocksAfterUpload moves waiting counts over, and
// ApplySoldUnits compares counts by product id with storeunits, storing them if asked. As those
// counts come without a category, CategoryHolding finds it through a map that it checks and
// repairs on the way.
CProductManager::Category *CProductManager::CategoryHolding(int productId, int &categoryId)
{
    const auto filed = m_productCategory.find(productId);
    if (filed != m_productCategory.end()) {
        Category *cat = Find(filed->second);
        if (cat && cat->products.count(productId)) {
            categoryId = filed->second;
            return cat;
        }
    }
    // Deleted products leave their entry behind; whatever holds the id now is searched for.
    for (auto &cat : m_categories)
        if (cat.second.products.count(productId)) {
            // Files the category found, so the next lookup of this id needs no search.
            m_productCategory[productId] = cat.first;
            categoryId = cat.first;
            return &cat.second;
        }
    m_productCategory.erase(productId);
    return nullptr;
}

// Returns 1 if the count differs from the stored one, or whenever reportAlways is set. With 10
// stored and 7 given it returns 1, but the record becomes 7 only if store is true. An unknown
// product returns 0 and leaves categoryId alone.
int CProductManager::SetSoldUnitStock(int productId, int &categoryId, int &units, bool reportAlways, bool store)
{
    int found = -1;
    Category *cat = CategoryHolding(productId, found);
    if (!cat)
        return 0;
    categoryId = found;
    ProductRecord &record = cat->products[productId];
    const int before = record.storeunits;
    if (store && before != units) {
        record.storeunits = units;
        ProjectChangeCounter::Bump();
    }
    return reportAlways || before != units ? 1 : 0;
}

std::map<int, std::vector<int>> CProductManager::ApplySoldUnits(const std::map<int, int> &units, bool store)
{
    std::map<int, std::vector<int>> changed;
    MainWindowServices *window = CatalogueHost::MainWindow();
    for (const auto &entry : units) {
        int categoryId = -1, count = entry.second;
        const int differs = SetSoldUnitStock(entry.first, categoryId, count, false, store);
        // Still -1 means that no category holds the product; the 0 returned could equally mean an
        // unchanged count.
        if (categoryId == -1)
            continue;
        if (differs == 1)
            changed[categoryId].push_back(entry.first);
        if (window)
            window->StepGaugeBy(_("Product units remaining: ") + StoredTitle(categoryId, entry.first) + ": " +
                                    wxString::Format("%d", count),
                                0);
    }
    return changed;
}

int CProductManager::UpdateStocksAfterUpload()
{
    bool changed = false;
    for (auto &cat : m_categories)
        for (auto &entry : cat.second.products) {
            ProductRecord &r = entry.second;
            // Zero is a real count and is moved like any other; only -1 is skipped.
            if (r.stockunits == -1)
                continue;
            r.storeunits = r.stockunits;
            r.stockunits = -1;
            changed = true;
        }
    // The counts just sent must not count as sent again after a reload.
    if (changed)
        ProjectChangeCounter::Bump();
    return WL_OK;
}
