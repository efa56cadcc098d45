// The detail panel's in-place editing: labels that open their fields, the fields' writes to the
// managers, the end of an edit, Tab between the texts and the price checks.
#include "views/CProductDetail.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"
#include "views/DetailLabelRules.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ShowFlagWarning.h"
#include "widgets/WarningDialog.h"

#include <wx/stattext.h>
// After the native one, whose declaration it would otherwise keep out.
#include <wx/generic/stattextg.h>
#include <wx/utils.h>

namespace {
// Tells TabFrom which field is being left, and names the one it opens next.
enum Field { kTitle, kShort, kEditor, kPrice };

CProductDetail *Panel(void *data)
{
    return static_cast<CProductDetail *>(data);
}

// Works on whole hundredths. A percentage is held in hundredths of a percent, hence the division
// by 10000: price 1999 with discount 1500 gives 2998500, which rounds to 300, so 1699 is left. The
// result may be negative, and PriceWarnings depends on that.
int64_t PriceLessDiscount(int64_t price, int64_t discount, bool percent)
{
    if (!percent)
        return price - discount;
    // The product is formed in 128 bits so that it cannot overflow. Integer division drops the
    // fraction, so half the divisor is added first with the product's own sign; halves then round
    // away from zero on both sides.
    const __int128 scaled = __int128(price) * discount;
    return price - int64_t((scaled + (scaled >= 0 ? 5000 : -5000)) / 10000);
}

void TraceFailure(int status, const char *message)
{
    if (status < 0)
        WL_TRACE_WRITE(TS_ERROR, message);
}
}

// The field must be visible before it can take the focus, so Show comes first. The caret goes to
// the end, so typing continues the text instead of landing in front of it.
void CProductDetail::OpenField(wxGenericStaticText *label, CCustomTextCtrl *field)
{
    label->Hide();
    field->Show();
    field->SetFocus();
    field->SetInsertionPointEnd();
}

// The hidden title field is not kept up with its label: a title typed in the properties would
// rewrite it at every key. It takes the label's text when it opens; an open one keeps what is
// being typed.
void CProductDetail::OpenTitle()
{
    // ChangeValue sends no text event, unlike SetValue, so filling the field does not pass for
    // typing.
    if (!m_titleField->IsShown())
        m_titleField->ChangeValue(m_sTitle);
    OpenField(m_titleLabel, m_titleField);
}

void CProductDetail::OpenShort()
{
    OpenField(m_shortLabel, m_shortField);
}

void CProductDetail::OpenPrice()
{
    // With price editing switched off a click on the price does nothing; TabFrom tests the same
    // flag and leaves the price out of its round.
    if (!m_bPriceEditing)
        return;
    ApplyPriceLayout();
    OpenField(m_priceLabel, m_priceField);
}

void CProductDetail::OnMainHeaderClick(wxMouseEvent &)
{
    OpenTitle();
}

void CProductDetail::OnSecondaryHeaderClick(wxMouseEvent &)
{
    OpenShort();
}

void CProductDetail::OnPriceClick(wxMouseEvent &)
{
    OpenPrice();
}

// A plain SetFocus on a panel hands the focus on to a child, which could be a text field again.
// This call keeps it on the panel itself.
void CProductDetail::FocusMainWindow()
{
    SetFocusIgnoringChildren();
}

void CProductDetail::OnLeftDown(wxMouseEvent &)
{
    FocusMainWindow();
}

void CProductDetail::OnMainHeaderEnter(wxCommandEvent &)
{
    HideMainHeaderField();
    FocusMainWindow();
}

void CProductDetail::OnSecondaryHeaderEnter(wxCommandEvent &)
{
    HideSecondaryHeaderField();
    FocusMainWindow();
}

void CProductDetail::OnPriceEnter(wxCommandEvent &)
{
    HidePriceField();
    FocusMainWindow();
}

// Ends a title edit by comparing the field with m_sTitle, the last accepted title. An empty title
// is refused and the old one restored; a changed one becomes m_sTitle and is put in the label. A
// repeated call is harmless, because the field then already agrees with m_sTitle.
bool CProductDetail::HideMainHeaderField()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::HideMainHeaderField -> The Object is not initialized");
    const wxString text = m_titleField->GetValue();
    if (text.empty()) {
        // The label's text comes back, in the field and in the model it was written to.
        m_titleField->ChangeValue(m_sTitle);
        // In product mode OnMainHeaderKey has already written each key, so clearing "Tea" left an
        // empty title in the manager, and "Tea" has to be written back. A category has had nothing
        // written yet.
        if (m_bProductMode)
            TraceFailure(CProductManager::GetInstance()->SetMainHeader(m_iCategoryId, m_iProductId, m_sTitle, 1),
                         "Calling to the method CProductManager::SetMainHeader");
        // OnMainHeaderLostFocus tests this flag right after this method returns; clearing it stops
        // a rename of the category to the name it already has.
        m_bCategoryLabelEdited = false;
    } else if (text != m_sTitle) {
        m_sTitle = text;
        // m_sTitle keeps the whole text. Only the label goes through LabelText, with a character
        // count worked out from the field's size.
        m_titleLabel->SetLabel(
            DetailLabelRules::LabelText(text, DetailLabelRules::EditedTitleChars(m_titleField->GetSize())));
    }
    m_titleLabel->Show();
    m_titleField->Hide();
    WL_RETURN(true, "");
}

