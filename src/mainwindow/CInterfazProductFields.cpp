// The product text fields: every accepted change goes at once to all selected products, leaving a
// field corrects what it holds, and the prices are checked against their discount.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "foundation/Money.h"
#include "foundation/ProductRecord.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/ShowFlagWarning.h"
#include "widgets/WarningDialog.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

namespace {
// Handles typing in the product text fields and leaving them. A key handler normally hands its
// field and setters to StoreTyped, which drops text that m_placeholders does not count as a change
// and then picks the setter for one product or for the whole selection. The leaving handlers bring
// a field into an acceptable form, and a rewrite through SetValue is stored like a typed change.
// Title, description and price also close the edit of the single selected product there. Stock,
// SKU and the SEO texts bypass StoreTyped and reach the product or category manager directly.
// Handlers receive the main window as a plain pointer, which must be a CInterfaz.
CInterfaz *Self(void *window) { return static_cast<CInterfaz *>(window); }
CProductManager *Products() { return CProductManager::GetInstance(); }

// Zero and positive results count as success. A negative one is only traced, so the caller carries
// on and the user sees nothing.
void LogFailure(int rc, const char *text)
{
    if (rc < 0)
        WL_TRACE_WRITE(TS_ERROR, text);
}

// A quantity as typed: a decimal number, 0 when the text is none.
float QuantityOf(const wxString &text)
{
    // ToCDouble expects a decimal point whatever the user's locale and accepts the text only as a
    // whole: "2.5" gives 2.5, while "2,5" and "2 pcs" give 0.
    double value = 0;
    return text.ToCDouble(&value) ? float(value) : 0.f;
}

// The quantity checks on leaving and the stock count read whole numbers through this, whereas the
// quantity key handlers store the float from QuantityOf.
int64_t WholeNumberOf(const wxString &text)
{
    return TextToInt64(text);
}

// The typed title, short description and price of a single selected product go the way of typed
// text (shown in the list view and the detail panel), so that leaving the field makes the edit one
// undo step; several products take each change as a step of its own.
const int kShownInBothViews = 2;

// The ids are asked for only once the count is known to be exactly 1, so a caller may use them
// only when this returns true.
bool SingleSelected(int &categoryId, int &productId)
{
    int count = 0;
    return Products()->GetNumSelectedProducts(count) == 0 && count == 1 &&
           Products()->GetSingleSelectedProduct(categoryId, productId) == 0;
}
}

// The text goes in and out by reference, and TakeChange may hand back something other than what
// was typed. Callers must store the text as it comes back, and only when the result is true.
bool CInterfaz::TakeTyped(wxTextCtrl *field, wxString &text)
{
    return m_placeholders.TakeChange(field, text);
}

// Common path of the key handlers. toAll is required; toOne is optional, and a field that passes
// none is stored through toAll even when a single product is selected.
void CInterfaz::StoreTyped(wxTextCtrl *field, const wxString &typed, const StoreToAll &toAll, const char *failure,
                           const StoreToOne &toOne)
{
    WL_TRACE_ENTRY();
    // A working copy, because TakeTyped may alter it while the typed text must stay as it was:
    // OnWeightKey compares the two.
    wxString text = typed;
    int categoryId = -1, productId = -1;
    if (TakeTyped(field, text)) {
        // With no product or several selected, SingleSelected fails and toAll runs. Only the
        // result of toAll is checked and logged.
        if (toOne && SingleSelected(categoryId, productId))
            toOne(categoryId, productId, text);
        else
            LogFailure(toAll(text), failure);
    }
    WL_TRACE_RETURN(1, "");
}

// For a single product the edit stays open across key strokes until OnTitleLostFocus calls
// MainHeaderLostFocus, so the two handlers have to be changed together.
void CInterfaz::OnTitleKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.title, typed,
        [](wxString &text) { return Products()->SetMainHeaderToAllSelectedProducts(text); },
        "CInterfaz::OnTitleKey -> Calling to the method CProductManager::SetMainHeaderToAllSelectedProducts",
        [](int c, int p, const wxString &text) { Products()->SetMainHeader(c, p, text, kShownInBothViews); });
}

