/*
 * Lets the user choose where the shop is published, either to a site of the hosted account or to a
 * folder on an FTP server, and moves that choice between the controls and the settings record.
 * CreateControls() builds both areas, SetUp() loads what does not depend on a shop, and Fill()
 * then shows one record, so they run in that order. Which login panel is shown doubles as the
 * logged-in state, and m_sites runs parallel to the lines of the site list. Save() copies the
 * choice into the record but only holds the account back; Commit() hands it to the configuration
 * store. Whatever switches an area or panel ends in FitServerPage(), which sizes the dialog anew.
 */
#include "shopsettings/ServerPage.h"

#include "core/ProjectManager.h"
#include "foundation/DataArchive.h"
#include "foundation/LanguageManager.h"
#include "foundation/ProgramLauncher.h"
#include "publish/WLMNimbrel.h"
#include "publish/ui/NimbrelErrorAccountDlg.h"
#include "settings/ConfigWLM.h"
#include "settings/UpdateQuery.h"
#include "settings/ui/FTPSettingsDlg.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/DestinationRules.h"
#include "shopsettings/GeneralTab.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "shopsettings/YourShopPage.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
HelpTopic ServerHelp()
{
    return {"Server Settings Help",
            {"Use this area to set your publishing destination. You can publish your shop to your Nimbrel account, "
             "or to your own web server through an FTP account.\n\nTo publish to Nimbrel, choose \"Nimbrel Account\", "
             "enter the e-mail address and password of your account and click \"Go!\"; then choose the site where "
             "your shop should appear. If you do not have an account yet, click the link \"here\" to sign up for a "
             "free trial.\n\nFTP Account:",
             "\n\n- Server: choose the server you want to publish to, or click \"Add/Edit\" to add a server or "
             "change its settings.",
             "\n\n- Hosting Provider: choose your hosting provider to fill in its usual folder, or choose Other "
             "if your host is not listed.",
             "\n\n- Remote Folder: enter the folder on your server where your shop will be published. Your web "
             "host defines which folders are visible on the web."},
            495,
            wxSize(-1, 500)};
}

HelpTopic RemoteFolderHelp()
{
    return {"Remote Folder Help",
            {"Please double-check that the \"Remote Folder\" value is correct. On most Linux servers the folder that "
             "is visible on the web is \"/public_html\".",
             "\n\nIf you are not sure which folder to use, please ask your hosting provider.",
             "\n\nTo avoid setting up a server at all, we recommend publishing your shop to Nimbrel instead."},
            550,
            wxSize(-1, 500),
            ConfigWLM::GetInstance()->GetNimbrelInfoUrl(),
            _("Don't have an Nimbrel account? Click here to learn more and sign up.")};
}
}

// The order of the calls is the order on the page: each area is created right after its radio
// button and so lies beneath it. Both areas are still visible when this returns; Fill() hides one
// of them.
void ServerPage::CreateControls(wxWindow *panel)
{
    m_panel = panel;
    auto *column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    wxBitmapButton *help = nullptr;
    column->Add(MakeHeading(panel, _("Publishing Destinations"), &help, m_dialog, m_relabels, "Publishing Destinations"),
                0, wxEXPAND | wxALL, 5);
    // Takes the heading's entry off the list again, so Relabel() passes over it. This must stay
    // ahead of CreateFtpArea(), whose labels go into the same list; later on it would drop one of
    // those instead.
    m_relabels.pop_back();
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { m_dialog.ShowHelp(ServerHelp()); });

    // Two independent buttons, each clearing the other in code. Each is a group of its own with a
    // hidden partner, since the toolkit clears a radio button only by setting another of its group.
    auto choice = [panel](const wxString &label, wxRadioButton *&off) {
        // wxRB_GROUP opens a new group and the next radio button without that style joins it, so
        // the partner has to be created directly after its button, with no other radio button in
        // between.
        auto *button = new wxRadioButton(panel, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        off = new wxRadioButton(panel, wxID_ANY, wxString());
        off->Hide();
        // With the hidden partner on, the visible button starts cleared, so neither destination is
        // marked until ChooseHosted() runs.
        off->SetValue(true);
        return button;
    };
    nimbrelChoice = choice(_(" Nimbrel Account"), m_nimbrelOff);
    column->Add(nimbrelChoice, 0, wxALL, 5);
    nimbrelChoice->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent &) { OnNimbrelDestination(); });
    CreateNimbrelArea(panel, column);
    ftpChoice = choice(_(" FTP Account"), m_ftpOff);
    column->Add(ftpChoice, 0, wxALL, 5);
    ftpChoice->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent &) { OnFtpDestination(); });
    CreateFtpArea(panel, column);
}

