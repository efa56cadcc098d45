/*
 * Finds the application's row in TApplications by name and copies its id and flags into public
 * members. Open makes the connection and sets AppName before calling Load, which needs both.
 */
#include "settings/ApplicationInfo.h"

#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"

#include <vector>

ApplicationInfo::ApplicationInfo() = default;
// Defined here, where SharedSettsDB is complete, because the unique_ptr has to be able to delete
// it.
ApplicationInfo::~ApplicationInfo() = default;

bool ApplicationInfo::Open(const std::string &path, const std::string &appName)
{
    m_appDb = std::make_unique<SharedSettsDB>();
    if (!m_appDb->Open(path))
        return false;
    AppName = appName;
    Load();
    return true;
}

void ApplicationInfo::Load()
{
    if (m_loaded || !m_appDb)
        return;
    // A failed query leaves m_loaded false, so a later call tries again.
    if (!m_appDb->Query(SettingsTables::Applications, "SELECT * FROM TApplications WHERE AppName=?", {AppName}))
        return;
    if (!m_appDb->EndOfQuery()) {
        IDApp = m_appDb->GetIntFieldQuery("IDApp");
        UsesCommonEditor = m_appDb->GetIntFieldQuery("UsesCommonEditor") != 0;
        UsesCommonServers = m_appDb->GetIntFieldQuery("UsesCommonServers") != 0;
        UsesCommonProxies = m_appDb->GetIntFieldQuery("UsesCommonProxies") != 0;
        UsesCommonTemplates = m_appDb->GetIntFieldQuery("UsesCommonTemplates") != 0;
        m_appDb->NextRowQuery();
    }
    // The first row returned is kept. With ids 3, 7 and 9, 3 fills the members and 7 and 9 are
    // deleted, after EndQuery so that no row is removed while the query still reads the table.
    std::vector<int> duplicates;
    for (; !m_appDb->EndOfQuery(); m_appDb->NextRowQuery())
        duplicates.push_back(m_appDb->GetIntFieldQuery("IDApp"));
    m_appDb->EndQuery();
    for (int id : duplicates)
        m_appDb->ExecDML("DELETE FROM TApplications WHERE IDApp=?", {std::to_string(id)});
    m_loaded = true;
}
