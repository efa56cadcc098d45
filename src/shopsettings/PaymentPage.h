#pragma once
// The "Payment" page: which card logos the store shows, and the accounts and switches of six
// payment gateways, one white panel at a time as the provider list chooses (a view only: every
// gateway has its own use box). Of the two PayPal methods only one is ever on.
//
// The secrets are shown and stored as typed, in masked fields; the project file seals them.
#include "shopsettings/ShopSettingsPage.h"

#include <array>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxHyperlinkCtrl;
class wxPanel;
class wxSizer;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class PaymentPage : public ShopSettingsPage
{
public:
    // In the provider list's order.
    enum Gateway { PayPalStandard, PayPalExpress, GoogleCheckout, AuthorizeNet, TwoCheckout, WorldPay, GatewayCount };
    static constexpr int kCards = 10;

    // A text field of a gateway: its label now and after a relabelling (nullptr: kept), the key.
    struct TextField
    {
        Gateway gateway;
        const char *label;
        const char *relabel;
        wxString ShopSettingsRecord::*key;
        bool secret;
    };
    static const std::vector<TextField> &TextFields();
    // The card logos' archive pictures, by card number.
    static const std::array<const char *, kCards> &CardPictures();

    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    bool Relabel() override;

    // Shows the panel of that list entry; another index changes nothing.
    void OnProviderSelected(int index);
    // A use box was clicked: its fields follow it; ticking one PayPal method while the other is on
    // asks first.
    void OnUseClicked(Gateway gateway);
    void EnableFields(Gateway gateway, bool enable);

    std::array<wxStaticBitmap *, kCards> cardPictures{};
    std::array<wxCheckBox *, kCards> cardBoxes{};
    wxChoice *provider = nullptr;
    std::array<wxPanel *, GatewayCount> panels{};
    std::array<wxCheckBox *, GatewayCount> useBoxes{};
    std::array<wxHyperlinkCtrl *, GatewayCount> signUpLinks{};
    // In TextFields() order.
    std::vector<wxTextCtrl *> fields;
    wxCheckBox *giropay = nullptr;
    // The "Test mode" boxes of Authorize.Net, 2Checkout and WorldPay (null for the others).
    std::array<wxCheckBox *, GatewayCount> testBoxes{};

private:
    void CreatePanel(wxWindow *parent, wxSizer *column, Gateway gateway);
    // The one-method question; true when the user answered Yes.
    bool ConfirmOnlyOnePayPal(const wxString &other);
    void Refit();

    std::vector<std::pair<wxStaticText *, const char *>> m_relabels;
    std::vector<wxStaticText *> m_fieldLabels;
    std::array<wxStaticText *, GatewayCount> m_headings{};
};
