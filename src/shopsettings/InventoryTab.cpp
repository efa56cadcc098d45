/*
 * Builds and runs the settings for stock tracking, transaction logging and notification mail, laid
 * out as panels stacked in one column. CreateControls has to run first, since the other methods
 * use its windows without checking them; SetUp then gives the boxes their hints, Fill loads a
 * record, and Save writes one back through Values and SaveInventory. ShowForDestination picks the
 * visible panels, and the checks on the login read that choice back from loggingPanel. Fill and
 * the clicks on stock tracking and logging end by working out the enabled boxes and the log link
 * afresh from what the boxes hold.
 */
#include "shopsettings/InventoryTab.h"

#include "core/ProjectManager.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/UserPrompt.h"
#include "publish/WLMNimbrel.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/DestinationRules.h"
#include "shopsettings/InventoryRules.h"
#include "shopsettings/PrintableTyping.h"
#include "shopsettings/ServerPage.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <iterator>
#include <vector>

namespace {
// The label, relabel and hint tables share one order with mailBoxes and with the mail array in
// EnableControls: reply address, stock address and subject, transaction address and subject. A
// change of order in one has to be made in all of them. The texts are translated where they are
// used, not here.
const char *const kMailLabels[] = {"E-mail Reply Address:", "Send Out-of-Stock Messages To:",
                                   "Out-of-Stock Message Subject:", "Send Transaction Messages To:",
                                   "Transaction Message Subject:"};
const char *const kMailRelabels[] = {"E-mail Server Account:", "Stock Destination E-mail:", "Stock Subject:",
                                     "Transaction Destination E-mail:", "Transaction Subject:"};
const char *const kMailHints[] = {"E-mail address that will appear in the From: field",
                                  "Optional. E-mail address that will receive out-of-stock notifications.",
                                  "Optional. The subject for out-of-stock notifications.",
                                  "Optional. The e-mail address that will receive transaction notifications.",
                                  "Optional. The subject for transaction notifications."};
const char kLogScript[] = "transactionlog.php";

// The hosted text leaves out the shop address, the login and the folder permission. The two
// versions also link to different articles.
HelpTopic InventoryHelp(int destination)
{
    const wxString article = ConfigWLM::GetInstance()->GetInventoryHelpUrl();
    if (destination == DestinationHosted)
        return {"Inventory and Transaction Settings Help",
                {"This area lets you view all your pending and complete transactions on a secure webpage.",
                 " With inventory tracking on, your shop keeps count of your stock and stops selling a product "
                 "that has run out."},
                550, wxDefaultSize, article, _("Click here for more information.")};
    return {"Inventory and Transaction Settings Help",
            {"This area lets you view all your pending and complete transactions on a secure webpage.",
             " Here's how it works:",
             "\n\nEnter the address of your shop in \"Your Shop URL:\", for example http://www.example.com/shop/.",
             "\n\nWith inventory tracking on, your shop keeps count of your stock and stops selling a product that "
             "has run out.",
             "\n\nTransaction logging records the orders of your shop on a page only you can open with the username "
             "and password you choose. It does not replace the tools of your payment providers.",
             "\n\nThe web server needs permission to write to the \"vtdata/store\" folder of your shop; on Microsoft "
             "IIS 7.0 or later, give the IIS users write permission on that folder."},
            550, wxDefaultSize, ConfigWLM::GetInstance()->GetGatewayFeedbackHelpUrl(),
            _("Click here for more information.")};
}

HelpTopic DeductHelp()
{
    return {"Deduct Items from Inventory Help",
            {"Items can be deducted from your inventory at one of two moments.",
             "\n\nWhen a transaction is attempted: as soon as a customer tries to buy, even if the payment is not "
             "completed.",
             "\n\nWhen a transaction is completed: only once your payment provider confirms the transaction."},
            550, wxDefaultSize, ConfigWLM::GetInstance()->GetInventoryHelpUrl()};
}

HelpTopic EmailHelp()
{
    // Unlike the other two topics, this one passes no article address.
    return {"E-mail Settings Help",
            {"Enable the e-mail system if you would like to receive e-mail notifications when an item is out of stock "
             "and/or when a transaction is made.",
             " Please note that, depending on your web server, this feature may not always work.",
             "\n\n- E-mail Reply Address: the address that appears in the From: field of the notifications.",
             "\n\n- Send To: the addresses that receive the out-of-stock and the transaction notifications.",
             "\n\n- Subject: the subjects of these notifications."},
            550};
}

wxStaticText *Label(wxWindow *parent, const wxString &text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

// A white panel of the tab, shown or hidden as a whole, with a column of its own.
wxBoxSizer *AddPanel(wxWindow *tab, wxSizer *column, wxPanel *&panel)
{
    // The pointer is passed by reference, so this sets the tab's own member. The tab window owns
    // the panel and the panel owns the returned sizer; neither is deleted by hand.
    panel = new wxPanel(tab, wxID_ANY);
    panel->SetBackgroundColour(*wxWHITE);
    // A wxSizer leaves hidden windows out of its layout, so a panel that is not shown takes no
    // room in the column.
    column->Add(panel, 0, wxEXPAND | wxALL, 5);
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    return sizer;
}
}

void InventoryTab::CreateControls(wxWindow *tab)
{
    // Kept for the handlers and for UpdateTransactionLogLink, which lay out and redraw the whole
    // tab.
    m_tab = tab;
    auto *column = new wxBoxSizer(wxVERTICAL);
    tab->SetSizer(column);
    column->Add(MakeHeading(tab, _("Inventory and Transaction Settings"), &helpButton, m_dialog, m_headings,
                            "Inventory and Transaction Settings"),
                0, wxEXPAND | wxALL, 5);
    // The destination is read at the click, so the help follows the latest ShowForDestination and
    // not the value at creation.
    helpButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { m_dialog.ShowHelp(InventoryHelp(m_destination)); });

