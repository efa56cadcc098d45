#pragma once
// The application's proxies (its rows of TProxies; user names and passwords are stored
// enciphered). Every lookup reads the table again, so changes by other programs are seen.
#include "settings/ProxyRecord.h"
#include "settings/SettsBase.h"

#include <vector>

class CfgAppProxies : public SettsBase
{
public:
    void LoadFromTable();
    std::vector<ProxyRecord> getProxies();
    // The proxy with that id; an empty record (port 0, id -1) when there is none.
    ProxyRecord getProxyById(int idProxy);
    // The first proxy of exactly that name; -1 when there is none.
    int getProxyIdByName(const wxString &name);
    // Empty when there is no such proxy (as for a profile without one, id -1).
    wxString getProxyUrlById(int idProxy);
    // Updates the application's proxy with the record's id, or inserts the record and gives it
    // the id the table chose (ids of deleted proxies are never given again). The record's id, or
    // -1 when nothing could be written.
    int saveProxy(ProxyRecord &record);
    // Removes the application's proxy with that id; true also when there is none, false when
    // the row could not be deleted. Profiles naming it find no proxy afterwards.
    bool deleteProxy(int idProxy);

private:
    std::vector<ProxyRecord> m_proxies;
};
