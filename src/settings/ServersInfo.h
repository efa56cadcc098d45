#pragma once
// The table TServers, which every program that uses the settings file shares: read once, then
// written back as the changes between the rows it knows and the list it is given.
#include "settings/ServerRow.h"
#include "settings/SettsBase.h"

#include <vector>

class ServersInfo : public SettsBase
{
public:
    // Reads every row (whatever its IDApp) once; a failed read is tried again on the next use.
    void LoadFromTable();
    std::vector<ServerRow> GetRows();
    // Writes the list in one transaction: rows it knew that the list lacks are deleted, rows with
    // a negative IDServer are inserted (SQLite gives the id, which the list then holds), the
    // others are updated. Rows that other programs added meanwhile stay. On any failure nothing
    // is written and the rows it knows stay as they were.
    bool SaveAll(std::vector<ServerRow> &rows);

private:
    bool WriteTable(std::vector<ServerRow> &rows);

    bool m_loaded = false;
    std::vector<ServerRow> m_rows;
};
