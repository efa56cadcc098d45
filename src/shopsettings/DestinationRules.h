#pragma once
// The rules of the publishing destination that need no window: the remote folder's form, the
// hosting providers' web folders, which destination the Server page's choices make, and which
// panels of the Inventory tab each destination shows.
#include <wx/string.h>

#include <vector>

// Where the shop is published: nowhere yet, the hosting service, or an own server.
enum ChosenDestination { DestinationNone = 0, DestinationHosted = 1, DestinationServer = 2 };

struct HostingProvider
{
    const char *name;
    const char *webFolder;
};
// The named providers in list order; "Other" (translated) follows them in the list.
const std::vector<HostingProvider> &HostingProviders();
// The remote folder a provider's web folder gives ("/httpdocs/" gives "/httpdocs/shop/"); false,
// leaving folder alone, for a name that is no provider of the table.
bool ProviderShopFolder(const wxString &provider, wxString &folder);
// The folder beginning and ending with "/": "" gives "/", "shop" gives "/shop/".
wxString NormaliseRemoteFolder(const wxString &folder);
// The hosting service once logged in with its choice on; else a named server with its choice on.
int ChooseDestination(bool hostedChosen, bool loggedIn, bool serverChosen, const wxString &serverName);

// The Inventory tab's panels a destination shows.
struct InventoryPanels
{
    bool helpButton;
    bool shopAddress;
    bool inventory;
    bool logging;
    bool email;
    bool noDestination;
    bool hosted;
};
InventoryPanels PanelsFor(int destination);

// An address for comparison: without a closing "transactionlog.php" and "/".
wxString BareLogAddress(wxString address);
