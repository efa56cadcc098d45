/*
 * Unpacks the template database and hands out its path only after it has passed two checks. SQLite
 * first tests the file's structure, then the stored DataBaseVersion must equal the version that
 * DBaseUpgrader names. Each check opens its own connection, closed before the path is returned,
 * and a failure ends in a trace entry and an empty path.
 */
#include "settings/SettingsTemplate.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/DataArchive.h"
#include "foundation/TraceLog.h"
#include "settings/DBaseUpgrader.h"
#include "settings/UserFolders.h"

#include <sqlite3.h>

#include <cstring>

bool ReadableSettingsFile(const wxString &path, wxString &why)
{
    try {
        CppSQLite3DB db;
        db.open(path.utf8_str());
        CppSQLite3Query check = db.execQuery("PRAGMA quick_check");
        // A sound file gives the single row "ok"; otherwise the first row describes a problem and
        // becomes the reason. The std::string makes this a comparison of characters, not of
        // pointers.
        if (!check.eof() && check.getStringField(0) == std::string("ok"))
            return true;
        why = check.eof() ? wxString("no check result") : wxString::FromUTF8(check.getStringField(0));
    } catch (const CppSQLite3Exception &e) {
        // SQLite's own words for its code: the exception's text may give only the number.
        why = wxString::FromUTF8(::sqlite3_errstr(e.errorCode()));
    }
    return false;
}

namespace {
bool IsCurrentLayout(const wxString &path)
{
    wxString why;
    if (!ReadableSettingsFile(path, why)) {
        WL_TRACE_WRITE(TS_ERROR, "The settings template cannot be read: " + why);
        return false;
    }
    try {
        CppSQLite3DB db;
        db.open(path.utf8_str());
        CppSQLite3Query version =
            db.execQuery("SELECT GlobalValue FROM TGlobalSettings WHERE GlobalName='DataBaseVersion'");
        // A settings table without the version row counts as a different layout.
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
    // The order matters: nothing is extracted without a target path, and the layout is examined
    // only once the extraction has returned 0.
    if (path.empty() || DecompressFileZippedToFile(archivePath, "ddbb/SharedSettings.vts", path) != 0 ||
        !IsCurrentLayout(path)) {
        WL_TRACE_WRITE(TS_ERROR, "The data archive holds no usable template of the settings file.");
        return wxString();
    }
    return path;
}
