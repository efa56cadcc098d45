/*
 * Runs the tab for the shop's name, logo, weight unit, cart or catalog publishing, .htaccess and
 * currency. CreateControls builds the controls, SetUp then fills the choices and sets the hints
 * and typing limits, and Fill and Save carry values between the controls and a settings record.
 * Most edits wait in the controls until Save, but a new weight unit goes into the live project at
 * once and relies on the dialog's snapshot for Cancel. The logo path and picture state remembered
 * by Fill let Save and CheckLogo accept an unchanged logo without reading its file again.
 */
#include "shopsettings/GeneralTab.h"

#include "core/ProjectManager.h"
#include "foundation/StoredPicture.h"
#include "foundation/UserPrompt.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "shopsettings/TypingLimit.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
// The width of the fields' column, to which its notes wrap.
constexpr int kNoteWidth = 330;

// The place in this list is the number stored as the record's currency: Fill selects by it, Save
// stores the selection, and CurrencySymbol is asked with it, so "Euro (EUR)" is 1. Moving or
// removing an entry would give existing shops another currency; a new one belongs at the end.
const char *const kCurrencies[] = {
    "U.S. Dollar (USD)", "Euro (EUR)", "Pound Sterling (GBP)", "Japanese Yen (JPY)", "Canadian Dollar (CAD)",
    "Australian Dollar (AUD)", "New Zealand Dollar (NZD)", "Swiss Franc (CHF)", "Hong Kong Dollar (HKD)",
    "Singapore Dollar (SGD)", "Swedish Kronor (SEK)", "Danish Kroner (DKK)", "Polish Zloty (PLN)",
    "Norwegian Kroner (NOK)", "Hungarian Forint (HUF)", "Czech Koruna (CZK)", "Israeli Shekel (ILS)",
    "Mexican Peso (MXN)", "Brazilian Real (BRL)", "Malaysian Ringgit (MYR)", "Philippine Peso (PHP)",
    "New Taiwan Dollar (TWD)", "Thai Baht (THB)", "Argentine Peso (ARS)", "South African Rand (ZAR)",
    "Sri Lankan Rupee (LKR)", "Turkish Lira (TRY)"};
// SetUp asks WeightUnitText for the units 0 to 7.
constexpr int kWeightUnits = 8;

// Built when the help button is pressed, so the address from ConfigWLM and the translated link
// text are those of that moment.
HelpTopic GeneralHelp()
{
    return {"General Shop Settings Help",
            {"In this area you can configure some of your shop's most basic settings, such as its name, logo, and "
             "shipping features.",
             "\n\nThe shop name appears in the browser's title bar and at the top and bottom of every page. ",
             "The logo image is shown in the header of your shop; a shop whose theme was designed in Loomwright may "
             "already show its logo as part of the theme, and then needs no logo image here.",
             "\n\nThe default weight unit is the one new products get; products you have already configured keep "
             "their own.",
             "\n\nPublish your shop as a catalog to show your products without letting visitors buy them."},
            530,
            wxSize(-1, 500),
            ConfigWLM::GetInstance()->GetShopHelpUrl(),
            _("Click here for more information.")};
}

HelpTopic CurrencyHelp()
{
    return {"Currency Options Help",
            {"The currencies available here are the only currencies accepted by PayPal, Google Checkout, "
             "Authorize.Net, 2Checkout, and WorldPay.",
             "\n\nIf the currency you want is not in the list, it is not supported by these merchant accounts, ",
             "and there is no way around this: please choose another currency from the list.",
             "\n\nThe symbol shown with your prices is the currency's own unless you enter a custom symbol."},
            550,
            wxSize(500, 600),
            ConfigWLM::GetInstance()->GetCurrencyHelpUrl(),
            wxString()};
}
}