bool CProductDetail::HideSecondaryHeaderField()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::HideSecondaryHeaderField -> The Object is not initialized");
    const wxString text = m_shortField->GetValue();
    if (text.empty()) {
        m_shortField->ChangeValue(m_sShort);
        if (m_bProductMode)
            TraceFailure(CProductManager::GetInstance()->SetSecondaryHeader(m_iCategoryId, m_iProductId, m_sShort, 1),
                         "Calling to the method CProductManager::SetSecondaryHeader");
    } else if (text != m_sShort) {
        m_sShort = text;
        m_shortLabel->SetLabel(
            DetailLabelRules::LabelText(text, DetailLabelRules::EditedShortChars(m_titleField->GetSize())));
    }
    // The short text belongs to products, so in category mode the label stays hidden even when an
    // edit is ended here.
    m_shortLabel->Show(m_bProductMode);
    m_shortField->Hide();
    WL_RETURN(true, "");
}

// Copies the field to the label as it stands, without checking or storing it. OnPriceLostFocus
// therefore normalizes the field before it calls this.
bool CProductDetail::HidePriceField()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::HidePriceField -> The Object is not initialized");
    m_priceLabel->SetLabel(m_sCurrency + m_priceField->GetValue());
    m_priceLabel->Show(m_bProductMode);
    m_priceField->Hide();
    ApplyPriceLayout();
    WL_RETURN(true, "");
}

// m_sTitle is deliberately left alone while typing: it is the text HideMainHeaderField falls back
// on when the field ends up empty.
void CProductDetail::OnMainHeaderKey(void *data, const wxString &text)
{
    CProductDetail *panel = Panel(data);
    if (!panel->m_bProductMode) {
        // A category is renamed once, when the edit ends: each rename is an undo step.
        panel->m_bCategoryLabelEdited = true;
        return;
    }
    TraceFailure(CProductManager::GetInstance()->SetMainHeader(panel->m_iCategoryId, panel->m_iProductId, text, 1),
                 "Calling to the method CProductManager::SetMainHeader");
}

// The field is closed first because that settles m_sTitle and, for an empty text, clears the
// edited flag. Only then is it known whether a category needs renaming, and to what.
void CProductDetail::OnMainHeaderLostFocus(void *data)
{
    CProductDetail *panel = Panel(data);
    panel->HideMainHeaderField();
    if (panel->m_bProductMode) {
        CProductManager::GetInstance()->MainHeaderLostFocus(panel->m_iCategoryId, panel->m_iProductId);
    } else if (panel->m_bCategoryLabelEdited) {
        // Cleared before the rename, so that one edit gives one rename even if the focus is lost
        // again meanwhile.
        panel->m_bCategoryLabelEdited = false;
        TraceFailure(CCategoriesManager::GetInstance()->SetCategoryLabel(panel->m_iCategoryId, panel->m_sTitle),
                     "Calling to the method CCategoriesManager::SetCategoryLabel");
    }
}

void CProductDetail::OnMainHeaderTab(void *data)
{
    Panel(data)->TabFrom(kTitle);
}

void CProductDetail::OnSecondaryHeaderKey(void *data, const wxString &text)
{
    CProductDetail *panel = Panel(data);
    TraceFailure(CProductManager::GetInstance()->SetSecondaryHeader(panel->m_iCategoryId, panel->m_iProductId, text, 1),
                 "Calling to the method CProductManager::SetSecondaryHeader");
}

void CProductDetail::OnSecondaryHeaderLostFocus(void *data)
{
    CProductDetail *panel = Panel(data);
    panel->HideSecondaryHeaderField();
    CProductManager::GetInstance()->SecondaryHeaderLostFocus(panel->m_iCategoryId, panel->m_iProductId);
}

void CProductDetail::OnSecondaryHeaderTab(void *data)
{
    Panel(data)->TabFrom(kShort);
}

void CProductDetail::OnPriceKey(void *data, const wxString &text)
{
    CProductDetail *panel = Panel(data);
    TraceFailure(CProductManager::GetInstance()->SetPrice(panel->m_iCategoryId, panel->m_iProductId, text, 1),
                 "CProduct::OnPriceKey -> Calling to the method CProductManager::SetPrice");
}

