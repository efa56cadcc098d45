// Publishing a generated store and updating the inventory: the generation under the progress
// window, the hand-over to the destination's publisher, and the progress window's close handlers
// that end a transfer. Stock counts and the published script addresses change only after the
// publisher reports a transfer that ended well.
#include "site/WebManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "settings/ConfigWLM.h"
#include "settings/NimbrelAccountRecord.h"
#include "site/Publishers.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include <map>

namespace {

MainWindowServices *Window()
{
    return CatalogueHost::MainWindow();
}

ProjectManager *Project()
{
    return ProjectManager::GetInstance();
}

// The hosting-service account of the shop, its password in plain text.
NimbrelAccountRecord HostingAccount(const ShopSettingsRecord &shop)
{
    NimbrelAccountRecord account;
    ConfigWLM::GetInstance()->GetNimbrelAccount(shop.nimbrel_user, account, shop.nimbrel_id, true);
    return account;
}

bool ConfirmCancel()
{
    return UserPrompt::Get().Ask(_("Warning"),
                                 _("If you cancel the transfer, the shop will need to be reuploaded.\nAre you sure "
                                   "you want to cancel the transfer?"),
                                 UserPrompt::YesNo) == UserPrompt::Yes;
}

const std::vector<wxString> kReservedNames = {"sync.xml", "remoteSync.xml"};

wxString NoServerPublisherText()
{
    return _("Publishing to your own server is not available in this version.");
}

} // namespace

int WebManager::RefreshProject()
{
    ShopSettingsRecord settings;
    Project()->GetProject(settings);
    return SetProject(settings);
}

// Nothing is generated for a destination without a publisher: the progress window says why.
void WebManager::RefusePublishing(const wxString &why)
{
    if (MainWindowServices *window = Window()) {
        window->StartTransferProgress(1, why, _("Progress"));
        window->EnableGaugeButtons(true, false);
    }
}

void WebManager::StartGenerationProgress()
{
    MainWindowServices *window = Window();
    if (!window)
        return;
    std::map<int, int> pages;
    CPagesManager::GetInstance()->GetOrderedPages(pages);
    int products = -1;
    CProductManager::GetInstance()->GetTotalNumProductsForUpload(products);
    window->StartTransferProgress(int(pages.size()) + products + 10, _("Generating Shop..."), _("Progress"));
    window->EnableGaugeButtons(false, false);
}

// A failed generation leaves the window up with OK to close it; nothing was handed over, so
// auto-save runs again at once.
void WebManager::GenerationFailed()
{
    if (MainWindowServices *window = Window()) {
        window->StepGaugeBy(_("Failed while saving products"), 100);
        window->EnableGaugeButtons(true, false);
    }
    RestartAutoSave();
}

ServerRecord WebManager::PublishProfile(const ShopSettingsRecord &project, const wxString &outputFolder)
{
    ServerRecord profile = ConfigWLM::GetInstance()->GetServerById(project.serverselected);
    profile.localDir = outputFolder + "/";
    profile.remoteDir = project.serverpath;
    return profile;
}

void WebManager::OpenServerConnectionAhead()
{
    ServerPublisher *publisher = ServerPublisher::Get();
    if (!m_bInit || !publisher)
        return;
    ShopSettingsRecord project;
    Project()->GetProject(project);
    const ServerRecord profile = PublishProfile(project, GetShopWorkFolder() + "/shop_files");
    // The transfer asks for what is missing, at its own time.
    if (profile.HasCredentials())
        publisher->OpenConnectionAhead(profile);
}

void WebManager::CloseServerConnectionAhead()
{
    if (ServerPublisher *publisher = ServerPublisher::Get())
        publisher->CloseConnectionAhead();
}

Publisher *WebManager::TransferPublisher() const
{
    switch (m_transfer) {
    case Transfer::Server: return ServerPublisher::Get();
    case Transfer::Hosted: return HostedPublisher::Get();
    default: return nullptr;
    }
}

