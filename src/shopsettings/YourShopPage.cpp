/*
 * Runs a page made of tabs by passing each page call on to them in a fixed order. One array owns
 * the tabs and serves those loops, while typed pointers to the same objects serve the questions
 * that concern a single tab. CreateControls has to run before Relabel or ShowGeneralTab, because
 * both use the notebook it makes. The inventory display is brought up to date through the dialog,
 * after filling and whenever the Inventory tab is opened.
 */
#include "shopsettings/YourShopPage.h"

#include "shopsettings/CShopSettings.h"
#include "shopsettings/CustomMarkupTab.h"
#include "shopsettings/GeneralTab.h"
#include "shopsettings/InventoryTab.h"
#include "shopsettings/PagesTab.h"

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {
// Indexed by Tab, so the order must follow the enum. The texts are translated when the tabs are
// added, and the leading space is part of the text looked up.
const char *const kTabNames[] = {"General", "Pages", " Custom Markup", "Inventory"};
}

YourShopPage::YourShopPage(CShopSettings &dialog) : ShopSettingsPage(dialog)
{
    auto general = std::make_unique<GeneralTab>(dialog);
    // The typed pointer is taken before the move below, after which the local unique_ptr would be
    // null.
    m_general = general.get();
    auto pages = std::make_unique<PagesTab>(dialog);
    m_pages = pages.get();
    auto markup = std::make_unique<CustomMarkupTab>(dialog);
    m_markup = markup.get();
    auto inventory = std::make_unique<InventoryTab>(dialog);
    m_inventory = inventory.get();
    // The order must match the Tab values, since CreateControls uses one index for the tab object,
    // its title and its notebook page.
    m_tabs = {std::move(general), std::move(pages), std::move(markup), std::move(inventory)};
}

YourShopPage::~YourShopPage() = default;

void YourShopPage::CreateControls(wxWindow *panel)
{
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    m_book = new wxNotebook(panel, wxID_ANY);
    sizer->Add(m_book, 1, wxEXPAND);
    for (int i = 0; i < TabCount; ++i) {
        auto *tab = new wxPanel(m_book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        tab->SetBackgroundColour(*wxWHITE);
        m_book->AddPage(tab, wxGetTranslation(kTabNames[i]));
        m_tabs[i]->CreateControls(tab);
    }
    m_book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent &event) {
        // Lets the notebook and other handlers see the event too, whichever tab was chosen.
        event.Skip();
        if (event.GetSelection() != Inventory)
            return;
        if (IsCatalogChosen())
            m_dialog.ShowCatalogModeNotice(_("inventory settings"));
        m_dialog.ShowInventoryForDestination();
    });
}

bool YourShopPage::SetUp()
{
    // Stops at the first tab that fails; the tabs after it are not set up.
    for (auto &tab : m_tabs)
        if (!tab->SetUp())
            return false;
    return true;
}

bool YourShopPage::Fill(const ShopSettingsRecord &record)
{
    for (auto &tab : m_tabs)
        tab->Fill(record);
    // Comes after the loop so that it works on tabs that have already been given the record.
    m_dialog.ShowInventoryForDestination();
    return true;
}

bool YourShopPage::Save(ShopSettingsRecord &record)
{
    // The first refusal ends the save. Tabs before it may already have written to the record, so
    // after false the caller can't take the record as unchanged.
    for (auto &tab : m_tabs)
        if (!tab->Save(record))
            return false;
    return true;
}

void YourShopPage::Commit()
{
    for (auto &tab : m_tabs)
        tab->Commit();
}

bool YourShopPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageShop, _("Your Shop"));
    m_book->SetPageText(General, _("General"));
    m_book->SetPageText(Pages, _("Pages"));
    m_book->SetPageText(Markup, _(" Footer"));
    for (auto &tab : m_tabs)
        tab->Relabel();
    return true;
}

bool YourShopPage::IsCatalogChosen() const
{
    return m_general->IsCatalogChosen();
}

bool YourShopPage::CheckTransactionLogging() const
{
    return m_inventory->CheckTransactionLogging();
}

bool YourShopPage::CheckLogo() const
{
    return m_general->CheckLogo();
}

void YourShopPage::ShowForDestination(int destination)
{
    m_general->ShowForDestination(destination);
    // Both tabs get the same destination value, so they can't end up showing different ones.
    m_inventory->ShowForDestination(destination);
}

void YourShopPage::ShowGeneralTab()
{
    m_book->SetSelection(General);
}
