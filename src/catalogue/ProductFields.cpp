// Changes of single product fields in CProductManager: typed title, short description and price
// (each an undo step when its field loses the focus), the marks (an undo step each) and the thin
// setters of the items grid.
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductUndoRedoInfo.h"
#include "catalogue/SellingPrice.h"
#include "catalogue/UndoCaption.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"

#include <wx/intl.h>

#include <climits>
#include <cmath>

namespace {
// Tells SetTypedText and SetPrice where an edit was typed, and so which views still need it: an
// edit from the list goes to the detail view, one from the detail view to the list, one from the
// grid to both. Another value refreshes neither, only the fields of the last selected product.
enum PMEditOrigin { PMEditFromList = 0, PMEditFromDetail = 1, PMEditFromGrid = 2 };
}

// Turns a typed float into an int by cutting the fraction and limiting the range. The limits come
// before the cast because C++ leaves the conversion of NaN or an out-of-range float to int
// undefined.
int CProductManager::TypedQuantity(float quantity)
{
    // Must come first: comparisons with NaN are false, so it would pass both limits and reach the
    // cast.
    if (std::isnan(quantity))
        return 0;
    // float(INT_MAX) rounds up to 2147483648, one more than an int holds, so a value equal to it
    // must be caught as well; hence >= and not >.
    if (quantity >= float(INT_MAX))
        return INT_MAX;
    if (quantity <= float(INT_MIN))
        return INT_MIN;
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    return int(quantity);
}

// yourprice is a stored result of three other fields, so this has to run after a change to
// retailprice, discount or applypercent and before yourprice is shown.
void CProductManager::UpdateSellingPrice(ProductRecord &record)
{
    record.yourprice = SellingPrice(record.retailprice, record.discount, record.applypercent);
}

// The price field shows one product, the last selected, so a change to another product must not
// overwrite it. The match is by product id alone.
void CProductManager::ShowSellingPriceIfLast(int productId, const ProductRecord &record)
{
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window && productId == m_iLastSelectedProductId)
        window->SetYourPriceText(FormatMoney(record.yourprice));
}

// Call this after the stored record has been changed: the caller brings the old state, and the new
// one is read from the store here. The product must exist, because the lookup result is
// dereferenced at once.
void CProductManager::RecordChange(int categoryId, int productId, const ProductRecord &before, const char *piece)
{
    const ProductRecord &after = *FindProduct(categoryId, productId);
    std::vector<CPMRecordsUndoRedoInfo::Change> changes{{categoryId, productId, before, after}};
    // Takes the title as it stands after the change.
    const wxString caption = Quoted(piece, after.title);
    // Product id comes before category id here, while the Change entry above has the category
    // first.
    RecordRelative(std::make_unique<CPMRecordsUndoRedoInfo>(productId, categoryId, std::move(changes)), caption,
                   caption);
}

// The two typed texts of a product: the field, the meta text that follows it while equal, the
// set flag and edit snapshot, and the refreshes of the views.
struct TypedText
{
    wxString ProductRecord::*text;
    wxString ProductRecord::*meta;
    bool ProductRecord::*isset;
    // Text and flag as of the last undo step. Typing leaves them alone, so the focus-loss handler
    // can tell what has changed since.
    wxString ProductRecord::*edittext;
    bool ProductRecord::*editisset;
    void (MainWindowServices::*showMeta)(const wxString &);
    // The list and detail calls address one product by category and product id; showField below
    // takes only text, so it may be called just for the last selected product.
    bool (MainWindowServices::*showList)(int, int, const wxString &);
    bool (MainWindowServices::*showDetail)(int, int, const wxString &);
    void (MainWindowServices::*showField)(const wxString &);
    // Passed to the undo record to tell which field the step is about.
    int kind;
    // Kept untranslated and looked up at use, since these tables are built at program start,
    // before a language can have been loaded. It ends with the opening quote of the product text.
    const char *caption;
};

