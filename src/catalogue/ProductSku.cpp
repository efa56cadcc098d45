// The SKU index of CProductManager: codes unique over the store, default codes "SKU_%.8d".
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/TraceReturn.h"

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

int CProductManager::GetNextFreeSKU(wxString &sku)
{
    WL_TRACE_ENTRY();
    int number = 0;
    const int rc = GetNextFreeSKUNumber(number);
    if (rc == WL_OK)
        sku = wxString::Format("SKU_%.8d", number);
    WL_RETURN(rc, "");
}

int CProductManager::GetNextFreeSKUNumber(int &number)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    for (;; ++m_iNextFreeSKU) {
        number = m_iNextFreeSKU;
        bool free = false;
        if (CheckSKU(wxString::Format("SKU_%.8d", number), free) != WL_OK)
            WL_RETURN(WL_FAILED, "Fail CheckSKU");
        if (free)
            WL_RETURN(WL_OK, "");
    }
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
    if (CheckSKU(sku, free) != WL_OK || !free)
        WL_RETURN(WL_BAD_PARAMS, "SKU code is not valid.");
    auto old = m_mapSKUs.find(record->sku);
    if (old == m_mapSKUs.end())
        WL_RETURN(WL_FAILED, "Bad Params");
    m_mapSKUs.erase(old);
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
