/*
 * Presents several settings tabs to the dialog as one page. The page owns the tab objects and
 * lends out plain pointers to them, which are good only while the page lives. The notebook pointer
 * is null until CreateControls has run.
 */
#pragma once
// The "Your Shop" page: a book of four tabs, "General", "Pages", " Custom Markup" and
// "Inventory", filled, saved and relabelled in that order.
#include "shopsettings/ShopSettingsPage.h"

#include <array>
#include <memory>

class CustomMarkupTab;
class GeneralTab;
class InventoryTab;
class PagesTab;
class wxNotebook;

class YourShopPage : public ShopSettingsPage
{
public:
    // The values are both indexes into m_tabs and page positions in the notebook, so a new tab
    // goes before TabCount and into every list kept in this order.
    enum Tab { General, Pages, Markup, Inventory, TabCount };

    explicit YourShopPage(CShopSettings &dialog);
    ~YourShopPage() override;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    void Commit() override;
    bool Relabel() override;

    bool IsCatalogChosen() const;
    bool CheckTransactionLogging() const;
    bool CheckLogo() const;
    void ShowForDestination(int destination);
    void ShowGeneralTab();

    wxNotebook *Book() const { return m_book; }
    GeneralTab *GetGeneral() const { return m_general; }
    PagesTab *GetPages() const { return m_pages; }
    CustomMarkupTab *GetMarkup() const { return m_markup; }
    InventoryTab *GetInventory() const { return m_inventory; }

private:
    // The only owner of the tabs; the typed pointers below refer to the same objects and must not
    // be deleted.
    std::array<std::unique_ptr<ShopSettingsPage>, TabCount> m_tabs;
    GeneralTab *m_general;
    PagesTab *m_pages;
    CustomMarkupTab *m_markup;
    InventoryTab *m_inventory;
    // Owned by its parent window, as wxWidgets child windows are.
    wxNotebook *m_book = nullptr;
};
