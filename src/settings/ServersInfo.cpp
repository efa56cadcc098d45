/*
 * Holds the server rows in memory as the baseline from which a save is worked out. Reading fills
 * the cache through the connection's single current query. Saving loads the baseline if needed,
 * turns its differences from the new list into deletes, inserts and updates inside one
 * transaction, and replaces the cache only after the commit.
 */
#include "settings/ServersInfo.h"

#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"

#include <algorithm>

void ServersInfo::LoadFromTable()
{
    if (m_loaded || !m_db)
        return;
    m_rows.clear();
    // The table name given here, not the SQL text, decides which string columns are deciphered in
    // the loop below.
    if (!m_db->Query(SettingsTables::Servers, "SELECT * FROM TServers"))
        return;
    for (; !m_db->EndOfQuery(); m_db->NextRowQuery()) {
        ServerRow row;
        row.IDServer = m_db->GetIntFieldQuery("IDServer");
        row.ServerName = m_db->GetStringFieldQuery("ServerName");
        row.Url = m_db->GetStringFieldQuery("Url");
        row.port = m_db->GetIntFieldQuery("port");
        row.ServerUser = m_db->GetStringFieldQuery("ServerUser");
        row.ServerPass = m_db->GetStringFieldQuery("ServerPass");
        row.Protocol = m_db->GetIntFieldQuery("Protocol");
        row.localDir = m_db->GetStringFieldQuery("localDir");
        row.remoteDir = m_db->GetStringFieldQuery("remoteDir");
        row.connections = m_db->GetIntFieldQuery("connections");
        row.comment = m_db->GetStringFieldQuery("comment");
        row.IDProxy = m_db->GetIntFieldQuery("IDProxy");
        row.PassiveMode = m_db->GetIntFieldQuery("PassiveMode") != 0;
        row.ModDateSet = m_db->GetIntFieldQuery("ModDateSet") != 0;
        row.ModDateGet = m_db->GetIntFieldQuery("ModDateGet") != 0;
        m_rows.push_back(row);
    }
    m_db->EndQuery();
    m_loaded = true;
}

std::vector<ServerRow> ServersInfo::GetRows()
{
    LoadFromTable();
    return m_rows;
}

bool ServersInfo::SaveAll(std::vector<ServerRow> &rows)
{
    // The deletes are found by comparing the known rows with the list, so the known rows must be
    // in memory first.
    LoadFromTable();
    if (!WriteTable(rows))
        return false;
    m_rows = rows;
    m_loaded = true;
    return true;
}

bool ServersInfo::WriteTable(std::vector<ServerRow> &rows)
{
    if (!m_db || !m_db->ExecDML("BEGIN TRANSACTION"))
        return false;
    bool ok = true;
    // With known ids 1, 2 and 3 and a list holding 1, 3 and -1, this deletes 2; the next loop
    // updates 1 and 3 and inserts the last.
    for (const ServerRow &known : m_rows) {
        const bool kept = std::any_of(rows.begin(), rows.end(),
                                      [&](const ServerRow &row) { return row.IDServer == known.IDServer; });
        if (!kept)
            ok = ok && m_db->ExecDML("DELETE FROM TServers WHERE IDServer=?", {std::to_string(known.IDServer)});
    }
    // New ids go into a copy, so after a rollback the caller's rows still have their negative ids
    // and a second attempt inserts them again.
    std::vector<ServerRow> written = rows;
    for (ServerRow &row : written) {
        if (!ok)
            break;
        if (row.IDServer < 0) {
            ok = m_db->Insert(SettingsTables::Servers, ServerRow::Columns(), row.ToValues());
            row.IDServer = m_db->GetLastInsertRowId();
        } else {
            ok = m_db->Update(SettingsTables::Servers, ServerRow::Columns(), row.ToValues(), "IDServer", row.IDServer);
        }
    }
    // A failed step skips the commit through the short circuit; a failed commit ends in the same
    // rollback.
    if (!ok || !m_db->ExecDML("COMMIT TRANSACTION")) {
        m_db->ExecDML("ROLLBACK TRANSACTION");
        return false;
    }
    rows = written;
    return true;
}