// Stacks two panels in one area, the login form and the site list. ShowLoggedIn() shows one and
// hides the other, and the sizer gives a hidden panel no room.
void ServerPage::CreateNimbrelArea(wxWindow *parent, wxSizer *column)
{
    nimbrelArea = new wxPanel(parent, wxID_ANY);
    column->Add(nimbrelArea, 0, wxEXPAND | wxLEFT, 20);
    auto *areaSizer = new wxBoxSizer(wxVERTICAL);
    nimbrelArea->SetSizer(areaSizer);

    loginPanel = new wxPanel(nimbrelArea, wxID_ANY);
    areaSizer->Add(loginPanel, 0, wxEXPAND);
    auto *loginColumn = new wxBoxSizer(wxVERTICAL);
    loginPanel->SetSizer(loginColumn);
    // Three columns: label, box, button. The mail row has no button, so an empty spacer fills its
    // third cell; without it the password label would slide up into that row.
    auto *grid = new wxFlexGridSizer(3, 5, 5);
    loginColumn->Add(grid, 0, wxALL, 5);
    grid->Add(new wxStaticText(loginPanel, wxID_ANY, _("E-mail Address:")), 0, wxALIGN_CENTER_VERTICAL);
    mailBox = new wxTextCtrl(loginPanel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(250, -1));
    grid->Add(mailBox);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(loginPanel, wxID_ANY, _("Password:")), 0, wxALIGN_CENTER_VERTICAL);
    // wxTE_PROCESS_ENTER is what makes the box send wxEVT_TEXT_ENTER; without it the Return key
    // would not reach the login handler bound below.
    passwordBox = new wxTextCtrl(loginPanel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(250, -1),
                                 wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    grid->Add(passwordBox);
    loginButton = new wxButton(loginPanel, wxID_ANY, _("Go!"));
    grid->Add(loginButton);
    auto *intro = new wxStaticText(loginPanel, wxID_ANY, _("Enter your Vantorell account information, and your "
                                                           "publishing information will appear below."));
    intro->SetFont(SmallFont());
    loginColumn->Add(intro, 0, wxLEFT | wxRIGHT, 5);
    auto *signUpRow = new wxBoxSizer(wxHORIZONTAL);
    auto *signUpText = new wxStaticText(loginPanel, wxID_ANY, _("Need an account? Get your free trial account "));
    signUpText->SetFont(SmallFont());
    signUpRow->Add(signUpText, 0, wxALIGN_CENTER_VERTICAL);
    // Created without an address, which SetUp() supplies once the language is known.
    signUpLink = new wxHyperlinkCtrl(loginPanel, wxID_ANY, _("here"), wxString());
    signUpLink->SetFont(SmallFont());
    signUpRow->Add(signUpLink, 0, wxALIGN_CENTER_VERTICAL);
    loginColumn->Add(signUpRow, 0, wxALL, 5);
    // Handling the event without Skip() keeps the control from opening the address itself, so the
    // page is opened once, through ProgramLauncher.
    signUpLink->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent &event) { ProgramLauncher::OpenWebPage(event.GetURL()); });
    mailBox->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { OnNimbrelCredentialsChanged(); });
    passwordBox->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { OnNimbrelCredentialsChanged(); });
    passwordBox->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { OnNimbrelLogin(true); });
    loginButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnNimbrelLogin(); });

    sitesPanel = new wxPanel(nimbrelArea, wxID_ANY);
    areaSizer->Add(sitesPanel, 0, wxEXPAND);
    auto *sitesColumn = new wxBoxSizer(wxVERTICAL);
    sitesPanel->SetSizer(sitesColumn);
    auto *whoRow = new wxBoxSizer(wxHORIZONTAL);
    whoRow->Add(new wxStaticText(sitesPanel, wxID_ANY, _("You are logged in as:")), 0, wxALIGN_CENTER_VERTICAL);
    loggedInAs = new wxStaticText(sitesPanel, wxID_ANY, wxString());
    whoRow->Add(loggedInAs, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    changeButton = new wxButton(sitesPanel, wxID_ANY, _("Change"));
    whoRow->Add(changeButton, 0, wxLEFT, 5);
    sitesColumn->Add(whoRow, 0, wxEXPAND | wxALL, 5);
    sitesColumn->Add(new wxStaticLine(sitesPanel, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sitesColumn->Add(new wxStaticText(sitesPanel, wxID_ANY, _("Choose where you would like to publish this shop:")), 0,
                     wxALL, 5);
    // Single selection, so GetSelection() answers one index into m_sites, or wxNOT_FOUND (-1) when
    // no line is chosen. The callers test the range before they use it.
    siteList = new wxListBox(sitesPanel, wxID_ANY, wxDefaultPosition, wxSize(-1, 100), 0, nullptr,
                             wxLB_SINGLE | wxLB_ALWAYS_SB);
    sitesColumn->Add(siteList, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    manageButton = new wxButton(sitesPanel, wxID_ANY, _("Manage"));
    refreshButton = new wxButton(sitesPanel, wxID_ANY, _("Refresh"));
    buttons->Add(manageButton, 0, wxRIGHT, 5);
    buttons->Add(refreshButton);
    sitesColumn->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    changeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnNimbrelChangeAccount(); });
    manageButton->Bind(wxEVT_BUTTON, [](wxCommandEvent &) { ProgramLauncher::OpenWebPage(WLMNimbrel::DashboardUrl()); });
    refreshButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnNimbrelRefresh(); });
}

