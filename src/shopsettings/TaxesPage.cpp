/*
 * Shows the tax grid with its two buttons and keeps it in step with the live project.
 * CreateControls leaves an empty panel, SetUp puts the grid into it, and Fill records the taxes in
 * the dialog's snapshot before it draws them. Every redraw goes through Rebuild, which also notes
 * the categories, locations and rates it drew from, so RefreshGrid can tell whether a later page
 * switch needs another one.
 */
#include "shopsettings/TaxesPage.h"

#include "core/ProjectManager.h"
#include "editors/TaxRatesDlg.h"
#include "editors/TaxesGrid.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
// Built again at each click, so the link is the one the configuration holds at that moment. The
// pieces stay in their source language here, because HelpTopic::Message translates them.
HelpTopic TaxHelp()
{
    return {"Tax Help",
            {"\u2022 Edit Tax Rates:\n\tUse this area to define the various tax rates you want to apply to your "
             "cart.\n\tOnce locations exist, choose a rate from the drop-down list of the tax table.\n\n",
             "\u2022 Edit Location:\n\tSet up the locations that need a tax, such as all states of the U.S.A. or "
             "all\n\tcountries of Europe, then click a column to change its rate.\n\n",
             "Note: You must first enter one or more tax rates using the Edit Tax Rates tool before you\n"
             "can select a rate for a location.\n\n",
             "\u2022 Edit Category:\n\tAdd tax specifications, such as several rates charged by one location (GST "
             "and PST).\n\n",
             "\u2022 Hide Unused Taxes:\n\tHides every location not configured with a tax. The locations are not "
             "removed;\n\tto remove a region, use the Edit Location tool of the tax location manager.\n\n",
             "\u2022 Tip:\n\tClick any column to enter a rate by hand, or pick one of the rates added with the\n"
             "\tEdit Tax Rates tool from the drop-down list."},
            550, wxSize(550, 480), ConfigWLM::GetInstance()->GetTaxHelpUrl()};
}
}

void TaxesPage::CreateControls(wxWindow *panel)
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    wxBitmapButton *help = nullptr;
    // The Taxes page's help button keeps its own background.
    column->Add(MakeHeading(panel, _("Tax Preferences"), nullptr, m_dialog, m_relabels, "Tax Preferences"), 0,
                wxEXPAND | wxLEFT | wxRIGHT, 5);
    // Made here and not by MakeHeading, which would call MakeHelpButton without the second
    // argument; that is why the heading above is given a null help pointer.
    help = m_dialog.MakeHelpButton(panel, false);
    // Item 0 is the heading row just added. Anything put into the column before it would send the
    // button to the wrong place.
    column->GetItem(size_t(0))->GetSizer()->Add(help, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(TaxHelp());
        event.Skip();
    });
    auto *body = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    column->Add(body, 0, wxEXPAND | wxALL, 5);
    auto *bodySizer = new wxBoxSizer(wxVERTICAL);
    body->SetSizer(bodySizer);
    m_gridPanel = new wxPanel(body, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    // The sizer stays empty until SetUp adds the grid to it.
    m_gridPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
    bodySizer->Add(m_gridPanel, 0, wxEXPAND);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    hideUnused = new wxButton(body, wxID_ANY, _("Hide Unused Taxes"));
    editRates = new wxButton(body, wxID_ANY, _("Edit Tax Rates"));
    buttons->Add(hideUnused, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    // A spacer with proportion 1 takes the free width and pushes the rates button to the right
    // edge.
    buttons->Add(5, 5, 1);
    buttons->Add(editRates, 0, wxALL, 5);
    bodySizer->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

    hideUnused->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnHideUnusedTaxes();
        event.Skip();
    });
    editRates->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnEditTaxRates();
        event.Skip();
    });
}

bool TaxesPage::SetUp()
{
    m_grid = new TaxesGrid(m_gridPanel, "TaxesGrid", m_dialog.Project());
    m_grid->SetMargins(5, 5);
    m_grid->SetMinSize(wxSize(575, 275));
    m_grid->SetSize(wxSize(575, 275));
    // Renames go to the snapshot as they are reported.
    m_grid->onCategoryRenames = [this](const std::vector<std::pair<wxString, wxString>> &renames) {
        m_dialog.Snapshot().NoteCategoryRenames(renames);
    };
    m_gridPanel->GetSizer()->Add(m_grid, 1, wxEXPAND);
    return true;
}

bool TaxesPage::Fill(const ShopSettingsRecord &)
{
    // The snapshot has to be taken before the user can touch the grid, since the grid's edits
    // reach the project at once.
    m_dialog.Snapshot().TakeTaxes(*m_dialog.Project());
    if (m_grid)
        Rebuild(m_grid->ShowsAll());
    return true;
}

void TaxesPage::Rebuild(bool showAll)
{
    // The three copies are noted even when the project is not initialized and the grid is left as
    // it was.
    const ProjectManager *project = m_dialog.Project();
    m_builtCategories = project->GetTaxCategories();
    m_builtLocations = project->GetLocations();
    m_builtRates = project->GetTaxRates();
    if (project->IsInitialized())
        m_grid->RefreshGrid(showAll);
    LabelToggle();
}

void TaxesPage::RefreshGrid()
{
    const ProjectManager *project = m_dialog.Project();
    // One difference in any of the three lists is enough for a rebuild, and the rebuild keeps the
    // current show or hide mode.
    if (m_grid && (project->GetTaxCategories() != m_builtCategories || project->GetLocations() != m_builtLocations ||
                   project->GetTaxRates() != m_builtRates))
        Rebuild(m_grid->ShowsAll());
}

void TaxesPage::LabelToggle()
{
    // The label names what the next click will do, not the present state: while all locations
    // show, it offers to hide the unused ones.
    hideUnused->SetLabel(!m_grid || m_grid->ShowsAll() ? _("Hide Unused Taxes") : _("Show All"));
    // The button takes the width of its new text.
    hideUnused->GetParent()->Layout();
}

void TaxesPage::OnHideUnusedTaxes()
{
    // Hidden locations stay in the project.
    Rebuild(!m_grid->ShowsAll());
}

void TaxesPage::OnEditTaxRates()
{
    ProjectManager *project = m_dialog.Project();
    TaxRatesDlg rates(&m_dialog, _("Tax Rates"), wxSize(400, 300), project);
    if (rates.ShowModal() == wxID_OK)
        rates.ApplyTo(project);
    // Runs after Cancel too, where it redraws the same rates.
    Rebuild(m_grid->ShowsAll());
}

bool TaxesPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageTaxes, _("Taxes"));
    for (const auto &[text, source] : m_relabels)
        text->SetLabel(wxGetTranslation(source));
    // The toggle's text depends on the grid's mode, so it is not a fixed entry of the relabel
    // list.
    LabelToggle();
    editRates->SetLabel(_("Edit Tax Rates"));
    return true;
}
