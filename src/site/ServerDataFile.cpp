// The data file of an own-server store: the store's XML files turned into "data.php", one PHP
// array the store's scripts read instead of the XML files.
#include "site/WebManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "site/PhpDataFile.h"

int WebManager::GenerateServerDataFile()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateServerDataFile -> The Object is not initialized");
    ServerProgress("Generating data scripts.");
    wxString error;
    const int result =
        PhpDataFile::Write(m_paths.xml, m_paths.data + "/data.php", error, &m_productPlaces, &m_productTexts)
            ? WL_OK
            : ServerFailure(error);
    WL_RETURN(result, ServerTrace(result));
}