// The order matters: the text is normalized, then copied to the label, then read by the price
// checks, and last the manager is told that the edit is over.
void CProductDetail::OnPriceLostFocus(void *data)
{
    CProductDetail *panel = Panel(data);
    panel->m_priceField->ChangeValue(NormalizeMoneyText(panel->m_priceField->GetValue()));
    panel->HidePriceField();
    panel->PriceWarnings();
    CProductManager::GetInstance()->PriceLostFocus(panel->m_iCategoryId, panel->m_iProductId);
}

// Takes the price from the field, so it must run after the text has been normalized. A price of
// 1000 with a fixed discount of 1200 gives -200 here and so the negative warning, which a price
// held at zero would hide.
void CProductDetail::PriceWarnings()
{
    // The model keeps a selling price of at least zero; the warning needs the price less the
    // discount as it is.
    int64_t yourPrice = ParseMoneyText(m_yourPriceLabel->GetLabel().Mid(m_sCurrency.length()));
    ProductRecord record;
    if (CProductManager::GetInstance()->GetProduct(m_iCategoryId, m_iProductId, record) >= 0)
        yourPrice = PriceLessDiscount(ParseMoneyText(m_priceField->GetValue()), record.discount, record.applypercent);
    // Amounts are in hundredths, so 999999 is 9999.99 and the warning starts at 10000.00.
    if (yourPrice > 999999 && ConfigWLM::GetInstance()->GetShowPriceWarning()) {
        PriceWarning warning(this, _("Price Warning"), wxSize(400, 300));
        warning.ShowModal();
    }
    CCore *core = CCore::GetInstance();
    // m_bWarningOpen sits in the core and is shared with the tiles' own price check. ShowModal
    // runs its own event loop, in which another price edit can end; the flag keeps a second
    // negative warning from opening over the first.
    if (yourPrice < 0 && core->IsInitialized() && !core->m_bWarningOpen) {
        core->m_bWarningOpen = true;
        WarningDialog warning(nullptr, -1, _("Warning"), wxSize(-1, 500));
        wxBitmap alert;
        if (MainWindowLink::GetSkinBitmap("alert_32.png", alert))
            warning.SetBitmap(alert);
        warning.SetMessage("\n" + _("The price is negative."), -1);
        warning.ShowModal();
        core->m_bWarningOpen = false;
    }
}

void CProductDetail::OnPriceTab(void *data)
{
    Panel(data)->TabFrom(kPrice);
}

// The description is not written key by key: the whole text is converted to HTML and stored once,
// when the editor loses the focus.
void CProductDetail::OnDescriptionLostFocus(void *data)
{
    CProductDetail *panel = Panel(data);
    const wxString html = CRichTextHtmlConverter::GetInstance()->SaveHtml(panel->m_editor);
    if (panel->m_bProductMode)
        TraceFailure(
            CProductManager::GetInstance()->SetFullDescription(panel->m_iCategoryId, panel->m_iProductId, html),
            "Calling to the method CProductManager::SetFullDescription");
    else
        TraceFailure(CCategoriesManager::GetInstance()->SetFullDescription(panel->m_iCategoryId, html),
                     "Calling to the method CCategoriesManager::SetFullDescription");
}

void CProductDetail::OnDescriptionTab(void *data)
{
    Panel(data)->TabFrom(kEditor);
}

// Closes the field being left, then opens its neighbour. For a product the round is title, short
// text, editor, price and back to the title; Shift reverses it. A category has only the title and
// the editor, so both directions lead to the other one. The editor needs no closing, since it
// stays visible and is stored on its focus loss.
void CProductDetail::TabFrom(int field)
{
    const bool back = wxGetKeyState(WXK_SHIFT);
    if (field == kTitle)
        HideMainHeaderField();
    else if (field == kShort)
        HideSecondaryHeaderField();
    else if (field == kPrice)
        HidePriceField();
    Field next;
    if (!m_bProductMode)
        next = field == kTitle ? kEditor : kTitle;
    else if (field == kTitle)
        next = back ? (m_bPriceEditing ? kPrice : kEditor) : kShort;
    else if (field == kShort)
        next = back ? kTitle : kEditor;
    else if (field == kEditor)
        next = back ? kShort : (m_bPriceEditing ? kPrice : kTitle);
    else
        next = back ? kEditor : kTitle;
    switch (next) {
    case kTitle:
        OpenTitle();
        break;
    case kShort:
        OpenShort();
        break;
    case kEditor:
        m_editor->SetFocus();
        break;
    case kPrice:
        OpenPrice();
        break;
    }
}
