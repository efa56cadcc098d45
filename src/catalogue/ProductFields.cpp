// Changes of single product fields in CProductManager: typed title, short description and price
// (each an undo step when its field loses the focus), the marks (an undo step each) and the thin
// setters of the items grid.
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductLookup.h"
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
enum PMEditOrigin { PMEditFromList = 0, PMEditFromDetail = 1, PMEditFromGrid = 2 };

// A typed quantity cut toward zero, held inside the range of int.
int Quantity(float quantity)
{
    if (std::isnan(quantity))
        return 0;
    if (quantity >= float(INT_MAX))
        return INT_MAX;
    if (quantity <= float(INT_MIN))
        return INT_MIN;
    return int(quantity);
}
}

void CProductManager::UpdateSellingPrice(ProductRecord &record)
{
    record.yourprice = SellingPrice(record.retailprice, record.discount, record.applypercent);
}

void CProductManager::ShowSellingPriceIfLast(int productId, const ProductRecord &record)
{
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window && productId == m_iLastSelectedProductId)
        window->SetYourPriceText(FormatMoney(record.yourprice));
}

void CProductManager::RecordChange(int categoryId, int productId, const ProductRecord &before, const char *piece)
{
    const ProductRecord &after = *FindProduct(categoryId, productId);
    std::vector<CPMRecordsUndoRedoInfo::Change> changes{{categoryId, productId, before, after}};
    const wxString caption = Quoted(piece, after.title);
    RecordRelative(std::make_unique<CPMRecordsUndoRedoInfo>(productId, categoryId, std::move(changes)), caption, caption);
}

int CProductManager::SetMainHeader(int categoryId, int productId, const wxString &title, int origin)
{
    if (!m_bInitialized)
        return -14998;
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return -14997;
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (r->metakeywords == r->title) {
        r->metakeywords = title;
        if (window)
            window->SetSEOMetaKeywordText(title);
    }
    r->title = title;
    r->anyfieldnotdefault = r->mainheaderisset = true;
    if (!window)
        return 0;
    if (origin == PMEditFromList || origin == PMEditFromGrid) {
        if (origin == PMEditFromGrid)
            window->SetMainHeaderProductList(categoryId, productId, title);
        window->SetMainHeaderProductDetail(categoryId, productId, title);
    } else if (origin == PMEditFromDetail) {
        window->SetMainHeaderProductList(categoryId, productId, title);
    }
    if (productId == m_iLastSelectedProductId)
        window->SetTitleText(title);
    return 0;
}

int CProductManager::SetSecondaryHeader(int categoryId, int productId, const wxString &text, int origin)
{
    if (!m_bInitialized)
        return -14998;
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return -14997;
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (r->metadescription == r->shortdescription) {
        r->metadescription = text;
        if (window)
            window->SetSEOMetaDescriptionText(text);
    }
    r->shortdescription = text;
    r->anyfieldnotdefault = r->secondaryheaderisset = true;
    if (!window)
        return 0;
    if (origin == PMEditFromList || origin == PMEditFromGrid) {
        if (origin == PMEditFromGrid)
            window->SetSecondaryHeaderProductList(categoryId, productId, text);
        window->SetSecondaryHeaderProductDetail(categoryId, productId, text);
    } else if (origin == PMEditFromDetail) {
        window->SetSecondaryHeaderProductList(categoryId, productId, text);
    }
    if (productId == m_iLastSelectedProductId)
        window->SetDescriptionText(text);
    return 0;
}

int CProductManager::SetPrice(int categoryId, int productId, const wxString &priceText, int origin)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(-14998, "The Object is not initialized");
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        WL_RETURN(-14997, "CProductManager::SetPrice -> Bad Params");
    r->retailprice = ParseMoneyText(priceText);
    UpdateSellingPrice(*r);
    r->anyfieldnotdefault = r->priceisset = true;
    const wxString sell = FormatMoney(r->yourprice);
    const bool discounted = r->discount != 0;
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (!window)
        WL_RETURN(0, "");
    auto detail = [&](bool entry) {
        window->SetPriceProductDetail(categoryId, productId, priceText, entry);
        window->SetYourPriceProductDetail(categoryId, productId, sell, discounted);
    };
    auto list = [&](bool entry) {
        window->SetPriceProductList(categoryId, productId, priceText, entry);
        window->SetYourPriceProductList(categoryId, productId, sell, discounted);
    };
    if (origin == PMEditFromDetail || origin == PMEditFromGrid) {
        detail(false);
        list(true);
    }
    if (origin == PMEditFromList || origin == PMEditFromGrid) {
        list(false);
        detail(true);
    }
    if (productId == m_iLastSelectedProductId) {
        window->SetPriceText(priceText);
        window->SetYourPriceText(sell);
    }
    WL_RETURN(0, "");
}

