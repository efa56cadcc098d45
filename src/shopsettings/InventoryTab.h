#pragma once
// The "Inventory" tab of the Your Shop page: stock and transaction tracking. For now it holds the
// transaction-logging panel (shown for an own server) that OK checks.
#include "shopsettings/ShopSettingsPage.h"

class CCustomTextCtrlThreeClick;
class wxCheckBox;
class wxPanel;

class InventoryTab : public ShopSettingsPage
{
public:
    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    bool Relabel() override { return true; }

    void ShowForDestination(int destination);
    // False while logging is ticked on a shown panel and the user name or password is empty.
    bool CheckTransactionLogging() const;

    wxPanel *loggingPanel = nullptr;
    wxCheckBox *useLogging = nullptr;
    CCustomTextCtrlThreeClick *userBox = nullptr;
    CCustomTextCtrlThreeClick *passwordBox = nullptr;

private:
    wxWindow *m_tab = nullptr;
};
