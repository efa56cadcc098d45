#pragma once
// The rules of the Inventory tab that need no window: which boxes are enabled, what OK writes,
// and whether the transaction log was published where the shop now goes.
#include "foundation/ShopSettingsRecord.h"

// Enabled states from inventory tracking, transaction logging and e-mail notices.
struct InventoryEnables
{
    bool deduct;
    bool replyMail;
    bool stockMail;
    bool transactionMail;
    bool login;
    bool shopUrl;
};
InventoryEnables EnablesFor(bool inventory, bool logging, bool email);

// What the tab's boxes hold.
struct InventoryValues
{
    wxString shopUrl;
    bool inventory = false;
    bool deductOnAttempt = true;
    bool logging = false;
    wxString user;
    wxString password;
    bool email = false;
    wxString replyMail;
    wxString stockMail;
    wxString stockSubject;
    wxString transactionMail;
    wxString transactionSubject;
};
// Writes the values into the record, whose "iscatalog" is already set; destination as the Server
// page's (1: the hosting service, which logs transactions whatever the box says).
void SaveInventory(const InventoryValues &values, int destination, ShopSettingsRecord &record);
// The shop address as stored: empty for "" and "http://", else ending in "/".
wxString StoredShopUrl(const wxString &typed);
// Whether the log the link opens is the one last published: the chosen server's address (never
// one with credentials) is the recorded one, and the shop's address the typed one.
bool IsTransactionLogPublished(const wxString &serverAddress, const wxString &recordedAddress,
                               const wxString &projectShopUrl, const wxString &typedShopUrl);
