/*
 * Lays out a page of card logo boxes and one panel per payment gateway, and copies both to and
 * from a settings record. Two tables drive it: kGateways has a row per gateway and TextFields a
 * row per text box, each naming record members through member pointers, so that Fill and Save are
 * loops over the tables. Control arrays use the same indexes as the tables. CreateControls comes
 * first, then SetUp, which fills the provider list. Choosing a provider only changes which panel
 * is seen; the "use" boxes turn gateways on, and of the two PayPal methods just one may be on.
 */
#include "shopsettings/PaymentPage.h"

#include "foundation/LanguageManager.h"
#include "foundation/ProgramLauncher.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
using Record = ShopSettingsRecord;

// What sets one gateway's panel apart from another's. The enable and test members are applied as
// record.*enable, so the same code reads and writes the flags of any gateway.
struct GatewayInfo
{
    // English source text, used for both the provider list entry and the panel's heading.
    const char *name;
    bool Record::*enable;
    const char *use;
    const char *useRelabel; // nullptr: the box keeps its label
    bool Record::*test;     // nullptr: no "Test mode"
    // Points to the setting and not to an address; CreatePanel asks ConfigWLM for the address when
    // it builds the link.
    const ProgramSettings::Text *signUp;
    bool plainFields; // plain text fields rather than the program's own
    bool relabelPanel; // the heading, link and labels are relabelled
};

// Indexed by Gateway, and SetUp fills the provider list in this same order, so a list position is
// also a panel number: row 3 reads Authorize.Net and shows panels[3]. A new gateway needs its row
// at the matching place here and in kHelpAfter.
const GatewayInfo kGateways[PaymentPage::GatewayCount] = {
    {"PayPal Website Payments Standard", &Record::paypalwpsenable, "Use PayPal Website Payments Standard",
     "Enable PayPal Website Payments Standard", nullptr, &ProgramSettings::PayPalStandardSignUpUrl, true, true},
    {"PayPal Express Checkout", &Record::paypalenable, "Use PayPal Express Checkout", "Enable PayPal Express Checkout",
     nullptr, &ProgramSettings::PayPalExpressSignUpUrl, false, true},
    {"Google Checkout", &Record::googleenable, "Use Google Checkout", "Enable Google Checkout", nullptr,
     &ProgramSettings::GoogleSignUpUrl, false, true},
    {"Authorize.Net", &Record::authorizeenable, "Use Authorize.Net", "Enable Authorize.Net", &Record::authorizetest,
     &ProgramSettings::AuthorizeNetSignUpUrl, true, true},
    {"2Checkout", &Record::twocheckoutenable, "Use 2Checkout", nullptr, &Record::test2CO,
     &ProgramSettings::TwoCheckoutSignUpUrl, false, false},
    {"WorldPay", &Record::worldpayenable, "Use WorldPay", nullptr, &Record::testworldpay,
     &ProgramSettings::WorldPaySignUpUrl, false, false},
};

// The field whose row ends with the gateway's help button, by gateway.
const char *const kHelpAfter[PaymentPage::GatewayCount] = {"PayPal Account E-mail Address:", "Signature:",
                                                           "Merchant Key:", "Transaction Key:",
                                                           "Vendor Account Number:", "Installation ID:"};