// Lays the fields out in two columns, label and control, with a small note under each control. The
// two helpers below add to the grid as they are called, so the order of the calls is the layout.
void ServerPage::CreateFtpArea(wxWindow *parent, wxSizer *column)
{
    ftpArea = new wxPanel(parent, wxID_ANY);
    column->Add(ftpArea, 0, wxEXPAND | wxLEFT, 20);
    auto *grid = new wxFlexGridSizer(2, 3, 5);
    ftpArea->SetSizer(grid);
    // Keeps the untranslated text beside the control, since Relabel() has to translate from the
    // source text again. Only the pointer is stored, so the text must outlive the page, as a
    // string literal does.
    auto label = [this, grid](const char *text) {
        auto *l = new wxStaticText(ftpArea, wxID_ANY, wxGetTranslation(text));
        m_relabels.emplace_back(l, text);
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };
    // The spacer takes the label column, which puts the note under the control and keeps the next
    // label at the start of a row.
    auto note = [this, grid](const char *text) {
        grid->AddSpacer(0);
        auto *l = new wxStaticText(ftpArea, wxID_ANY, wxGetTranslation(text));
        l->SetFont(SmallFont());
        m_relabels.emplace_back(l, text);
        grid->Add(l, 0, wxBOTTOM, 5);
    };
    label("Server:");
    auto *serverRow = new wxBoxSizer(wxHORIZONTAL);
    serverChoice = new wxChoice(ftpArea, wxID_ANY, wxDefaultPosition, wxSize(250, -1));
    serverRow->Add(serverChoice, 0, wxALIGN_CENTER_VERTICAL);
    editServersButton = new wxButton(ftpArea, wxID_ANY, _("Add / Edit"));
    serverRow->Add(editServersButton, 0, wxLEFT, 5);
    grid->Add(serverRow);
    note("Select or edit your server.");
    label("Hosting Provider:");
    providerChoice = new wxChoice(ftpArea, wxID_ANY, wxDefaultPosition, wxSize(250, -1));
    grid->Add(providerChoice);
    note("Select your hosting provider. Choose Other if your host is not listed.");
    label("Remote Folder:");
    auto *folderRow = new wxBoxSizer(wxHORIZONTAL);
    folderBox = new CCustomTextCtrlThreeClick(ftpArea, wxID_ANY, wxString(), wxSize(250, -1));
    folderRow->Add(folderBox, 0, wxALIGN_CENTER_VERTICAL);
    wxBitmapButton *help = m_dialog.MakeHelpButton(ftpArea);
    folderRow->Add(help, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    grid->Add(folderRow);
    // Servers start an FTP session in the account's own folder, and the path is taken from there.
    note("The folder is relative to your FTP account's own folder.");
    serverChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) { OnServerSelected(); });
    editServersButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnEditServers(); });
    providerChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) { OnHostingProviderSelected(); });
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { m_dialog.ShowHelp(RemoteFolderHelp()); });
}

