/*
 * Owns the life of the managers and carries the current selection to the main window. Init first
 * deletes what an earlier run left, then creates every manager and only then initialises them;
 * Done deletes them and can be called at any time. Managers from other libraries go through the
 * same steps by way of their registered slots. The window pointer is stored apart from all this
 * and is handed out only while the core is initialised. SetPropertiesTabInfo and SetDetails ask
 * the product manager first and fall back on the category when no single product is selected.
 */
#include "core/Core.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/CXSLTTransform.h"
#include "foundation/LanguageManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/SharedHeaps.h"
#include "foundation/TraceReturn.h"

namespace {
CCore *g_instance = nullptr;
}

CCore *CCore::GetInstance()
{
    if (!g_instance) {
        g_instance = new CCore;
        // Installed as host before any manager exists, since Init is a separate, later call.
        CatalogueHost::Set(g_instance);
    }
    return g_instance;
}

CCore::~CCore()
{
    // The managers go while this object is still the host and still the instance; both pointers
    // are cleared only afterwards.
    Done();
    if (CatalogueHost::Get() == this)
        CatalogueHost::Set(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

void CCore::SetSlot(CoreSlot::Kind kind, CoreSlot *slot)
{
    if (kind == CoreSlot::Themes)
        return; // the theme manager answers more than a slot: SetThemeSlot
    // A slot registered after Init is neither created nor initialised until the next Init, and its
    // fill mark stays false, so Done leaves its manager alone.
    m_slots[kind] = slot;
}

void CCore::SetThemeSlot(ThemeSlot *slot)
{
    // Kept twice: the array entry takes part in start-up and shut-down, while m_themes gives
    // access to IsStyleValid, which a plain CoreSlot lacks.
    m_slots[CoreSlot::Themes] = slot;
    m_themes = slot;
}

int CCore::Fail(const wxString &error)
{
    m_sLastError = error;
    WL_RETURN(WL_FAILED, m_sLastError);
}

int CCore::Init()
{
    WL_TRACE_ENTRY();
    // Makes a repeated Init start afresh. The registered slots and the window pointer survive it.
    Done();
    m_bInitialized = false;
    m_sLastError.clear();
    // Before the store is loaded and any worker starts.
    ShareHeaps();

    // Every manager exists before any is initialised, in slot order.
    auto fill = [this](CoreSlot::Kind kind) {
        // The mark records that this core called Create, which is what DeleteSlot goes by later.
        if (m_slots[kind]) {
            m_slots[kind]->Create();
            m_slotFilled[kind] = true;
        }
    };
    m_pCategoriesManager = CCategoriesManager::GetInstance();
    m_pProductManager = CProductManager::GetInstance();
    fill(CoreSlot::Themes);
    m_pProjectManager = ProjectManager::GetInstance();
    fill(CoreSlot::Web);
    fill(CoreSlot::Net);
    m_pXsltTransform = CXSLTTransform::GetInstance();
    m_pLanguageManager = CLanguageManager::GetInstance(); // initialised by the main window
    m_pPagesManager = CPagesManager::GetInstance();
    fill(CoreSlot::Spell);
    fill(CoreSlot::Nimbrel);

    // The theme manager is initialised by the start-up once the main window is shown.
    wxString error;
    auto init = [&](CoreSlot::Kind kind) {
        // Emptied for each slot, so that a message never carries the text of an earlier one. A
        // kind without a slot counts as initialised.
        error.clear();
        return !m_slots[kind] || m_slots[kind]->Init(error);
    };
    m_pCategoriesManager->Init();
    m_pProductManager->Init();
    if (m_pProjectManager->Init() < 0)
        return Fail("Could not initialize Project manager.\n" + m_pProjectManager->GetLastError());
    if (!init(CoreSlot::Web))
        return Fail("Could not initialize Web manager.\n" + error);
    if (!init(CoreSlot::Net))
        return Fail("Could not initialize WLMNet manager.");
    if (!m_pXsltTransform->Init())
        return Fail("Could not initialize XSLT Transform.\n" + m_pXsltTransform->GetLastError());
    if (m_pPagesManager->Init() < 0)
        return Fail("Could not initialize Pages manager.");
    if (!init(CoreSlot::Spell))
        return Fail("Could not initialize spell checker.");
    // The hosting-service client's slot hands it the publishing manager's worker.
    if (!init(CoreSlot::Nimbrel))
        return Fail("Could not initialize WLMNimbrel Object");

    m_bWarningOpen = m_bPlacingProducts = m_bLabelWarningOpen = false;
    // Set only here, after the last step: any earlier return leaves the core uninitialised, though
    // the managers exist until the next Done or Init.
    m_bInitialized = true;
    WL_RETURN(WL_OK, "");
}

void CCore::DeleteSlot(CoreSlot::Kind kind)
{
    // A slot that was never filled is skipped, so a second Done, or one before the first Init,
    // does nothing here.
    if (m_slotFilled[kind] && m_slots[kind])
        m_slots[kind]->Delete();
    m_slotFilled[kind] = false;
}

// Takes the pointer by reference to null the member itself; deleting a null pointer is harmless,
// so Done may run twice.
template <class Manager>
static void DeleteManager(Manager *&slot)
{
    delete slot; // each destructor empties its accessor's pointer
    slot = nullptr;
}

void CCore::Done()
{
    // A start-up that failed half-way has filled the slots too: what it made is deleted as well,
    // so that nothing outlives the core.
    DeleteManager(m_pCategoriesManager);
    DeleteManager(m_pProductManager);
    DeleteSlot(CoreSlot::Themes);
    DeleteManager(m_pProjectManager);
    DeleteSlot(CoreSlot::Web);
    DeleteManager(m_pXsltTransform);
    // Deleted through its own static function, and only if Init fetched the instance.
    if (m_pLanguageManager) {
        CLanguageManager::DeleteInstance();
        m_pLanguageManager = nullptr;
    }
    DeleteManager(m_pPagesManager);
    DeleteSlot(CoreSlot::Spell);
    DeleteSlot(CoreSlot::Net);
    DeleteSlot(CoreSlot::Nimbrel);
    // Dropped last: while the managers of a running core are being deleted, GetInterfacePointer
    // still answers the window.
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
    // Not owned. It outlives Done, so after a new Init the same window is reachable without being
    // set again.
    m_pInterface = window;
    WL_RETURN(WL_OK, "");
}

void CCore::ReleaseInterfacePointer(const MainWindowServices *window)
{
    // Reads g_instance directly, because GetInstance would create a core where none exists. The
    // comparison keeps a newer window in place when an older one is destroyed late.
    if (g_instance && g_instance->m_pInterface == window)
        g_instance->m_pInterface = nullptr;
}

MainWindowServices *CCore::GetInterfacePointer() const
{
    return m_bInitialized ? m_pInterface : nullptr;
}

bool CCore::IsStyleValid(const wxString &style, const wxString &baseFolder, const wxString &subFolder)
{
    return m_themes && m_themes->IsStyleValid(style, baseFolder, subFolder);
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

    // The two flags tell the window which case it has: true, false for several products, false,
    // false for one, and false, true for none. With several products the SEO texts are not
    // touched.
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
    // The highlighted category is asked first and the selected one only if that fails; SetDetails
    // asks in the opposite order.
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

int CCore::SetDetails()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    int category = -1, product = -1;
    if (m_pProductManager->GetSingleSelectedProduct(category, product) != WL_OK) {
        // Put back to -1 in case the failed call wrote to it; ShowDetails then gets a category
        // with no product.
        product = -1;
        int highlighted = -1;
        if (m_pCategoriesManager->GetTheSelectedCategory(category) != WL_OK)
            category = m_pCategoriesManager->GetHighLightCategory(highlighted) == WL_OK ? highlighted : -1;
    }
    if (category == -1)
        WL_RETURN(WL_FAILED, "No selected product, no selected category, no highlighted category.");
    MainWindowServices *window = m_pInterface;
    // Without a window this is still a success, but only after the check that there is something
    // to show.
    if (window && !window->ShowDetails(category, product))
        WL_RETURN(WL_FAILED, "Calling to the method ShowProductDetail");
    WL_RETURN(WL_OK, "");
}
