#include "shopsettings/InventoryTab.h"

#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void InventoryTab::CreateControls(wxWindow *tab)
{
    m_tab = tab;
    auto *column = new wxBoxSizer(wxVERTICAL);
    tab->SetSizer(column);
    loggingPanel = new wxPanel(tab, wxID_ANY);
    column->Add(loggingPanel, 0, wxEXPAND | wxALL, 5);
    auto *grid = new wxFlexGridSizer(2, 5, 5);
    loggingPanel->SetSizer(grid);
    useLogging = new wxCheckBox(loggingPanel, wxID_ANY, _("Use transaction logging"));
    grid->Add(useLogging);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(loggingPanel, wxID_ANY, _("Username:")), 0, wxALIGN_CENTER_VERTICAL);
    userBox = new CCustomTextCtrlThreeClick(loggingPanel, wxID_ANY, wxString(), wxSize(200, -1));
    grid->Add(userBox);
    grid->Add(new wxStaticText(loggingPanel, wxID_ANY, _("Password:")), 0, wxALIGN_CENTER_VERTICAL);
    passwordBox = new CCustomTextCtrlThreeClick(loggingPanel, wxID_ANY, wxString(), wxSize(200, -1), wxTE_PASSWORD);
    grid->Add(passwordBox);
}

bool InventoryTab::Fill(const ShopSettingsRecord &record)
{
    useLogging->SetValue(record.usetransaction);
    userBox->ChangeValue(record.serverloginuser);
    passwordBox->ChangeValue(record.serverloginpassword);
    return true;
}

bool InventoryTab::Save(ShopSettingsRecord &record)
{
    record.usetransaction = useLogging->GetValue() && !record.iscatalog;
    record.serverloginuser = userBox->GetRealValue();
    record.serverloginpassword = passwordBox->GetRealValue();
    return true;
}

void InventoryTab::ShowForDestination(int destination)
{
    loggingPanel->Show(destination == 2);
    m_tab->Layout();
}

bool InventoryTab::CheckTransactionLogging() const
{
    return !(useLogging->GetValue() && loggingPanel->IsShown()
             && (userBox->GetRealValue().empty() || passwordBox->GetRealValue().empty()));
}