void GeneralTab::CreateControls(wxWindow *tab)
{
    // Kept for ShowForDestination, which has to lay the tab out again after hiding controls.
    panel = tab;
    auto *column = new wxBoxSizer(wxVERTICAL);
    tab->SetSizer(column);
    wxBitmapButton *help = nullptr;
    column->Add(MakeHeading(tab, _("General Shop Settings"), &help, m_dialog, m_relabels, "General Shop Settings"), 0,
                wxEXPAND | wxALL, 5);
    // Bound before the currency heading below reuses help for its own button.
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(GeneralHelp());
        event.Skip();
    });

    // The name and the logo take the whole width under their labels, so that their long hints
    // show whole.
    auto *fields = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // Takes the untranslated text and enters it in m_relabels with the label, because Relabel
    // needs the original wording to translate it again.
    auto fieldLabel = [&](const char *text) {
        auto *l = new wxStaticText(tab, wxID_ANY, wxGetTranslation(text));
        fields->Add(l, 0, wxBOTTOM, 3);
        m_relabels.emplace_back(l, text);
    };
    fieldLabel("Shop Name:");
    nameBox = new CCustomTextCtrlThreeClick(tab, wxID_ANY);
    fields->Add(nameBox, 0, wxEXPAND);
    auto *counterRow = new wxBoxSizer(wxHORIZONTAL);
    auto *remaining = new wxStaticText(tab, wxID_ANY, _("Remaining characters:"));
    m_relabels.emplace_back(remaining, "Remaining characters:");
    nameCounter = new wxStaticText(tab, wxID_ANY, "50");
    for (wxStaticText *t : {remaining, nameCounter}) {
        t->SetFont(SmallFont());
        counterRow->Add(t, 0, wxRIGHT, 3);
    }
    fields->Add(counterRow, 0, wxBOTTOM, 5);

    fieldLabel("Logo Image:");
    auto *logoRow = new wxBoxSizer(wxHORIZONTAL);
    logoBox = new CCustomTextCtrlThreeClick(tab, wxID_ANY);
    wxBitmapButton *browse = m_dialog.MakeArchiveButton(tab, "StaticImages/folder_image.png", true);
    wxBitmapButton *erase = m_dialog.MakeArchiveButton(tab, "StaticImages/Erase.png", true);
    // The buttons take the field's height. Until the toolkit has applied the tab order (at its
    // first idle time, which keys typed at once come before), Tab goes by the controls' vertical
    // centres: a button centred higher than the field would take the focus first and the logo
    // typed next would be lost.
    logoRow->Add(logoBox, 1, wxEXPAND | wxRIGHT, 3);
    logoRow->Add(browse, 0, wxEXPAND | wxRIGHT, 3);
    logoRow->Add(erase, 0, wxEXPAND);
    fields->Add(logoRow, 0, wxEXPAND);

    auto *grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    column->Add(grid, 0, wxEXPAND | wxALL, 5);
    // Unlike fieldLabel, this one enters nothing in m_relabels but returns the label, so that the
    // caller decides how it is relabelled.
    auto label = [&](const char *text) {
        auto *l = new wxStaticText(tab, wxID_ANY, wxGetTranslation(text));
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };

    m_relabels.emplace_back(label("Default Weight Unit:"), "Default Weight Unit:");
    // The choice stays empty here; SetUp has to add the units before Fill can select one.
    weightUnit = new wxChoice(tab, wxID_ANY);
    grid->Add(weightUnit);
    // Fills the label column of this row, so that the note stands under the choice.
    grid->AddSpacer(0);
    const char *note = "Products you have already configured will maintain their current weight unit.";
    auto *noteText = new wxStaticText(tab, wxID_ANY, wxGetTranslation(note));
    // Wrapped to the fields' column, so that the end of the sentence shows.
    noteText->Wrap(kNoteWidth);
    m_relabels.emplace_back(noteText, note);
    grid->Add(noteText);

    // Left out of m_relabels because Relabel sets this label itself, with its own wording.
    m_addToCartLabel = label("Add to Cart:");
    auto *cartColumn = new wxBoxSizer(wxVERTICAL);
    // Each pair is a group of its own: choosing one clears the other.
    viewCart = new wxRadioButton(tab, wxID_ANY, _("View cart after adding an item"), wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    stayOnPage = new wxRadioButton(tab, wxID_ANY, _("Continue shopping after adding items to cart"));
    cartColumn->Add(viewCart);
    cartColumn->Add(stayOnPage);
    grid->Add(cartColumn);

    label("Publish as:");
    auto *publishColumn = new wxBoxSizer(wxVERTICAL);
    publishCart = new wxRadioButton(tab, wxID_ANY, _("Publish as shopping cart"), wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
    publishCatalog = new wxRadioButton(tab, wxID_ANY, _("Publish as catalog"));
    auto *catalogRow = new wxBoxSizer(wxHORIZONTAL);
    hidePrices = new wxCheckBox(tab, wxID_ANY, _("Hide prices"));
    useHtml = new wxCheckBox(tab, wxID_ANY, _("Use HTML"));
    catalogRow->Add(hidePrices, 0, wxLEFT | wxRIGHT, 15);
    catalogRow->Add(useHtml);
    publishColumn->Add(publishCart);
    publishColumn->Add(publishCatalog);
    publishColumn->Add(catalogRow);
    grid->Add(publishColumn);

    // The label is kept as well as the box, so that ShowForDestination can hide the whole row.
    securityLabel = label("Enhanced Security:");
    htaccess = new wxCheckBox(tab, wxID_ANY, _("Enable .htaccess for Apache servers"));
    grid->Add(htaccess);

    column->Add(MakeHeading(tab, _("Currency Options"), &help, m_dialog, m_relabels, "Currency Options"), 0,
                wxEXPAND | wxALL, 5);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(CurrencyHelp());
        event.Skip();
    });
    auto *currencyGrid = new wxFlexGridSizer(2, 5, 5);
    column->Add(currencyGrid, 0, wxEXPAND | wxALL, 5);
    m_currencyLabel = new wxStaticText(tab, wxID_ANY, _("Currency:"));
    currencyGrid->Add(m_currencyLabel, 0, wxALIGN_CENTER_VERTICAL);
    currency = new wxChoice(tab, wxID_ANY);
    currencyGrid->Add(currency);
    currencyGrid->AddSpacer(0);
    auto *symbolRow = new wxBoxSizer(wxHORIZONTAL);
    customSymbol = new wxCheckBox(tab, wxID_ANY, _("Use custom symbol:"));
    symbolBox = new CCustomTextCtrlThreeClick(tab, wxID_ANY, wxString(), wxSize(50, -1));
    symbolRow->Add(customSymbol, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    symbolRow->Add(symbolBox);
    currencyGrid->Add(symbolRow);

    nameBox->Bind(wxEVT_TEXT, [this](wxCommandEvent &event) {
        OnShopNameChanged();
        event.Skip();
    });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        const wxString path = wxFileSelector(
            _("Choose a File"), wxString(), wxString(), wxString(),
            "All supported Types (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff)|*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff;*.tif|"
            "PNG Files (*.png)|*.png|JPG Files (*.jpg)|*.jpg|JPG Files (*.jpeg)|*.jpeg|BMP Files (*.bmp)|*.bmp|"
            "GIF Files (*.gif)|*.gif|TIFF Files (*.tiff)|*.tiff;*.tif",
            wxFD_OPEN, &m_dialog);
        // A cancelled file dialog returns an empty path, and the logo in the box stays.
        if (!path.empty())
            OnLogoChosen(path);
        event.Skip();
    });
    erase->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        // An empty box is how Save learns that the logo is to go; the picture in the project stays
        // until then.
        logoBox->SetValue(wxString());
        logoBox->Refresh();
        logoBox->SetFocus();
        event.Skip();
    });
    weightUnit->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        OnWeightUnitSelected();
        event.Skip();
    });
    publishCart->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent &event) {
        OnPublishAsCart();
        event.Skip();
    });
    publishCatalog->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent &event) {
        OnPublishAsCatalog();
        event.Skip();
    });
    currency->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        OnCurrencySelected();
        event.Skip();
    });
    customSymbol->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &event) {
        // The symbol can be typed only while the custom symbol is ticked; Fill sets the same state
        // for a loaded record.
        symbolBox->Enable(customSymbol->IsChecked());
        event.Skip();
    });
}

