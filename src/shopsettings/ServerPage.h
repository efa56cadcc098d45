#pragma once
// The "Server" page: the publishing destination. For now it answers the destination the filled
// settings name: the hosting service, an own server once one is chosen, or none.
#include "shopsettings/ShopSettingsPage.h"

class ServerPage : public ShopSettingsPage
{
public:
    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override { m_panel = panel; }
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &) override { return true; }
    bool Relabel() override;
    // 0 none, 1 the hosting service, 2 an own server.
    int GetChosenDestination() const { return m_destination; }
    void FitServerPage();

private:
    wxWindow *m_panel = nullptr;
    int m_destination = 0;
};
