/*
 * Presses the buttons of the proxy dialog and reads the proxy table over the fixture's separate
 * connection, so the checks see what was stored and not only what the dialog shows. Adding,
 * updating and removing write at once, which is why Cancel takes nothing back. An entry with an
 * empty name or address is not written.
 */
#include "ProfileDialogs.h"

#include "settings/ui/CWLMProxyDialog.h"
#include "settings/ui/vtPasswordCtrl.h"

#include <wx/button.h>
#include <wx/spinctrl.h>

#include <memory>

namespace {
class ProxyDialog : public ProfileDialogs
{
protected:
    void SetUp() override { dlg = std::make_unique<CWLMProxyDialog>(nullptr, &config, "Proxy Settings"); }
    // The dialog was given the address of config, so it goes before the base destructor deletes
    // that instance.
    void TearDown() override { dlg.reset(); }

    void Type(const wxString &name, const wxString &url, int port)
    {
        // ChangeValue sends no text event, so the button handlers have to read the fields
        // themselves.
        dlg->nameField->ChangeValue(name);
        dlg->urlField->ChangeValue(url);
        dlg->userField->ChangeValue("user");
        dlg->passwordField->ChangeValue("secret");
        dlg->portField->SetValue(port);
    }
    void Add(const wxString &name, const wxString &url, int port)
    {
        Type(name, url, port);
        Click(dlg->addButton);
    }

    std::unique_ptr<CWLMProxyDialog> dlg;
};

TEST_F(ProxyDialog, AddUpdateAndRemoveReachTheTableAtOnce)
{
    EXPECT_EQ(dlg->GetId(), 10000);
    EXPECT_FALSE(dlg->removeButton->IsEnabled());
    Add("Office", "office.example", 3128);
    EXPECT_EQ(StoredProxies(), "Office@office.example:3128");
    EXPECT_EQ(dlg->list->GetStringSelection(), "Office");
    EXPECT_NE(Value("SELECT ProxyPass FROM TProxies"), "secret") << "stored enciphered";

    Type("Home", "home.example", 8080);
    Click(dlg->updateButton);
    EXPECT_EQ(StoredProxies(), "Home@home.example:8080");
    EXPECT_EQ(dlg->list->GetString(0), "Home");

    Click(dlg->newButton);
    EXPECT_TRUE(dlg->nameField->IsEmpty());
    EXPECT_EQ(dlg->portField->GetValue(), 0);
    Pick(dlg->list, 0);
    EXPECT_EQ(dlg->urlField->GetValue(), "home.example");
    EXPECT_EQ(dlg->passwordField->GetPassword(), "secret");
    EXPECT_TRUE(dlg->removeButton->IsEnabled());
    Click(dlg->removeButton);
    EXPECT_EQ(StoredProxies(), "");
    EXPECT_TRUE(dlg->list->IsEmpty());
    EXPECT_EQ(dlg->nameField->GetValue(), "Home");
    EXPECT_TRUE(dlg->urlField->IsEmpty());
    EXPECT_FALSE(dlg->removeButton->IsEnabled());
}

TEST_F(ProxyDialog, EmptyNamesOrAddressesAreNeverStored)
{
    Add("", "office.example", 1);
    Add("Office", "", 1);
    EXPECT_EQ(StoredProxies(), "");
    Add("Office", "office.example", 1);
    // Port 2 marks the rejected updates: the stored row still ends in 1.
    Type("", "office.example", 2);
    Click(dlg->updateButton);
    Type("Office", "", 2);
    Click(dlg->updateButton);
    EXPECT_EQ(StoredProxies(), "Office@office.example:1");
}

TEST_F(ProxyDialog, ProxiesOfOneNameAreToldApartByTheirIds)
{
    Add("Same", "first.example", 1);
    Add("Same", "second.example", 2);
    dlg->fillProxyList();
    // Both entries read Same, so only the id behind the second one leads to second.example; the
    // name alone cannot tell them apart.
    Pick(dlg->list, 1);
    EXPECT_EQ(dlg->urlField->GetValue(), "second.example");
    Type("Same", "changed.example", 3);
    Click(dlg->updateButton);
    EXPECT_EQ(StoredProxies(), "Same@first.example:1,Same@changed.example:3");
    Pick(dlg->list, 1);
    Click(dlg->removeButton);
    EXPECT_EQ(StoredProxies(), "Same@first.example:1");
}

TEST_F(ProxyDialog, CancelKeepsWhatWasAdded)
{
    // Queued before ShowModal, so the steps run inside its event loop, and the Cancel click is
    // what ends it.
    wxTheApp->CallAfter([&] {
        Add("Office", "office.example", 3128);
        Click(dlg->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(StoredProxies(), "Office@office.example:3128");
}
}