namespace {
// The values follow the order of the members in TypedText. Several neighbours have the same type,
// such as text and meta, so a swapped pair would compile and write to the wrong field.
const TypedText kTitle{&ProductRecord::title, &ProductRecord::metakeywords, &ProductRecord::mainheaderisset,
                       &ProductRecord::edittitle, &ProductRecord::editmainheaderisset,
                       &MainWindowServices::SetSEOMetaKeywordText, &MainWindowServices::SetMainHeaderProductList,
                       &MainWindowServices::SetMainHeaderProductDetail, &MainWindowServices::SetTitleText,
                       PMUndoMainHeader, "Change main header product \""};
const TypedText kShortDescription{
    &ProductRecord::shortdescription, &ProductRecord::metadescription, &ProductRecord::secondaryheaderisset,
    &ProductRecord::editshortdescription, &ProductRecord::editsecondaryheaderisset,
    &MainWindowServices::SetSEOMetaDescriptionText, &MainWindowServices::SetSecondaryHeaderProductList,
    &MainWindowServices::SetSecondaryHeaderProductDetail, &MainWindowServices::SetDescriptionText,
    PMUndoSecondaryHeader, "Change secondary header product \""};
}

// Typing path shared by title and short description. It stores the whole new text, marks it as set
// and passes it to the views, but records no undo step and leaves the edit snapshot alone;
// TypedTextLostFocus later turns the difference into one step.
int CProductManager::SetTypedText(int categoryId, int productId, const wxString &value, int origin,
                                  const TypedText &field)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return WL_BAD_PARAMS;
    MainWindowServices *window = CatalogueHost::MainWindow();
    // Must be tested before the text is replaced. With title and keywords both "Mu", typing "Mug"
    // changes both; keywords "gift" would stay. Two empty texts are equal too, so a blank meta
    // text starts out following.
    if (r->*field.meta == r->*field.text) {
        r->*field.meta = value;
        if (window)
            (window->*field.showMeta)(value);
    }
    r->*field.text = value;
    r->anyfieldnotdefault = r->*field.isset = true;
    ProjectChangeCounter::Bump();
    // The record is complete by now; without a window there is just nothing to refresh.
    if (!window)
        return WL_OK;
    // The view the text was typed in is left out, as it already shows it. The grid is neither list
    // nor detail, so its edits go to both.
    if (origin == PMEditFromDetail || origin == PMEditFromGrid)
        (window->*field.showList)(categoryId, productId, value);
    if (origin == PMEditFromList || origin == PMEditFromGrid)
        (window->*field.showDetail)(categoryId, productId, value);
    if (productId == m_iLastSelectedProductId)
        (window->*field.showField)(value);
    return WL_OK;
}

int CProductManager::SetMainHeader(int categoryId, int productId, const wxString &title, int origin)
{
    return SetTypedText(categoryId, productId, title, origin, kTitle);
}

int CProductManager::SetSecondaryHeader(int categoryId, int productId, const wxString &text, int origin)
{
    return SetTypedText(categoryId, productId, text, origin, kShortDescription);
}

// Stores the typed price, derives the selling price from it and refreshes both in the views. No
// undo step is recorded here; editretailprice keeps the old amount until PriceLostFocus.
int CProductManager::SetPrice(int categoryId, int productId, const wxString &priceText, int origin)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::SetPrice -> Bad Params");
    r->retailprice = ParseMoneyText(priceText);
    // Needs the new retail price, and must run before the selling price is formatted below.
    UpdateSellingPrice(*r);
    r->anyfieldnotdefault = r->priceisset = true;
    ProjectChangeCounter::Bump();
    const wxString sell = FormatMoney(r->yourprice);
    const bool discounted = r->discount != 0;
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (!window)
        WL_RETURN(WL_OK, "");
    // entry is passed on with the typed price only. The selling price is sent along each time,
    // since the user typed just the retail price and no view can know the result.
    auto detail = [&](bool entry) {
        window->SetPriceProductDetail(categoryId, productId, priceText, entry);
        window->SetYourPriceProductDetail(categoryId, productId, sell, discounted);
    };
    auto list = [&](bool entry) {
        window->SetPriceProductList(categoryId, productId, priceText, entry);
        window->SetYourPriceProductList(categoryId, productId, sell, discounted);
    };
    // Unlike the typed texts, the view of origin is refreshed too, for its selling price; it gets
    // entry false and the other view gets true.
    if (origin == PMEditFromDetail || origin == PMEditFromGrid) {
        detail(false);
        list(true);
    }
    if (origin == PMEditFromList || origin == PMEditFromGrid) {
        list(false);
        detail(true);
    }
    // These fields belong to the last selected product, so edits of other products must not reach
    // them.
    if (productId == m_iLastSelectedProductId) {
        window->SetPriceText(priceText);
        window->SetYourPriceText(sell);
    }
    WL_RETURN(WL_OK, "");
}