// Paired with OnDescriptionLostFocus in the same way as the title: SetSecondaryHeader takes the
// strokes and SecondaryHeaderLostFocus ends the edit.
void CInterfaz::OnDescriptionKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.shortDescription, typed,
        [](wxString &text) { return Products()->SetDescriptionToAllSelectedProducts(text); },
        "CInterfaz::OnDescriptionKey -> Calling to the method CProductManager::SetDescriptionToAllSelectedProducts",
        [](int c, int p, const wxString &text) { Products()->SetSecondaryHeader(c, p, text, kShownInBothViews); });
}

// The price is stored just as typed, even half finished. Its normal form and the check against the
// discount wait for OnRetailPriceLostFocus.
void CInterfaz::OnRetailPriceKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.retailPrice, typed,
        [](wxString &text) { return Products()->SetPriceToAllSelectedProducts(text); },
        "CInterfaz::OnRetailPriceKey -> Calling to the method CProductManager::SetRetailPriceToAllSelectedProducts",
        [](int c, int p, const wxString &text) { Products()->SetPrice(c, p, text, kShownInBothViews); });
}

// No single-product setter is passed, so no edit stays open and OnDiscountLostFocus has none to
// close.
void CInterfaz::OnDiscountKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.discount, typed,
        [](wxString &text) { return Products()->SetDiscountToAllSelectedProducts(text); },
        "CInterfaz::OnDiscountTextEnter -> Calling to the method CProductManager::SetDiscountToAllSelectedProducts");
}

void CInterfaz::OnShippingKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.shipping, typed,
        [](wxString &text) { return Products()->SetShippingToAllSelectedProducts(text); },
        "CInterfaz::OnShippingTextEnter -> Calling to the method CProductManager::SetShippingToAllSelectedProducts");
}

void CInterfaz::OnHandlingKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.handling, typed,
        [](wxString &text) { return Products()->SetHandlingToAllSelectedProducts(text); },
        "CInterfaz::OnHandlingTextEnter -> Calling to the method CProductManager::SetHandlingToAllSelectedProducts");
}

// The value the field took; a change over a stand-in is read from what was typed.
void CInterfaz::OnWeightKey(void *window, const wxString &typed, const FixedDecimal &value)
{
    // The control is kept in a local because the lambda may have to read the number back from it.
    CCustomNumericalTextCtrl *weight = Self(window)->m_properties.weight;
    Self(window)->StoreTyped(
        weight, typed,
        [&](wxString &text) {
            // The value passed in belongs to the typed text. When TakeTyped hands back a different
            // text, that value no longer fits and the number is read from the field. The lambda
            // captures by reference, which holds only because StoreTyped runs it before returning.
            return Products()->SetWeightToAllSelectedProducts(text == typed ? value : weight->GetNumericalValue());
        },
        "CInterfaz::OnWeightTextEnter -> Calling to the method CProductManager::SetWeightToAllSelectedProducts");
}

// Anything typed is stored at once, so "0" or a text that is no number goes in as 0.
// OnDefaultQuantityLostFocus raises it to 1 afterwards.
void CInterfaz::OnDefaultQuantityKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.defaultQuantity, typed,
        [](wxString &text) { return Products()->SetDefaultQuantityToSelectedProducts(QuantityOf(text)); },
        "CInterfaz::OnDefaultQuantityKey -> Calling to the method "
        "CProductManager::SetDefaultQuantityToSelectedProducts");
}

// The maximum is not compared here: on the way to "15" the field holds "1", and correcting at each
// stroke would disturb the typing. The order of the two limits is restored on leaving.
void CInterfaz::OnMinRangeQuantityKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.minimumQuantity, typed,
        [](wxString &text) { return Products()->SetMinRangeQuantityToSelectedProducts(QuantityOf(text)); },
        "CInterfaz::OnMinRangeQuantityKey -> Calling to the method "
        "CProductManager::SetMinRangeQuantityToSelectedProducts");
}

// Typing "20" passes through "2", which may lie below the minimum for a moment.
// OnMaxRangeQuantityLostFocus settles the pair.
void CInterfaz::OnMaxRangeQuantityKey(void *window, const wxString &typed)
{
    Self(window)->StoreTyped(
        Self(window)->m_properties.maximumQuantity, typed,
        [](wxString &text) { return Products()->SetMaxRangeQuantityToSelectedProducts(QuantityOf(text)); },
        "CInterfaz::OnMaxRangeQuantityKey -> Calling to the method "
        "CProductManager::SetMaxRangeQuantityToSelectedProducts");
}

