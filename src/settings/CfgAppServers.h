#pragma once
// The configuration's list of server profiles, shared by all programs that use the settings file.
// Changes stay in the list until WriteServers stores them. New profiles carry distinct negative
// ids (-1, -2, ...) until then; the table gives them their lasting ids.
#include "settings/ServerRecord.h"
#include "settings/ServerRow.h"

#include <memory>
#include <vector>

class ServersInfo;
class SharedSettsDB;

class CfgAppServers
{
public:
    CfgAppServers();
    CfgAppServers(const CfgAppServers &) = delete;
    CfgAppServers &operator=(const CfgAppServers &) = delete;
    ~CfgAppServers();

    // Works on that database (not owned).
    void Init(int appId, SharedSettsDB *db);
    void LoadServers();

    // Appends every profile and sorts the whole list: hosting-service profiles first, then by name.
    void GetServers(std::vector<ServerRecord> &servers);
    // The first profile with that id or name; the empty record (IDServer 0) when there is none.
    ServerRecord GetServerById(int idServer);
    ServerRecord GetServerByName(const wxString &name);
    int CountServersByName(const wxString &name);
    // Puts the profile at the end of the list, replacing the one with its id; answers its id.
    int SaveServer(const ServerRecord &record);
    void DeleteServer(int idServer);
    // Stores the list's changes; the list is then read again on its next use, with the stored
    // ids. On failure the list keeps its changes.
    bool WriteServers();
    // Drops the list's unwritten changes: the next use reads the table again.
    void DiscardServers();
    // Removes the profile from the list and, when it was stored, from the table, writing nothing
    // else: the list's other changes stay unwritten. False when the table could not be written.
    bool DeleteStoredServer(int idServer);

private:
    std::unique_ptr<ServersInfo> m_info;
    std::vector<ServerRow> m_servers;
    bool m_loaded = false;
};
