/*
 * Answers lookups of the application's remote favourites from a list in memory and writes changes
 * to both the table and that list. Public calls go through LoadWhenEmpty first, so once the list
 * holds something, rows added by another program stay unseen until LoadFromTable runs again. A
 * save patches the list after its statement has succeeded, while OnDeleteServer reads the whole
 * table again.
 */
#include "settings/CfgAppRemoteFavorites.h"

#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"

#include <algorithm>
#include <string>

void CfgAppRemoteFavorites::LoadFromTable()
{
    // A failed query leaves the list empty, which makes LoadWhenEmpty try again on the next use.
    m_favorites.clear();
    if (!m_db || !m_db->Query(SettingsTables::RemoteFavorites, "SELECT * FROM TRemoteFavorites WHERE IDApp=?",
                              {std::to_string(m_appId)}))
        return;
    for (; !m_db->EndOfQuery(); m_db->NextRowQuery()) {
        RemoteFavoriteRecord favorite;
        favorite.IDRemoteFavorite = m_db->GetIntFieldQuery("IDRemoteFavorite");
        favorite.IDServer = m_db->GetIntFieldQuery("IDServer");
        favorite.RemoteFolder = wxString::FromUTF8(m_db->GetStringFieldQuery("RemoteFolder"));
        favorite.NickName = wxString::FromUTF8(m_db->GetStringFieldQuery("NickName"));
        m_favorites.push_back(favorite);
    }
    m_db->EndQuery();
}

void CfgAppRemoteFavorites::LoadWhenEmpty()
{
    if (m_favorites.empty())
        LoadFromTable();
}

std::vector<RemoteFavoriteRecord> CfgAppRemoteFavorites::GetRemoteFavorites()
{
    LoadWhenEmpty();
    return m_favorites;
}

RemoteFavoriteRecord CfgAppRemoteFavorites::GetRemoteFavoriteByName(const wxString &name)
{
    LoadWhenEmpty();
    const auto found = std::find_if(m_favorites.begin(), m_favorites.end(),
                                    [&name](const RemoteFavoriteRecord &f) { return f.NickName == name; });
    return found == m_favorites.end() ? RemoteFavoriteRecord() : *found;
}

int CfgAppRemoteFavorites::SaveRemoteFavorite(const wxString &name, RemoteFavoriteRecord &record)
{
    LoadWhenEmpty();
    if (!m_db)
        return -1;
    // The search goes by the name argument, not by the record's id or nickname, which is what
    // allows a rename: with name "Shop" and NickName "Store", the row "Shop" becomes "Store". When
    // several favourites share the name, the first one alone is changed.
    const auto found = std::find_if(m_favorites.begin(), m_favorites.end(),
                                    [&name](const RemoteFavoriteRecord &f) { return f.NickName == name; });
    if (found != m_favorites.end()) {
        // The id is enough here without IDApp, because it comes from a list filled with this
        // application's rows.
        if (!m_db->ExecDML("UPDATE TRemoteFavorites SET IDServer=?, RemoteFolder=?, NickName=? WHERE IDRemoteFavorite=?",
                           {std::to_string(record.IDServer), record.RemoteFolder.utf8_string(),
                            record.NickName.utf8_string(), std::to_string(found->IDRemoteFavorite)}))
            return -1;
        found->NickName = record.NickName;
        found->RemoteFolder = record.RemoteFolder;
        found->IDServer = record.IDServer;
        // The record's own id is not filled in on this path, unlike after an insert, so callers
        // should use the returned one.
        return found->IDRemoteFavorite;
    }
    if (!m_db->ExecDML("INSERT INTO TRemoteFavorites ( IDApp, IDServer, RemoteFolder, NickName ) VALUES ( ?, ?, ?, ? )",
                       {std::to_string(m_appId), std::to_string(record.IDServer), record.RemoteFolder.utf8_string(),
                        record.NickName.utf8_string()}))
        return -1;
    // Set before the record is copied into the list, since a later update takes the row's id from
    // that copy.
    record.IDRemoteFavorite = m_db->GetLastInsertRowId();
    m_favorites.push_back(record);
    return record.IDRemoteFavorite;
}

bool CfgAppRemoteFavorites::OnDeleteServer(int idServer)
{
    LoadWhenEmpty();
    // A load without a database gives an empty list, which ends here before m_db is used.
    if (std::none_of(m_favorites.begin(), m_favorites.end(),
                     [idServer](const RemoteFavoriteRecord &f) { return f.IDServer == idServer; }))
        return true;
    const bool deleted = m_db->ExecDML("DELETE FROM TRemoteFavorites WHERE IDServer=? AND IDApp=?",
                                       {std::to_string(idServer), std::to_string(m_appId)});
    // Read again whether or not the deletion worked, so the list shows what the table really
    // holds.
    LoadFromTable();
    return deleted;
}
