/*
 * Works out which inventory boxes are enabled, writes the values of the boxes into the settings
 * record, and compares addresses to tell whether the published log is the one the shop now points
 * at.
 */
#include "shopsettings/InventoryRules.h"

#include "shopsettings/DestinationRules.h"

InventoryEnables EnablesFor(bool inventory, bool logging, bool email)
{
    // The values go by position, in the order of the struct's fields: inventory and e-mail on with
    // logging off give {true, true, true, false, false, true}.
    return {inventory, email, email && inventory, email && logging, logging, logging || inventory};
}

wxString StoredShopUrl(const wxString &typed)
{
    if (typed.empty() || typed == "http://")
        return wxString();
    return typed.EndsWith("/") ? typed : typed + "/";
}

void SaveInventory(const InventoryValues &values, int destination, ShopSettingsRecord &record)
{
    // For a catalog only the three switches and the shop address are reset; the login, mail texts
    // and deduct choice already in the record stay as they were.
    if (record.iscatalog) {
        record.usestocks = false;
        record.usetransaction = false;
        record.emailsystem = false;
        record.shopurl.clear();
        return;
    }
    record.serverloginuser = values.user;
    record.serverloginpassword = values.password;
    record.usestocks = values.inventory;
    record.stockemail = values.stockMail;
    record.stocksubject = values.stockSubject;
    record.usetransaction = values.logging || destination == DestinationHosted;
    record.transactionemail = values.transactionMail;
    record.transactionsubject = values.transactionSubject;
    record.servermail = values.replyMail;
    record.shopurl = StoredShopUrl(values.shopUrl);
    record.stock_on_cart = values.deductOnAttempt;
    record.emailsystem = values.email;
}

bool IsTransactionLogPublished(const wxString &serverAddress, const wxString &recordedAddress,
                               const wxString &projectShopUrl, const wxString &typedShopUrl)
{
    // Two empty server addresses would compare equal, so an empty one is turned down first.
    return !serverAddress.empty() && serverAddress == recordedAddress
           && BareLogAddress(projectShopUrl) == BareLogAddress(typedShopUrl);
}