// Loads what is the same for every shop. It has to precede Fill(), which looks the record's
// provider up in the list made here.
bool ServerPage::SetUp()
{
    // Emptied first, so that another call does not list the providers twice.
    providerChoice->Clear();
    for (const HostingProvider &provider : HostingProviders())
        providerChoice->Append(provider.name);
    providerChoice->Append(_("Other"));
    // Fill() leaves this first entry standing when the record names a provider that is not in the
    // list.
    providerChoice->SetSelection(0);
    folderBox->SetSpecialText(wxString(), _("The path to the folder on your server where you wish to upload your files."));
    m_panel->SetMinSize(wxSize(-1, kLoggedOutHeight));
    accountError = new NimbrelErrorAccountDlg(static_cast<wxWindow *>(&m_dialog), _("No Shops Available"),
                                              wxSize(400, 300));
    accountError->SetIcon(m_dialog.GetIcon());
    wxString language;
    CLanguageManager::GetInstance()->GetCurrentLanguage(language);
    signUpLink->SetURL(BuildUpdateQueryUrl(UpdateQueryInfo::ForThisProgram(language),
                                           ConfigWLM::GetInstance()->GetSignUpUrl()));
    return true;
}

// Shows a record from a clean start: the account first, then the server and its folder, and last
// the destination with its area. The dialog is fitted at the end because its height depends on all
// of these.
bool ServerPage::Fill(const ShopSettingsRecord &record)
{
    // ChangeValue() sends no wxEVT_TEXT, so filling the boxes does not run
    // OnNimbrelCredentialsChanged() as typing would.
    mailBox->ChangeValue(wxString());
    passwordBox->ChangeValue(wxString());
    loginButton->SetLabel(_("Go!"));
    siteList->Clear();
    m_sites.clear();
    // Forgets an account that an earlier Save() held back, so a later Commit() cannot write it
    // after the page was filled anew.
    m_accountSaved = false;
    NimbrelAccountRecord account;
    ConfigWLM::GetInstance()->GetNimbrelAccount(record.nimbrel_user, account, record.nimbrel_id, true);
    // All three parts are needed to count as logged in. An account with a name and password but no
    // sites gets the login form, with both boxes left empty.
    const bool stored = !account.accountName.empty() && !account.password.empty() && !account.sites.empty();
    if (stored) {
        mailBox->ChangeValue(account.accountName);
        // The store answers the password plain; it is shown masked as it is.
        passwordBox->ChangeValue(account.password);
        // Set before ShowSites(), which builds the list from m_sites and checks the selection
        // against its size.
        m_sites = account.sites;
        ShowSites(account.accountName, account.selectedSiteIndex);
    }
    loginButton->Enable(stored);
    ShowLoggedIn(stored);

    // Comes before ShowRemoteFolderForServer(), which looks the folder up by the server selected
    // here.
    FillServerChoice(record.serverselected);
    if (const int provider = providerChoice->FindString(record.hostingprovider, true); provider != wxNOT_FOUND)
        providerChoice->SetSelection(provider);
    ShowRemoteFolderForServer();
    // Setting a radio button in code sends no event, so the destination handlers do not run and
    // the two areas are switched by hand on the next lines.
    ChooseHosted(record.is_nimbrel);
    nimbrelArea->Show(record.is_nimbrel);
    ftpArea->Show(!record.is_nimbrel);
    FitServerPage();
    return true;
}

