#pragma once
// The "General" tab of the Your Shop page: the shop's name and logo, the default weight unit,
// what follows "add to cart", cart or catalog, the .htaccess switch and the currency.
#include "shopsettings/ShopSettingsPage.h"

#include <wx/arrstr.h>

#include <utility>
#include <vector>

class CCustomTextCtrlThreeClick;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxWindow;

class GeneralTab : public ShopSettingsPage
{
public:
    static constexpr int kNameLimit = 50;

    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    bool Relabel() override;

    bool IsCatalogChosen() const;
    void ShowForDestination(int destination);
    // Whether the logo box names no logo, the logo filled, or a picture that can be read; when
    // not, the user is told and false answered.
    bool CheckLogo() const;

    // The tab's controls.
    wxWindow *panel = nullptr;
    CCustomTextCtrlThreeClick *nameBox = nullptr;
    wxStaticText *nameCounter = nullptr;
    CCustomTextCtrlThreeClick *logoBox = nullptr;
    wxChoice *weightUnit = nullptr;
    wxRadioButton *viewCart = nullptr;
    wxRadioButton *stayOnPage = nullptr;
    wxRadioButton *publishCart = nullptr;
    wxRadioButton *publishCatalog = nullptr;
    wxCheckBox *hidePrices = nullptr;
    wxCheckBox *useHtml = nullptr;
    wxStaticText *securityLabel = nullptr;
    wxCheckBox *htaccess = nullptr;
    wxChoice *currency = nullptr;
    wxCheckBox *customSymbol = nullptr;
    CCustomTextCtrlThreeClick *symbolBox = nullptr;

    void OnShopNameChanged();
    void OnWeightUnitSelected();
    void OnPublishAsCart();
    void OnPublishAsCatalog();
    void OnCurrencySelected();
    void OnLogoChosen(const wxString &path);

private:
    void CreateLabels(wxWindow *panel);
    void SetSpecialTexts();
    void FillCurrencies();

    wxArrayString m_currencyNames;
    std::vector<std::pair<wxStaticText *, const char *>> m_relabels;
    wxStaticText *m_addToCartLabel = nullptr;
    wxStaticText *m_currencyLabel = nullptr;
    wxString m_filledLogo;
    bool m_filledLogoHasPicture = false;
};
