/*
 * Changes the two variables for the whole process, so code that reads them while the object lives
 * gets paths under m_root.
 */
#include "support/ConfigFolders.h"

#include <wx/utils.h>

ConfigFolders::ConfigFolders()
    : m_hadConfig(wxGetEnv("XDG_CONFIG_HOME", &m_oldConfig)), m_hadData(wxGetEnv("XDG_DATA_HOME", &m_oldData))
{
    wxSetEnv("XDG_CONFIG_HOME", m_root.Path() + "/config");
    wxSetEnv("XDG_DATA_HOME", m_root.Path() + "/data");
}

ConfigFolders::~ConfigFolders()
{
    // A variable that was not set before is removed, not left empty.
    if (m_hadConfig)
        wxSetEnv("XDG_CONFIG_HOME", m_oldConfig);
    else
        wxUnsetEnv("XDG_CONFIG_HOME");
    if (m_hadData)
        wxSetEnv("XDG_DATA_HOME", m_oldData);
    else
        wxUnsetEnv("XDG_DATA_HOME");
}
