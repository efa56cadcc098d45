#include "settings/SettingsTemplate.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/DataArchive.h"
#include "foundation/TraceLog.h"
#include "settings/DBaseUpgrader.h"
#include "settings/UserFolders.h"

#include <cstring>

namespace {
bool IsCurrentLayout(const wxString &path)
{
    try {
        CppSQLite3DB db;
        db.open(path.utf8_str());
        CppSQLite3Query check = db.execQuery("PRAGMA quick_check");
        if (check.eof() || check.getStringField(0) != "ok")
            return false;
        CppSQLite3Query version =
            db.execQuery("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'");
        return !version.eof() && version.getStringField(0) == DBaseUpgrader::CurrentVersion;
    } catch (const CppSQLite3Exception &e) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Error code %d: %s", e.errorCode(), e.errorMessage()));
        return false;
    }
}
}

wxString ExtractSettingsTemplate(const wxString &archivePath, const PrivateTempFolder &folder)
{
    const wxString path = folder.File("SharedSettings.vts");
    if (path.empty() || DecompressFileZippedToFile(archivePath, "ddbb/SharedSettings.vts", path) != 0 ||
        !IsCurrentLayout(path)) {
        WL_TRACE_WRITE(TS_ERROR, "The data archive holds no usable template of the settings file.");
        return wxString();
    }
    return path;
}