// Compares the record with its edit snapshot, records the difference as one undo step and moves
// the snapshot forward. Typing "Mug", "Mug X" and "Mug XL" over "Cup" thus gives a single step
// from "Cup" to "Mug XL", and losing the focus again without typing gives none.
int CProductManager::TypedTextLostFocus(int categoryId, int productId, const TypedText &field)
{
    // The typed text was counted as a change while it was typed; this only records the step.
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](ProductRecord &r) {
        // The flag is compared as well: typing the same text over a default one leaves the text
        // equal but turns the flag on, and that is a change to undo.
        if (r.*field.text == r.*field.edittext && r.*field.isset == r.*field.editisset)
            return; // nothing typed since the last step
        auto record = std::make_unique<CPMModifFieldsUndoRedoInfo>(field.kind, productId, categoryId);
        record->after.*field.text = r.*field.text;
        record->after.anyfieldnotdefault = r.anyfieldnotdefault;
        record->after.*field.isset = r.*field.isset;
        // The old state can come only from the snapshot, since typing has already overwritten the
        // field itself.
        record->before.*field.text = r.*field.edittext;
        record->before.anyfieldnotdefault = r.editanyfieldnotdefault;
        record->before.*field.isset = r.*field.editisset;
        const wxString head = wxGetTranslation(field.caption);
        const wxString to = wxGetTranslation("\" to \"");
        const wxString close = wxGetTranslation("\"");
        // The first caption describes the way back, the second the way forward. For "Mug" changed
        // to "Cup" they read "Cup" to "Mug" and "Mug" to "Cup".
        RecordRelative(std::move(record), head + r.*field.text + to + r.*field.edittext + close,
                       head + r.*field.edittext + to + r.*field.text + close);
        // Only now may the snapshot catch up: the record and both captions above still needed the
        // old values.
        r.*field.edittext = r.*field.text;
        r.editanyfieldnotdefault = r.anyfieldnotdefault;
        r.*field.editisset = r.*field.isset;
    });
    return rc.code;
}

int CProductManager::MainHeaderLostFocus(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    WL_RETURN(TypedTextLostFocus(categoryId, productId, kTitle), "");
}

int CProductManager::SecondaryHeaderLostFocus(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    WL_RETURN(TypedTextLostFocus(categoryId, productId, kShortDescription), "");
}

// Same scheme as TypedTextLostFocus, for an amount. The selling price isn't put in the step,
// because SetPriceForUndo computes it again from the restored retail price.
int CProductManager::PriceLostFocus(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](ProductRecord &r) {
        if (r.retailprice == r.editretailprice && r.priceisset == r.editpriceisset)
            return;
        auto record = std::make_unique<CPMModifFieldsUndoRedoInfo>(PMUndoPrice, productId, categoryId);
        record->after.retailprice = r.retailprice;
        record->after.anyfieldnotdefault = r.anyfieldnotdefault;
        record->after.priceisset = r.priceisset;
        record->before.retailprice = r.editretailprice;
        record->before.anyfieldnotdefault = r.editanyfieldnotdefault;
        record->before.priceisset = r.editpriceisset;
        const wxString head = wxGetTranslation("Change price product \"") + r.title + wxGetTranslation("\" to ");
        // Each caption names the price it leads to: after a change from 10 to 12 the first ends
        // with the 10, the second with the 12.
        RecordRelative(std::move(record), head + FormatMoney(r.editretailprice), head + FormatMoney(r.retailprice));
        // Moved forward last, so the next step starts from this price.
        r.editretailprice = r.retailprice;
        r.editanyfieldnotdefault = r.anyfieldnotdefault;
        r.editpriceisset = r.priceisset;
    });
    WL_RETURN(rc.code, rc.message);
}

