// The log-in to the hosting service: sent through the hosted publisher, answered on the interface
// thread to the page that asked while it lives.
#include "shopsettings/ServerPage.h"

#include "publish/WLMNimbrel.h"
#include "publish/ui/NimbrelErrorAccountDlg.h"
#include "shopsettings/CShopSettings.h"
#include "site/Publishers.h"
#include "widgets/vtToolBarBook.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <map>

namespace {
// The live pages by their numbers: a log-in's answer finds its page here, or nothing.
std::map<long, ServerPage *> &LivePages()
{
    // A function-local static is built on first use, so the map exists whenever the first page
    // registers itself.
    static std::map<long, ServerPage *> pages;
    return pages;
}
}

ServerPage::ServerPage(CShopSettings &dialog) : ShopSettingsPage(dialog)
{
    // Numbers start at 1 and are not handed out twice in a run, so a late answer can't reach a
    // newer page that happens to sit at a deleted page's address.
    static long next = 0;
    m_token = ++next;
    LivePages()[m_token] = this;
}

ServerPage::~ServerPage()
{
    LivePages().erase(m_token);
}

// The password goes out and is stored exactly as typed: blanks at its ends may belong to it.
wxString ServerPage::TypedPassword() const
{
    return passwordBox->GetValue();
}

void ServerPage::OnNimbrelCredentialsChanged()
{
    loginButton->Enable(!mailBox->GetValue().empty() && !passwordBox->GetValue().empty());
}

void ServerPage::OnNimbrelLogin(bool fromEnter)
{
    if (mailBox->GetValue().empty() || TypedPassword().empty())
        return;
    if (fromEnter)
        loginButton->SetFocus();
    // OnNimbrelLoginDone puts the label and the button back, whatever the answer was.
    loginButton->SetLabel(_("Wait"));
    loginButton->Disable();
    SendLogin();
}

void ServerPage::OnNimbrelRefresh()
{
    siteList->Clear();
    if (mailBox->GetValue().empty() || TypedPassword().empty())
        return;
    SendLogin();
}

void ServerPage::SendLogin()
{
    const wxString user = mailBox->GetValue();
    HostedPublisher *service = HostedPublisher::Get();
    if (!service) {
        // With no publisher the failure takes the same path as a real answer, so the button
        // recovers and the error is shown.
        OnNimbrelLoginDone(user, {}, WLMNimbrel::Unreadable);
        return;
    }
    // The token is the page's number dressed as a pointer. It must not be dereferenced, only cast
    // back and looked up.
    service->RequestAccount(user, TypedPassword(), &ServerPage::LoginDone,
                            reinterpret_cast<void *>(m_token));
}

void ServerPage::LoginDone(const wxString &user, const wxString &, const std::vector<NimbrelSiteRecord> &sites,
                           int *error, void *token)
{
    const auto found = LivePages().find(reinterpret_cast<long>(token));
    if (found != LivePages().end())
        found->second->OnNimbrelLoginDone(user, sites, *error);
}

void ServerPage::OnNimbrelLoginDone(const wxString &user, const std::vector<NimbrelSiteRecord> &sites, int error)
{
    // Swapping the panels and fitting the dialog happen while it is frozen, so the steps in
    // between are not painted. The error waits until after Thaw.
    m_dialog.Freeze();
    if (error == WLMNimbrel::SitesWithShop) {
        m_sites = sites;
        // The first site is chosen, or none (-1) when the list is empty.
        ShowSites(user, m_sites.empty() ? -1 : 0);
    }
    ShowLoggedIn(error == WLMNimbrel::SitesWithShop);
    loginButton->Enable();
    loginButton->SetLabel(_("Go!"));
    nimbrelArea->Layout();
    m_dialog.Book()->Layout();
    m_dialog.Layout();
    m_dialog.Refresh();
    FitServerPage();
    m_dialog.Thaw();
    if (error != WLMNimbrel::SitesWithShop)
        ShowNimbrelLoginError(error);
}

void ServerPage::ShowNimbrelLoginError(int error)
{
    HostedPublisher *service = HostedPublisher::Get();
    accountError->linkAddress = service ? service->GetAddressForAction("settings") : WLMNimbrel::DashboardUrl();
    // The flag is false only for an account without a shop; a refused or unreadable answer gives
    // true.
    accountError->ShowMessage(error != WLMNimbrel::NoShop);
}

void ServerPage::OnNimbrelChangeAccount()
{
    ShowLoggedIn(false);
    // Only the list on screen is emptied here; m_sites is left as it was.
    siteList->Clear();
    FitServerPage();
    m_dialog.Refresh();
}
