#include "core/Core.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/TraceReturn.h"

namespace {
CCore *g_instance = nullptr;
}

CCore *CCore::GetInstance()
{
    if (!g_instance) {
        g_instance = new CCore;
        CatalogueHost::Set(g_instance);
    }
    return g_instance;
}

CCore::~CCore()
{
    Done();
    if (CatalogueHost::Get() == this)
        CatalogueHost::Set(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

int CCore::Init()
{
    WL_TRACE_ENTRY();
    Done();
    m_bInitialized = false;
    m_sLastError.clear();
    m_pCategoriesManager = CCategoriesManager::GetInstance();
    m_pProductManager = CProductManager::GetInstance();
    m_pCategoriesManager->Init();
    m_pProductManager->Init();
    m_bInitialized = true;
    WL_RETURN(WL_OK, "");
}

void CCore::Done()
{
    if (!m_bInitialized)
        return;
    // Each manager's destructor empties its own instance pointer.
    delete m_pCategoriesManager;
    m_pCategoriesManager = nullptr;
    delete m_pProductManager;
    m_pProductManager = nullptr;
    m_bInitialized = false;
}

int CCore::SetInterfacePointer(MainWindowServices *window)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized) {
        m_sLastError = "The object is not initialized.";
        WL_RETURN(WL_NOT_INITIALISED, m_sLastError);
    }
    if (!window) {
        m_sLastError = "NULL pointer to the interface.";
        WL_RETURN(WL_BAD_PARAMS, m_sLastError);
    }
    m_pInterface = window;
    WL_RETURN(WL_OK, "");
}

MainWindowServices *CCore::GetInterfacePointer() const
{
    return m_bInitialized ? m_pInterface : nullptr;
}

int CCore::SetPropertiesTabInfo()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    MainWindowServices *window = m_pInterface;
    if (!window)
        WL_RETURN(WL_OK, ""); // no window yet: nothing to fill
    int selected = 0;
    if (m_pProductManager->GetNumSelectedProducts(selected) != WL_OK)
        WL_RETURN(WL_FAILED, "Calling to the method CProductManager::GetNumSelectedProducts");

    if (selected >= 2) {
        if (!window->SetProductProperties(ProductRecord(), true, false))
            WL_RETURN(WL_FAILED, "Calling to the method m_pInterface::SetProductProperties");
        WL_RETURN(WL_OK, "");
    }
    if (selected == 1) {
        ProductRecord product;
        if (m_pProductManager->GetTheSelectedProduct(product) != WL_OK)
            WL_RETURN(WL_FAILED, "Calling to the method CProductManager::GetTheSelectedProduct");
        if (!window->SetProductProperties(product, false, false))
            WL_RETURN(WL_FAILED, "Calling to the method m_pInterface::SetProductProperties");
        window->SetSEOMetaKeywordText(product.metakeywords);
        window->SetSEOMetaDescriptionText(product.metadescription);
        WL_RETURN(WL_OK, "");
    }
    if (!window->SetProductProperties(ProductRecord(), false, true))
        WL_RETURN(WL_FAILED, "Calling to the method m_pInterface::SetProductProperties");
    int category = -1;
    if (m_pCategoriesManager->GetHighLightCategory(category) != WL_OK &&
        m_pCategoriesManager->GetTheSelectedCategory(category) != WL_OK)
        WL_RETURN(WL_FAILED, "No selected category, no highlighted category.");
    CategoryRecord record;
    if (m_pCategoriesManager->GetCategory(category, record) != WL_OK)
        WL_RETURN(WL_FAILED, "Calling to the method CCategoriesManager::GetCategory");
    window->SetSEOMetaKeywordText(record.metakeywords);
    window->SetSEOMetaDescriptionText(record.metadescription);
    WL_RETURN(WL_OK, "");
}
