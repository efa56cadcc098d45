// The SKU index of CProductManager: codes unique over the store, default codes "SKU_%.8d".
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/TraceReturn.h"

#include <cstdio>

// Keeps the map from SKU to category and product id in step with the records, and hands out
// default codes. GetNextFreeSKU builds codes from a counter and asks CheckSKU until one is unused,
// while SetSKU moves a product from its old code to a new one in both map and record. Lookups go
// through the map alone, so a record's code must not change without it.
wxString CProductManager::DefaultSku(int number)
{
    // Made for every product added: printf on bytes costs a fraction of wxString::Format.
    char text[24];
    // Pads to at least eight digits: 42 gives SKU_00000042. A longer number is kept whole, and
    // even the longest int with its sign fits the buffer.
    std::snprintf(text, sizeof text, "SKU_%.8d", number);
    return wxString::FromAscii(text);
}

int CProductManager::CheckSKU(const wxString &sku, bool &free)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (sku.empty())
        WL_RETURN(WL_BAD_PARAMS, "The product SKU is empty");
    free = m_mapSKUs.find(sku) == m_mapSKUs.end();
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetIdsSKU(const wxString &sku, int &categoryId, int &productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto it = m_mapSKUs.find(sku);
    if (it == m_mapSKUs.end())
        WL_RETURN(WL_BAD_PARAMS, "Bad Params, SKU not valid");
    categoryId = it->second.first;
    productId = it->second.second;
    WL_RETURN(WL_OK, "");
}

// The same lookup as GetIdsSKU, without trace or initialisation check; a missing code leaves both
// ids untouched.
bool CProductManager::FindSKU(const wxString &sku, int &categoryId, int &productId) const
{
    const auto it = m_mapSKUs.find(sku);
    if (it == m_mapSKUs.end())
        return false;
    categoryId = it->second.first;
    productId = it->second.second;
    return true;
}

int CProductManager::GetNextFreeSKU(wxString &sku)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The counter stops on the free number, not after it, so repeated calls give the same code
    // until it is taken. With the counter at 5 and the codes for 5 and 6 in use, it ends at 7.
    for (;; ++m_iNextFreeSKU) {
        sku = DefaultSku(m_iNextFreeSKU);
        bool free = false;
        if (CheckSKU(sku, free) != WL_OK)
            WL_RETURN(WL_FAILED, "Fail CheckSKU");
        if (free)
            WL_RETURN(WL_OK, "");
    }
}

int CProductManager::GetNextFreeSKUNumber(int &number)
{
    wxString sku;
    const int rc = GetNextFreeSKU(sku);
    // Read after the call, which may have moved the counter forward.
    number = m_iNextFreeSKU;
    return rc;
}

int CProductManager::SetNextFreeSKU(int number)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    m_iNextFreeSKU = number;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CProductManager::SetSKU(int categoryId, int productId, const wxString &sku)
{
    WL_TRACE_ENTRY();
    ProductRecord *record = FindProduct(categoryId, productId);
    if (!record)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    bool free = false;
    // A product's present code is in the map too, so setting it again is refused like any other
    // code in use.
    if (CheckSKU(sku, free) != WL_OK || !free)
        WL_RETURN(WL_BAD_PARAMS, "SKU code is not valid.");
    // Looked up before anything changes, so that a record missing from the map fails with both
    // sides untouched.
    auto old = m_mapSKUs.find(record->sku);
    if (old == m_mapSKUs.end())
        WL_RETURN(WL_FAILED, "Bad Params");
    m_mapSKUs.erase(old);
    // Copied before the new code is written, because the undo record needs the old one.
    const ProductRecord before = *record;
    record->sku = sku;
    m_mapSKUs[sku] = {categoryId, productId};
    if (m_bRecordSkuChanges)
        RecordChange(categoryId, productId, before, "Change the SKU of product \"");
    ProjectChangeCounter::Bump();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetSKUProduct(categoryId, productId, sku);
    WL_RETURN(WL_OK, "");
}
