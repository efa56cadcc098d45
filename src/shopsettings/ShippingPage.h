#pragma once
// The "Shipping" page: shipping calculated manually (a default charge and three extra options
// offered at checkout) or by weight (methods, each a grid of prices by weight range and tax
// location). The manual settings go into the settings copy; the methods and their grid change the
// live project at once, and filling keeps them, with the weight unit, for Cancel.
//
// The default description shows "Normal Shipping" in the interface language while the user left
// it so; a change of language relabels that text in the field and changes no data.
#include "shopsettings/ShopSettingsPage.h"

#include <array>
#include <utility>
#include <vector>

class CCustomTextCtrl;
class CCustomTextCtrlThreeClick;
class WeightShipGrid;
class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxPanel;
class wxSizer;
class wxStaticText;

class ShippingPage : public ShopSettingsPage
{
public:
    static constexpr int kOptions = 3;
    static constexpr size_t kNameLimit = 50;
    static constexpr double kMaxMoney = 999999.99;

    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    bool Relabel() override;
    // On a switch to the page: the grid again, when what it shows changed since it was built.
    void RefreshGrid();

    // Handlers.
    void OnCalculationSelected();
    void OnDefaultDescriptionLeft();
    void OnOptionDescriptionLeft();
    void OnRequireOptionClicked();
    void OnMethodSelected();
    void OnAddMethod();
    void OnDeleteMethod();
    void OnEditMethod();
    // Whether the default description shows the interface language's "Normal Shipping" as the
    // default rather than as the user's own text.
    bool ShowsDefaultName() const { return m_defaultName; }

    wxChoice *calculation = nullptr;
    wxPanel *defaultArea = nullptr;
    wxPanel *weightArea = nullptr;
    CCustomTextCtrlThreeClick *defaultDescription = nullptr;
    CCustomTextCtrl *minimumCharge = nullptr;
    CCustomTextCtrl *shippingPerProduct = nullptr;
    CCustomTextCtrl *handlingPerProduct = nullptr;
    std::array<CCustomTextCtrlThreeClick *, kOptions> optionDescriptions{};
    std::array<CCustomTextCtrl *, kOptions> optionAmounts{};
    std::array<wxChoice *, kOptions> optionTypes{};
    wxCheckBox *requireOption = nullptr;
    wxChoice *methods = nullptr;
    wxBitmapButton *addMethod = nullptr;
    wxBitmapButton *deleteMethod = nullptr;
    wxBitmapButton *editMethod = nullptr;
    WeightShipGrid *grid = nullptr;

    // The delete button's picture, grey while it is disabled.
    void EnableDelete(bool enable);

private:
    void CreateDefaultArea(wxWindow *panel, wxSizer *column);
    void CreateWeightArea(wxWindow *panel, wxSizer *column);
    void ShowArea(bool weight);
    void FillTypeLists();
    void FillCalculationList();
    // Rebuilds the grid for the method chosen in the list and notes what it was built from.
    void RebuildGrid();
    // The name the user gives in a text entry dialog, cut to the limit; empty when left.
    wxString AskMethodName(const wxString &caption, const wxString &prompt, const wxString &name);
    // False, with a message, when another method has that name.
    bool NameIsFree(const wxString &name, const wxString &except);
    void SetDefaultDescriptionToNormal();
    void NoteDefaultName();
    bool AllOptionDescriptionsEmpty() const;

    wxPanel *m_gridPanel = nullptr;
    std::vector<std::pair<wxStaticText *, const char *>> m_relabels;
    wxStaticText *m_defaultNote = nullptr;
    bool m_defaultName = false;
    // What the grid was built from: method, its ranges and the locations.
    wxString m_builtMethod;
    std::vector<FixedDecimal> m_builtRanges;
    std::vector<wxString> m_builtLocations;
};
