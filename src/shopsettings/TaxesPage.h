#pragma once
// The "Taxes" page: the tax matrix, which writes the live project at once, a toggle that hides
// the locations without a tax and the tax rates dialog. Filling keeps the taxes of that moment for
// Cancel; the categories dialog's renames are noted for OK.
#include "shopsettings/ShopSettingsPage.h"

#include <utility>
#include <vector>

class TaxesGrid;
class wxButton;
class wxStaticText;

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
    // On a switch to the page: the grid again, when the taxes changed since it was built.
    void RefreshGrid();
    TaxesGrid *Grid() const { return m_grid; }

    void OnHideUnusedTaxes();
    void OnEditTaxRates();

    wxButton *hideUnused = nullptr;
    wxButton *editRates = nullptr;

private:
    // Rebuilds the grid in the mode given and labels the toggle after it.
    void Rebuild(bool showAll);
    void LabelToggle();

    wxWindow *m_gridPanel = nullptr;
    TaxesGrid *m_grid = nullptr;
    std::vector<std::pair<wxStaticText *, const char *>> m_relabels;
    // What the grid was built from.
    std::vector<wxString> m_builtCategories;
    std::vector<wxString> m_builtLocations;
    std::vector<FixedDecimal> m_builtRates;
};