    wxBoxSizer *addressColumn = AddPanel(tab, column, shopAddressPanel);
    auto *addressRow = new wxBoxSizer(wxHORIZONTAL);
    m_shopUrlLabel = Label(shopAddressPanel, _("Your Shop URL:"));
    addressRow->Add(m_shopUrlLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    shopUrlBox = new CCustomTextCtrlThreeClick(shopAddressPanel, wxID_ANY, wxString(), wxSize(465, -1));
    addressRow->Add(shopUrlBox);
    addressColumn->Add(addressRow);
    addressColumn->Add(new wxStaticLine(shopAddressPanel, wxID_ANY), 0, wxEXPAND | wxTOP, 5);
    // The handler reaches viewLogLink and useLogging, which are made further down in
    // CreateLogging, so the text of this box must not be changed before CreateControls has
    // finished. Skipping the event lets the control's own handling of it go on.
    shopUrlBox->Bind(wxEVT_TEXT, [this](wxCommandEvent &event) {
        OnShopUrlChanged();
        event.Skip();
    });

    // The order of these calls is the order of the panels from top to bottom. CreateEmail also
    // makes the tab's last heading, which Relabel relies on.
    CreateInventory(tab, column);
    CreateLogging(tab, column);
    CreateEmail(tab, column);
    CreateAdvice(tab, column);
}

void InventoryTab::CreateInventory(wxWindow *tab, wxSizer *column)
{
    wxBoxSizer *sizer = AddPanel(tab, column, inventoryPanel);
    useStocks = new wxCheckBox(inventoryPanel, wxID_ANY, _("Enable Inventory Tracking"));
    sizer->Add(useStocks);
    auto *deductRow = new wxBoxSizer(wxHORIZONTAL);
    deductLabel = Label(inventoryPanel, _("Deduct items from inventory"));
    deductRow->Add(deductLabel, 0, wxALIGN_CENTER_VERTICAL);
    wxBitmapButton *help = m_dialog.MakeHelpButton(inventoryPanel);
    deductRow->Add(help, 0, wxLEFT, 5);
    sizer->Add(deductRow, 0, wxTOP, 5);
    // wxRB_GROUP starts a new group, and the next radio button joins it because it lacks the
    // style. Choosing one therefore clears the other, and reading onAttempt alone is enough in
    // Values.
    onAttempt = new wxRadioButton(inventoryPanel, wxID_ANY, _("When a transaction is attempted"), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    onCompletion = new wxRadioButton(inventoryPanel, wxID_ANY, _("When a transaction is completed"));
    sizer->Add(onAttempt, 0, wxLEFT | wxTOP, 10);
    sizer->Add(onCompletion, 0, wxLEFT | wxTOP, 10);
    useStocks->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { OnInventoryTrackingClicked(); });
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { m_dialog.ShowHelp(DeductHelp()); });
}

