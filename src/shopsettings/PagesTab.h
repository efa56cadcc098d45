#pragma once
// The "Pages" tab of the Your Shop page: what the shop home, the categories page and the optional
// home page show. The home page itself is added to or removed from the pages manager only once
// the whole dialog saved (Commit).
#include "shopsettings/ShopSettingsPage.h"

#include <wx/string.h>

#include <utility>
#include <vector>

class CCustomTextCtrlThreeClick;
class wxCheckBox;
class wxChoice;
class wxGenericStaticText;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class PagesTab : public ShopSettingsPage
{
public:
    // Positions in the Shop Home product list: three fixed entries, the separator, the categories.
    enum ShopList { Featured, FirstProducts, AllProducts, Separator, FirstCategory };
    enum HomeChoice { HomeShopSettings, HomePagesTool, HomeLink };

    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    void Commit() override;
    bool Relabel() override;

    // The entry texts a category gets: its level's prefix, then its label.
    static wxString CategoryEntry(const wxString &label, bool topLevel);
    // A count box read as a base-10 integer: leading blanks, a sign, digits; 0 without digits.
    static int ReadCount(const wxString &text);

    void EnableShopHomeProductOptions();
    void EnableShopHomeCategoryOptions(bool on);
    void EnableCategoriesPageOptions(bool on);
    void OnShopHomeOption(wxRadioButton *chosen);
    void OnCategoriesPageOption(wxRadioButton *chosen);
    void OnShowProductsChecked(wxCheckBox *box);
    void OnShopHomeListSelected();
    void OnHomepageOption(HomeChoice choice);
    void OnSecondaryNavLabelClick();

    // The tab's controls.
    wxWindow *panel = nullptr;
    wxRadioButton *shopOnlyProducts = nullptr;
    wxChoice *shopList = nullptr;
    wxStaticText *shopCountLabel = nullptr;
    wxTextCtrl *shopCount = nullptr;
    wxRadioButton *shopCategories = nullptr;
    wxCheckBox *shopDetails = nullptr;
    wxCheckBox *shopSubcategories = nullptr;
    wxCheckBox *shopProducts = nullptr;
    wxChoice *shopProductList = nullptr;
    wxStaticText *shopProductCountLabel = nullptr;
    wxTextCtrl *shopProductCount = nullptr;
    wxRadioButton *shopNothing = nullptr;
    wxRadioButton *catCategories = nullptr;
    wxCheckBox *catDetails = nullptr;
    wxCheckBox *catSubcategories = nullptr;
    wxCheckBox *catProducts = nullptr;
    wxChoice *catProductList = nullptr;
    wxStaticText *catCountLabel = nullptr;
    wxTextCtrl *catCount = nullptr;
    wxRadioButton *catNothing = nullptr;
    wxRadioButton *homeChoices[3] = {};
    // Generic texts: under GTK a native label gets no mouse clicks.
    wxGenericStaticText *homeLabels[3] = {};
    CCustomTextCtrlThreeClick *linkBox = nullptr;
    wxCheckBox *secondaryNav = nullptr;
    wxGenericStaticText *secondaryNavLabel = nullptr;

private:
    enum class HomePageChange { None, Add, Remove };

    // Empties the Shop Home product list and puts in the fixed entries and one per category, its
    // id as client data.
    void BuildShopList();
    // The list's label, count label and count box follow "First ### Products".
    void ShowCountFor(wxChoice *list, wxStaticText *label, wxTextCtrl *box);
    void EnableListOptions(wxRadioButton *choice, wxCheckBox *details, wxCheckBox *subcategories,
                           wxCheckBox *products, wxChoice *list, wxStaticText *label, wxTextCtrl *box, bool on);
    int ChosenCategory() const;
    void ChooseCategory(int id);

    std::vector<std::pair<wxStaticText *, const char *>> m_relabels;
    HomePageChange m_homePageChange = HomePageChange::None;
};