// Called when a help button is pressed, so the addresses are looked up at that moment. PayPal
// Standard has a help address of its own; the other topics share one.
HelpTopic GatewayHelp(PaymentPage::Gateway gateway)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    const wxString feedback = config->GetAddress(ProgramSettings::GatewayHelpUrl);
    switch (gateway) {
    case PaymentPage::PayPalStandard:
        return {"PayPal Website Payments Standard Help",
                {"To get your PayPal identity token, you'll need to log in to your PayPal account and enable Auto "
                 "Return and Payment Data Transfer in your account profile.",
                 "\n\nWith both options on, your identity token is shown in the Payment Data Transfer section of the "
                 "same page."},
                550, wxDefaultSize, config->GetAddress(ProgramSettings::PayPalStandardHelpUrl)};
    case PaymentPage::PayPalExpress:
        return {"PayPal Express Checkout Help",
                {"To obtain an API key, log into your PayPal account and go to Profile > API Access > Request API "
                 "Credentials > Request API Signature > Agree and Submit.",
                 "\n\nEnter the API user name, password and signature shown there into Wareloom, and grant API "
                 "permission to your shop in your PayPal account."},
                550, wxDefaultSize, feedback};
    case PaymentPage::GoogleCheckout:
        return {"Google Checkout Help",
                {"To obtain your Google merchant ID and key, log into your Google Checkout account, go to the "
                 "Settings tab, and click Integration.",
                 "\n\nYour merchant ID and merchant key are listed on that page, under Account information."},
                550, wxDefaultSize, feedback};
    case PaymentPage::AuthorizeNet:
        return {"Authorize.Net Help",
                {"\u2022 Step 1: \n\tTo obtain a transaction key, log into your Authorize.Net account and go to\n"
                 "\tAccount > Settings > API Login ID and Transaction Key. \n\n",
                 "\u2022 Step 2: \n\tYour customers are sent back to your shop after paying only when the Relay "
                 "Response\n\tsetting of your account holds your shop's address followed by \"/relayauthnet.php\".\n\n",
                 "\tFor example: http://www.yourshop.com/relayauthnet.php\n\tWithout Relay Response, the cart is not "
                 "emptied when the customer returns."},
                550, wxSize(510, 340), feedback};
    case PaymentPage::TwoCheckout:
        return {"2Checkout Help",
                {"\u2022 Step 1: \n\tTo obtain your vendor account number and secret key, log into your 2Checkout\n"
                 "\taccount. Your vendor account number will be listed in the top left-hand corner of the page.\n"
                 "\tTo get your secret key, go to Account > Site Management > Secret Word.\n\n",
                 "\u2022 Step 2: \n\tSet both the Approved URL and the Pending URL of your account to your shop's\n"
                 "\taddress followed by \"/relay2co.php\".\n\n",
                 "\tWithout them, stock and inventory control do not work, and the cart is not emptied\n\twhen the "
                 "customer returns."},
                550, wxSize(570, 370), feedback};
    // WorldPay is handled as the default case, so each path through the switch returns a topic.
    default:
        return {"WorldPay Help",
                {"To obtain your installation ID and secret key, log into WorldPay and click the Installations link "
                 "on the left-hand side of the page.",
                 "\n\nOn the installation's setup page, enter a password of your choice in the MD5 key fields; enter "
                 "the same password here as your secret key."},
                550, wxDefaultSize, feedback};
    }
}

// Accepts a null box, because a test box is made only for gateways that have a test member.
void Check(wxCheckBox *box, bool on)
{
    if (box)
        box->SetValue(on);
}
}

// The position of a row is also the index into fields and m_fieldLabels, so the rows must not
// change while the page exists. Rows of one gateway appear on its panel in this order. A null
// third entry keeps the label unchanged in Relabel, and a true last entry makes the box hide what
// is typed.
const std::vector<PaymentPage::TextField> &PaymentPage::TextFields()
{
    // Built once, on the first call, and returned by reference, so the repeated calls in the loops
    // below copy nothing.
    static const std::vector<TextField> fields = {
        {PayPalStandard, "PayPal Account E-mail Address:", nullptr, &Record::paypalwpsaccount, false},
        {PayPalStandard, "PayPal Identity Token:", nullptr, &Record::paypalwpsidentity, true},
        {PayPalExpress, "API Username:", "API Username:", &Record::paypaluser, false},
        {PayPalExpress, "API Password:", "API Password:", &Record::paypalpassword, true},
        {PayPalExpress, "Signature:", "Signature:", &Record::paypalcredentials, true},
        {GoogleCheckout, "Merchant ID:", "Merchant ID:", &Record::googleid, false},
        {GoogleCheckout, "Merchant Key:", "Merchant Key:", &Record::googlekey, true},
        {AuthorizeNet, "API Login ID:", "Merchant Account Username:", &Record::authorizeuser, false},
        {AuthorizeNet, "Transaction Key:", "Transaction Key:", &Record::authorizekey, true},
        {TwoCheckout, "Vendor Account Number:", nullptr, &Record::account2CO, false},
        {TwoCheckout, "Secret Key:", nullptr, &Record::secret2CO, true},
        {WorldPay, "Installation ID:", nullptr, &Record::accountworldpay, false},
        {WorldPay, "Secret Key:", nullptr, &Record::passwordworldpay, true},
    };
    return fields;
}