void InventoryTab::CreateLogging(wxWindow *tab, wxSizer *column)
{
    wxBoxSizer *sizer = AddPanel(tab, column, loggingPanel);
    sizer->Add(new wxStaticLine(loggingPanel, wxID_ANY), 0, wxEXPAND | wxBOTTOM, 5);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    useLogging = new wxCheckBox(loggingPanel, wxID_ANY, _("Use transaction logging"));
    row->Add(useLogging, 0, wxALIGN_CENTER_VERTICAL);
    // The address stays empty here; UpdateTransactionLogLink fills it in and decides whether the
    // link is seen.
    viewLogLink = new wxHyperlinkCtrl(loggingPanel, wxID_ANY, _("View transaction log"), wxString());
    row->Add(viewLogLink, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    sizer->Add(row);
    auto *grid = new wxFlexGridSizer(2, 5, 5);
    m_userLabel = Label(loggingPanel, _("Username:"));
    grid->Add(m_userLabel, 0, wxALIGN_CENTER_VERTICAL);
    userBox = new CCustomTextCtrlThreeClick(loggingPanel, wxID_ANY, wxString(), wxSize(300, -1));
    grid->Add(userBox);
    m_passwordLabel = Label(loggingPanel, _("Password:"));
    grid->Add(m_passwordLabel, 0, wxALIGN_CENTER_VERTICAL);
    passwordBox = new CCustomTextCtrlThreeClick(loggingPanel, wxID_ANY, wxString(), wxSize(300, -1), wxTE_PASSWORD);
    grid->Add(passwordBox);
    sizer->Add(grid, 0, wxTOP, 5);
    // The store hashes the password exactly as typed, blanks included: what the owner cannot type
    // at the log-in must not get in.
    RefuseControlCharacters(passwordBox, _("The text on the clipboard holds a control character, such as a tab or a "
                                           "line break, which the back-office \"Password:\" of transaction logging "
                                           "cannot take. Nothing was pasted."));
    useLogging->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { OnTransactionLoggingClicked(); });
    // The link opens only through the check, never by its own default action.
    viewLogLink->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent &) { OnViewTransactionLog(); });
}

void InventoryTab::CreateEmail(wxWindow *tab, wxSizer *column)
{
    wxBoxSizer *sizer = AddPanel(tab, column, emailPanel);
    // MakeHeading fills this pointer in, so the Bind call below has to come after it.
    wxBitmapButton *help = nullptr;
    sizer->Add(MakeHeading(emailPanel, _("E-mail Settings"), &help, m_dialog, m_headings, "E-mail Settings"), 0,
               wxEXPAND | wxBOTTOM, 5);
    useEmail = new wxCheckBox(emailPanel, wxID_ANY, _("Use e-mail tracking system"));
    sizer->Add(useEmail);
    auto *grid = new wxFlexGridSizer(2, 5, 5);
    // Each pass adds a label and then its box, which fills one row of the two-column grid. The
    // index is also the box's place in the tables at the top.
    for (int i = 0; i < 5; ++i) {
        mailLabels[i] = Label(emailPanel, wxGetTranslation(kMailLabels[i]));
        grid->Add(mailLabels[i], 0, wxALIGN_CENTER_VERTICAL);
        mailBoxes[i] = new CCustomTextCtrlThreeClick(emailPanel, wxID_ANY, wxString(), wxSize(300, -1));
        grid->Add(mailBoxes[i]);
    }
    sizer->Add(grid, 0, wxTOP, 5);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { m_dialog.ShowHelp(EmailHelp()); });
    useEmail->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { OnEmailSystemClicked(); });
}

