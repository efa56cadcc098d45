/*
 * Holds the window rows of one application in a map by window id, filled from the table on first
 * use. Lookups and saves both load first, and a save uses the map to choose between updating the
 * known row and inserting a new one.
 */
#include "settings/WindowsInfo.h"

#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"

#include <string>

void WindowsInfo::LoadFromTable()
{
    if (m_loaded || !m_db)
        return;
    m_windows.clear();
    if (!m_db->Query(SettingsTables::Windows, "SELECT * FROM tWindows WHERE IDApp=?", {std::to_string(m_appId)}))
        return;
    for (; !m_db->EndOfQuery(); m_db->NextRowQuery()) {
        WindowRow row;
        row.IDWin = m_db->GetIntFieldQuery("IDWin");
        row.wxID = m_db->GetIntFieldQuery("wxID");
        row.topPos = m_db->GetIntFieldQuery("topPos");
        row.leftPos = m_db->GetIntFieldQuery("leftPos");
        row.width = m_db->GetIntFieldQuery("width");
        row.height = m_db->GetIntFieldQuery("height");
        m_windows[row.wxID] = row;
    }
    m_db->EndQuery();
    // Set only after a query that worked, so a failed one is tried again at the next call.
    m_loaded = true;
}

const WindowRow *WindowsInfo::GetWindow(int wxID)
{
    LoadFromTable();
    const auto it = m_windows.find(wxID);
    // The pointer leads into the map: a later SaveWindow of the same id changes the row behind it.
    return it == m_windows.end() ? nullptr : &it->second;
}

bool WindowsInfo::SaveWindow(const WindowRow &row)
{
    LoadFromTable();
    if (!m_db)
        return false;
    const SharedSettsDB::Texts columns = {"IDApp", "wxID", "topPos", "leftPos", "width", "height"};
    const SharedSettsDB::Texts values = {std::to_string(m_appId),      std::to_string(row.wxID),
                                         std::to_string(row.topPos),   std::to_string(row.leftPos),
                                         std::to_string(row.width),    std::to_string(row.height)};
    const auto held = m_windows.find(row.wxID);
    if (held != m_windows.end()) {
        if (!m_db->Update(SettingsTables::Windows, columns, values, "IDWin", held->second.IDWin))
            return false;
        // The caller's row may carry the default IDWin of -1, so the stored id is kept; the next
        // Update finds its row by it.
        const int id = held->second.IDWin;
        held->second = row;
        held->second.IDWin = id;
        return true;
    }
    if (!m_db->Insert(SettingsTables::Windows, columns, values))
        return false;
    WindowRow added = row;
    // With the new row's id held, a second save of this window updates it instead of inserting
    // again.
    added.IDWin = m_db->GetLastInsertRowId();
    m_windows[row.wxID] = added;
    return true;
}