// Runs from SetUp and again from Relabel, since both the hints and the widths measured from them
// depend on the language. The first text given to SetSpecialText is the value that belongs to the
// hint, and OnShopNameChanged counts it in the hint's place.
void GeneralTab::SetSpecialTexts()
{
    const wxString nameHint = _("Appears in the browser titlebar and at the top and bottom of the shop.");
    const wxString logoHint = _("Your company logo. Use a high-quality, 128x96-pixel image.");
    nameBox->SetSpecialText(_("New Shop"), nameHint);
    logoBox->SetSpecialText(wxString(), logoHint);
    // Wide enough for their hints, so that a hint shows whole.
    nameBox->SetMinSize(wxSize(nameBox->GetSizeFromText(nameHint).x, -1));
    logoBox->SetMinSize(wxSize(logoBox->GetSizeFromText(logoHint).x, -1));
}

void GeneralTab::FillCurrencies()
{
    currency->Set(m_currencyNames);
    currency->SetSelection(0);
}

bool GeneralTab::SetUp()
{
    // Fill and Save find a unit by its text and not by its place in the list, so the texts must
    // differ from one another.
    for (int unit = 0; unit < kWeightUnits; ++unit)
        weightUnit->Append(WeightUnitText(unit));
    weightUnit->SetSelection(0);
    // Emptied first, so that a second run does not list the currencies twice.
    m_currencyNames.clear();
    for (const char *name : kCurrencies)
        m_currencyNames.push_back(wxGetTranslation(name));
    FillCurrencies();
    SetSpecialTexts();
    LimitTyping(nameBox, kNameLimit);
    LimitTyping(symbolBox, 3);
    return true;
}

