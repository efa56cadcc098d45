/*
 * Publishes a store to the hosting service, or fetches its sold units, over a client that borrows
 * the publishing manager's transfer worker. A run logs in twice: once to read the account and find
 * the shop's site in it, and again to upload. Between the two, the publishing manager may compare
 * the sold units and then calls back into ConnectForUpload or CloseSession. m_state tells which
 * dialogue is under way, and m_inventoryMode and m_syncStocksFirst, set before the first login,
 * decide where the account's answer leads. Init has to come first: until then the calls that start
 * a dialogue return without doing anything.
 */
#include "publish/WLMNimbrel.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/EventTypes.h"
#include "foundation/TraceLog.h"
#include "publish/Netlocker.h"
#include "publish/WLMNetManager.h"
#include "settings/ConfigWLM.h"
#include "settings/NimbrelAccountRecord.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace
{
// The publisher that borrows the publishing manager's worker, while it does.
WLMNimbrel *g_borrower = nullptr;

MainWindowServices *Window()
{
    return CatalogueHost::MainWindow();
}

wxString ServiceBase()
{
    // Trailing slashes go because callers append paths with their own leading slash: a base ending
    // in "//" followed by "/nimbrel/" still gets a single one.
    wxString base = ConfigWLM::GetInstance()->GetNimbrelServiceUrl();
    while (base.EndsWith("/"))
        base.RemoveLast();
    return base;
}

// Without an open project this is a default-constructed record, so callers need no check of their
// own.
ShopSettingsRecord CurrentShop()
{
    ShopSettingsRecord shop;
    if (ProjectManager *project = ProjectManager::GetInstance())
        project->GetProject(shop);
    return shop;
}
} // namespace

wxDEFINE_EVENT(wxEVT_NIMBREL_REPORT, wxThreadEvent);

WLMNimbrel::WLMNimbrel()
    : m_includeFiles{"cart.inc.php",    "cart_authnet_1.inc.php", "cart_pp_1.inc.php",
                     "cart_pp_2.inc.php", "catpage.inc.php",      "group.inc.php",
                     "index.inc.php",   "product.inc.php",        "staticpage.inc.php"}
{
    Bind(wxEVT_NIMBREL_REPORT, &WLMNimbrel::OnReport, this);
    Bind(wxEVT_NIMBREL_NOTIFY, &WLMNimbrel::OnPublishDone, this);
}

WLMNimbrel::~WLMNimbrel()
{
    // Both registrations are cleared only while they still name this object, so a publisher
    // registered later keeps its place.
    if (HostedPublisher::Get() == this)
        HostedPublisher::Set(nullptr);
    if (g_borrower == this)
        g_borrower = nullptr;
    // Its thread ends before the events it posted are dropped with this handler.
    m_client.reset();
    m_initialised = false;
}

wxString WLMNimbrel::ApiUrl()
{
    return ServiceBase() + "/api/nimbrel/";
}

wxString WLMNimbrel::DashboardUrl()
{
    return ServiceBase() + "/nimbrel/";
}

// The worker is lent, and g_borrower is how WorkerGone finds the client that holds it. The client
// is fully set up before m_initialised is set and the publisher registered, so nobody reaches it
// half made.
bool WLMNimbrel::Init(FtpWorkerEngine *worker)
{
    if (!worker)
        return false;
    m_client = std::make_unique<Netlocker>();
    m_client->SetApplicationId("WLMPRO");
    m_client->SetWorker(worker);
    m_client->SetCallbacks(this, &WLMNimbrel::OnClientConnect, &WLMNimbrel::OnTransactionOpened,
                           &WLMNimbrel::OnTransactionEnd, &WLMNimbrel::OnClientNotify, nullptr);
    m_client->SetFullAccountReply(true);
    m_client->SetServerId(-1);
    m_client->SetDeleteFinishedJobs(true);
    const std::string extra = ConfigWLM::GetInstance()->GetNimbrelTest();
    if (!extra.empty())
        m_client->SetExtraMembersText(extra);
    m_state = Closed;
    g_borrower = this;
    m_initialised = true;
    HostedPublisher::Set(this);
    return true;
}

