#pragma once
// The "Pages" tab of the Your Shop page: what the start page, the categories page and the home
// page show. For now an empty tab that keeps its place.
#include "shopsettings/ShopSettingsPage.h"

class PagesTab : public ShopSettingsPage
{
public:
    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *) override {}
    bool Fill(const ShopSettingsRecord &) override { return true; }
    bool Save(ShopSettingsRecord &) override { return true; }
    bool Relabel() override { return true; }
};
