// The product properties shown from the selection: one product's values, stand-ins for several,
// an empty and disabled form for none. Every field is written quietly, so that no handler writes
// the shown values back into the catalogue.
#include "mainwindow/CInterfaz.h"

#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/Money.h"
#include "foundation/ProductRecord.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/TextConversions.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

namespace {
const wxColour kStandInBackground(230, 230, 230);

// With no initialised project the record comes back as it was constructed, so callers can read it
// without testing for a project themselves.
ShopSettingsRecord CurrentShop()
{
    ShopSettingsRecord shop;
    ProjectManager *project = ProjectManager::GetInstance();
    if (project && project->IsInitialized())
        project->GetProject(shop);
    return shop;
}

void EnableAll(std::initializer_list<wxWindow *> controls, bool enable)
{
    for (wxWindow *control : controls)
        control->Enable(enable);
}
}

// Clearing the list also drops the selection, so the caller has to select an entry again. Empty
// names are skipped, so an index in the box need not be one in the shop's list: "A", "", "B" gives
// A at 0 and B at 1.
void CInterfaz::FillTaxCategories()
{
    const ShopSettingsRecord shop = CurrentShop();
    m_properties.tax->Clear();
    for (const wxString &name : shop.taxcategories)
        if (!name.empty())
            m_properties.tax->Append(name);
    // The new names may be wider than the old: the panel gives the field its new width.
    m_properties.tax->InvalidateBestSize();
    m_properties.tax->GetParent()->Layout();
}

bool CInterfaz::SetProductProperties(const ProductRecord &record, bool multipleSelection, bool noProduct)
{
    PropertiesControls &p = m_properties;
    // No product wins over several: if both flags are set, the empty form is shown.
    const bool several = multipleSelection && !noProduct;
    const std::initializer_list<wxWindow *> standInFields = {p.title,    p.shortDescription, p.retailPrice,
                                                             p.discount, p.yourPrice,        p.tax,
                                                             p.shipping, p.handling};
    m_placeholders.Forget();
    // The greyed panel says why it takes no keys.
    p.title->SetHint(noProduct ? _("Click a product to edit it here") : wxString());
    if (several) {
        for (wxWindow *field : standInFields)
            field->SetBackgroundColour(kStandInBackground);
        const wxString multiple = _("multiple products selected");
        m_placeholders.Show(p.title, multiple);
        m_placeholders.Show(p.shortDescription, multiple);
        p.retailPrice->SetForegroundColour(wxColour(8, 114, 0));
        p.yourPrice->SetForegroundColour(*wxBLACK);
        // ChangeValue sends no text event, where SetValue would. The field is read-only, so nobody
        // can type over this text.
        p.yourPrice->ChangeValue("#.##");
        for (wxTextCtrl *field : {static_cast<wxTextCtrl *>(p.retailPrice), static_cast<wxTextCtrl *>(p.discount),
                                  static_cast<wxTextCtrl *>(p.shipping), static_cast<wxTextCtrl *>(p.handling)})
            m_placeholders.Show(field, "#.##");
        ShowMoreOptionsStandIns();
        for (wxCheckBox *box : {p.asPercent, p.feature, p.publish})
            box->SetValue(false);
        // A new background colour is sure to show only after a repaint, so each field is redrawn.
        for (wxWindow *field : standInFields)
            field->Refresh();
        return true;
    }

    for (wxWindow *field : standInFields)
        field->SetBackgroundColour(wxNullColour);
    const ShopSettingsRecord shop = CurrentShop();
    const bool prices = !noProduct && shop.showprice;
    const bool one = !noProduct;
    EnableAll({p.title, p.shortDescription}, one);
    EnableAll({p.retailPrice, p.discount, p.asPercent, p.yourPrice, p.tax, p.defaultShipping}, prices);
    // Follows the shop and the product: with prices shown and default shipping applied, the tax
    // box can be used while these two stay greyed. Without a product, prices is already false and
    // the record does not count.
    EnableAll({p.shipping, p.handling}, prices && !record.defaultshipping);
    const int lists = ShowMoreOptions(record, noProduct, shop.usestocks, shop.showprice);
    EnableAll({p.feature, p.publish}, one);

    if (noProduct) {
        p.retailPrice->SetForegroundColour(wxColour(0, 35, 255));
        p.yourPrice->SetForegroundColour(*wxBLACK);
        for (CCustomTextCtrl *field : {p.title, p.shortDescription, p.retailPrice, p.discount, p.shipping, p.handling})
            field->ChangeValue(wxEmptyString);
        p.yourPrice->Clear();
        // An empty list has no entry 0, and selecting one would fail an assertion.
        if (p.tax->GetCount() > 0)
            p.tax->SetSelection(0);
        for (wxCheckBox *box : {p.asPercent, p.defaultShipping, p.feature, p.publish})
            box->SetValue(false);
        SetUpOptionButtons(false, false, false);
    } else {
        p.title->ChangeValue(record.title);
        p.shortDescription->ChangeValue(record.shortdescription);
        p.retailPrice->SetForegroundColour(wxColour(50, 80, 220));
        p.retailPrice->ChangeValue(FormatMoney(record.retailprice));
        p.discount->ChangeValue(FormatMoney(record.discount));
        p.asPercent->SetValue(record.applypercent);
        // Any discount other than 0 gives the reddish colour. SetYourPriceDiscounted uses the same
        // two colours, so change both places together.
        p.yourPrice->SetForegroundColour(record.discount != 0 ? wxColour(220, 80, 50) : *wxBLACK);
        p.yourPrice->ChangeValue(FormatMoney(record.yourprice));
        // The list is rebuilt before the search, so that the index found belongs to the shop's
        // present categories.
        FillTaxCategories();
        // The search ignores case, so "vat" finds "VAT". A tax that is no longer in the list shows
        // the first entry, while the record keeps its own text.
        const int tax = p.tax->FindString(record.tax, false);
        if (p.tax->GetCount() > 0)
            p.tax->SetSelection(tax == wxNOT_FOUND ? 0 : tax);
        p.shipping->ChangeValue(FormatMoney(record.shipping));
        p.handling->ChangeValue(FormatMoney(record.handling));
        p.defaultShipping->SetValue(record.defaultshipping);
        // Each box shows a single bit of the flags, whatever the other bits hold.
        p.feature->SetValue((record.flags & ProductRecord::kStarred) != 0);
        p.publish->SetValue((record.flags & ProductRecord::kUploaded) != 0);
        // The second argument is true while an option slot is still free, the third once there is
        // at least one list. A product with no lists gives true and false, one with all slots used
        // gives false and true.
        SetUpOptionButtons(true, lists < ProductRecord::kOptionSlots, lists > 0);
    }
    // The texts above were set without events, so the counters have to be brought up to date by
    // hand.
    RefreshTitleRemaining();
    RefreshDescriptionRemaining();
    // The multi-line short description takes the look of the single-line fields.
    p.shortDescription->SetBackgroundColour(p.title->GetBackgroundColour());
    p.shortDescription->Refresh();
    return true;
}

