#include "catalogue/PagesManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProjectChangeCounter.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"

#include <wx/intl.h>

CPagesManager::~CPagesManager()
{
    Done();
}

int CPagesManager::Init()
{
    WL_TRACE_ENTRY();
    Done();
    m_pages.clear();
    m_order.clear();
    m_bInitialized = true;
    WL_RETURN(WL_OK, "");
}

void CPagesManager::Done()
{
    if (!m_bInitialized)
        return;
    m_pages.clear();
    m_order.clear();
    m_bInitialized = false;
}

int CPagesManager::Clear()
{
    WL_TRACE_ENTRY();
    if (!m_pages.empty())
        ProjectChangeCounter::Bump();
    m_pages.clear();
    m_order.clear();
    WL_RETURN(WL_OK, "");
}

int CPagesManager::CreateNewShop()
{
    WL_TRACE_ENTRY();
    if (Clear() != WL_OK)
        WL_RETURN(WL_FAILED, "Calling to the method CPagesManager::Clear()");
    struct BuiltIn
    {
        int type;
        wxString name;
        const char *file;
    };
    const BuiltIn pages[] = {{1, _("Shop Home"), "index"}, {2, _("Categories"), "category"}, {3, _("View Cart"), "cart"}};
    MainWindowServices *window = CatalogueHost::MainWindow();
    int id = 1;
    for (const BuiltIn &page : pages) {
        m_pages.emplace(id, PageRecord(page.type, page.name, page.file, "", "", ""));
        m_order[id - 1] = id;
        if (window)
            window->AddStaticPage(id, page.name, 0);
        ++id;
    }
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}
