/*
 * Keeps an editable copy of the server profiles in memory, which lookups and changes work on, and
 * hands the whole list to ServersInfo when it is written. Init must come first: without m_info
 * nothing is loaded or written. The list and m_loaded are reset together, which makes the next use
 * read the table again.
 */
#include "settings/CfgAppServers.h"

#include "settings/ServersInfo.h"

#include <algorithm>

// Defined here, where ServersInfo is a complete type: the header only declares it, and unique_ptr
// needs the full type to destroy it.
CfgAppServers::CfgAppServers() = default;
CfgAppServers::~CfgAppServers() = default;

void CfgAppServers::Init(int appId, SharedSettsDB *db)
{
    m_info = std::make_unique<ServersInfo>();
    m_info->SetDatabase(db, false, appId);
    m_servers.clear();
    m_loaded = false;
}

void CfgAppServers::LoadServers()
{
    // A flag is used rather than a test for an empty list, as a list emptied by deletions would
    // otherwise be read again and bring the deleted profiles back.
    if (m_loaded || !m_info)
        return;
    m_servers = m_info->GetRows();
    m_loaded = true;
}

void CfgAppServers::GetServers(std::vector<ServerRecord> &servers)
{
    LoadServers();
    for (const ServerRow &row : m_servers)
        servers.push_back(row.ToRecord());
    // Protocol 7 outranks the name: "Zeta" with protocol 7 comes before "Alpha" with protocol 1.
    // Names compare with case, so "Zeta" precedes "alpha", and equal names keep their earlier
    // order.
    std::stable_sort(servers.begin(), servers.end(), [](const ServerRecord &a, const ServerRecord &b) {
        const bool aHosting = a.Protocol == 7, bHosting = b.Protocol == 7;
        if (aHosting != bHosting)
            return aHosting;
        return a.ServerName.compare(b.ServerName) < 0;
    });
}

ServerRecord CfgAppServers::GetServerById(int idServer)
{
    LoadServers();
    for (const ServerRow &row : m_servers)
        if (row.IDServer == idServer)
            return row.ToRecord();
    return ServerRecord();
}

ServerRecord CfgAppServers::GetServerByName(const wxString &name)
{
    LoadServers();
    const std::string utf8(name.utf8_str());
    for (const ServerRow &row : m_servers)
        if (row.ServerName == utf8)
            return row.ToRecord();
    return ServerRecord();
}

int CfgAppServers::CountServersByName(const wxString &name)
{
    LoadServers();
    const std::string utf8(name.utf8_str());
    return static_cast<int>(
        std::count_if(m_servers.begin(), m_servers.end(), [&](const ServerRow &row) { return row.ServerName == utf8; }));
}

int CfgAppServers::SaveServer(const ServerRecord &record)
{
    LoadServers();
    const ServerRow row = ServerRow::FromRecord(record);
    // The old row goes first so that an id is not listed twice. Each new profile therefore needs
    // its own negative id: saving -1 twice leaves one row, saving -1 and then -2 leaves two.
    DeleteServer(record.IDServer);
    m_servers.push_back(row);
    return record.IDServer;
}

void CfgAppServers::DeleteServer(int idServer)
{
    LoadServers();
    const auto it = std::find_if(m_servers.begin(), m_servers.end(),
                                 [&](const ServerRow &row) { return row.IDServer == idServer; });
    if (it != m_servers.end())
        m_servers.erase(it);
}

bool CfgAppServers::WriteServers()
{
    LoadServers();
    if (!m_info || !m_info->SaveAll(m_servers))
        return false;
    m_servers.clear();
    m_loaded = false;
    return true;
}

void CfgAppServers::DiscardServers()
{
    m_servers.clear();
    m_loaded = false;
}

bool CfgAppServers::DeleteStoredServer(int idServer)
{
    DeleteServer(idServer);
    // Ids up to 0 belong to profiles the table has not numbered yet, so removal from the list is
    // enough.
    if (idServer <= 0)
        return true;
    if (!m_info)
        return false;
    // Starts from a fresh read instead of m_servers, which may hold unwritten changes. With 4 and
    // 9 stored and a new -1 in the list, deleting 4 passes only 9 to SaveAll.
    std::vector<ServerRow> stored = m_info->GetRows();
    const auto it = std::find_if(stored.begin(), stored.end(),
                                 [&](const ServerRow &row) { return row.IDServer == idServer; });
    if (it == stored.end())
        return true;
    stored.erase(it);
    return m_info->SaveAll(stored);
}