// Makes the two panels that hold only a text and a button: one for a shop with no publishing
// destination yet, the other for the hosted one.
void InventoryTab::CreateAdvice(wxWindow *tab, wxSizer *column)
{
    wxBoxSizer *sizer = AddPanel(tab, column, noDestinationPanel);
    auto *advice = Label(noDestinationPanel,
                         _("Wareloom makes it easy to keep track of your products. You can show your visitors how many "
                           "items are left in stock, with a \"sold out\" notice once a product runs out, and "
                           "inventory tracking makes sure your shop never sells more than you have.\n\nBefore "
                           "Inventory and Transaction Tracking can be used you need to set a publishing destination "
                           "for your shop."));
    // Wrap breaks the text into lines of at most 530 pixels; the long paragraph would otherwise
    // ask for a very wide panel.
    advice->Wrap(530);
    sizer->Add(advice, 0, wxALL, 5);
    goToDestination = new wxButton(noDestinationPanel, wxID_ANY, _("Go to Publishing Destination"));
    sizer->Add(goToDestination, 0, wxALL, 5);
    goToDestination->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { m_dialog.SelectServerPage(); });

    wxBoxSizer *hostedSizer = AddPanel(tab, column, hostedPanel);
    auto *text = Label(hostedPanel, _("A comprehensive overview of your transactions is automatically available in your "
                                      "Nimbrel Shop dashboard, so no further configuration is needed!"));
    text->Wrap(530);
    hostedSizer->Add(text, 0, wxALL, 5);
    goToDashboard = new wxButton(hostedPanel, wxID_ANY, _("Go to my Nimbrel Dashboard"));
    hostedSizer->Add(goToDashboard, 0, wxALL, 5);
    goToDashboard->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnGoToDashboard(); });
}

bool InventoryTab::SetUp()
{
    shopUrlBox->SetSpecialText("http://", _("The URL of your online shop."));
    userBox->SetSpecialText(wxString(), _("Enter a username you would like to use to access back office functions."));
    passwordBox->SetSpecialText(wxString(),
                                _("Enter a password you would like to use to access back office functions."));
    for (int i = 0; i < 5; ++i)
        mailBoxes[i]->SetSpecialText(wxString(), wxGetTranslation(kMailHints[i]));
    // A hint says what goes in the field: each field is wide enough to show its hint whole.
    std::vector<CCustomTextCtrlThreeClick *> hinted = {shopUrlBox, userBox, passwordBox};
    // The shop address, username and password boxes are joined by the five mail boxes, so a new
    // mail box is covered without a change here.
    hinted.insert(hinted.end(), std::begin(mailBoxes), std::end(mailBoxes));
    for (CCustomTextCtrlThreeClick *box : hinted) {
        wxString value, hint;
        box->GetSpecialText(value, hint);
        // GetSizeFromTextSize(0) gives the width the control needs around an empty text, so the
        // sum is the hint plus borders. A hint of 420 pixels with 12 of border needs 432.
        const int needed = box->GetTextExtent(hint).x + box->GetSizeFromTextSize(0).x;
        // The width only ever grows: a need of 432 widens a 300 pixel box to 432 but leaves the
        // 465 pixel address box alone. The minimum height is passed on unchanged.
        if (needed > box->GetMinSize().x)
            box->SetMinSize(wxSize(needed, box->GetMinSize().y));
    }
    return true;
}

bool InventoryTab::Fill(const ShopSettingsRecord &record)
{
    // ChangeValue sends no wxEVT_TEXT, unlike SetValue on a text control, so OnShopUrlChanged does
    // not run while the boxes are only half filled.
    userBox->ChangeValue(record.serverloginuser);
    passwordBox->ChangeValue(record.serverloginpassword);
    useStocks->SetValue(record.usestocks);
    mailBoxes[StockMail]->ChangeValue(record.stockemail);
    mailBoxes[StockSubject]->ChangeValue(record.stocksubject);
    useLogging->SetValue(record.usetransaction);
    mailBoxes[TransactionMail]->ChangeValue(record.transactionemail);
    mailBoxes[TransactionSubject]->ChangeValue(record.transactionsubject);
    mailBoxes[Reply]->ChangeValue(record.servermail);
    shopUrlBox->ChangeValue(record.shopurl.empty() ? wxString("http://") : record.shopurl);
    useEmail->SetValue(record.emailsystem);
    // The two buttons are set from one flag, so exactly one of them is chosen.
    onAttempt->SetValue(record.stock_on_cart);
    onCompletion->SetValue(!record.stock_on_cart);
    // Setting the check boxes from code sends no click events, so the enabled states and the link
    // have to be brought up to date here, after the last box is filled.
    EnableControls();
    UpdateTransactionLogLink();
    return true;
}