// The fields being typed in are shown their own text again; rewriting it would move the caret.
void CInterfaz::SetTitleText(const wxString &text)
{
    if (m_properties.title->GetValue() != text)
        m_properties.title->ChangeValue(text);
    // Runs even if the text was left alone: the user may just have typed it, and the counter would
    // still show the old length.
    RefreshTitleRemaining();
}

void CInterfaz::SetDescriptionText(const wxString &text)
{
    if (m_properties.shortDescription->GetValue() != text)
        m_properties.shortDescription->ChangeValue(text);
    RefreshDescriptionRemaining();
}

void CInterfaz::SetPriceText(const wxString &text)
{
    if (m_properties.retailPrice->GetValue() != text)
        m_properties.retailPrice->ChangeValue(text);
}
void CInterfaz::SetYourPriceText(const wxString &text) { m_properties.yourPrice->ChangeValue(text); }

void CInterfaz::SetYourPriceDiscounted(bool discounted)
{
    m_properties.yourPrice->SetForegroundColour(discounted ? wxColour(220, 80, 50) : *wxBLACK);
}

void CInterfaz::SetSEOMetaKeywordText(const wxString &text)
{
    m_properties.seoKeywords->ChangeValue(text);
    // The length is unsigned, so it is made a long before subtracting: 300 characters give -44
    // instead of a huge number.
    m_properties.seoKeywordsCount->SetLabel(LongToText(256 - long(text.length())));
}

void CInterfaz::SetSEOMetaDescriptionText(const wxString &text)
{
    m_properties.seoDescription->ChangeValue(text);
    m_properties.seoDescriptionCount->SetLabel(LongToText(256 - long(text.length())));
}

namespace {
// A placeholder counts as no text. With a limit of 50, a title of 12 characters shows 38, a
// placeholder shows 50 and a title of 53 shows -3; the number tells the user of the excess but
// cuts nothing off.
void ShowRemaining(const CCustomTextCtrl *field, wxStaticText *counter, int most)
{
    const wxString value = field->GetRealValue();
    wxString placeholder, hint;
    const bool isPlaceholder = field->GetSpecialText(placeholder, hint) && value == placeholder;
    counter->SetLabel(wxString::Format("%d", most - (isPlaceholder ? 0 : int(value.length()))));
}
}

void CInterfaz::RefreshTitleRemaining()
{
    ShowRemaining(m_properties.title, m_properties.titleCount, 50);
}

void CInterfaz::RefreshDescriptionRemaining()
{
    ShowRemaining(m_properties.shortDescription, m_properties.shortDescriptionCount, 75);
}