// Rebuilds the list from the configuration. Clearing it also drops the selection, so an id for
// which the store answers a record without a name leaves no server chosen.
void ServerPage::FillServerChoice(int idServer)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    std::vector<ServerRecord> servers;
    config->GetFtpServerList(servers);
    serverChoice->Clear();
    for (const ServerRecord &server : servers)
        serverChoice->Append(server.ServerName);
    const ServerRecord chosen = config->GetServerById(idServer);
    if (!chosen.ServerName.empty())
        serverChoice->SetStringSelection(chosen.ServerName);
}

// Adds one line for each entry of m_sites, in the same order, so a line's index is also the site's
// index. A selection outside the list is ignored: with three sites 0 to 2 select a line, while -1
// or 3 leave none selected.
void ServerPage::ShowSites(const wxString &user, int selection)
{
    siteList->Clear();
    for (const NimbrelSiteRecord &site : m_sites)
        siteList->Append(site.sShopLocation);
    if (selection >= 0 && selection < int(m_sites.size()))
        siteList->SetSelection(selection);
    loggedInAs->SetLabel(user);
}

void ServerPage::ShowLoggedIn(bool loggedIn)
{
    loginPanel->Show(!loggedIn);
    sitesPanel->Show(loggedIn);
}

// The panel's visibility is the only record of the login state. IsShown() reports the panel's own
// flag, whatever its parents' state, so the answer stays right while the FTP destination hides the
// whole area.
bool ServerPage::IsLoggedIn() const
{
    return sitesPanel->IsShown();
}

// Reads the controls without changing them. The account is reset and filled for the store, and the
// returned fields are those Save() copies to the record. With no site chosen, the site index and
// user id keep the defaults of a new NimbrelAccountRecord.
ServerPage::Fields ServerPage::CurrentFields(NimbrelAccountRecord &account) const
{
    account = NimbrelAccountRecord();
    account.accountName = mailBox->GetValue();
    account.password = TypedPassword();
    account.sites = m_sites;
    const int chosen = siteList->GetSelection();
    if (chosen >= 0 && chosen < int(m_sites.size())) {
        account.selectedSiteIndex = chosen;
        account.selectedUserId = m_sites[chosen].lUserId;
    }
    // The remoteDir of this record is the folder in the box, normalised, not the one stored with
    // the server.
    const ServerRecord server = ChosenServer();
    return {nimbrelChoice->GetValue(), account.accountName, account.selectedUserId, server.IDServer,
            server.remoteDir, providerChoice->GetStringSelection()};
}

