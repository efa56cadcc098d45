// Publishing to the store's destination or to the hosting service, the stock synchronisation,
// and the readiness checks that publishing, preview and export run first: each may ask the user
// and may end the command.
#include "mainwindow/CInterfaz.h"

#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "settings/ConfigWLM.h"
#include "settings/NimbrelAccountRecord.h"
#include "site/WebManager.h"
#include "widgets/PublishDestinationRequired.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/statbmp.h>

namespace {
// Command ids of the menu and tool bar; the first two start the same command.
constexpr int kPublish = 19, kPublishTool = 7, kPublishNimbrel = 96, kInventoryTool = 95;
// Ids of settings commands. The checks below put them into events they make themselves and hand to
// OnShopSettingsCommand, which opens the matching settings directly.
constexpr int kYourShop = 11, kThemes = 17, kPayment = 40, kServerTool = 89;
// More titles than this are cut short with "...".
constexpr size_t kListedTitles = 10;

ShopSettingsRecord CurrentShop()
{
    ShopSettingsRecord shop;
    if (ProjectManager::GetInstance()->IsInitialized())
        ProjectManager::GetInstance()->GetProject(shop);
    return shop;
}

// Ten titles are listed in full without dots; twelve give the first ten and then "...".
wxString ListedTitles(const std::vector<wxString> &titles)
{
    wxString text;
    for (size_t i = 0; i < titles.size() && i < kListedTitles; ++i)
        text += titles[i] + "\n";
    if (titles.size() > kListedTitles)
        text += "...\n";
    return text;
}

// Both fields of an enabled gateway must be filled.
bool Incomplete(bool enabled, const wxString &first, const wxString &second)
{
    return enabled && (first.empty() || second.empty());
}
}

void CInterfaz::BindPublishCommands()
{
    for (int id : {kPublish, kPublishTool})
        Bind(wxEVT_MENU, &CInterfaz::OnPublish, this, id);
    Bind(wxEVT_MENU, &CInterfaz::OnPublishNimbrel, this, kPublishNimbrel);
    Bind(wxEVT_MENU, &CInterfaz::OnSynchronizeStocks, this, kInventoryTool);
}

void CInterfaz::OnPublish(wxCommandEvent &)
{
    Publish(false);
}

void CInterfaz::OnPublishNimbrel(wxCommandEvent &)
{
    Publish(true);
}

// Stores pending input, runs the checks, asks about unsaved changes, saves, and only then
// publishes. Each step can end the command, and up to the saving there is nothing to undo.
void CInterfaz::Publish(bool toHostingService)
{
    // These two come first so that text still in the focused field or page is part of what is
    // checked, saved and published.
    CommitFocusedField();
    StoreFocusedPageContent();
    // The checks run from left to right and stop at the first that fails, so the user is not asked
    // further questions about a publication already given up.
    if (!CheckPublishDestination(false) || !CheckIncompleteProducts() || !CheckProductsWithoutPrice() ||
        !CheckShopUrl())
        return;
    // A shop saved and unchanged since is published as it is, without asking.
    if (ShopNeedsSaving() && ConfigWLM::GetInstance()->GetShowPublishWarnings()) {
        PublishWarning warning(this, _("Publish Warning"), wxSize(400, 300));
        if (warning.ShowModal() != wxID_OK)
            return;
    }
    WebManager *web = WebManager::GetInstance();
    // True only if the command is the plain one and the shop itself is not set to the hosting
    // service. The plain command on such a shop therefore still goes to the hosting service.
    const bool ownServer = !toHostingService && !ProjectManager::GetInstance()->PublishesToNimbrel();
    // The server is reached while the shop is saved and generated.
    if (ownServer)
        web->OpenServerConnectionAhead();
    if (!SaveShopToPublish()) {
        // Closes the connection opened ahead, and only in the case in which it was opened. After a
        // successful save it stays open for PublishServer.
        if (ownServer)
            web->CloseServerConnectionAhead();
        return;
    }
    if (ownServer)
        web->PublishServer();
    else
        web->PublishNimbrel();
}

// A shop without a file path has never been saved, so it needs saving even if nothing has changed.
bool CInterfaz::ShopNeedsSaving() const
{
    ProjectManager *project = ProjectManager::GetInstance();
    return project->GetProjectFilePath().empty() || project->IsProjectModified();
}

bool CInterfaz::SaveShopToPublish()
{
    // SaveShop is called only when there is something to save. If it returns false, the message
    // appears and the caller gives up.
    if (!ShopNeedsSaving() || SaveShop())
        return true;
    AskUser("\n" + _("You need to save your shop in order to publish it."), wxOK, _("Warning"), "alert_32.png");
    return false;
}

void CInterfaz::OnSynchronizeStocks(wxCommandEvent &)
{
    // Shorter than Publish: the product checks and the publish warning are left out, while
    // destination, shop address and saving are still dealt with.
    StoreFocusedPageContent();
    if (CheckPublishDestination(false) && CheckShopUrl() && SaveShopToPublish())
        WebManager::GetInstance()->SynchronizeStocks();
}

bool CInterfaz::CheckPublishDestination(bool destinationNotRequired)
{
    if (destinationNotRequired || IsPublishDestinationSet())
        return true;
    PublishDestinationRequired dialog(this, _("Please select a publishing destination"), wxSize(400, 300));
    wxBitmap picture;
    // The picture is decoration: if the dialog has no place for it or the skin lacks it, the
    // dialog is shown without it.
    if (dialog.picture && GetSkinBitmap("Publish.png", picture))
        dialog.picture->SetBitmap(picture);
    // Cancel, which is also what closing the window normally returns, opens the server settings
    // and ends the command, so the user has to start publishing again afterwards. The other
    // answers lead to the checklist.
    if (dialog.ShowModal() == wxID_CANCEL) {
        wxCommandEvent server(wxEVT_MENU, kServerTool);
        OnShopSettingsCommand(server);
        return false;
    }
    return RunPublishChecklist();
}