const std::array<const char *, PaymentPage::kCards> &PaymentPage::CardPictures()
{
    // A path too many would not compile, while one too few would leave a null pointer at the end.
    static const std::array<const char *, kCards> pictures = {
        "images/Visa.png",   "images/MasterCard.png", "images/AmericanExpress.png", "images/Discover.png",
        "images/DinnersClub.png", "images/JCB.png",   "images/echeck.png",         "images/Maestro.png",
        "images/Debit.png",  "images/PayPal.png"};
    return pictures;
}

void PaymentPage::CreateControls(wxWindow *panel)
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    // A null help pointer asks for no help button. The English text goes in beside the translated
    // one so that Relabel can look it up again.
    column->Add(MakeHeading(panel, _("Credit Card Logo Options"), nullptr, m_dialog, m_relabels,
                            "Credit Card Logo Options"),
                0, wxEXPAND | wxALL, 5);
    const char *intro = "Choose the credit card logos you want to appear in your shop. This is for display purposes "
                        "only. ";
    const char *consult = "Consult your payment provider for information about accepting specific credit cards.";
    // The two sentences are separate controls with separate source texts, so each is translated
    // and relabelled on its own.
    for (const char *text : {intro, consult}) {
        auto *t = new wxStaticText(panel, wxID_ANY, wxGetTranslation(text));
        t->Wrap(CShopSettings::kWidth - 20);
        // Only the pointer is kept, which is enough because string literals last as long as the
        // program.
        m_relabels.emplace_back(t, text);
        column->Add(t, 0, wxLEFT | wxRIGHT, 5);
    }
    auto *logos = new wxBoxSizer(wxHORIZONTAL);
    column->Add(logos, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    for (int card = 0; card < kCards; ++card) {
        auto *logo = new wxBoxSizer(wxVERTICAL);
        // Starts without a picture; only the place above the check box is set up here.
        cardPictures[card] = new wxStaticBitmap(panel, wxID_ANY, wxNullBitmap);
        cardBoxes[card] = new wxCheckBox(panel, wxID_ANY, wxString());
        logo->Add(cardPictures[card], 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 3);
        logo->Add(cardBoxes[card], 0, wxALIGN_CENTER_HORIZONTAL);
        logos->Add(logo, 0, wxLEFT | wxRIGHT, 3);
    }

    column->Add(MakeHeading(panel, _("Payment Options"), nullptr, m_dialog, m_relabels, "Payment Options"), 0,
                wxEXPAND | wxALL, 5);
    auto *providerRow = new wxBoxSizer(wxHORIZONTAL);
    auto *providerLabel = new wxStaticText(panel, wxID_ANY, _("Payment Provider:"));
    m_relabels.emplace_back(providerLabel, "Payment Provider:");
    provider = new wxChoice(panel, wxID_ANY);
    providerRow->Add(providerLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    providerRow->Add(provider, 0, wxALIGN_CENTER_VERTICAL);
    providerRow->AddSpacer(150);
    column->Add(providerRow, 0, wxALL, 5);
    // All the panels are made now and stay in the sizer. Switching providers merely shows and
    // hides them, so text typed on one panel is still there after a look at another.
    for (int g = 0; g < GatewayCount; ++g)
        CreatePanel(panel, column, Gateway(g));

    provider->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        OnProviderSelected(event.GetSelection());
        event.Skip();
    });
}