// Writes to the shop's record only. A site id is stored if one is chosen now or the record had
// one: a record with -2 and no choice keeps -2, while one with 7 gives it up for the "none" value.
bool ServerPage::Save(ShopSettingsRecord &record)
{
    NimbrelAccountRecord account;
    const Fields now = CurrentFields(account);
    record.is_nimbrel = now.hosted;
    record.nimbrel_user = now.user;
    record.hostingprovider = now.provider;
    // "None chosen" keeps the shop's own way of saying so: opening and OK leave a shop unmodified.
    if (now.siteId >= 0 || record.nimbrel_id >= 0)
        record.nimbrel_id = now.siteId;
    // The server follows the same rule, and the folder goes with it. With no server chosen (id 0),
    // a record holding 0 or -1 keeps both its values, so a folder typed then is not saved; a
    // record holding 4 takes the 0 and the folder from the box.
    if (now.serverId != 0 || record.serverselected > 0) {
        record.serverselected = now.serverId;
        record.serverpath = now.folder;
    }
    // Held here until Commit(), so that saving the page does not yet touch the configuration.
    m_account = account;
    m_accountSaved = true;
    return true;
}

// Does nothing unless Save() ran since the last Fill() or Commit().
void ServerPage::Commit()
{
    // Written only when it changed; the store leaves an unchanged account alone.
    if (m_accountSaved)
        ConfigWLM::GetInstance()->SetNimbrelAccount(m_account);
    // Lowered after the write, so a second call does not write the account again.
    m_accountSaved = false;
}

// The list holds names only, so the server is looked up by name. Without a selection the record is
// a default one that still carries the folder. The folder is set on a local copy, which leaves the
// stored server as it was.
ServerRecord ServerPage::ChosenServer() const
{
    const wxString name = serverChoice->GetStringSelection();
    ServerRecord server = name.empty() ? ServerRecord() : ConfigWLM::GetInstance()->GetServerByName(name);
    server.remoteDir = NormaliseRemoteFolder(folderBox->GetRealValue());
    return server;
}

bool ServerPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageServer, _("Server"));
    for (const auto &[label, text] : m_relabels)
        label->SetLabel(wxGetTranslation(text));
    editServersButton->SetLabel(_("Add / Edit"));
    return true;
}

int ServerPage::GetChosenDestination() const
{
    return ChooseDestination(nimbrelChoice->GetValue(), IsLoggedIn(), ftpChoice->GetValue(),
                             serverChoice->GetStringSelection());
}

// Returns false and leaves url untouched when no site is selected.
bool ServerPage::ChosenSiteTabUrl(wxString &url) const
{
    const int chosen = siteList->GetSelection();
    if (chosen < 0 || chosen >= int(m_sites.size()))
        return false;
    url = m_sites[chosen].sShopTabUrl;
    return true;
}

// Sizes the dialog for the state shown now, so callers must switch areas and panels first. The
// width is kept and only the height changes.
void ServerPage::FitServerPage()
{
    m_panel->Layout();
    m_panel->Fit();
    int height = kServerHeight;
    if (nimbrelChoice->GetValue())
        height = IsLoggedIn() ? kLoggedInHeight : kLoggedOutHeight;
    // Never less than the page needs with the toolkit's fonts and buttons.
    m_dialog.Layout();
    // The fixed height is a lower bound: if it were 500 and the controls needed 540, the dialog
    // would get 540. The Layout() before it lets the newly shown or hidden windows count in the
    // best size.
    height = std::max(height, m_dialog.GetBestSize().y);
    m_dialog.SetSize(wxSize(m_dialog.GetSize().x, height));
    m_dialog.Layout();
}

// Turns a button off by turning its hidden partner on. For true that sets nimbrelChoice and
// m_ftpOff, for false m_nimbrelOff and ftpChoice, so exactly one visible button is on afterwards.
// It does not switch the areas.
void ServerPage::ChooseHosted(bool hosted)
{
    (hosted ? nimbrelChoice : m_nimbrelOff)->SetValue(true);
    (hosted ? m_ftpOff : ftpChoice)->SetValue(true);
}

// The click has already set this button, but the FTP button is in another group and stays on until
// its partner is set here. That has to happen before FitServerPage(), as does the switch of areas.
void ServerPage::OnNimbrelDestination()
{
    m_ftpOff->SetValue(true);
    nimbrelArea->Show();
    ftpArea->Hide();
    FitServerPage();
}

