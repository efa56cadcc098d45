/*
 * Works out remote folders, the publishing destination and the panels it shows from its arguments
 * and one fixed table. It keeps no changing state, so the same input gives the same answer
 * whatever the dialog is doing.
 */
#include "shopsettings/DestinationRules.h"

const std::vector<HostingProvider> &HostingProviders()
{
    // Built at the first call and kept, so the returned reference stays valid.
    static const std::vector<HostingProvider> providers = {
        {"1&1", "/"},
        {"3iX", "/"},
        {"BlueHost", "/"},
        {"FatCow", "/htdocs/"},
        {"Go Daddy", "/"},
        {"HostGator", "/httpdocs/"},
        {"HostMonster", "/public_html/"},
        {"HostReflex", "/"},
        {"iPowerWeb", "/public_html/"},
        {"Just Host", "/public_html/"},
        {"Lunarpages", "/public_html/"},
        {"Media Temple", "/httpdocs/"},
        {"Network Solutions", "/"},
        {"PowWeb", "/htdocs/"},
        {"SharkSpace", "/public_html/"},
        {"Rackspace", "/"},
        {"StartLogic", "/public_html/"},
        {"The Planet", "/"},
        {"Tilted", "/home/var/www/"},
        {"Yahoo!", "/public_html/"},
    };
    return providers;
}

bool ProviderShopFolder(const wxString &provider, wxString &folder)
{
    for (const HostingProvider &p : HostingProviders())
        if (provider == p.name) {
            // The table's folders begin and end with "/", so appending is enough: "/" gives
            // "/shop/". A new entry must keep that form.
            folder = wxString(p.webFolder) + "shop/";
            return true;
        }
    return false;
}

wxString NormaliseRemoteFolder(const wxString &folder)
{
    wxString result = folder;
    // For "" this step already gives "/", which the next test finds closed, so the slash is not
    // doubled.
    if (!result.StartsWith("/"))
        result.Prepend("/");
    if (!result.EndsWith("/"))
        result += "/";
    return result;
}

int ChooseDestination(bool hostedChosen, bool loggedIn, bool serverChosen, const wxString &serverName)
{
    // Both choices on and logged in gives the hosting service; without the login the server is
    // still considered.
    if (hostedChosen && loggedIn)
        return DestinationHosted;
    if (serverChosen && !serverName.empty())
        return DestinationServer;
    return DestinationNone;
}

InventoryPanels PanelsFor(int destination)
{
    const bool some = destination == DestinationHosted || destination == DestinationServer;
    const bool server = destination == DestinationServer;
    // The values follow the order of the fields in InventoryPanels. A destination that is neither
    // of the two shows noDestination alone.
    return {some, server, some, server, some, !some, destination == DestinationHosted};
}

wxString BareLogAddress(wxString address)
{
    // The address changes only if the ending matches: "logs/transactionlog.php" becomes "logs/"
    // here and "logs" after the loop, which also takes off repeated slashes.
    address.EndsWith("transactionlog.php", &address);
    while (address.EndsWith("/"))
        address.RemoveLast();
    return address;
}