// Puts a recorded text back for undo or redo. Field and snapshot get the same values, so a later
// loss of focus finds no difference and doesn't record the replay as a new step.
int CProductManager::ReplayTypedText(int categoryId, int productId, const wxString &value, bool anyFieldNotDefault,
                                     bool isSet, const TypedText &field)
{
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) {
        // Meta text that follows the field follows it back and forth.
        if (r.*field.meta == r.*field.text)
            r.*field.meta = value;
        r.*field.text = r.*field.edittext = value;
        // The flags are taken from the step and not set to true as in typing, so undo can bring
        // back a field that had never been set.
        r.anyfieldnotdefault = r.editanyfieldnotdefault = anyFieldNotDefault;
        r.*field.isset = r.*field.editisset = isSet;
    });
    return rc.code;
}

int CProductManager::SetMainHeaderForUndo(int categoryId, int productId, const wxString &title, bool anyFieldNotDefault,
                                          bool mainHeaderIsSet)
{
    WL_TRACE_ENTRY();
    WL_RETURN(ReplayTypedText(categoryId, productId, title, anyFieldNotDefault, mainHeaderIsSet, kTitle), "");
}

int CProductManager::SetSecondaryHeaderForUndo(int categoryId, int productId, const wxString &text,
                                               bool anyFieldNotDefault, bool secondaryHeaderIsSet)
{
    WL_TRACE_ENTRY();
    WL_RETURN(ReplayTypedText(categoryId, productId, text, anyFieldNotDefault, secondaryHeaderIsSet,
                              kShortDescription),
              "");
}

// Puts a recorded price back along with its snapshot, so PriceLostFocus has nothing to record
// afterwards. Nobody typed this price in a view, so list and detail both get it in full.
int CProductManager::SetPriceForUndo(int categoryId, int productId, int64_t price, bool anyFieldNotDefault,
                                     bool priceIsSet)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) {
        r.retailprice = r.editretailprice = price;
        // The selling price follows the restored retail price, with the discount and percent mode
        // the product has now.
        UpdateSellingPrice(r);
        r.anyfieldnotdefault = r.editanyfieldnotdefault = anyFieldNotDefault;
        r.priceisset = r.editpriceisset = priceIsSet;
        MainWindowServices *window = CatalogueHost::MainWindow();
        // Leaves only the lambda; the record has already been restored.
        if (!window)
            return;
        const wxString text = FormatMoney(price), sell = FormatMoney(r.yourprice);
        const bool discounted = r.discount != 0;
        window->SetPriceProductList(categoryId, productId, text, true);
        window->SetYourPriceProductList(categoryId, productId, sell, discounted);
        window->SetPriceProductDetail(categoryId, productId, text, true);
        window->SetYourPriceProductDetail(categoryId, productId, sell, discounted);
        if (productId == m_iLastSelectedProductId) {
            window->SetPriceText(text);
            window->SetYourPriceText(sell);
        }
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetFullDescription(int categoryId, int productId, const wxString &text)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) { r.longdescription = text; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetMetaKeywords(int categoryId, int productId, const wxString &text)
{
    WL_TRACE_ENTRY();
    // Text that differs from the title ends the automatic following in SetTypedText; making the
    // two equal again resumes it.
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) { r.metakeywords = text; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetMetaDescription(int categoryId, int productId, const wxString &text)
{
    WL_TRACE_ENTRY();
    // Following works here as for the keywords, but against the short description.
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) { r.metadescription = text; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetShow(int categoryId, int productId, bool show)
{
    WL_TRACE_ENTRY();
    // The search's mark: the project does not save it, so it is no change to the project.
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](ProductRecord &r) { r.visible = show; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetShowStocks(int categoryId, int productId, bool show)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) { r.showstock = show; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetForceOption(int categoryId, int productId, bool force)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) { r.forceoptions = force; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetShowWeight(int categoryId, int productId, bool show)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) { r.showweight = show; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetUnitStock(int categoryId, int productId, int units)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) { r.stockunits = units; });
    WL_RETURN(rc.code, rc.message);
}

// Switches one bit of flags and records an undo step with the caption piece for the chosen
// direction. The bit must be set before RecordChange runs, since that reads the new state from the
// store.
int CProductManager::SetMark(int categoryId, int productId, uint16_t bit, bool on, const char *onPiece,
                             const char *offPiece)
{
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) {
        const ProductRecord before = r;
        // With flags 5 and bit 2, on gives 7 and off leaves 5; the other marks are kept either
        // way.
        r.flags = on ? (r.flags | bit) : (r.flags & ~bit);
        // Setting a mark that is already set would give an undo step that does nothing, so none is
        // recorded.
        if (r.flags != before.flags)
            RecordChange(categoryId, productId, before, on ? onPiece : offPiece);
    });
    return rc.code;
}