// Disabled boxes are read as well. With the e-mail system off, for example, the typed addresses
// still reach the record of a cart and are there when it is turned on again.
InventoryValues InventoryTab::Values() const
{
    InventoryValues v;
    v.shopUrl = shopUrlBox->GetRealValue();
    v.inventory = useStocks->GetValue();
    v.deductOnAttempt = onAttempt->GetValue();
    v.logging = useLogging->GetValue();
    v.user = userBox->GetRealValue();
    v.password = passwordBox->GetRealValue();
    v.email = useEmail->GetValue();
    v.replyMail = mailBoxes[Reply]->GetRealValue();
    v.stockMail = mailBoxes[StockMail]->GetRealValue();
    v.stockSubject = mailBoxes[StockSubject]->GetRealValue();
    v.transactionMail = mailBoxes[TransactionMail]->GetRealValue();
    v.transactionSubject = mailBoxes[TransactionSubject]->GetRealValue();
    return v;
}

bool InventoryTab::Save(ShopSettingsRecord &record)
{
    // The refusal comes before anything is written, so the record is left untouched. No message is
    // shown here; CheckBackOfficePassword makes the same test and tells the user.
    if (IsPasswordUntypable())
        return false;
    // The destination is asked of the dialog at this moment. It matters because for the hosted
    // service logging is stored as on even when the box is clear.
    SaveInventory(Values(), m_dialog.GetChosenDestination(), record);
    return true;
}

bool InventoryTab::Relabel()
{
    useStocks->SetLabel(_("Use Stocks"));
    m_shopUrlLabel->SetLabel(_("Web Shop Url:"));
    m_passwordLabel->SetLabel(_("Password"));
    m_userLabel->SetLabel(_("Username:"));
    useLogging->SetLabel(_("Use transaction logging"));
    // The e-mail heading is the last one CreateControls makes, so it is taken from the back of the
    // list. A heading added after it would receive this text instead.
    m_headings.back().first->SetLabel(_("E-mail Settings"));
    for (int i = 0; i < 5; ++i)
        mailLabels[i]->SetLabel(wxGetTranslation(kMailRelabels[i]));
    return true;
}

void InventoryTab::EnableControls()
{
    // The rule itself needs no window and sits in EnablesFor; this method only carries its answer
    // to the controls. It reads the boxes afresh, so calling it again does no harm.
    const InventoryEnables on = EnablesFor(useStocks->GetValue(), useLogging->GetValue(), useEmail->GetValue());
    deductLabel->Enable(on.deduct);
    onAttempt->Enable(on.deduct);
    onCompletion->Enable(on.deduct);
    // Three answers are spread over five fields, as an address and its subject go together. With
    // e-mail and logging on and inventory off this gives {true, false, false, true, true}.
    const bool mail[5] = {on.replyMail, on.stockMail, on.stockMail, on.transactionMail, on.transactionMail};
    for (int i = 0; i < 5; ++i) {
        mailBoxes[i]->Enable(mail[i]);
        mailLabels[i]->Enable(mail[i]);
    }
    userBox->Enable(on.login);
    passwordBox->Enable(on.login);
    shopUrlBox->Enable(on.shopUrl);
}

void InventoryTab::UpdateTransactionLogLink()
{
    const wxString typed = shopUrlBox->GetRealValue();
    const bool shown = useLogging->GetValue() && !typed.empty() && typed != "http://";
    viewLogLink->SetURL(shown ? typed + kLogScript : wxString());
    viewLogLink->Show(shown);
    // Showing or hiding the link changes what its row needs, so the panel is laid out first and
    // then the tab around it.
    loggingPanel->Layout();
    m_tab->Layout();
    m_tab->Refresh();
}

void InventoryTab::OnInventoryTrackingClicked()
{
    // Inventory needs the log; turning inventory off leaves logging as the user had it.
    if (useStocks->GetValue())
        useLogging->SetValue(true);
    // Ticking the logging box from code does not run OnTransactionLoggingClicked, so the login
    // boxes and the link are updated here.
    EnableControls();
    UpdateTransactionLogLink();
}

void InventoryTab::OnTransactionLoggingClicked()
{
    // Only the user's clearing of the box while inventory is on gets in here. The tick is put back
    // before the message opens, so the box already shows the valid state behind it.
    if (useStocks->GetValue() && !useLogging->GetValue()) {
        useLogging->SetValue(true);
        wxMessageBox(_("Transaction logging must be enabled in order for inventory to be properly tracked."),
                     _("Warning"), wxOK, m_tab);
    }
    // Runs in both cases, so the controls match the box whether the click was accepted or undone.
    EnableControls();
    UpdateTransactionLogLink();
}