bool GeneralTab::Fill(const ShopSettingsRecord &record)
{
    nameBox->SetValue(record.name);
    // Called directly, so that the counter fits the loaded name without depending on a text event.
    OnShopNameChanged();
    logoBox->SetValue(record.logo);
    // Remembers what the record brought. As long as the box still shows this path and a picture
    // came with it, Save and CheckLogo leave the file alone, so a shop keeps its logo even after
    // the original file was moved or deleted.
    m_filledLogo = record.logo;
    m_filledLogoHasPicture = record.logobitmap.IsOk();
    const int unit = weightUnit->FindString(WeightUnitText(record.weightunit), true);
    // A unit without a text, or one missing from the list, leaves the selection as it is.
    if (!WeightUnitText(record.weightunit).empty() && unit != wxNOT_FOUND)
        weightUnit->SetSelection(unit);
    (record.navigate_stayonpage ? stayOnPage : viewCart)->SetValue(true);
    (record.iscatalog ? publishCatalog : publishCart)->SetValue(true);
    hidePrices->Enable(record.iscatalog);
    useHtml->Enable(record.iscatalog);
    // The box says the opposite of showprice and counts only for a catalog: a catalog with
    // showprice false is ticked, while a shopping cart is unticked whatever showprice holds.
    hidePrices->SetValue(record.iscatalog && !record.showprice);
    useHtml->SetValue(record.iscatalog && record.cataloghtml);
    // A number outside the list is passed over and the current selection stays.
    if (record.currency >= 0 && record.currency < int(currency->GetCount()))
        currency->SetSelection(record.currency);
    // The stored symbol shows only when the shop uses a custom one; otherwise the box shows the
    // currency's own, and is disabled below.
    symbolBox->SetValue(record.showcurrencycode ? record.currencysymbol : CurrencySymbol(record.currency));
    customSymbol->Enable();
    customSymbol->SetValue(record.showcurrencycode);
    symbolBox->Enable(record.showcurrencycode);
    htaccess->SetValue(record.apachesecurity);
    return true;
}

bool GeneralTab::Save(ShopSettingsRecord &record)
{
    // The name is written before the logo is tested, so a false result leaves the record partly
    // changed. The caller must then drop it, as SaveData does by not handing its copy to the
    // project.
    record.name = nameBox->GetRealValue();
    const wxString logo = logoBox->GetRealValue();
    // Picture and path go together, so that no picture stays behind without a path.
    if (logo.empty()) {
        record.logobitmap = wxImage();
        record.logo.clear();
    } else if (logo != m_filledLogo || !m_filledLogoHasPicture) {
        wxImage picture;
        // The cheap tests come first: a file that is not a readable picture or is too large is
        // refused before it is decoded into memory.
        if (!IsReadablePictureFile(logo) || wxFileName::GetSize(logo) > kMaxLogoFileBytes
            || !LoadPictureFile(logo, picture))
            return false;
        record.logobitmap = picture;
        record.logo = logo;
    }
    // Goes by the selected text, the counterpart of the search in Fill.
    record.weightunit = WeightUnitFromText(weightUnit->GetStringSelection());
    record.navigate_stayonpage = stayOnPage->GetValue();
    record.iscatalog = publishCatalog->GetValue();
    // The reverse of Fill: a shopping cart stores true whatever the box holds, and a catalog
    // stores true only when "Hide prices" is unticked.
    record.showprice = !record.iscatalog || !hidePrices->GetValue();
    record.cataloghtml = record.iscatalog && useHtml->GetValue();
    // Has no control of its own; it follows from the choice between cart and catalog.
    record.showaddcart = !record.iscatalog;
    record.currency = currency->GetSelection();
    record.showcurrencycode = customSymbol->GetValue();
    record.currencysymbol = symbolBox->GetValue();
    record.apachesecurity = htaccess->GetValue();
    return true;
}

bool GeneralTab::Relabel()
{
    for (const auto &[control, text] : m_relabels)
        control->SetLabel(wxGetTranslation(text));
    // A longer translation of a hint needs a wider box, so the minimum widths are measured again
    // too.
    SetSpecialTexts();
    m_addToCartLabel->SetLabel(_("Cart Navigation:"));
    viewCart->SetLabel(_("Show cart after buying a product"));
    stayOnPage->SetLabel(_("Continue shopping after buying a product"));
    m_currencyLabel->SetLabel(_("Default Currency:"));
    FillCurrencies();
    return true;
}