void ServerPage::OnFtpDestination()
{
    m_nimbrelOff->SetValue(true);
    nimbrelArea->Hide();
    ftpArea->Show();
    FitServerPage();
}


// Looks for the folder from the most specific source to the most general: the open project's own,
// the favourite for this shop and server, the favourite for the server alone, then "/shop/". For a
// shop "Tea" and server 3 the first favourite looked up is "Tea3", the second a fixed prefix
// followed by 3.
void ServerPage::ShowRemoteFolderForServer()
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    const wxString name = serverChoice->GetStringSelection();
    const ServerRecord server = name.empty() ? ServerRecord() : config->GetServerByName(name);
    int projectServer = 0;
    wxString projectFolder;
    // The tests run left to right and stop at the first that fails, so a null project is never
    // used. The project's folder counts only if it belongs to the selected server; for another
    // server it would be the wrong path.
    ProjectManager *project = m_dialog.Project();
    if (project && project->IsInitialized() && project->GetPublishServer(projectServer, projectFolder)
        && projectServer == server.IDServer) {
        folderBox->ChangeValue(projectFolder);
        return;
    }
    const wxString id = wxString::Format("%d", server.IDServer);
    const wxString shopName = m_dialog.GetShopPage()->GetGeneral()->nameBox->GetRealValue();
    RemoteFavoriteRecord favourite = config->GetRemoteFavoriteByName(shopName + id);
    if (favourite.RemoteFolder.empty())
        favourite = config->GetRemoteFavoriteByName("Wareloom-remoteFolder-" + id);
    folderBox->ChangeValue(favourite.RemoteFolder.empty() ? wxString("/shop/") : favourite.RemoteFolder);
}

// A provider with a known folder overwrites what is in the folder box. For another choice the box
// stays as it is and a warning appears, unless the configuration has such warnings switched off.
void ServerPage::OnHostingProviderSelected()
{
    wxString folder;
    if (ProviderShopFolder(providerChoice->GetStringSelection(), folder)) {
        folderBox->ChangeValue(folder);
        return;
    }
    if (ConfigWLM::GetInstance()->GetShowHostingWarnings()) {
        OtherHostingWarning warning(&m_dialog, _("Warning"), wxSize(400, 300));
        warning.ShowModal();
    }
}

// Runs the server editor and brings the list up to date with it. Cancelling returns before the
// list is rebuilt or the servers are written.
void ServerPage::OnEditServers()
{
    // Noted before the list is rebuilt, because FillServerChoice() drops the selection and the
    // comparison further down needs the old position.
    const int noted = serverChoice->GetSelection();
    ConfigWLM *config = ConfigWLM::GetInstance();
    FTPSettingsDlg servers(&m_dialog, _("My Servers"), GetDataArchivePath());
    FTPSettingsDlg::FillServerList(config, servers.serverList, 0);
    if (noted != wxNOT_FOUND)
        servers.SelectServer(noted);
    else
        servers.EnableControls(false);
    if (servers.ShowModal() != wxID_OK)
        return;
    // The rebuild only refreshes the names; the selection is settled by the lines that follow.
    FillServerChoice(0);
    // Prefers the server last current in the editor. If it has no record or is not in the list,
    // the first entry is taken, and an empty list stays without a selection.
    const ServerRecord last = config->GetServerById(servers.GetCurrentServerId());
    if (last.ServerName.empty() || !serverChoice->SetStringSelection(last.ServerName))
        if (!serverChoice->IsEmpty())
            serverChoice->SetSelection(0);
    // Compares positions in the list. While the position is unchanged the folder box is left
    // alone, so a folder typed before the editor was opened survives.
    if (serverChoice->GetSelection() != noted)
        ShowRemoteFolderForServer();
    config->WriteServers();
}
