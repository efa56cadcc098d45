#pragma once
// The "Shipping" page: default and extra shipping, weight-based shipping. For now it only keeps
// the weight-based shipping and unit of the moment the dialog was filled, for Cancel.
#include "shopsettings/ShopSettingsPage.h"

class ShippingPage : public ShopSettingsPage
{
public:
    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *) override {}
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &) override { return true; }
    bool Relabel() override;
    // The weight grid again, for the method shown.
    void RefreshGrid() {}
};