// Lists what is still missing, opens the settings of the first item and then calls itself to test
// everything afresh. If theme and payment are missing, the first round names both and opens the
// themes; the next names payment alone and opens that. It ends when nothing is missing or the user
// cancels.
bool CInterfaz::RunPublishChecklist()
{
    wxString text = _("There's a couple things you need to do before you publish your shop:\n");
    int firstMissing = -1;
    if (!ProjectManager::GetInstance()->IsProjectStyleValid()) {
        text += _("\n• You must select a theme in order to use your shop.");
        firstMissing = kThemes;
    }
    // A shop that is only a catalogue sells nothing, so it needs no payment provider.
    if (!IsPaymentConfigured() && !CurrentShop().iscatalog) {
        text += _("\n• You must select a payment provider in order to use your shop.");
        if (firstMissing < 0)
            firstMissing = kPayment;
    }
    if (!IsPublishDestinationSet()) {
        text += _("\n• You must select a publish destination in order to use your shop.");
        if (firstMissing < 0)
            firstMissing = kServerTool;
    }
    if (firstMissing < 0)
        return true;
    if (AskUser(text, wxOK | wxCANCEL, _("Wait a minute!"), "alert_32.png") == wxCANCEL)
        return false;
    wxCommandEvent open(wxEVT_MENU, firstMissing);
    OnShopSettingsCommand(open);
    return RunPublishChecklist();
}

// One enabled but half-filled gateway makes the result false, even if another is complete: with
// Google filled in and WorldPay enabled without a password, payment counts as not configured.
// Empty fields of a disabled gateway do not matter.
bool CInterfaz::IsPaymentConfigured()
{
    const ShopSettingsRecord shop = CurrentShop();
    const bool incomplete =
        (shop.paypalenable && (shop.paypaluser.empty() || shop.paypalpassword.empty() || shop.paypalcredentials.empty())) ||
        Incomplete(shop.paypalwpsenable, shop.paypalwpsaccount, shop.paypalwpsidentity) ||
        Incomplete(shop.googleenable, shop.googleid, shop.googlekey) ||
        Incomplete(shop.authorizeenable, shop.authorizeuser, shop.authorizekey) ||
        Incomplete(shop.twocheckoutenable, shop.account2CO, shop.secret2CO) ||
        Incomplete(shop.worldpayenable, shop.accountworldpay, shop.passwordworldpay);
    if (incomplete)
        return false;
    return shop.paypalenable || shop.paypalwpsenable || shop.googleenable || shop.authorizeenable ||
           shop.twocheckoutenable || shop.worldpayenable;
}

bool CInterfaz::IsPublishDestinationSet()
{
    const ShopSettingsRecord shop = CurrentShop();
    if (shop.is_nimbrel) {
        NimbrelAccountRecord account;
        // The account is looked up by user and id and written into the local record; a site index
        // of -1 means that no site has been chosen.
        ConfigWLM::GetInstance()->GetNimbrelAccount(shop.nimbrel_user, account, shop.nimbrel_id, false);
        return account.selectedSiteIndex != -1;
    }
    if (shop.serverselected == -1)
        return false;
    // A server that is selected but has no address does not count as a destination.
    return !ConfigWLM::GetInstance()->GetServerById(shop.serverselected).GetAddress().empty();
}

bool CInterfaz::CheckIncompleteProducts()
{
    std::vector<wxString> titles;
    CProductManager *products = CProductManager::GetInstance();
    products->GetSemiPopulatedNames(titles);
    int total = 0;
    products->GetTotalNumProducts(total);
    // With a single product in the catalogue nothing is asked, even if that product is the
    // incomplete one.
    if (titles.empty() || total == 1)
        return true;
    const wxString text = _("The following products will not be generated:\n") + ListedTitles(titles) +
                          _("\nPlease check that the name and price are established.\nDo you wish to continue "
                            "without these products?");
    return AskUser(text, wxOK | wxCANCEL, _("Warning"), "alert_32.png") != wxCANCEL;
}

bool CInterfaz::CheckProductsWithoutPrice()
{
    std::vector<wxString> titles;
    CProductManager::GetInstance()->GetZeroPricesNames(titles);
    if (titles.empty())
        return true;
    const wxString text = _("The following products have no price:\n") + ListedTitles(titles) +
                          _("\nThese products will not appear in your published shop.\nDo you wish to continue?");
    // This box offers Yes and No, so the answer tested is wxNO, where the check above tests
    // wxCANCEL.
    return AskUser(text, wxYES_NO, _("Warning"), "alert_32.png") != wxNO;
}

// Returns true on every path: a missing address leads to a question and, unless cancelled, to the
// shop settings, after which the command goes on.
bool CInterfaz::CheckShopUrl()
{
    const ShopSettingsRecord shop = CurrentShop();
    if (!shop.usetransaction || shop.is_nimbrel)
        return true;
    const wxString url = ProjectManager::GetInstance()->GetShopUrl();
    if (url.empty() || url == "http://") {
        if (AskUser(_("You must define your web shop url in order to use the transactions or stocks."),
                    wxOK | wxCANCEL, _("Wait a minute!"), "alert_32.png") != wxCANCEL) {
            wxCommandEvent open(wxEVT_MENU, kYourShop);
            OnShopSettingsCommand(open);
        }
    }
    return true;
}
