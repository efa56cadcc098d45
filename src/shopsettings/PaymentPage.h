#pragma once
// The "Payment" page: gateways and card logos. For now an empty page that keeps its place.
#include "shopsettings/ShopSettingsPage.h"

class PaymentPage : public ShopSettingsPage
{
public:
    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *) override {}
    bool Fill(const ShopSettingsRecord &) override { return true; }
    bool Save(ShopSettingsRecord &) override { return true; }
    bool Relabel() override;
};