// Must be told before the worker is freed. The comparison leaves the client alone when some other
// worker ends. Jobs are cancelled while the client still has the worker to cancel them on, and
// only then is the pointer dropped.
void WLMNimbrel::WorkerGone(FtpWorkerEngine *worker)
{
    if (g_borrower && g_borrower->m_client && g_borrower->m_client->Worker() == worker) {
        g_borrower->m_client->CancelAll();
        g_borrower->m_client->SetWorker(nullptr);
        g_borrower->m_state = Closed;
    }
}

void WLMNimbrel::StartProgress()
{
    MainWindowServices *window = Window();
    if (!window)
        return;
    window->StartTransferProgress(-1, _("Communicating with Nimbrel."), _("Upload"));
    window->StepGauge(_("Retrieving account information..."));
}

// Everything CheckAccount will read, the mode flags above all, is stored before Connect, because
// the run goes on from there in callbacks.
void WLMNimbrel::Publish(const Publication &publication)
{
    if (!m_initialised)
        return;
    m_userName = publication.user;
    m_password = publication.password;
    m_siteId = publication.siteId;
    SetStore(publication.localFolder, publication.libraryBaseTemplate, publication.staticPageFiles);
    m_syncStocksFirst = publication.updateStocks;
    m_inventoryMode = false;
    m_succeeded = false;
    m_lastFileShown.clear();
    StartProgress();
    Connect(m_userName, m_password, &WLMNimbrel::OnAccountInfo, this);
}

void WLMNimbrel::SetStore(const wxString &storeFolder, const wxString &layoutName,
                          const std::vector<wxString> &pageFiles)
{
    // Going through wxFileName makes the folder end in one separator whether or not it was given
    // with one.
    m_storeFolder = wxFileName::DirName(storeFolder).GetPath(wxPATH_GET_SEPARATOR);
    m_layoutName = layoutName;
    m_pageFiles = pageFiles;
}

// With no publication to name the site, it comes from the open project. m_syncStocksFirst may keep
// its value from an earlier run, as CheckAccount tests m_inventoryMode before it.
void WLMNimbrel::SynchronizeStocks(const wxString &user, const wxString &password)
{
    if (!m_initialised)
        return;
    m_userName = user;
    m_password = password;
    m_siteId = CurrentShop().nimbrel_id;
    m_inventoryMode = true;
    m_succeeded = false;
    StartProgress();
    Connect(m_userName, m_password, &WLMNimbrel::OnAccountInfo, this);
}

void WLMNimbrel::Connect(const wxString &user, const wxString &password, AccountsCallback callback, void *data)
{
    ReadAccount(user, password, callback, data, false);
}

void WLMNimbrel::RequestAccount(const wxString &user, const wxString &password, AccountsCallback callback, void *data)
{
    ReadAccount(user, password, callback, data, true);
}

// The callback is stored before the login starts, so that an answer finds it. The old sites are
// dropped first, which keeps a failed reading from leaving another account's sites behind. A login
// that cannot even start is reported at once as Unreadable.
void WLMNimbrel::ReadAccount(const wxString &user, const wxString &password, AccountsCallback callback, void *data,
                             bool accountOnly)
{
    if (!m_initialised)
        return;
    m_accountOnly = accountOnly;
    m_userName = user;
    m_password = password;
    m_onAccounts = callback;
    m_onAccountsData = data;
    m_sites.clear();
    m_state = ReadingAccount;
    if (LogIn() < 0)
        CallAccounts(Unreadable);
}

