#pragma once
// The "Taxes" page: the tax matrix, which writes the live project at once. Filling keeps the
// taxes of that moment for Cancel; the categories dialog's renames are noted for OK.
#include "shopsettings/ShopSettingsPage.h"

class TaxesGrid;

class TaxesPage : public ShopSettingsPage
{
public:
    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    // Reads the live project, not the record.
    bool Fill(const ShopSettingsRecord &) override;
    bool Save(ShopSettingsRecord &) override { return true; }
    bool Relabel() override;
    void RefreshGrid();
    TaxesGrid *Grid() const { return m_grid; }

private:
    wxWindow *m_panel = nullptr;
    TaxesGrid *m_grid = nullptr;
};