int WebManager::PublishServer()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::PublishServer -> The Object is not initialized");
    if (!ServerPublisher::Get()) {
        RefusePublishing(NoServerPublisherText());
        WL_RETURN(WL_FAILED, "WebManager::PublishServer -> No server publisher");
    }
    RefreshProject();
    const wxString work = GetShopWorkFolder();
    const wxString output = work + "/shop_files";
    if (MainWindowServices *window = Window())
        window->StopAutoSaveTimer();
    StartGenerationProgress();
    m_bSavedAtStart = !Project()->IsProjectModified();
    // The stock script about to be generated must carry the key that later inventory requests
    // send: a key renewed for a new address has to be in place before the script is written.
    Project()->CheckStockLogUrl(PublishProfile(m_project, output));
    RefreshProject();
    SetMode(m_project.cataloghtml ? HtmlPages : ServerStore);
    const int result = SaveShop(work, -1, -1, false);
    if (result != WL_OK) {
        CloseServerConnectionAhead();
        GenerationFailed();
        WL_RETURN(result, " Failed when saving the themes");
    }
    if (MainWindowServices *window = Window()) {
        window->EnableGaugeButtons(false, true);
        window->SetGaugeCloseHandler(&WebManager::OnTransferWindowClose, this);
    }
    StartSynchronization(output);
    WL_RETURN(WL_OK, "");
}

int WebManager::StartSynchronization(const wxString &outputFolder)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::StartSynchronization -> The Object is not initialized");
    ServerPublisher *publisher = ServerPublisher::Get();
    if (!publisher) {
        RefusePublishing(NoServerPublisherText());
        WL_RETURN(WL_FAILED, "WebManager::StartSynchronization -> No server publisher");
    }
    m_server = PublishProfile(m_project, outputFolder);
    WL_TRACE_WRITE(TS_MESSAGE, "The SERVER URL DEFINED IN WLM: " + m_server.Url);
    MainWindowServices *window = Window();
    if (window) {
        window->StopAutoSaveTimer();
        window->StartTransferProgress(20, _("Synchronizing..."), _("Uploading"));
        window->StepGauge(_("Calculating synchronization..."));
        window->EnableGaugeButtons(false, true);
    }
    // Compared by the address without credentials: no password is ever asked for or stored here.
    publisher->SetNewStockScript(!Project()->IsStockLogAt(m_server.GetAddress()));
    m_bUpdateStocks = m_project.usestocks;
    m_bRecordScripts = true;
    m_transfer = Transfer::Server;
    publisher->StartSynchronization({outputFolder, m_server, m_bUpdateStocks, Project()->GetStockLogUrl(),
                                     !m_project.cataloghtml, kReservedNames});
    if (window)
        window->RepaintNow();
    WL_RETURN(WL_OK, "");
}

int WebManager::PublishNimbrel()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::PublishNimbrel -> The Object is not initialized");
    HostedPublisher *hosted = HostedPublisher::Get();
    if (!hosted) {
        RefusePublishing(_("Publishing to the hosting service is not available in this version."));
        WL_RETURN(WL_FAILED, "WebManager::PublishNimbrel -> No hosting-service publisher");
    }
    RefreshProject();
    const wxString work = GetShopWorkFolder();
    MainWindowServices *window = Window();
    if (window)
        window->StopAutoSaveTimer();
    StartGenerationProgress();
    m_bSavedAtStart = !Project()->IsProjectModified();
    SetMode(m_project.cataloghtml ? HtmlPages : HostedStore);
    const int result = SaveShop(work, -1, -1, false);
    if (result != WL_OK) {
        GenerationFailed();
        WL_RETURN(result, " Failed when generating the shop");
    }
    if (window) {
        window->SetGaugeCloseHandler(&WebManager::OnNimbrelTransferWindowClose, this);
        window->EnableGaugeButtons(false, true);
    }
    std::vector<wxString> pages;
    CPagesManager::GetInstance()->GetStaticPagesFileNames(pages);
    const bool scriptInPlace = Project()->IsStockLogAt(Project()->GetShopUrl());
    if (ServerPublisher *server = ServerPublisher::Get())
        server->SetNewStockScript(!scriptInPlace);
    m_bUpdateStocks = scriptInPlace;
    m_bRecordScripts = false;
    m_transfer = Transfer::Hosted;
    const NimbrelAccountRecord account = HostingAccount(m_project);
    hosted->Publish({account.accountName, account.password, account.selectedUserId, m_style.info.librarybasetemplate,
                     work + "/shop_files/", pages, m_bUpdateStocks});
    WL_RETURN(WL_OK, "");
}