int CProductManager::SetUpload(int categoryId, int productId, bool upload)
{
    WL_TRACE_ENTRY();
    const int rc = SetMark(categoryId, productId, ProductRecord::kUploaded, upload, "Publish product \"",
                           "Do not publish product \"");
    // The view is told after each successful call, even if the mark was already in the wanted
    // state.
    if (rc == WL_OK)
        if (MainWindowServices *window = CatalogueHost::MainWindow())
            window->SetUploadProduct(categoryId, productId, upload);
    WL_RETURN(rc, "");
}

int CProductManager::SetStar(int categoryId, int productId, bool star)
{
    WL_TRACE_ENTRY();
    const int rc = SetMark(categoryId, productId, ProductRecord::kStarred, star, "Feature product \"",
                           "Do not feature product \"");
    // The mark is shown only once the record holds it; a failed SetMark leaves the view alone.
    if (rc == WL_OK)
        if (MainWindowServices *window = CatalogueHost::MainWindow())
            window->SetStarProduct(categoryId, productId, star);
    WL_RETURN(rc, "");
}

// Stores the discount and recomputes the selling price; no undo step is recorded here. A discount
// of 0 counts as none, so the price is then shown as not discounted.
int CProductManager::SetDiscount(int categoryId, int productId, int64_t discount)
{
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return WL_BAD_PARAMS;
    r->discount = discount;
    // Has to follow the new discount and come before the price is formatted for the window.
    UpdateSellingPrice(*r);
    ProjectChangeCounter::Bump();
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        window->SetYourPriceProduct(categoryId, productId, FormatMoney(r->yourprice), discount != 0);
        window->SetYourPriceDiscounted(discount != 0);
    }
    ShowSellingPriceIfLast(productId, *r);
    return WL_OK;
}

int CProductManager::SetApplyAsPercent(int categoryId, int productId, bool percent)
{
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.applypercent = percent; });
}

int CProductManager::SetTax(int categoryId, int productId, const wxString &taxName)
{
    // Stores the name of the tax and no rate; the selling price doesn't depend on it.
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.tax = taxName; });
}

// The amount arrives already parsed, unlike in the setter for all selected products, which takes
// text.
int CProductManager::SetShipping(int categoryId, int productId, int64_t amount, bool useDefault)
{
    return SetField(categoryId, productId, [&](ProductRecord &r) {
        r.shipping = amount;
        // One flag serves shipping and handling, so the later call decides for both: SetShipping
        // with true and then SetHandling with false leaves the default off.
        r.defaultshipping = useDefault;
    });
}

int CProductManager::SetHandling(int categoryId, int productId, int64_t amount, bool useDefault)
{
    return SetField(categoryId, productId, [&](ProductRecord &r) {
        r.handling = amount;
        r.defaultshipping = useDefault;
    });
}

int CProductManager::SetWeight(int categoryId, int productId, FixedDecimal weight)
{
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.weight = weight; });
}

int CProductManager::SetWeightUnits(int categoryId, int productId, int unit)
{
    // The weight isn't converted, so its number now counts in the new unit.
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.weightunits = unit; });
}

int CProductManager::SetDefaultQuantity(int categoryId, int productId, float quantity)
{
    // Goes through TypedQuantity like the minimum and maximum below: 1.5 is stored as 1, NaN as 0,
    // and a huge value as INT_MAX.
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.defaultquantity = TypedQuantity(quantity); });
}

int CProductManager::SetMinRangeQuantity(int categoryId, int productId, float quantity)
{
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.minrangequantity = TypedQuantity(quantity); });
}

int CProductManager::SetMaxRangeQuantity(int categoryId, int productId, float quantity)
{
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.maxrangequantity = TypedQuantity(quantity); });
}

int CProductManager::SetTypeQuantity(int categoryId, int productId, int mode)
{
    // mode is stored as given; this lambda makes no check of its range.
    return SetField(categoryId, productId, [&](ProductRecord &r) { r.typequantity = mode; });
}
