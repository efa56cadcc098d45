#pragma once
// The project files the application opened or saved, oldest first: its rows of TRecentProjects.
#include "settings/SettsBase.h"

#include <string>
#include <vector>

struct RecentProjectEntry
{
    // UTF-8: the file's name with its extension, and its full path.
    std::string ProjectName;
    std::string ProjectPath;
    // The row id; -1 until the entry is stored.
    int IDProject = -1;
};

class RecentProjects : public SettsBase
{
public:
    // Reads the application's rows once (again after a failed read).
    void LoadFromTable();
    const std::vector<RecentProjectEntry> &GetRecentProjects();
    // Stores the entry: a path already listed (compared byte for byte) has its row updated and
    // keeps its place, a new one is appended. The entry's id, also written into it; -1 on failure.
    int AddProject(RecentProjectEntry &entry);
    // False when no entry has the id or the row could not be deleted.
    bool DeleteProject(int idProject);

private:
    bool m_loaded = false;
    std::vector<RecentProjectEntry> m_projects;
};