// The second login of a run, made with the user and password kept from the first. It is reached
// straight from CheckAccount or, after the sold units, from the publishing manager.
void WLMNimbrel::ConnectForUpload()
{
    if (!m_initialised)
        return;
    m_state = Uploading;
    const int result = LogIn();
    if (result < 0)
        Fail(Netlocker::ErrorText(result));
}

int WLMNimbrel::LogIn()
{
    // A client left connected by the last dialogue starts over.
    const int clientState = m_client->GetState();
    // The range test relies on the order of the client's state constants: whatever lies from
    // connected to transaction is put back to idle.
    if (clientState >= NLK_CONNECTED && clientState <= NLK_TRANSACTION)
        m_client->SetState(NLK_IDLE);
    m_client->SetCredentials(m_userName, m_password);
    m_client->SetAuthMethod("basic");
    return m_client->Connect(ApiUrl());
}

void WLMNimbrel::CloseSession(bool cancelled)
{
    if (!m_initialised)
        return;
    // Set before the client closes, so that an account answer arriving late is dropped by
    // CheckAccount.
    m_state = Closed;
    // A close the client sends itself (after a failed file) is not doubled.
    if (m_client->GetState() != NLK_CLOSING)
        m_client->CloseTransaction(cancelled);
    m_onAccounts = nullptr;
    m_onAccountsData = nullptr;
}

// A dialogue under way counts as one job; an inventory update goes on in the publishing manager.
int WLMNimbrel::CountUnfinishedJobs() const
{
    // This covers the wait for the sold units before an upload too, as m_state stays at
    // ReadingAccount then.
    if (m_state != Closed)
        return 1;
    return m_inventoryMode ? WLMNetManager::GetInstance()->CountUnfinishedJobs() : 0;
}

bool WLMNimbrel::LastRunSucceeded() const
{
    // An inventory update never sets m_succeeded here; its result is known only to the publishing
    // manager.
    return m_inventoryMode ? WLMNetManager::GetInstance()->LastRunSucceeded() : m_succeeded;
}

wxString WLMNimbrel::GetUrlForAction(const wxString &name)
{
    if (!m_client)
        return wxString();
    return wxString::FromUTF8(m_client->GetNamedUrl(std::string(name.utf8_str())));
}

wxString WLMNimbrel::GetAddressForAction(const wxString &name)
{
    const wxString path = GetUrlForAction(name);
    if (path.empty())
        return DashboardUrl();
    // The service may name a full address or a path: "/settings" gets the service's base in front,
    // an address starting with "http" is used as it is.
    return path.StartsWith("http") ? path : ServiceBase() + path;
}

void WLMNimbrel::OnAccountInfo(const wxString &, const wxString &, const std::vector<NimbrelSiteRecord> &,
                               int *result, void *self)
{
    // Only the result is passed on; the sites are read from m_sites.
    static_cast<WLMNimbrel *>(self)->CheckAccount(*result);
}

