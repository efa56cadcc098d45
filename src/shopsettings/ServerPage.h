#pragma once
// The "Server" page: where the shop is published. Either the hosting service, after logging in
// with the account's e-mail address and password and choosing one of its sites with a shop, or an
// own server: a profile of the shared server list, the hosting provider and the remote folder.
// The account (name, password, sites) reaches the settings store after OK, and only when it
// changed. A log-in never blocks: its answer comes back on the interface thread, and an answer for
// a page that is gone is dropped.
#include "settings/NimbrelAccountRecord.h"
#include "settings/ServerRecord.h"
#include "shopsettings/ShopSettingsPage.h"

#include <vector>

class CCustomTextCtrlThreeClick;
class NimbrelErrorAccountDlg;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxHyperlinkCtrl;
class wxListBox;
class wxPanel;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class ServerPage : public ShopSettingsPage
{
public:
    // The dialog's heights for the log-in, the sites and the own server.
    static constexpr int kLoggedOutHeight = 310;
    static constexpr int kLoggedInHeight = 440;
    static constexpr int kServerHeight = 370;

    explicit ServerPage(CShopSettings &dialog);
    ~ServerPage() override;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    void Commit() override;
    bool Relabel() override;

    // 0 none, 1 the hosting service, 2 an own server.
    int GetChosenDestination() const;
    // Lays the page out and gives the dialog the height of the area shown.
    void FitServerPage();
    // The shop tab of the site chosen in the list; false when none is chosen.
    bool ChosenSiteTabUrl(wxString &url) const;
    // The chosen server profile with the remote folder typed here; IDServer 0 when none.
    ServerRecord ChosenServer() const;
    bool IsLoggedIn() const;

    // Handlers, also for tests.
    void OnNimbrelDestination();
    void OnFtpDestination();
    void OnNimbrelCredentialsChanged();
    void OnNimbrelLogin(bool fromEnter = false);
    void OnNimbrelRefresh();
    void OnNimbrelChangeAccount();
    void OnServerSelected() { ShowRemoteFolderForServer(); }
    void OnEditServers();
    void OnHostingProviderSelected();
    void ShowRemoteFolderForServer();
    // The answer of a log-in: 0 with the sites with a shop, -1 none, -2 refused or unreadable.
    void OnNimbrelLoginDone(const wxString &user, const std::vector<NimbrelSiteRecord> &sites, int error);

    wxRadioButton *nimbrelChoice = nullptr;
    wxRadioButton *ftpChoice = nullptr;
    wxPanel *nimbrelArea = nullptr;
    wxPanel *loginPanel = nullptr;
    wxTextCtrl *mailBox = nullptr;
    wxTextCtrl *passwordBox = nullptr;
    wxButton *loginButton = nullptr;
    wxHyperlinkCtrl *signUpLink = nullptr;
    wxPanel *sitesPanel = nullptr;
    wxStaticText *loggedInAs = nullptr;
    wxListBox *siteList = nullptr;
    wxButton *changeButton = nullptr;
    wxButton *manageButton = nullptr;
    wxButton *refreshButton = nullptr;
    wxPanel *ftpArea = nullptr;
    wxChoice *serverChoice = nullptr;
    wxButton *editServersButton = nullptr;
    wxChoice *providerChoice = nullptr;
    CCustomTextCtrlThreeClick *folderBox = nullptr;
    NimbrelErrorAccountDlg *accountError = nullptr;

private:
    // The record's fields as the page shows them.
    struct Fields
    {
        bool hosted;
        wxString user;
        int siteId;
        int serverId;
        wxString folder;
        wxString provider;
    };
    Fields CurrentFields(NimbrelAccountRecord &account) const;
    // The password field's text without blanks around it, as it logs in and is stored.
    wxString TypedPassword() const;
    void CreateNimbrelArea(wxWindow *parent, wxSizer *column);
    void CreateFtpArea(wxWindow *parent, wxSizer *column);
    // Turns one destination's button on and the other's off.
    void ChooseHosted(bool hosted);
    void FillServerChoice(int idServer);
    void ShowSites(const wxString &user, int selection);
    void ShowLoggedIn(bool loggedIn);
    void SendLogin();
    void ShowNimbrelLoginError(int error);
    static void LoginDone(const wxString &user, const wxString &password, const std::vector<NimbrelSiteRecord> &sites,
                          int *error, void *token);

    wxWindow *m_panel = nullptr;
    wxRadioButton *m_nimbrelOff = nullptr;
    wxRadioButton *m_ftpOff = nullptr;
    std::vector<NimbrelSiteRecord> m_sites;
    NimbrelAccountRecord m_account;
    bool m_accountSaved = false;
    // This page's number among the live pages, which the log-in's answer carries.
    long m_token;
    std::vector<std::pair<wxStaticText *, const char *>> m_relabels;
};
