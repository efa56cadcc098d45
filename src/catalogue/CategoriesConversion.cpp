/*
 * Asks the main window for a default category, but only when autogeneration is enabled and no
 * unnamed category is left; without a window it still answers WL_OK.
 */
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"

int CCategoriesManager::ConvertCategoriesProject()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (ConfigWLM::GetInstance()->IsAutogenerationEnabled() && m_mapEmptyCategories.empty())
        if (MainWindowServices *window = CatalogueHost::MainWindow())
            window->AddDefaultCategory();
    WL_RETURN(WL_OK, "");
}