void WLMNimbrel::CheckAccount(int result)
{
    if (m_state == Closed)
        return;
    if (result == SitesWithShop) {
        const ShopSettingsRecord shop = CurrentShop();
        ConfigWLM *config = ConfigWLM::GetInstance();
        NimbrelAccountRecord account;
        config->GetNimbrelAccount(shop.nimbrel_user, account, shop.nimbrel_id, true);
        account.sites = m_sites;
        // The shop's site, if the account still has it with a shop.
        account.selectedSiteIndex = -1;
        account.selectedUserId = -1;
        // With shop id 42 and sites 7 and 42, index 1 is selected. A negative shop id matches
        // nothing, and the selection stays at -1.
        for (size_t i = 0; i < m_sites.size(); ++i)
            if (shop.nimbrel_id >= 0 && m_sites[i].lUserId == shop.nimbrel_id) {
                account.selectedSiteIndex = int(i);
                account.selectedUserId = shop.nimbrel_id;
                m_siteId = shop.nimbrel_id;
            }
        // Saved even when no site matched, so a selection that no longer holds is cleared in the
        // settings as well.
        config->SetNimbrelAccount(account);
        if (account.selectedSiteIndex >= 0) {
            WLMNetManager *manager = WLMNetManager::GetInstance();
            ProjectManager *project = ProjectManager::GetInstance();
            const wxString stockUrl = project ? project->GetStockLogUrl() : wxString();
            // The account's answer is in: later client reports are the upload's.
            m_onAccounts = nullptr;
            m_onAccountsData = nullptr;
            if (m_inventoryMode) {
                // Closed before the hand-over, so that CountUnfinishedJobs asks the publishing
                // manager from here on.
                m_state = Closed;
                manager->DownloadStocks(stockUrl);
            } else if (m_syncStocksFirst) {
                manager->FetchStocksBeforeHostedUpload(stockUrl);
            } else {
                ConnectForUpload();
            }
            return;
        }
    }
    // Also reached when the account has shops but not this one. Only NoShop passes false to the
    // error window.
    m_state = Closed;
    if (MainWindowServices *window = Window())
        window->ShowHostingAccountError(result != NoShop, GetAddressForAction("settings"));
}

void WLMNimbrel::Succeed()
{
    MainWindowServices *window = Window();
    if (window) {
        window->SetGaugeMainMessage(_("The shop has been updated successfully."));
        window->SetGaugeRange(100);
        window->StepGaugeBy(_("Finished files synchronization."), 100);
        window->EnableGaugeButtons(true, false);
    }
    if (ProjectManager *project = ProjectManager::GetInstance()) {
        ShopSettingsRecord shop = CurrentShop();
        shop.lasturltransactions = shop.lasturlstocks = project->GetShopUrl();
        project->SetProject(shop);
    }
    m_succeeded = true;
    m_state = Closed;
    // The success dialog is left to a posted event, so it opens after this call has returned, with
    // m_succeeded and m_state already final.
    wxCommandEvent done(wxEVT_NIMBREL_NOTIFY, 0);
    wxPostEvent(this, done);
}

// Touches only the progress window; the run's state is left to the caller.
void WLMNimbrel::ShowFailure(const wxString &why)
{
    MainWindowServices *window = Window();
    if (!window)
        return;
    window->SetGaugeMainMessage(_("There has been an error while connecting to Nimbrel."));
    window->SetGaugeRange(100);
    window->StepGaugeBy(why, 100);
    window->EnableGaugeButtons(true, false);
}

void WLMNimbrel::OnPublishDone(wxCommandEvent &)
{
    // The progress window keeps its close handler: the success dialog's ways out end the
    // transfer through it, as the window's OK does.
    MainWindowServices *window = Window();
    NimbrelAccountRecord account;
    ConfigWLM::GetInstance()->GetNimbrelAccount(m_userName, account, m_siteId, true);
    wxString dashboard = DashboardUrl();
    const int index = account.selectedSiteIndex;
    // The index is -1 when CheckAccount found no site, and the stored list may be shorter than it
    // expects; both cases keep the general dashboard address.
    if (index >= 0 && index < int(account.sites.size()) && !account.sites[size_t(index)].sShopTabUrl.empty())
        dashboard = account.sites[size_t(index)].sShopTabUrl;
    ProjectManager *project = ProjectManager::GetInstance();
    const wxString shopUrl = project ? project->GetShopUrl() : wxString();
    // Only a run that asked for the sold units first settles the product counts, and only now that
    // the upload has succeeded. The grid is refreshed after the update so that it shows the new
    // counts, and clearing the flag keeps them from being settled twice.
    if (m_syncStocksFirst) {
        CProductManager::GetInstance()->UpdateStocksAfterUpload();
        CatalogueHost::RefreshPropertiesTab();
        if (window)
            window->RefreshItemsGrid();
        m_syncStocksFirst = false;
    }
    if (window)
        window->ShowHostingSuccess(shopUrl, dashboard);
}
