#include "shopsettings/TaxesPage.h"

#include "core/ProjectManager.h"
#include "editors/TaxesGrid.h"
#include "shopsettings/CShopSettings.h"

#include <wx/sizer.h>

void TaxesPage::CreateControls(wxWindow *panel)
{
    m_panel = panel;
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
}

bool TaxesPage::SetUp()
{
    m_grid = new TaxesGrid(m_panel, "TaxesGrid", m_dialog.Project());
    m_grid->SetMinSize(wxSize(575, 275));
    m_grid->onCategoryRenames = [this](const std::vector<std::pair<wxString, wxString>> &renames) {
        m_dialog.Snapshot().NoteCategoryRenames(renames);
    };
    m_panel->GetSizer()->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    return true;
}

bool TaxesPage::Fill(const ShopSettingsRecord &)
{
    m_dialog.Snapshot().TakeTaxes(*m_dialog.Project());
    RefreshGrid();
    return true;
}

void TaxesPage::RefreshGrid()
{
    if (m_grid && m_dialog.Project()->IsInitialized())
        m_grid->RefreshGrid(m_grid->ShowsAll());
}

bool TaxesPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageTaxes, _("Taxes"));
    return true;
}
