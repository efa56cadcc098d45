// "stocks.xml": both stock counts of every product, which the products file does not hold.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectXml.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"

#include <wx/datetime.h>

#include <list>

using namespace ProjectXml;

wxString ProjectManager::StockSyncDate(const wxDateTime &moment)
{
    return wxString::Format("%d%d%d%d%d%d", moment.GetYear(), int(moment.GetMonth()), moment.GetDay(),
                            moment.GetHour(), moment.GetMinute(), moment.GetMillisecond());
}

int ProjectManager::SaveStocks(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Both orders come from the managers, so the entries follow the catalogue's category order
    // and, within a category, its product order.
    std::list<int> categoryOrder;
    CCategoriesManager::GetInstance()->GetCategoriesOrder(categoryOrder);
    CProductManager *products = CProductManager::GetInstance();
    std::map<int, std::list<int>> productOrder;
    products->GetProductsOrder(productOrder);

    // The whole document is built in memory first, so WriteFile is called once with complete
    // bytes, and during a project save it stages them in the running batch.
    std::string bytes;
    XmlStreamWriter xml(bytes);
    ElementStream out(xml);
    {
        // The groups are held by local objects whose scope ends with this block, before bytes is
        // handed to WriteFile.
        const auto root = out.Group("root");
        out.Text("datesync", StockSyncDate(wxDateTime::UNow()));
        const auto stocks = out.Group("stocks");
        for (int categoryId : categoryOrder) {
            const auto ids = productOrder.find(categoryId);
            // Categories with a negative id, and those without a product list, add nothing to the
            // file.
            if (categoryId < 0 || ids == productOrder.end())
                continue;
            for (int productId : ids->second) {
                // An id in the order list may have no record, or only a placeholder; neither has
                // counts worth keeping.
                const ProductRecord *record = products->PeekProduct(categoryId, productId);
                if (!record || CProductManager::IsPlaceholder(*record))
                    continue;
                const auto product = out.Group("product");
                out.Integer("idcat", categoryId);
                out.Integer("idprod", productId);
                // The element names differ from the fields: stockunits goes out as "stocksunit"
                // and storeunits as "syncunit". LoadStocks reads the same names, so a change here
                // needs the same change there.
                out.Integer("stocksunit", record->stockunits);
                out.Integer("syncunit", record->storeunits);
            }
        }
    }
    if (!WriteFile(path, bytes.data(), bytes.size()))
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(WL_OK, "");
}

int ProjectManager::LoadStocks(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    XmlReadTree doc;
    const char *failure = nullptr;
    const XmlReadNode *root = LoadRoot(doc, path,
                                         {"Failed loading the stocks file: The root node is NULL ",
                                          "Failed loading the stocks file: The root node is not named root ",
                                          "Failed loading the stocks file: The stocks node container is NULL "},
                                         failure);
    if (!root)
        WL_RETURN(WL_FAILED, failure);

    CProductManager *products = CProductManager::GetInstance();
    // Called once for each "product" element, with fresh arrays, so no count carries over from the
    // entry before. An entry with idcat 3, idprod 12 and stocksunit 5 but no syncunit leaves
    // seen[kSync] false, and neither count of product 12 is touched.
    const auto readProduct = [&](const XmlReadNode *node) {
        // Each count comes from this element: one that lacks a value is left out whole.
        enum { kCategory, kProduct, kStock, kSync };
        int values[4] = {};
        bool seen[4] = {};
        const auto value = [&](int which) {
            // The index is captured by value because the parameter is gone once value() returns,
            // while the two arrays outlive the Walk that uses them by reference.
            return [&, which](const XmlReadNode *n) {
                wxString text;
                if (n->GetAllText(text)) {
                    seen[which] = true;
                    AsInteger(values[which])(n);
                }
            };
        };
        Walk(node, {{"idcat", value(kCategory)},
                    {"idprod", value(kProduct)},
                    {"stocksunit", value(kStock)},
                    {"syncunit", value(kSync)}});
        if (!(seen[kCategory] && seen[kProduct] && seen[kStock] && seen[kSync])) {
            WL_TRACE_WRITE(3, "A stocks entry without all of its counts was left out");
            return;
        }
        // The products must be loaded before this runs, since the file holds only ids and counts,
        // nothing to create a product from.
        products->SetUnitStock(values[kCategory], values[kProduct], values[kStock]);
        int categoryId = values[kCategory];
        products->SetSoldUnitStock(values[kProduct], categoryId, values[kSync], true, true);
    };
    // A file without "datesync" leaves the project's current sync date as it was.
    Walk(root, {{"datesync",
                 [&](const XmlReadNode *n) {
                     wxString text;
                     if (n->GetAllText(text))
                         m_current.stockSyncDate = text;
                 }},
                {"stocks", [&](const XmlReadNode *n) { Walk(n, {{"product", readProduct}}); }}});
    // Repainted once after all entries, not per product; without a main window the load still
    // succeeds.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->RepaintNow();
    WL_RETURN(WL_OK, "");
}