int CProductManager::MainHeaderLostFocus(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    if (r->title == r->edittitle && r->mainheaderisset == r->editmainheaderisset)
        WL_RETURN(0, ""); // nothing typed since the last step
    auto record = std::make_unique<CPMModifFieldsUndoRedoInfo>(PMUndoMainHeader, productId, categoryId);
    record->after.title = r->title;
    record->after.anyfieldnotdefault = r->anyfieldnotdefault;
    record->after.mainheaderisset = r->mainheaderisset;
    record->before.title = r->edittitle;
    record->before.anyfieldnotdefault = r->editanyfieldnotdefault;
    record->before.mainheaderisset = r->editmainheaderisset;
    const wxString head = wxGetTranslation("Change main header product \"");
    const wxString to = wxGetTranslation("\" to \"");
    const wxString close = wxGetTranslation("\"");
    RecordRelative(std::move(record), head + r->title + to + r->edittitle + close,
                   head + r->edittitle + to + r->title + close);
    r->edittitle = r->title;
    r->editanyfieldnotdefault = r->anyfieldnotdefault;
    r->editmainheaderisset = r->mainheaderisset;
    WL_RETURN(0, "");
}

int CProductManager::SecondaryHeaderLostFocus(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    if (r->shortdescription == r->editshortdescription && r->secondaryheaderisset == r->editsecondaryheaderisset)
        WL_RETURN(0, "");
    auto record = std::make_unique<CPMModifFieldsUndoRedoInfo>(PMUndoSecondaryHeader, productId, categoryId);
    record->after.shortdescription = r->shortdescription;
    record->after.anyfieldnotdefault = r->anyfieldnotdefault;
    record->after.secondaryheaderisset = r->secondaryheaderisset;
    record->before.shortdescription = r->editshortdescription;
    record->before.anyfieldnotdefault = r->editanyfieldnotdefault;
    record->before.secondaryheaderisset = r->editsecondaryheaderisset;
    const wxString head = wxGetTranslation("Change secondary header product \"");
    const wxString to = wxGetTranslation("\" to \"");
    const wxString close = wxGetTranslation("\"");
    RecordRelative(std::move(record), head + r->shortdescription + to + r->editshortdescription + close,
                   head + r->editshortdescription + to + r->shortdescription + close);
    r->editshortdescription = r->shortdescription;
    r->editanyfieldnotdefault = r->anyfieldnotdefault;
    r->editsecondaryheaderisset = r->secondaryheaderisset;
    WL_RETURN(0, "");
}

int CProductManager::PriceLostFocus(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    if (r->retailprice == r->editretailprice && r->priceisset == r->editpriceisset)
        WL_RETURN(0, "");
    auto record = std::make_unique<CPMModifFieldsUndoRedoInfo>(PMUndoPrice, productId, categoryId);
    record->after.retailprice = r->retailprice;
    record->after.anyfieldnotdefault = r->anyfieldnotdefault;
    record->after.priceisset = r->priceisset;
    record->before.retailprice = r->editretailprice;
    record->before.anyfieldnotdefault = r->editanyfieldnotdefault;
    record->before.priceisset = r->editpriceisset;
    const wxString head = wxGetTranslation("Change price product \"") + r->title + wxGetTranslation("\" to ");
    RecordRelative(std::move(record), head + FormatMoney(r->editretailprice), head + FormatMoney(r->retailprice));
    r->editretailprice = r->retailprice;
    r->editanyfieldnotdefault = r->anyfieldnotdefault;
    r->editpriceisset = r->priceisset;
    WL_RETURN(0, "");
}

int CProductManager::SetMainHeaderForUndo(int categoryId, int productId, const wxString &title, bool anyFieldNotDefault,
                                          bool mainHeaderIsSet)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    // Meta keywords that follow the title follow it back and forth.
    if (r->metakeywords == r->title)
        r->metakeywords = title;
    r->title = r->edittitle = title;
    r->anyfieldnotdefault = r->editanyfieldnotdefault = anyFieldNotDefault;
    r->mainheaderisset = r->editmainheaderisset = mainHeaderIsSet;
    WL_RETURN(0, "");
}

int CProductManager::SetSecondaryHeaderForUndo(int categoryId, int productId, const wxString &text,
                                               bool anyFieldNotDefault, bool secondaryHeaderIsSet)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    if (r->metadescription == r->shortdescription)
        r->metadescription = text;
    r->shortdescription = r->editshortdescription = text;
    r->anyfieldnotdefault = r->editanyfieldnotdefault = anyFieldNotDefault;
    r->secondaryheaderisset = r->editsecondaryheaderisset = secondaryHeaderIsSet;
    WL_RETURN(0, "");
}

