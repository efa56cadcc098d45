#pragma once
// The shop settings dialog: six pages ("Your Shop", "Themes", "Payment", "Shipping", "Taxes",
// "Server") chosen by a row of picture buttons, OK and Cancel. Built once with the main window;
// every opening fills the pages from a copy of the project's settings, and OK writes them back
// whole. The tax grid, the weight-shipping grid and the weight unit change the live project
// while the dialog is open; Cancel (Esc and the close box too) puts back what they held when the
// dialog was filled.
//
// The settings carry gateway secrets and passwords in clear: the frame traces step names only.
#include "shopsettings/CancelSnapshot.h"
#include "shopsettings/ShopSettingsPage.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

class GeneralTab;
class InventoryTab;
class PaymentPage;
class ProjectManager;
class ServerPage;
class ShippingPage;
class TaxesPage;
class ThemesPage;
class YourShopPage;
class vtToolBarBook;
class wxBitmapButton;
class wxButton;
class wxStaticBitmap;
class wxStaticText;
struct HelpTopic;

class CShopSettings : public wxDialog
{
public:
    enum Page { PageShop, PageThemes, PagePayment, PageShipping, PageTaxes, PageServer, PageCount };
    static constexpr int kWidth = 600;
    static constexpr int kButtonSide = 70;

    CShopSettings();
    CShopSettings(wxWindow *parent, const wxString &caption, const wxSize &size = wxSize(kWidth, -1));
    ~CShopSettings() override;

    bool Create(wxWindow *parent, const wxString &caption, const wxSize &size = wxSize(kWidth, -1));

    bool InitializeDialog();
    bool InitBitmaps();
    bool SetPagePictures();
    // The pictures of the main window's new skin, on the tabs and buttons that show them.
    bool ChangeSkin();
    void SetUpPageBook();

    // Shows the page and sizes the dialog; sends no page-changed event.
    void SelectPage(Page page);
    void SelectShopPage() { SelectPage(PageShop); }
    void SelectThemesPage() { SelectPage(PageThemes); }
    void SelectPaymentPage() { SelectPage(PagePayment); }
    void SelectShippingPage() { SelectPage(PageShipping); }
    void SelectTaxesPage() { SelectPage(PageTaxes); }
    void SelectServerPage() { SelectPage(PageServer); }

    bool ChangeLanguage();
    // From the project's settings (defaults without a project); false when a page failed.
    bool FillData();
    // All pages into one copy, then the project; false (told to the user) when a page failed,
    // the project then unchanged.
    bool SaveData();
    // The notice that the page cannot be used while the shop is a catalog; back to Your Shop,
    // General. Always true.
    bool ShowCatalogModeNotice(const wxString &pageName);
    bool CheckTransactionLogging() const;
    // OK's checks: the theme can be used (the theme manager tells why not), transaction logging
    // has its credentials, the logo is a picture. False keeps the dialog open.
    bool CanClose();
    // Whether the pages or the grids hold anything that OK would store: what Cancel throws away.
    bool HasUnsavedEdits();

    // Fits the dialog to the page shown, at least 600 wide, keeping the page row 600 wide.
    void FitKeepingRow();
    // The help pop-up every page's help buttons open.
    void ShowHelp(const HelpTopic &topic);

    // For the pages.
    ProjectManager *Project() const;
    CancelSnapshot &Snapshot() { return m_snapshot; }
    vtToolBarBook *Book() const { return m_book; }
    void SetPageLabel(Page page, const wxString &label);
    // A picture button whose picture InitBitmaps reads from the data archive ("StaticImages/...")
    // or SetPagePictures takes from the main window's skin; white gives it a white background.
    wxBitmapButton *MakeArchiveButton(wxWindow *parent, const wxString &entry, bool white);
    wxBitmapButton *MakeSkinButton(wxWindow *parent, const wxString &name, bool white);
    // A help button: the help picture, white unless told otherwise.
    wxBitmapButton *MakeHelpButton(wxWindow *parent, bool white = true);
    // A picture of the main window's skin as SetPagePictures loaded it; false when it did not.
    bool SkinPicture(const wxString &name, wxBitmap &picture) const;
    // Where the Server page says the shop goes now: 0 nowhere, 1 the hosting service, 2 a server.
    int GetChosenDestination() const;
    void ShowInventoryForDestination();
    bool IsThemeInvalid() const { return m_themeInvalid; }
    void SetThemeInvalid(bool invalid) { m_themeInvalid = invalid; }
    // Whether "Publish as catalog" is chosen on the General sub-page at this moment.
    bool IsCatalogChosen() const;

    YourShopPage *GetShopPage() const { return m_shop; }
    ThemesPage *GetThemesPage() const { return m_themes; }
    TaxesPage *GetTaxesPage() const { return m_taxes; }
    ServerPage *GetServerPage() const { return m_server; }
    PaymentPage *GetPaymentPage() const { return m_payment; }
    ShippingPage *GetShippingPage() const { return m_shipping; }
    wxButton *OkButton() const { return m_ok; }
    wxButton *CancelButton() const { return m_cancel; }
    wxStaticText *PageTitle(Page page) const { return m_titles[page]; }

private:
    void Init();
    void CreateControls();
    void OnPageChanged(wxCommandEvent &event);
    void OnOK(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);

    std::array<std::unique_ptr<ShopSettingsPage>, PageCount> m_pages;
    std::array<wxStaticBitmap *, PageCount> m_pictures{};
    std::array<wxStaticText *, PageCount> m_titles{};
    std::array<wxWindow *, PageCount> m_panels{};
    YourShopPage *m_shop = nullptr;
    ThemesPage *m_themes = nullptr;
    TaxesPage *m_taxes = nullptr;
    ServerPage *m_server = nullptr;
    ShippingPage *m_shipping = nullptr;
    PaymentPage *m_payment = nullptr;
    vtToolBarBook *m_book = nullptr;
    wxButton *m_ok = nullptr;
    wxButton *m_cancel = nullptr;
    struct PictureButton
    {
        wxBitmapButton *button;
        wxString name;
    };
    std::vector<PictureButton> m_archiveButtons;
    std::vector<PictureButton> m_skinButtons;
    std::map<wxString, wxBitmap> m_skinPictures;
    CancelSnapshot m_snapshot;
    bool m_themeInvalid = false;
};
