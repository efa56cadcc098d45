#pragma once
// Publishes a generated store to the hosting service and updates the inventory of a store there,
// through the service's web-API client. Each dialogue logs in and reads the user's sites first:
// the account cache is rewritten, and the store's site must still be one with a shop. A
// publication then logs in again and sends the store as one transaction; the service decides what
// it needs. The client reports on its own threads; every report is handed to the interface thread
// and handled there, where the progress window, the dialogs, the settings and the project live.
// Registered as the site generator's hosted publisher while initialised.
#include "foundation/TipicalSingleton.h"
#include "settings/NimbrelSiteRecord.h"
#include "site/Publishers.h"

#include <wx/event.h>

#include <memory>
#include <vector>

// A report of the client, handed to the interface thread.
wxDECLARE_EVENT(wxEVT_NIMBREL_REPORT, wxThreadEvent);

class FtpWorkerEngine;
class NLKFileList;
class Netlocker;

class WLMNimbrel : public wxEvtHandler, public CTipicalSingleton<WLMNimbrel>, public HostedPublisher
{
public:
    enum State
    {
        ReadingAccount = 0,
        Uploading = 1,
        Closed = 2,
    };
    // Result codes of the account information.
    enum Accounts
    {
        SitesWithShop = 0,
        NoShop = -1,
        Unreadable = -2,
    };

    ~WLMNimbrel() override;

    // Takes the publishing manager's transfer worker (not owned); without one it stays
    // uninitialised and does nothing.
    bool Init(FtpWorkerEngine *worker);
    bool IsInitialized() const { return m_initialised; }
    // The worker is about to go: the client lets go of its jobs and never touches it again.
    static void WorkerGone(FtpWorkerEngine *worker);

    // HostedPublisher
    void Publish(const Publication &publication) override;
    void SynchronizeStocks(const wxString &user, const wxString &password) override;
    void CloseSession(bool cancelled) override;
    // The client is left closed once the callback has its answer.
    void RequestAccount(const wxString &user, const wxString &password, AccountsCallback callback,
                        void *data) override;
    int CountUnfinishedJobs() const override;
    bool LastRunSucceeded() const override;

    // Logs in and reads the user's sites; the callback gets the result on the interface thread.
    void Connect(const wxString &user, const wxString &password, AccountsCallback callback, void *data);
    // The second login of a publication, after which the store goes up.
    void ConnectForUpload();
    // The service's page path of a name ("settings"), empty when unknown.
    wxString GetUrlForAction(const wxString &name);
    wxString GetAddressForAction(const wxString &name) override;

    // Adds the folder's tree below the store folder to the list: folders, local files, and the
    // store's PHP files as resources named by the service's path for them. False without a list
    // or when the folder cannot be opened.
    bool BuildUploadList(NLKFileList *list, const wxString &folder);
    // Reads the user information's sites with an active shop into Sites().
    int ReadAccounts(const std::string &text);
    const std::vector<NimbrelSiteRecord> &Sites() const { return m_sites; }
    // What BuildUploadList takes from a publication, for callers other than Publish.
    void SetStore(const wxString &storeFolder, const wxString &layoutName, const std::vector<wxString> &pageFiles);

    // The service's API and dashboard addresses, from the program's setting.
    static wxString ApiUrl();
    static wxString DashboardUrl();
    int GetState() const { return m_state; }

private:
    friend class CTipicalSingleton<WLMNimbrel>;
    WLMNimbrel();

    enum ReportKind
    {
        ConnectReport,
        TransactionEndReport,
        NotifyReport,
    };

    static void OnClientConnect(int code, int job, const wxString &text, void *self);
    static void OnTransactionOpened(int code, int job, const wxString &text, void *self);
    static void OnTransactionEnd(int code, int job, const wxString &text, void *self);
    static void OnClientNotify(int code, int job, const wxString &text, void *self);
    static void OnAccountInfo(const wxString &user, const wxString &password, const std::vector<NimbrelSiteRecord> &sites,
                              int *result, void *self);
    // Hands a client report to the interface thread.
    void Post(ReportKind kind, int code, const wxString &text);
    void OnReport(wxThreadEvent &event);
    void OnPublishDone(wxCommandEvent &event);

    void Connected(int code, const wxString &text);
    void TransactionEnded(int code, const wxString &text);
    void Notified(int code, const wxString &text, const wxString &currentFile);
    void CheckAccount(int result);
    void CallAccounts(int result);
    bool StartUpload(int siteId);
    void Succeed();
    void ShowFailure(const wxString &why);
    // Ends the dialogue under way with the cause shown (an account-only reading gives its
    // caller the unreadable result instead).
    void Fail(const wxString &why);
    void StartProgress();
    // Logs the client in anew with the dialogue's credentials; below 0 (the client's code) when
    // it cannot start.
    int LogIn();
    void ReadAccount(const wxString &user, const wxString &password, AccountsCallback callback, void *data,
                     bool accountOnly);

    bool m_initialised = false;
    std::unique_ptr<Netlocker> m_client;
    int m_state = Closed;
    wxString m_lastFileShown;
    bool m_syncStocksFirst = false;
    bool m_inventoryMode = false;
    bool m_succeeded = false;
    AccountsCallback m_onAccounts = nullptr;
    void *m_onAccountsData = nullptr;
    // The account is read for its own sake: no publication follows.
    bool m_accountOnly = false;
    wxString m_userName;
    wxString m_password;
    int m_siteId = -1;
    std::vector<NimbrelSiteRecord> m_sites;
    wxString m_storeFolder;
    wxString m_layoutName;
    std::vector<wxString> m_includeFiles;
    std::vector<wxString> m_pageFiles;
};
