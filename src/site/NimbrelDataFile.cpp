// Until the hosted store's database builder exists, a hosted run unpacks the data stylesheets and
// builds no database.
#include "site/WebManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"

int WebManager::GenerateNimbrelDataFile()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateNimbrelDataFile -> The Object is not initialized");
    const int result = UnpackDataGen();
    WL_RETURN(result, ServerTrace(result));
}