// Stores the count without going through StoreTyped. What an emptied field means is decided in
// OnStockQuantityLostFocus.
void CInterfaz::OnStockQuantityKey(void *, const wxString &text)
{
    WL_TRACE_ENTRY();
    LogFailure(Products()->SetUnitStockToAllSelected(int(WholeNumberOf(text))),
               "CInterfaz::OnStockQuantityKey -> Calling to the method CProductManager::OnStockQuantityKey");
    WL_TRACE_RETURN(1, "");
}

// The SEO page belongs to the single selected product, else the highlighted category, else the
// single selected category; with none of them the text goes nowhere.
void CInterfaz::ShowSEOText(bool keywords, const wxString &text)
{
    int categoryId = -1, productId = -1;
    // The product comes first. Only when there is no single selected product are the categories
    // asked, and categoryId is then filled anew.
    if (Products()->GetSingleSelectedProduct(categoryId, productId) == 0) {
        keywords ? Products()->SetMetaKeywords(categoryId, productId, text)
                 : Products()->SetMetaDescription(categoryId, productId, text);
    } else {
        CCategoriesManager *categories = CCategoriesManager::GetInstance();
        // The selected category is asked for only if there is no highlighted one. When both calls
        // fail the method ends here, and the counter keeps its old label too.
        if (categories->GetHighLightCategory(categoryId) != 0 && categories->GetTheSelectedCategory(categoryId) != 0)
            return;
        keywords ? categories->SetMetaKeywords(categoryId, text) : categories->SetMetaDescription(categoryId, text);
    }
    wxStaticText *counter = keywords ? m_properties.seoKeywordsCount : m_properties.seoDescriptionCount;
    // The label shows how many of 256 characters are left: 40 typed characters leave 216, and 300
    // give -44, as the text is not cut here.
    counter->SetLabel(LongToText(256 - long(text.length())));
}

