/*
 * Opens the shared settings file, makes sure the application has its row there and converts the
 * main window's geometry to and from its stored row. Init has to succeed first, as it creates the
 * connection and the key id. That connection is separate from the one ApplicationInfo::Open makes.
 */
#include "settings/CfgAppCommon.h"

#include "foundation/TraceLog.h"
#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"

#include <wx/filename.h>

CfgAppCommon::CfgAppCommon() = default;
CfgAppCommon::~CfgAppCommon() = default;

bool CfgAppCommon::InitConfigPath(const wxString &filePath)
{
    m_configPath = filePath;
    if (wxFileName::FileExists(filePath))
        return true;
    WL_TRACE_WRITE(TS_WARNING, wxString::Format("No configuration file at: \"%s\"", filePath));
    return false;
}

bool CfgAppCommon::Init(const wxString &appName, const wxString &filePath)
{
    // Checked before Open, which creates the file and would hide that it was missing. A missing
    // file is noted, not treated as a failure.
    m_missingFile = !InitConfigPath(filePath);
    m_settingsDb = std::make_unique<SharedSettsDB>();
    if (!m_settingsDb->Open(std::string(filePath.utf8_str())))
        return false;

    // The key is the first character of the name: "Wareloom" is registered as "W".
    const std::string key(appName.Left(1).utf8_str());
    if (m_settingsDb->execScalar("SELECT count(*) FROM TApplications WHERE AppName=?", {key}) == 0) {
        if (!m_settingsDb->Insert(SettingsTables::Applications,
                                  {"AppName", "UsesCommonEditor", "UsesCommonServers", "UsesCommonProxies",
                                   "UsesCommonTemplates"},
                                  {key, "1", "1", "1", "1"})) {
            WL_TRACE_WRITE(TS_ERROR, "The application could not be registered in the settings file.");
            return false;
        }
        m_keyAppId = m_settingsDb->GetLastInsertRowId();
    } else {
        m_keyAppId = m_settingsDb->execScalar("SELECT IDApp FROM TApplications WHERE AppName=?", {key});
    }
    m_settingsDb->EndQuery();
    // Runs last, so that the derived class finds the connection open and m_keyAppId set.
    return InitConfig();
}

WindowPlacement CfgAppCommon::GetMainWindowPlacement()
{
    WindowPlacement placement;
    const int id = GetMainWindowId();
    // Without a stored row the placement goes back with its defaults, and id -1 tells the caller
    // so.
    if (const WindowRow *row = GetWindow(id)) {
        placement.id = id;
        placement.left = row->leftPos;
        placement.top = row->topPos;
        placement.width = row->width;
        placement.height = row->height;
    }
    return placement;
}

int CfgAppCommon::SaveMainWindowPlacement(const WindowPlacement &placement)
{
    WindowRow row;
    row.wxID = GetMainWindowId();
    // Left and top count as a pair: -5 and 40 store neither, and the row keeps its default
    // position.
    if (placement.left >= 0 && placement.top >= 0) {
        row.leftPos = placement.left;
        row.topPos = placement.top;
    }
    // The width alone decides for both measures; at 0 or less the height is not stored either.
    if (placement.width > 0) {
        row.width = placement.width;
        row.height = placement.height;
    }
    return SaveWindow(row) ? row.wxID : -1;
}
