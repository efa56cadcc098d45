/*
 * Keeps a list of this application's proxy rows and finds, writes and deletes proxies through it.
 * The lookups and saveProxy refill the list from the table before they search it, and saveProxy
 * uses the result to choose between an update and an insert. Texts are wxString in the records and
 * UTF-8 in the database, converted at each crossing.
 */
#include "settings/CfgAppProxies.h"

#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"

#include <algorithm>
#include <string>

void CfgAppProxies::LoadFromTable()
{
    // Cleared before the query, so a reload does not add the rows twice and a failed one leaves an
    // empty list rather than old rows.
    m_proxies.clear();
    if (!m_db ||
        !m_db->Query(SettingsTables::Proxies, "SELECT * FROM TProxies WHERE IDApp=?", {std::to_string(m_appId)}))
        return;
    for (; !m_db->EndOfQuery(); m_db->NextRowQuery()) {
        ProxyRecord proxy;
        proxy.ProxyUrl = wxString::FromUTF8(m_db->GetStringFieldQuery("ProxyUrl"));
        proxy.ProxyName = wxString::FromUTF8(m_db->GetStringFieldQuery("ProxyName"));
        proxy.ProxyUser = wxString::FromUTF8(m_db->GetStringFieldQuery("ProxyUser"));
        proxy.ProxyPass = wxString::FromUTF8(m_db->GetStringFieldQuery("ProxyPass"));
        proxy.IDProxy = m_db->GetIntFieldQuery("IDProxy");
        proxy.ProxyPort = m_db->GetIntFieldQuery("ProxyPort");
        m_proxies.push_back(proxy);
    }
    m_db->EndQuery();
}

std::vector<ProxyRecord> CfgAppProxies::getProxies()
{
    LoadFromTable();
    return m_proxies;
}

ProxyRecord CfgAppProxies::getProxyById(int idProxy)
{
    LoadFromTable();
    const auto found = std::find_if(m_proxies.begin(), m_proxies.end(),
                                    [idProxy](const ProxyRecord &p) { return p.IDProxy == idProxy; });
    return found == m_proxies.end() ? ProxyRecord() : *found;
}

int CfgAppProxies::getProxyIdByName(const wxString &name)
{
    LoadFromTable();
    const auto found = std::find_if(m_proxies.begin(), m_proxies.end(),
                                    [&name](const ProxyRecord &p) { return p.ProxyName == name; });
    return found == m_proxies.end() ? -1 : found->IDProxy;
}

wxString CfgAppProxies::getProxyUrlById(int idProxy)
{
    return getProxyById(idProxy).ProxyUrl;
}

int CfgAppProxies::saveProxy(ProxyRecord &record)
{
    LoadFromTable();
    if (!m_db)
        return -1;
    // Columns and values are matched by position, so both lists must keep the same order and
    // length. IDProxy is left out because the table chooses it on insert.
    const SharedSettsDB::Texts columns = {"IDApp", "ProxyName", "ProxyUrl", "ProxyUser", "ProxyPass", "ProxyPort"};
    const SharedSettsDB::Texts values = {std::to_string(m_appId),     record.ProxyName.utf8_string(),
                                         record.ProxyUrl.utf8_string(), record.ProxyUser.utf8_string(),
                                         record.ProxyPass.utf8_string(), std::to_string(record.ProxyPort)};
    // The list holds this application's rows only, so another application's id counts as unknown.
    // With ids 3 and 5 listed, a record with id 5 updates that row, while one with id -1 is
    // inserted.
    const bool listed = std::any_of(m_proxies.begin(), m_proxies.end(),
                                    [&record](const ProxyRecord &p) { return p.IDProxy == record.IDProxy; });
    if (listed)
        return m_db->Update(SettingsTables::Proxies, columns, values, "IDProxy", record.IDProxy) ? record.IDProxy : -1;
    if (!m_db->Insert(SettingsTables::Proxies, columns, values))
        return -1;
    record.IDProxy = m_db->GetLastInsertRowId();
    return record.IDProxy;
}

bool CfgAppProxies::deleteProxy(int idProxy)
{
    const auto found = std::find_if(m_proxies.begin(), m_proxies.end(),
                                    [idProxy](const ProxyRecord &p) { return p.IDProxy == idProxy; });
    if (found == m_proxies.end())
        return true;
    if (!m_db->ExecDML("DELETE FROM TProxies WHERE IDProxy=? AND IDApp=?",
                       {std::to_string(idProxy), std::to_string(m_appId)}))
        return false;
    // Erased only once the row is gone, so a failed statement leaves the entry in place.
    m_proxies.erase(found);
    return true;
}