int CProductManager::SetPriceForUndo(int categoryId, int productId, int64_t price, bool anyFieldNotDefault,
                                     bool priceIsSet)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->retailprice = r->editretailprice = price;
    UpdateSellingPrice(*r);
    r->anyfieldnotdefault = r->editanyfieldnotdefault = anyFieldNotDefault;
    r->priceisset = r->editpriceisset = priceIsSet;
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        const wxString text = FormatMoney(price), sell = FormatMoney(r->yourprice);
        const bool discounted = r->discount != 0;
        window->SetPriceProductList(categoryId, productId, text, true);
        window->SetYourPriceProductList(categoryId, productId, sell, discounted);
        window->SetPriceProductDetail(categoryId, productId, text, true);
        window->SetYourPriceProductDetail(categoryId, productId, sell, discounted);
        if (productId == m_iLastSelectedProductId) {
            window->SetPriceText(text);
            window->SetYourPriceText(sell);
        }
    }
    WL_RETURN(0, "");
}

int CProductManager::SetFullDescription(int categoryId, int productId, const wxString &text)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->longdescription = text;
    WL_RETURN(0, "");
}

int CProductManager::SetMetaKeywords(int categoryId, int productId, const wxString &text)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->metakeywords = text;
    WL_RETURN(0, "");
}

int CProductManager::SetMetaDescription(int categoryId, int productId, const wxString &text)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->metadescription = text;
    WL_RETURN(0, "");
}

int CProductManager::SetShow(int categoryId, int productId, bool show)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->visible = show;
    WL_RETURN(0, "");
}

int CProductManager::SetShowStocks(int categoryId, int productId, bool show)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->showstock = show;
    WL_RETURN(0, "");
}

int CProductManager::SetForceOption(int categoryId, int productId, bool force)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->forceoptions = force;
    WL_RETURN(0, "");
}

int CProductManager::SetShowWeight(int categoryId, int productId, bool show)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->showweight = show;
    WL_RETURN(0, "");
}

int CProductManager::SetUnitStock(int categoryId, int productId, int units)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    r->stockunits = units;
    WL_RETURN(0, "");
}

int CProductManager::SetUpload(int categoryId, int productId, bool upload)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    const ProductRecord before = *r;
    r->flags = upload ? (r->flags | ProductRecord::kUploaded) : (r->flags & ~ProductRecord::kUploaded);
    if (r->flags != before.flags)
        RecordChange(categoryId, productId, before, upload ? "Publish product \"" : "Do not publish product \"");
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetUploadProduct(categoryId, productId, upload);
    WL_RETURN(0, "");
}

int CProductManager::SetStar(int categoryId, int productId, bool star)
{
    WL_TRACE_ENTRY();
    WL_FIND_PRODUCT(r, categoryId, productId);
    const ProductRecord before = *r;
    r->flags = star ? (r->flags | ProductRecord::kStarred) : (r->flags & ~ProductRecord::kStarred);
    if (r->flags != before.flags)
        RecordChange(categoryId, productId, before, star ? "Feature product \"" : "Do not feature product \"");
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetStarProduct(categoryId, productId, star);
    WL_RETURN(0, "");
}

int CProductManager::SetDiscount(int categoryId, int productId, int64_t discount)
{
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return -14997;
    r->discount = discount;
    UpdateSellingPrice(*r);
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        window->SetYourPriceProduct(categoryId, productId, FormatMoney(r->yourprice), discount != 0);
        window->SetYourPriceDiscounted(discount != 0);
    }
    ShowSellingPriceIfLast(productId, *r);
    return 0;
}

// The thin setters: no undo record, no view; an absent product is refused, never created.
#define WL_THIN_SETTER(signature, assignment)                 \
    int CProductManager::signature                            \
    {                                                         \
        ProductRecord *r = FindProduct(categoryId, productId); \
        if (!r)                                               \
            return -14997;                                    \
        assignment;                                           \
        return 0;                                             \
    }

WL_THIN_SETTER(SetApplyAsPercent(int categoryId, int productId, bool percent), r->applypercent = percent)
WL_THIN_SETTER(SetTax(int categoryId, int productId, const wxString &taxName), r->tax = taxName)
WL_THIN_SETTER(SetShipping(int categoryId, int productId, int64_t amount, bool useDefault),
               (r->shipping = amount, r->defaultshipping = useDefault))
WL_THIN_SETTER(SetHandling(int categoryId, int productId, int64_t amount, bool useDefault),
               (r->handling = amount, r->defaultshipping = useDefault))
WL_THIN_SETTER(SetWeight(int categoryId, int productId, FixedDecimal weight), r->weight = weight)
WL_THIN_SETTER(SetWeightUnits(int categoryId, int productId, int unit), r->weightunits = unit)
WL_THIN_SETTER(SetDefaultQuantity(int categoryId, int productId, float quantity), r->defaultquantity = Quantity(quantity))
WL_THIN_SETTER(SetMinRangeQuantity(int categoryId, int productId, float quantity), r->minrangequantity = Quantity(quantity))
WL_THIN_SETTER(SetMaxRangeQuantity(int categoryId, int productId, float quantity), r->maxrangequantity = Quantity(quantity))
WL_THIN_SETTER(SetTypeQuantity(int categoryId, int productId, int mode), r->typequantity = mode)