void InventoryTab::OnShopUrlChanged()
{
    // Each keystroke lays out the whole tab again; freezing it holds back the drawing until the
    // end and avoids flicker. Every Freeze needs its Thaw, or the tab would stop repainting.
    m_tab->Freeze();
    UpdateTransactionLogLink();
    m_tab->Thaw();
}

void InventoryTab::OnViewTransactionLog()
{
    ProjectManager *project = m_dialog.Project();
    const ServerRecord server = m_dialog.GetServerPage()->ChosenServer();
    // The address typed now is compared, not the one saved, so editing it to another shop leads to
    // the notice even if the old shop's log is online. Without a project the notice is shown too.
    if (project && IsTransactionLogPublished(server.GetAddress(), project->GetLastTransactionLogUrl(),
                                             project->GetShopUrl(), shopUrlBox->GetRealValue())) {
        ProgramLauncher::OpenWebPage(viewLogLink->GetURL());
        return;
    }
    WarningDialog notice(&m_dialog, wxID_ANY, _("View Transactions"));
    notice.SetYesNo(false);
    notice.ShowCancelButton(false);
    notice.ShowHyperlink(false);
    wxBitmap picture;
    // The picture is optional: if the skin does not supply it, the notice opens without one.
    if (MainWindowLink::GetSkinBitmap("info_32.png", picture))
        notice.SetBitmap(picture);
    notice.SetMessage(_("Your shop needs to be published again before transaction logging will be available. Please "
                        "publish your \nshop, then try this link again. \n\nNote: You can also access the transaction "
                        "log by going to Actions > View Transaction Log."));
    notice.ShowModal();
}

void InventoryTab::OnGoToDashboard()
{
    wxString url;
    // The chosen site's own address is asked for only when the hosted service is the destination.
    // If there is none, the general dashboard address is opened instead, so the button leads
    // somewhere in either case.
    if (m_dialog.GetChosenDestination() == DestinationHosted && m_dialog.GetServerPage()->ChosenSiteTabUrl(url))
        ProgramLauncher::OpenWebPage(url);
    else
        ProgramLauncher::OpenWebPage(WLMNimbrel::DashboardUrl());
}

void InventoryTab::ShowForDestination(int destination)
{
    // Stored for the help button, which picks its text by it.
    m_destination = destination;
    const InventoryPanels shown = PanelsFor(destination);
    helpButton->Show(shown.helpButton);
    shopAddressPanel->Show(shown.shopAddress);
    inventoryPanel->Show(shown.inventory);
    loggingPanel->Show(shown.logging);
    emailPanel->Show(shown.email);
    noDestinationPanel->Show(shown.noDestination);
    hostedPanel->Show(shown.hosted);
    // Each visible panel is first sized to its own contents, then the Layout below places them in
    // the column. Hidden panels are passed over, as they take no part in it.
    for (wxPanel *panel : {shopAddressPanel, inventoryPanel, loggingPanel, emailPanel, noDestinationPanel, hostedPanel})
        if (panel->IsShown())
            panel->Fit();
    m_tab->Layout();
}

bool InventoryTab::CheckTransactionLogging() const
{
    // True means nothing stands in the way. With logging on and its panel shown, a username with
    // an empty password gives false; with logging off or the panel hidden, empty boxes are
    // accepted. No message is shown here.
    return !(useLogging->GetValue() && loggingPanel->IsShown()
             && (userBox->GetRealValue().empty() || passwordBox->GetRealValue().empty()));
}

bool InventoryTab::IsPasswordUntypable() const
{
    // IsShown tells the panel's own state, even while another page of the dialog is in front. A
    // password in a panel the destination hides therefore cannot block Save. The box is tested
    // again here because Fill puts in a stored password that was neither typed nor pasted.
    return useLogging->GetValue() && loggingPanel->IsShown() && HasControlCharacter(passwordBox->GetRealValue());
}

bool InventoryTab::CheckBackOfficePassword() const
{
    // Uses the very test that makes Save refuse, so the two cannot disagree about a password.
    if (!IsPasswordUntypable())
        return true;
    UserPrompt::Get().Ask(_("Warning"),
                          _("The back-office \"Password:\" of transaction logging holds a control character, such as "
                            "a tab or a line break, which cannot be typed at the store's log-in. Please type the "
                            "password again without it."),
                          UserPrompt::OkOnly);
    return false;
}