bool GeneralTab::IsCatalogChosen() const
{
    return publishCatalog->GetValue();
}

void GeneralTab::ShowForDestination(int destination)
{
    // 1 is DestinationHosted, where the .htaccess row is hidden; for the other destinations it
    // shows.
    securityLabel->Show(destination != 1);
    htaccess->Show(destination != 1);
    // A sizer leaves no room for hidden controls, but that takes effect only when the tab is laid
    // out again.
    panel->Layout();
}

void GeneralTab::OnShopNameChanged()
{
    wxString value = nameBox->GetRealValue();
    wxString special, hint;
    // While the box holds its hint, the name that counts is the special value and not the long
    // hint. In English that is "New Shop", so the counter shows kNameLimit less 8.
    if (nameBox->GetSpecialText(special, hint) && value == hint)
        value = special;
    nameCounter->SetLabel(wxString::Format("%d", kNameLimit - int(value.length())));
}

void GeneralTab::OnWeightUnitSelected()
{
    ProjectManager *project = m_dialog.Project();
    // Without a project there is nothing to change now; the selection stays in the control until
    // Save reads it.
    if (!project->IsInitialized())
        return;
    const int unit = WeightUnitFromText(weightUnit->GetStringSelection());
    // The whole record is read, changed in one field and written back, so what the other pages
    // already put into the live project is kept.
    ShopSettingsRecord live;
    project->GetProject(live);
    live.weightunit = unit;
    project->SetProject(live);
    int digits = 0;
    // Without a number of digits for the unit the ranges stay as they are, though the new unit is
    // already in the project.
    if (!ConfigWLM::GetInstance()->GetWeightUnitDigits(unit, digits))
        return;
    ShopSettingsRecord::WeightPrices prices;
    ShopSettingsRecord::WeightRanges ranges;
    // Suppose a bound was 1.25 at the opening: a unit with one digit gives 1.2, and returning to
    // one with two digits gives 1.25 again, because the snapshot still holds it.
    project->GetWeightShippingData(prices, ranges);
    // Always from the ranges of the opening: converting the converted ones would lose digits.
    project->SetWeightShippingData(prices, ConvertedWeightRanges(m_dialog.Snapshot().WeightRanges(), digits));
}

void GeneralTab::OnPublishAsCart()
{
    // The ticks are left in place and only locked. Save ignores them for a shopping cart, and they
    // are there again if the user goes back to the catalog.
    hidePrices->Disable();
    useHtml->Disable();
}

void GeneralTab::OnPublishAsCatalog()
{
    hidePrices->Enable();
    useHtml->Enable();
}

void GeneralTab::OnCurrencySelected()
{
    // The new currency's own symbol replaces whatever the box held, including one typed by hand;
    // the custom symbol tick does not change.
    symbolBox->SetValue(CurrencySymbol(currency->GetSelection()));
}

void GeneralTab::OnLogoChosen(const wxString &path)
{
    // CheckLogo reads the box, so the path has to go in before it can be tested. The former value
    // is kept to put back if the file is refused, which CheckLogo has then already told the user.
    const wxString previous = logoBox->GetRealValue();
    logoBox->SetValue(path);
    if (!CheckLogo()) {
        logoBox->SetValue(previous);
        return;
    }
    // Brings the end of a long path, where the file name stands, into view.
    logoBox->SetInsertionPointEnd();
}

// Applies the same tests as Save, so that OK stops here with a message before Save would refuse
// the file. The picture is loaded just to prove that it can be decoded; Save loads it again for
// the record.
bool GeneralTab::CheckLogo() const
{
    const wxString logo = logoBox->GetRealValue();
    // No logo is a valid choice, and an unchanged one with a stored picture needs no file.
    if (logo.empty() || (logo == m_filledLogo && m_filledLogoHasPicture))
        return true;
    wxImage picture;
    if (IsReadablePictureFile(logo) && wxFileName::GetSize(logo) <= kMaxLogoFileBytes && LoadPictureFile(logo, picture))
        return true;
    UserPrompt::Get().Ask(_("Warning"),
                          wxString::Format(_("The file \"%s\" is not a picture that can be used as the shop's logo. "
                                             "Please choose a PNG, JPEG, BMP, GIF or TIFF picture of at most 16 MB."),
                                           logo),
                          UserPrompt::OkOnly);
    return false;
}