int WebManager::SynchronizeStocks()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_OK, "WebManager::SynchronizeStocks -> The Object is not initialized");
    RefreshProject();
    const bool hostedStore = Project()->GetPublishDestination() == 1;
    if (hostedStore ? !HostedPublisher::Get() : !ServerPublisher::Get()) {
        RefusePublishing(_("Updating the inventory is not available in this version."));
        WL_RETURN(WL_OK, "");
    }
    if (MainWindowServices *window = Window()) {
        window->StopAutoSaveTimer();
        window->StartTransferProgress(20, _("Synchronizing..."), _("Uploading"));
        window->EnableGaugeButtons(false, true);
        window->SetGaugeCloseHandler(&WebManager::OnTransferWindowClose, this);
    }
    m_bSavedAtStart = !Project()->IsProjectModified();
    m_bUpdateStocks = true;
    // An inventory update publishes no script: the stock key and the recorded addresses stay.
    m_bRecordScripts = false;
    if (hostedStore) {
        m_transfer = Transfer::Hosted;
        const NimbrelAccountRecord account = HostingAccount(m_project);
        HostedPublisher::Get()->SynchronizeStocks(account.accountName, account.password);
    } else {
        // With the profile of the last publication to the own server; empty before any.
        m_transfer = Transfer::Server;
        ServerPublisher *publisher = ServerPublisher::Get();
        publisher->SetNewStockScript(!Project()->IsStockLogAt(m_server.GetAddress()));
        publisher->DownloadStocks(Project()->GetStockLogUrl());
    }
    WL_RETURN(WL_OK, "");
}

void WebManager::OnTransferWindowClose(int buttonId, bool *mayClose, void *generator)
{
    auto *self = static_cast<WebManager *>(generator);
    MainWindowServices *window = Window();
    Publisher *publisher = self->TransferPublisher();
    // A job still queued or running means the transfer has not ended: stopping it needs a yes.
    if (buttonId == wxID_CANCEL && publisher && publisher->CountUnfinishedJobs() > 0) {
        if (!ConfirmCancel()) {
            *mayClose = false;
        } else {
            if (window)
                window->SetGaugeCloseHandler(nullptr, nullptr);
            if (self->m_transfer == Transfer::Hosted)
                HostedPublisher::Get()->CloseSession(true);
            else
                ServerPublisher::Get()->CancelSynchronization();
            self->RestartAutoSave();
            self->EndTransfer();
        }
    } else {
        self->RestartAutoSave();
        const bool succeeded = publisher && publisher->LastRunSucceeded();
        if (succeeded && self->m_bRecordScripts)
            Project()->StorePublishedScriptUrls(self->m_server, true);
        if (self->m_bUpdateStocks) {
            if (window)
                window->SetGaugeCloseHandler(nullptr, nullptr);
            if (succeeded)
                CProductManager::GetInstance()->UpdateStocksAfterUpload();
        }
        self->EndTransfer();
    }
    CatalogueHost::RefreshPropertiesTab();
    if (window)
        window->RefreshItemsGrid();
}

void WebManager::OnNimbrelTransferWindowClose(int buttonId, bool *mayClose, void *generator)
{
    auto *self = static_cast<WebManager *>(generator);
    MainWindowServices *window = Window();
    if (buttonId == wxID_CANCEL) {
        if (!ConfirmCancel()) {
            *mayClose = false;
            return;
        }
        if (HostedPublisher *hosted = HostedPublisher::Get())
            hosted->CloseSession(true);
    } else if (buttonId != wxID_OK) {
        return;
    }
    self->RestartAutoSave();
    self->EndTransfer();
    if (window) {
        window->SetGaugeCloseHandler(nullptr, nullptr);
        if (window->IsGaugeShown())
            window->FinishGauge();
    }
}

void WebManager::EndTransfer()
{
    // What the transfer recorded (the stock key, the script addresses, the counts sent) must reach
    // the project file, yet only the user's own edits may leave the shop changed: a shop saved
    // when the transfer began is saved again, without a question.
    MainWindowServices *window = Window();
    if (m_bSavedAtStart && window && Project()->IsProjectModified())
        window->SaveShop();
    m_bSavedAtStart = false;
    m_transfer = Transfer::None;
    m_bUpdateStocks = false;
    m_bRecordScripts = false;
}

void WebManager::RestartAutoSave()
{
    bool autogeneration = false, loadLastShop = false, autoSave = false;
    int millis = 0;
    wxString skin, language, dictionary;
    ConfigWLM::GetInstance()->GetGeneralOptions(autogeneration, loadLastShop, autoSave, millis, skin, language,
                                                dictionary);
    MainWindowServices *window = Window();
    if (autoSave && window)
        window->StartAutoSaveTimer(millis);
}
