/*
 * Keeps a list in memory in step with the application's rows of TRecentProjects. Each public
 * method first calls LoadFromTable, which reads the rows once, so callers need no separate loading
 * step. Changes go to the database first and reach m_projects only when the statement succeeded.
 */
#include "settings/RecentProjects.h"

#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"

#include <algorithm>

void RecentProjects::LoadFromTable()
{
    if (m_loaded || !m_db)
        return;
    // AddProject can append an entry after a failed load; without clearing, the next successful
    // read would list that entry twice.
    m_projects.clear();
    if (!m_db->Query(SettingsTables::RecentProjects,
                     "SELECT * FROM TRecentProjects WHERE IDApp=? ORDER BY IDProject", {std::to_string(m_appId)}))
        return;
    for (; !m_db->EndOfQuery(); m_db->NextRowQuery()) {
        RecentProjectEntry entry;
        entry.IDProject = m_db->GetIntFieldQuery("IDProject");
        entry.ProjectName = m_db->GetStringFieldQuery("ProjectName");
        entry.ProjectPath = m_db->GetStringFieldQuery("ProjectPath");
        m_projects.push_back(entry);
    }
    m_db->EndQuery();
    // Set only after a completed read, so a failed query is tried again at the next call.
    m_loaded = true;
}

// The reference is to the live list, so a later AddProject or DeleteProject changes what the
// caller sees and can invalidate its iterators.
const std::vector<RecentProjectEntry> &RecentProjects::GetRecentProjects()
{
    LoadFromTable();
    return m_projects;
}

int RecentProjects::AddProject(RecentProjectEntry &entry)
{
    LoadFromTable();
    if (!m_db)
        return -1;
    const SharedSettsDB::Texts columns = {"IDApp", "ProjectName", "ProjectPath"};
    const SharedSettsDB::Texts values = {std::to_string(m_appId), entry.ProjectName, entry.ProjectPath};
    const auto found = std::find_if(m_projects.begin(), m_projects.end(), [&entry](const RecentProjectEntry &e) {
        return e.ProjectPath == entry.ProjectPath;
    });
    if (found != m_projects.end()) {
        if (!m_db->Update(SettingsTables::RecentProjects, columns, values, "IDProject", found->IDProject))
            return -1;
        // The path matched already, so the name is the only text that can differ.
        found->ProjectName = entry.ProjectName;
        entry.IDProject = found->IDProject;
        return entry.IDProject;
    }
    if (!m_db->Insert(SettingsTables::RecentProjects, columns, values))
        return -1;
    // The id belongs to the latest insert on the connection, so it is fetched before any other
    // one.
    entry.IDProject = m_db->GetLastInsertRowId();
    m_projects.push_back(entry);
    return entry.IDProject;
}

bool RecentProjects::DeleteProject(int idProject)
{
    LoadFromTable();
    const auto found = std::find_if(m_projects.begin(), m_projects.end(),
                                    [idProject](const RecentProjectEntry &e) { return e.IDProject == idProject; });
    // A list that never had a database is empty and returns here, before m_db is used.
    if (found == m_projects.end())
        return false;
    if (!m_db->ExecDML("DELETE FROM TRecentProjects WHERE IDProject=?", {std::to_string(idProject)}))
        return false;
    m_projects.erase(found);
    return true;
}