void PaymentPage::CreatePanel(wxWindow *parent, wxSizer *column, Gateway gateway)
{
    const GatewayInfo &info = kGateways[gateway];
    // wxTAB_TRAVERSAL lets the Tab key move between the fields inside the panel.
    auto *box = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    box->SetBackgroundColour(*wxWHITE);
    panels[gateway] = box;
    column->Add(box, 0, wxEXPAND | wxALL, 5);
    auto *inside = new wxBoxSizer(wxVERTICAL);
    box->SetSizer(inside);

    auto *top = new wxBoxSizer(wxHORIZONTAL);
    m_headings[gateway] = new wxStaticText(box, wxID_ANY, wxGetTranslation(info.name));
    m_headings[gateway]->SetFont(HeadingFont());
    const wxString signUp = ConfigWLM::GetInstance()->GetAddress(*info.signUp);
    signUpLinks[gateway] = new wxHyperlinkCtrl(box, wxID_ANY, _("Create Account"), signUp);
    signUpLinks[gateway]->SetToolTip(signUp);
    // Only http and https pages open, in the user's browser.
    signUpLinks[gateway]->Bind(wxEVT_HYPERLINK,
                               [](wxHyperlinkEvent &event) { ProgramLauncher::OpenWebPage(event.GetURL()); });
    top->Add(m_headings[gateway], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    top->Add(signUpLinks[gateway], 0, wxALIGN_CENTER_VERTICAL);
    inside->Add(top, 0, wxALL, 5);

    auto *grid = new wxFlexGridSizer(3, 5, 5);
    grid->AddGrowableCol(1);
    inside->Add(grid, 0, wxEXPAND | wxALL, 5);
    // This runs for each gateway, but only the first call makes the vectors grow. Later calls ask
    // for the size they already have, which leaves the pointers stored by earlier panels in place.
    fields.resize(TextFields().size(), nullptr);
    m_fieldLabels.resize(TextFields().size(), nullptr);
    // The index runs over the whole table and not just this gateway's rows, so that it can serve
    // for fields too. For Google Checkout, for example, only slots 5 and 6 are filled.
    for (size_t i = 0; i < TextFields().size(); ++i) {
        const TextField &field = TextFields()[i];
        if (field.gateway != gateway)
            continue;
        m_fieldLabels[i] = new wxStaticText(box, wxID_ANY, wxGetTranslation(field.label));
        const long style = field.secret ? wxTE_PASSWORD : 0;
        // Both kinds are kept through the same type of pointer, so Fill, Save and EnableFields
        // need not know which one a gateway uses.
        fields[i] = info.plainFields
                        ? new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(250, -1), style)
                        : new CCustomTextCtrlThreeClick(box, wxID_ANY, wxString(), wxSize(250, -1), style);
        grid->Add(m_fieldLabels[i], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(fields[i], 0, wxEXPAND);
        // The match is on the label text, so renaming a label in TextFields without its entry in
        // kHelpAfter would leave the gateway without a help button. "Secret Key:" occurs twice in
        // the table, but rows of other gateways were skipped above.
        if (wxStrcmp(field.label, kHelpAfter[gateway]) == 0) {
            wxBitmapButton *help = m_dialog.MakeHelpButton(box);
            help->Bind(wxEVT_BUTTON, [this, gateway](wxCommandEvent &event) {
                m_dialog.ShowHelp(GatewayHelp(gateway));
                event.Skip();
            });
            grid->Add(help, 0, wxALIGN_CENTER_VERTICAL);
        } else {
            // Fills the third column. Without it the next label would slide into this row and the
            // grid would fall out of step.
            grid->AddSpacer(0);
        }
    }

    auto *boxes = new wxBoxSizer(wxHORIZONTAL);
    useBoxes[gateway] = new wxCheckBox(box, wxID_ANY, wxGetTranslation(info.use));
    boxes->Add(useBoxes[gateway], 0, wxRIGHT, 15);
    // The GiroPay box is made on this panel alone, yet Fill, Save and Relabel use it without a
    // null test, so the Express Checkout panel has to be created before they run.
    if (gateway == PayPalExpress) {
        giropay = new wxCheckBox(box, wxID_ANY, _("Enable GiroPay"));
        boxes->Add(giropay);
    }
    if (info.test) {
        testBoxes[gateway] = new wxCheckBox(box, wxID_ANY, _("Test mode"));
        boxes->Add(testBoxes[gateway]);
    }
    inside->Add(boxes, 0, wxALL, 5);
    // Only a click by the user sends this event. SetValue does not, so loading a record in Fill
    // never brings up the PayPal question.
    useBoxes[gateway]->Bind(wxEVT_CHECKBOX, [this, gateway](wxCommandEvent &event) {
        OnUseClicked(gateway);
        event.Skip();
    });
}

bool PaymentPage::SetUp()
{
    // Emptied first, so that a second call does not list the gateways twice.
    provider->Clear();
    for (const GatewayInfo &info : kGateways)
        provider->Append(wxGetTranslation(info.name));
    provider->SetSelection(0);
    // Setting the selection in code sends no event, so the panel that matches the first entry has
    // to be shown by hand.
    for (int g = 0; g < GatewayCount; ++g)
        panels[g]->Show(g == 0);
    // Comes after the hiding, because the fitted size depends on which panels are visible.
    m_dialog.FitKeepingRow();
    return true;
}

void PaymentPage::Refit()
{
    // Holds back painting until Thaw, so the changes of size in between do not flicker. The two
    // calls must stay paired, or the dialog would remain frozen.
    m_dialog.Freeze();
    m_dialog.FitKeepingRow();
    // Growing and shrinking by a pixel makes the toolkit lay out and paint the panel now shown.
    const wxSize size = m_dialog.GetSize();
    // A dialog of 800 by 600 goes to 801 by 601 and straight back. Setting the same size again
    // would count as no change and might trigger no layout.
    m_dialog.SetSize(size + wxSize(1, 1));
    m_dialog.SetSize(size);
    m_dialog.Thaw();
}

void PaymentPage::OnProviderSelected(int index)
{
    // Ignores an event that carries no valid row, such as wxNOT_FOUND, and keeps the current
    // panel; otherwise every panel would be hidden.
    if (index < 0 || index >= GatewayCount)
        return;
    for (int g = 0; g < GatewayCount; ++g)
        panels[g]->Show(g == index);
    Refit();
}

// Covers the gateway's text fields and its test box. The "use" box is left out on purpose of the
// caller's logic, since it must stay clickable to turn the gateway on again.
void PaymentPage::EnableFields(Gateway gateway, bool enable)
{
    for (size_t i = 0; i < TextFields().size(); ++i)
        if (TextFields()[i].gateway == gateway)
            fields[i]->Enable(enable);
    if (testBoxes[gateway])
        testBoxes[gateway]->Enable(enable);
}

// Waits for the answer, and gives true only for an explicit yes. It changes no setting itself;
// OnUseClicked acts on the result.
bool PaymentPage::ConfirmOnlyOnePayPal(const wxString &message)
{
    WarningDialog question(&m_dialog, wxID_ANY, _("Warning"));
    SetUpPrompt(question, "alert_32.png", true);
    question.SetHyperlinkURL(ConfigWLM::GetInstance()->GetAddress(ProgramSettings::PayPalMethodsHelpUrl));
    question.SetHyperlinkLabel(_("Click here for more information"));
    question.ShowHyperlink(true);
    question.SetMessage(message, 350);
    // Leaving the question (Esc, the close box) never takes its destructive answer.
    return question.ShowModal() == wxYES;
}

void PaymentPage::OnUseClicked(Gateway gateway)
{
    if (gateway == PayPalStandard || gateway == PayPalExpress) {
        const Gateway other = gateway == PayPalStandard ? PayPalExpress : PayPalStandard;
        // The clicked box already has its new state here, so both being ticked means the user has
        // just turned on the second method. Unticking a box never asks.
        if (useBoxes[gateway]->IsChecked() && useBoxes[other]->IsChecked()) {
            const wxString message =
                gateway == PayPalExpress
                    ? _("Only one PayPal payment method can be used; as a result, this action will disable PayPal "
                        "Website Payments Standard. \n\nAre you sure you want to continue?")
                    : _("Only one PayPal payment method can be used; as a result, this action will disable PayPal "
                        "Express Checkout. \n\nAre you sure you want to continue?");
            if (!ConfirmOnlyOnePayPal(message)) {
                // Takes the tick back and leaves at once. The fields of this method were disabled
                // while it was off, so they need no change.
                useBoxes[gateway]->SetValue(false);
                return;
            }
            // The other method loses its tick and its fields are disabled, but their text remains
            // and Save still stores it.
            useBoxes[other]->SetValue(false);
            EnableFields(other, false);
        }
    }
    // Reached for any gateway, and for PayPal once no conflict is left, so that the fields follow
    // the box's final state.
    EnableFields(gateway, useBoxes[gateway]->IsChecked());
}

bool PaymentPage::Fill(const ShopSettingsRecord &record)
{
    // The member pointer picks the string this row stands for, so a new row in TextFields is
    // loaded and saved without further code.
    for (size_t i = 0; i < TextFields().size(); ++i)
        fields[i]->SetValue(record.*TextFields()[i].key);
    for (int g = 0; g < GatewayCount; ++g) {
        useBoxes[g]->SetValue(record.*kGateways[g].enable);
        if (kGateways[g].test)
            Check(testBoxes[g], record.*kGateways[g].test);
        EnableFields(Gateway(g), record.*kGateways[g].enable);
    }
    giropay->SetValue(record.giropay);
    // Express Checkout wins when a project has both methods on.
    if (record.paypalenable) {
        // Only the controls are corrected, since the record is const here. Its PayPal Standard
        // flag goes off at the next Save.
        useBoxes[PayPalStandard]->SetValue(false);
        EnableFields(PayPalStandard, false);
    }
    // A card that the record does not list leaves its check box as it was.
    for (int card = 0; card < kCards; ++card)
        if (const auto found = record.creditcards.find(card); found != record.creditcards.end())
            cardBoxes[card]->SetValue(found->second.shown);
    wxString language;
    CLanguageManager::GetInstance()->GetCurrentLanguage(language);
    // Hiding the box does not change its value: it was filled in above, and Save writes it back in
    // any language.
    giropay->Show(language == "German");
    // Closes or reopens the gap beside the "use" box after the GiroPay box was hidden or shown.
    panels[PayPalExpress]->Layout();
    return true;
}

bool PaymentPage::Save(ShopSettingsRecord &record)
{
    // Blanks at both ends are dropped, from passwords and keys as well, so " abc " is stored as
    // "abc". Blanks inside the text stay. Fields of gateways that are off are saved too.
    for (size_t i = 0; i < TextFields().size(); ++i)
        record.*TextFields()[i].key = wxString(fields[i]->GetValue()).Trim(true).Trim(false);
    for (int g = 0; g < GatewayCount; ++g) {
        // There is no check here that only one PayPal method is on; that rests on Fill and
        // OnUseClicked having kept the two boxes apart.
        record.*kGateways[g].enable = useBoxes[g]->IsChecked();
        if (kGateways[g].test)
            record.*kGateways[g].test = testBoxes[g]->IsChecked();
    }
    record.giropay = giropay->IsChecked();
    // Updates the cards the record already lists and adds none, so a tick on any other card is not
    // stored.
    for (int card = 0; card < kCards; ++card)
        if (auto found = record.creditcards.find(card); found != record.creditcards.end())
            found->second.shown = cardBoxes[card]->IsChecked();
    return true;
}

bool PaymentPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PagePayment, _("Payment"));
    for (const auto &[text, source] : m_relabels)
        text->SetLabel(wxGetTranslation(source));
    for (int g = 0; g < GatewayCount; ++g) {
        const GatewayInfo &info = kGateways[g];
        // The list is empty until SetUp has run, and a row that does not exist must not be set.
        // Replacing the texts one by one, without clearing the list, keeps its rows in step with
        // the panels.
        if (unsigned(g) < provider->GetCount())
            provider->SetString(g, wxGetTranslation(info.name));
        // The new text may differ from the one the box was made with, as "Use" becomes "Enable"; a
        // null pointer leaves the label alone.
        if (info.useRelabel)
            useBoxes[g]->SetLabel(wxGetTranslation(info.useRelabel));
        if (info.relabelPanel) {
            m_headings[g]->SetLabel(wxGetTranslation(info.name));
            signUpLinks[g]->SetLabel(_("Create Account"));
        }
    }
    // Uses the table's relabel text and not its first label; rows without one keep what
    // CreatePanel gave them.
    for (size_t i = 0; i < TextFields().size(); ++i)
        if (TextFields()[i].relabel)
            m_fieldLabels[i]->SetLabel(wxGetTranslation(TextFields()[i].relabel));
    giropay->SetLabel(_("Enable GiroPay"));
    // Needs no null test, because the Authorize.Net row names a test member and CreatePanel
    // therefore made this box.
    testBoxes[AuthorizeNet]->SetLabel(_("Test mode"));
    return true;
}
