#pragma once
// The per-application half of the shared settings: opens the settings file, registers the
// application in TApplications under a one-character key, and carries the window geometry and
// named-settings tables. A program derives its configuration from it, supplies its own
// initialisation and the id of its main window, and hands the tables their database and id.
#include "settings/ApplicationInfo.h"
#include "settings/ExtraSettings.h"
#include "settings/WindowsInfo.h"

#include <wx/string.h>

#include <memory>

class SharedSettsDB;

// Where and how large the main window is; id -1 when nothing is stored.
struct WindowPlacement
{
    int id = -1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class CfgAppCommon : public WindowsInfo, public ExtraSettings, public ApplicationInfo
{
public:
    CfgAppCommon();
    ~CfgAppCommon() override;

    // Opens (creating when missing) the settings file at filePath, registers the application and
    // runs InitConfig. False when the file cannot be opened, the registration fails or
    // InitConfig fails.
    bool Init(const wxString &appName, const wxString &filePath);
    // The program's own initialisation, run at the end of Init.
    virtual bool InitConfig() = 0;
    // The window id under which the main window's geometry is stored.
    virtual int GetMainWindowId() = 0;

    // Remembers the path; false (with a warning in the tracing log) when no file is there.
    bool InitConfigPath(const wxString &filePath);
    const wxString &GetConfigFilePath() const { return m_configPath; }
    // Whether Init found no file at the path (it made an empty one).
    bool IsConfigFileMissing() const { return m_missingFile; }
    // The connection that Init opened; null before.
    SharedSettsDB *GetSettingsDB() const { return m_settingsDb.get(); }
    // The id of the row registered under the one-character key; -1 before Init.
    int GetKeyAppId() const { return m_keyAppId; }

    WindowPlacement GetMainWindowPlacement();
    // Stores the placement (inserting the main window's row when there is none yet); a negative
    // position stores 0, 0 and a width of 0 or less stores 0, 0. The main window's id, or -1
    // when nothing could be written.
    int SaveMainWindowPlacement(const WindowPlacement &placement);

private:
    wxString m_configPath;
    bool m_missingFile = false;
    std::unique_ptr<SharedSettsDB> m_settingsDb;
    int m_keyAppId = -1;
};
