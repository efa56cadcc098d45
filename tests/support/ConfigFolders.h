#pragma once
// Points the per-user configuration and data folders ($XDG_CONFIG_HOME, $XDG_DATA_HOME) into a
// temporary folder for one test, and restores the variables afterwards.
#include "support/TempDir.h"

#include <wx/string.h>

class ConfigFolders
{
public:
    ConfigFolders();
    ~ConfigFolders();
    ConfigFolders(const ConfigFolders &) = delete;
    ConfigFolders &operator=(const ConfigFolders &) = delete;

    const TempDir &Root() const { return m_root; }
    // Where the program keeps its files: <config>/Wareloom/ and <data>/Wareloom/.
    wxString ConfigFile(const wxString &name) const { return m_root.Path() + "/config/Wareloom/" + name; }
    wxString DataFolder() const { return m_root.Path() + "/data/Wareloom/"; }

private:
    TempDir m_root;
    bool m_hadConfig;
    bool m_hadData;
    wxString m_oldConfig;
    wxString m_oldData;
};
