// The hosted store's database: the store's JSON export made from the run's XML files and turned
// into "store/shop.dat".
#include "site/WebManager.h"

#include "foundation/ReplacingFile.h"
#include "foundation/TraceReturn.h"
#include "site/HostedDataExport.h"
#include "site/storedb/StoreDataFileBuilder.h"

#include <wx/filename.h>

int WebManager::GenerateNimbrelDataFile()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateNimbrelDataFile -> The Object is not initialized");
    ServerProgress("Generating data scripts.");
    std::string text;
    wxString error;
    if (!HostedDataExport::Make(m_paths.xml, text, error)) {
        m_sLastError = error;
        WL_RETURN(WL_FAILED, m_sLastError);
    }

    // Built beside its place and moved there whole, where it stays untouched when its bytes are
    // those of the last run; a failed build leaves no database, and the export for a look at it.
    const wxString database = m_paths.siteData + "/store/shop.dat";
    const wxString building = m_paths.siteData + "/store/.shop.dat.building";
    const wxString exported = m_paths.dataHosted + "/data.inc";
    if (wxFileName::FileExists(building))
        wxRemoveFile(building);
    StoreDataFileBuilder builder(text, std::string(building.utf8_str()));
    if (!builder.Build()) {
        wxRemoveFile(building);
        if (wxFileName::FileExists(database))
            wxRemoveFile(database);
        ReplacingFile::WriteAll(exported, text.data(), text.size());
        m_sLastError = "The database could not be created:\n" + wxString::FromUTF8(builder.GetError());
        WL_RETURN(WL_FAILED, m_sLastError);
    }
    if (!ReplacingFile::TakePlace(building, database, ReplacingFile::KeepPermissions, false)) {
        wxRemoveFile(building);
        m_sLastError = "The database could not be put in place: " + database;
        WL_RETURN(WL_FAILED, m_sLastError);
    }
    // The export that a failed run left goes with the first run that succeeds.
    if (wxFileName::FileExists(exported))
        wxRemoveFile(exported);
    WL_RETURN(WL_OK, "");
}
