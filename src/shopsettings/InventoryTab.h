#pragma once
// The "Inventory" tab of the Your Shop page: the shop's own address, inventory tracking and when
// sold items are deducted, transaction logging with the back-office log-in and a link to the log,
// and e-mail notices. Its panels follow the publishing destination chosen on the Server page.
#include "shopsettings/ShopSettingsPage.h"

#include <utility>
#include <vector>

class CCustomTextCtrlThreeClick;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxPanel;
class wxRadioButton;
class wxSizer;
class wxStaticText;
struct InventoryValues;

class InventoryTab : public ShopSettingsPage
{
public:
    using ShopSettingsPage::ShopSettingsPage;
    void CreateControls(wxWindow *panel) override;
    bool SetUp() override;
    bool Fill(const ShopSettingsRecord &record) override;
    bool Save(ShopSettingsRecord &record) override;
    bool Relabel() override;

    void ShowForDestination(int destination);
    // False while logging is ticked on a shown panel and the user name or password is empty.
    bool CheckTransactionLogging() const;
    // False, after telling the user, while logging is ticked on a shown panel and the password
    // holds a control character, which the owner could not type at the store's log-in.
    bool CheckBackOfficePassword() const;

    void OnInventoryTrackingClicked();
    void OnTransactionLoggingClicked();
    void OnEmailSystemClicked() { EnableControls(); }
    void OnShopUrlChanged();
    // Opens the log when it was published where the shop goes now; else says why not.
    void OnViewTransactionLog();
    void OnGoToDashboard();

    wxBitmapButton *helpButton = nullptr;
    wxPanel *shopAddressPanel = nullptr;
    CCustomTextCtrlThreeClick *shopUrlBox = nullptr;
    wxPanel *inventoryPanel = nullptr;
    wxCheckBox *useStocks = nullptr;
    wxStaticText *deductLabel = nullptr;
    wxRadioButton *onAttempt = nullptr;
    wxRadioButton *onCompletion = nullptr;
    wxPanel *loggingPanel = nullptr;
    wxCheckBox *useLogging = nullptr;
    wxHyperlinkCtrl *viewLogLink = nullptr;
    CCustomTextCtrlThreeClick *userBox = nullptr;
    CCustomTextCtrlThreeClick *passwordBox = nullptr;
    wxPanel *emailPanel = nullptr;
    wxCheckBox *useEmail = nullptr;
    // Reply address, out-of-stock address and subject, transaction address and subject.
    CCustomTextCtrlThreeClick *mailBoxes[5] = {};
    wxStaticText *mailLabels[5] = {};
    wxPanel *noDestinationPanel = nullptr;
    wxButton *goToDestination = nullptr;
    wxPanel *hostedPanel = nullptr;
    wxButton *goToDashboard = nullptr;

private:
    enum Mail { Reply, StockMail, StockSubject, TransactionMail, TransactionSubject };
    void CreateInventory(wxWindow *tab, wxSizer *column);
    void CreateLogging(wxWindow *tab, wxSizer *column);
    void CreateEmail(wxWindow *tab, wxSizer *column);
    void CreateAdvice(wxWindow *tab, wxSizer *column);
    void EnableControls();
    void UpdateTransactionLogLink();
    InventoryValues Values() const;
    bool IsPasswordUntypable() const;

    wxWindow *m_tab = nullptr;
    int m_destination = 0;
    wxStaticText *m_shopUrlLabel = nullptr;
    wxStaticText *m_userLabel = nullptr;
    wxStaticText *m_passwordLabel = nullptr;
    std::vector<std::pair<wxStaticText *, const char *>> m_headings;
};
