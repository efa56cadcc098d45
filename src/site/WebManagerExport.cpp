// The export: the generated store in a new folder of the user's choice, with the synchronisation
// list that a later publication of that folder compares against.
#include "site/WebManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "site/Publishers.h"

int WebManager::ExportShop(const wxString &destination)
{
    WL_TRACE_ENTRY();
    const int refreshed = RefreshProject();
    if (refreshed != WL_OK)
        WL_RETURN(refreshed, "WebManager::ExportShop -> The Object is not initialized");
    SetMode(m_project.iscatalog && m_project.cataloghtml ? HtmlPages : ServerStore);
    const int result = SaveShop(destination, -1, -1, true);
    if (result != WL_OK)
        WL_RETURN(result, " Failed when saving the themes");
    // An export whose list is missing would make its first publication send everything as new or,
    // worse, compare against a list that does not describe it: the export fails instead.
    ServerPublisher *lists = ServerPublisher::Get();
    const wxString folder = m_paths.files;
    if (!lists || !lists->WriteSyncList(folder, folder + "/sync.xml"))
        WL_RETURN(WL_FAILED, "WebManager::ExportShop --> Failed when writing sync.xml");
    WL_RETURN(WL_OK, "");
}