void CInterfaz::OnSEOMetaKeywordKey(void *window, const wxString &text)
{
    WL_TRACE_ENTRY();
    Self(window)->ShowSEOText(true, text);
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnSEOMetaDescKey(void *window, const wxString &text)
{
    WL_TRACE_ENTRY();
    Self(window)->ShowSEOText(false, text);
    WL_TRACE_RETURN(1, "");
}

// Leaving a field. A field that still shows its stand-in holds nothing to correct or store.

void CInterfaz::OnTitleLostFocus(void *window)
{
    CInterfaz *self = Self(window);
    if (self->m_placeholders.IsShown(self->m_properties.title))
        return;
    // ChangeValue sends no text event, unlike SetValue, so putting in the default caption does not
    // count as typing.
    if (self->m_properties.title->GetValue().empty())
        self->m_properties.title->ChangeValue(_("Title"));
    int categoryId = -1, productId = -1;
    // Only a single selected product has an edit to close. With several selected, OnTitleKey has
    // already stored each change for all of them.
    if (Products()->GetSingleSelectedProduct(categoryId, productId) == 0)
        Products()->MainHeaderLostFocus(categoryId, productId);
}

void CInterfaz::OnDescriptionLostFocus(void *window)
{
    CInterfaz *self = Self(window);
    if (self->m_placeholders.IsShown(self->m_properties.shortDescription))
        return;
    // The same silent replacement as for the title: an empty description shows the default caption
    // without a text event.
    if (self->m_properties.shortDescription->GetValue().empty())
        self->m_properties.shortDescription->ChangeValue(_("Short Description"));
    int categoryId = -1, productId = -1;
    if (Products()->GetSingleSelectedProduct(categoryId, productId) == 0)
        Products()->SecondaryHeaderLostFocus(categoryId, productId);
}

bool CInterfaz::NormalizeMoneyField(CCustomTextCtrl *field)
{
    if (m_placeholders.IsShown(field))
        return false;
    // Written only when it changes: writing the same text again stores it again, a change.
    const wxString normal = NormalizeMoneyText(field->GetValue());
    if (normal != field->GetValue())
        field->SetValue(normal);
    return true;
}

void CInterfaz::OnRetailPriceLostFocus(void *window)
{
    CInterfaz *self = Self(window);
    const PropertiesControls &p = self->m_properties;
    if (!self->NormalizeMoneyField(p.retailPrice))
        return;
    // The texts are read after normalizing, so the check sees the price in its final form.
    self->CheckPriceAndDiscount(p.retailPrice->GetValue(), p.yourPrice->GetValue(), p.discount->GetValue(),
                                p.asPercent->GetValue());
    // Normalizing may have stored the price once more, so the edit is closed after it and not
    // before.
    int categoryId = -1, productId = -1;
    if (Products()->GetSingleSelectedProduct(categoryId, productId) == 0)
        Products()->PriceLostFocus(categoryId, productId);
}

void CInterfaz::OnDiscountLostFocus(void *window)
{
    CInterfaz *self = Self(window);
    const PropertiesControls &p = self->m_properties;
    if (self->NormalizeMoneyField(p.discount))
        self->CheckPriceAndDiscount(p.retailPrice->GetValue(), p.yourPrice->GetValue(), p.discount->GetValue(),
                                    p.asPercent->GetValue());
}

// Shipping and handling have no part in the discount check, so the result of the normalizing is
// not needed.
void CInterfaz::OnShippingLostFocus(void *window) { Self(window)->NormalizeMoneyField(Self(window)->m_properties.shipping); }
void CInterfaz::OnHandlingLostFocus(void *window) { Self(window)->NormalizeMoneyField(Self(window)->m_properties.handling); }

void CInterfaz::OnWeightLostFocus(void *window)
{
    CCustomNumericalTextCtrl *weight = Self(window)->m_properties.weight;
    if (Self(window)->m_placeholders.IsShown(weight))
        return;
    // The number held by the field is turned back into text, which replaces differently written
    // input. An equal text is left alone so that no needless change is stored.
    const wxString normal = weight->GetNumericalValue().ToText();
    if (normal != weight->GetValue())
        weight->SetValue(normal);
}

void CInterfaz::OnDefaultQuantityLostFocus(void *window)
{
    CCustomTextCtrl *field = Self(window)->m_properties.defaultQuantity;
    // At least one item must be ordered by default: "0" and "-3" both become "1".
    if (!Self(window)->m_placeholders.IsShown(field) && WholeNumberOf(field->GetValue()) <= 0)
        field->SetValue("1");
}

// Keeps the minimum at 1 or more and the maximum above it. The field being left wins, and the
// other one is moved.
void CInterfaz::OnMinRangeQuantityLostFocus(void *window)
{
    CInterfaz *self = Self(window);
    CCustomTextCtrl *minimum = self->m_properties.minimumQuantity;
    CCustomTextCtrl *maximum = self->m_properties.maximumQuantity;
    if (self->m_placeholders.IsShown(minimum))
        return;
    int64_t low = WholeNumberOf(minimum->GetValue());
    // low is updated along with the field, because the comparison with the maximum below has to
    // use the corrected number.
    if (low <= 0) {
        low = 1;
        minimum->SetValue("1");
    }
    // Equal limits are no range either: with minimum "5", a maximum of "3" or "5" becomes "6".
    if (WholeNumberOf(maximum->GetValue()) <= low)
        maximum->SetValue(Int64ToText(low + 1));
}

// Mirror image of OnMinRangeQuantityLostFocus: here the maximum wins and the minimum gives way.
void CInterfaz::OnMaxRangeQuantityLostFocus(void *window)
{
    CInterfaz *self = Self(window);
    CCustomTextCtrl *minimum = self->m_properties.minimumQuantity;
    CCustomTextCtrl *maximum = self->m_properties.maximumQuantity;
    if (self->m_placeholders.IsShown(maximum))
        return;
    int64_t high = WholeNumberOf(maximum->GetValue());
    // The lowest maximum is 2, which leaves room for a minimum of 1 below it.
    if (high <= 1) {
        high = 2;
        maximum->SetValue("2");
        maximum->SetInsertionPointEnd();
    }
    // With maximum "4", a minimum of "7" or "4" becomes "3". As high is at least 2 here, the new
    // minimum cannot fall below 1.
    if (WholeNumberOf(minimum->GetValue()) >= high)
        minimum->SetValue(Int64ToText(high - 1));
}

// An empty field is "no stock count"; a negative count becomes none in stock, shown as "0" so
// that the field says what is stored.
void CInterfaz::OnStockQuantityLostFocus(void *window)
{
    WL_TRACE_ENTRY();
    CCustomTextCtrl *stock = Self(window)->m_properties.stock;
    const wxString text = stock->GetValue();
    // The value -1 stands for no count and is stored directly, because the field has to stay
    // empty. A negative entry such as "-4" is instead rewritten in the field, and the new text is
    // stored as a change.
    if (text.empty())
        LogFailure(Products()->SetUnitStockToAllSelected(-1),
                   "CInterfaz::OnStockQuantityKey -> Calling to the method CProductManager::OnStockQuantityKey");
    else if (WholeNumberOf(text) < 0)
        stock->SetValue("0");
    WL_TRACE_RETURN(1, "");
}

// Moving the focus to the window makes the SKU field lose it, which brings OnSKULostFocus into
// play. The check and the storing are done there and not at each key.
void CInterfaz::OnSKUKey(void *window)
{
    Self(window)->SetFocus();
}

void CInterfaz::OnSKULostFocus(void *window)
{
    WL_TRACE_ENTRY();
    CInterfaz *self = Self(window);
    CCustomTextCtrl *field = self->m_properties.sku;
    ProductRecord product;
    Products()->GetTheSelectedProduct(product);
    const wxString sku = field->GetValue();
    // Leaving the field without a change must neither check the SKU nor store it again.
    if (sku == product.sku) {
        WL_TRACE_RETURN(1, "");
        return;
    }
    // Starts as false, so a check that does not set it counts as "in use" and nothing is stored.
    bool free = false;
    Products()->CheckSKU(sku, free);
    if (free) {
        LogFailure(Products()->SetSKUToAllSelectedProducts(sku), "Fail CProductManager::SetSKUToAllSelectedProducts");
    } else {
        // The user is told first, while the refused SKU is still in the field. Then the SKU of the
        // product read at the start is put back.
        self->ShowWarning(wxString::Format(_("The SKU %s is already in use. Please choose a different SKU."), sku));
        field->SetValue(product.sku);
    }
    WL_TRACE_RETURN(1, "");
}

// The SEO texts are stored on each change by ShowSEOText, so leaving either field has nothing left
// to do.
void CInterfaz::OnSEOMetaKeywordLostFocus(void *)
{
    WL_TRACE_ENTRY();
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnSEOMetaDescriptionLostFocus(void *)
{
    WL_TRACE_ENTRY();
    WL_TRACE_RETURN(1, "");
}

// Modal: the caller continues only after the box is closed. The picture is optional, and a skin
// without it still gives the message.
void CInterfaz::ShowWarning(const wxString &text)
{
    WarningDialog box(this, wxID_ANY, _("Warning"), wxSize(-1, 500));
    box.SetYesNo(false);
    box.ShowCancelButton(false);
    wxBitmap picture;
    if (GetSkinBitmap("alert_32.png", picture))
        box.SetBitmap(picture);
    box.SetMessage("\n" + text);
    box.Centre(wxBOTH);
    box.ShowModal();
}

// Tells whether the core is still usable, not whether the prices are sound: a warning that was
// shown still returns true.
bool CInterfaz::CheckPriceAndDiscount(const wxString &retailPrice, const wxString &yourPrice,
                                      const wxString &discount, bool asPercent)
{
    CCore *core = CCore::GetInstance();
    if (!core->IsInitialized())
        return false;
    // Opening a box takes the focus from a field, which can call this check again. The flag,
    // shared with OnApplyAsPercent, keeps a second discount warning from opening on top of the
    // first.
    if (!core->m_bWarningOpen) {
        core->m_bWarningOpen = true;
        const int64_t off = ParseMoneyText(discount);
        // Amounts are compared in hundredths, so 10000 is 100.00: a discount of "100.00" passes
        // and "100.01" warns. Without percent, a discount equal to the price passes, as the result
        // is zero and not negative.
        if (asPercent && off > 10000)
            ShowWarning(_("The discount is greater than 100.00%"));
        else if (!asPercent && off > ParseMoneyText(retailPrice))
            ShowWarning(_("The price is negative."));
        core->m_bWarningOpen = false;
        // The modal box runs its own event loop, in which the core may have been shut down, so it
        // is asked again before going on.
        if (!core->IsInitialized())
            return false;
    }
    // In hundredths, 999999 is 9999.99, so the warning begins at 10000.00, and only while the
    // settings still ask for it.
    if (ParseMoneyText(yourPrice) > 999999 && ConfigWLM::GetInstance()->GetShowPriceWarning()) {
        PriceWarning warning(this, _("Price Warning"), wxSize(400, 300));
        warning.Centre(wxBOTH);
        warning.ShowModal();
    }
    return true;
}
