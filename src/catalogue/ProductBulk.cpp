// Changes to all selected products in CProductManager: one question when several products are
// selected, one undo step for the whole change, and one refresh of the views.
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductUndoRedoInfo.h"
#include "catalogue/SellingPrice.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"

#include <wx/intl.h>

// Applies one edit to each selected product and treats the lot as a single change. A setter parses
// or defaults its input once, then passes on a lambda that edits one record in place.
// ChangeSelected shows the core path: it asks for consent, keeps a copy of each record, runs the
// edit, and collects the accepted products for the undo step and the window. Setters that touch
// retail price, discount or percent mode must recompute the selling price inside the lambda,
// because it is stored in the record.
bool CProductManager::CheckSelectedProducts()
{
    // Starts at 0, so if the call leaves it untouched, that reads as no selection.
    int count = 0;
    GetNumSelectedProducts(count);
    if (count < 1)
        return false;
    if (count == 1)
        return true;
    // Only Yes lets the change go on; another answer, or a closed dialog that gives one, counts as
    // refusal.
    return UserPrompt::Get().Ask(_("Warning"), _("These changes will be applied to all the selected products\nDo you agree?"),
                                 UserPrompt::YesNo) == UserPrompt::Yes;
}

// The callback edits the stored record in place and returns true if it changed it. It must leave
// the record alone when it returns false, because that product then gets neither an undo entry nor
// a refresh. Refusal, an empty selection and a finished change all return WL_OK, so the caller
// can't tell them apart.
int CProductManager::ChangeSelected(const SelectedChange &change)
{
    if (!CheckSelectedProducts())
        return WL_OK;
    // Two collections for two readers: changes holds the before and after states for undo, changed
    // holds the ids by category for the window.
    std::vector<CPMRecordsUndoRedoInfo::Change> changes;
    std::map<int, std::vector<int>> changed;
    for (auto &cat : m_categories)
        for (int productId : cat.second.selected.ToVector()) {
            ProductRecord &r = cat.second.products[productId];
            // Copied before the callback runs, since the callback overwrites the stored record.
            ProductRecord before = r;
            if (!change(cat.first, productId, r))
                continue;
            changed[cat.first].push_back(productId);
            changes.push_back({cat.first, productId, std::move(before), r});
        }
    // When the callback turned down each product, the project isn't marked as changed and no empty
    // undo step appears.
    if (changes.empty())
        return WL_OK;
    ProjectChangeCounter::Bump();
    // Read before the calls below, so the price field at the end follows the product that was last
    // selected when the change was made, whatever those calls do to the members.
    const int lastCategory = m_iLastSelectedCategoryId, lastProduct = m_iLastSelectedProductId;
    const wxString caption = _("Change the selected products");
    // Must be read before changes is moved away in the next statement. front() is valid because
    // the empty case has already returned.
    const int firstCategory = changes.front().categoryId, firstProduct = changes.front().productId;
    // The record takes the product id first and the category id second, the reverse of the order
    // inside Change. Both are ints, so a swap would compile.
    RecordRelative(std::make_unique<CPMRecordsUndoRedoInfo>(firstProduct, firstCategory, std::move(changes)), caption,
                   caption);
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        window->ModifyProducts(changed);
        // Looked up again by id, so a last product that can't be found just leaves the price field
        // as it is.
        if (const ProductRecord *last = FindProduct(lastCategory, lastProduct)) {
            window->SetYourPriceText(FormatMoney(last->yourprice));
            window->SetYourPriceDiscounted(last->discount != 0);
        }
    }
    return WL_OK;
}

int CProductManager::SetMainHeaderToAllSelectedProducts(wxString &title)
{
    WL_TRACE_ENTRY();
    // title is the caller's own string, so the caller sees the default text too.
    if (title.empty())
        title = _("Title");
    MainWindowServices *window = CatalogueHost::MainWindow();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        // Keywords equal to the title are taken as following it, so this test must come before the
        // title is overwritten. With title and keywords both "Mug", a new title "Cup" changes
        // both; keywords "mug, gift" stay.
        if (r.metakeywords == r.title) {
            r.metakeywords = title;
            if (window)
                window->SetSEOMetaKeywordText(title);
        }
        // edittitle is the text MainHeaderLostFocus records as its starting point, so it moves
        // along with the title.
        r.title = r.edittitle = title;
        r.anyfieldnotdefault = r.mainheaderisset = true;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetDescriptionToAllSelectedProducts(wxString &text)
{
    WL_TRACE_ENTRY();
    if (text.empty())
        text = _("Short Description");
    MainWindowServices *window = CatalogueHost::MainWindow();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        // The same following rule as for the title, here between short description and meta
        // description; it too needs the old text still in place.
        if (r.metadescription == r.shortdescription) {
            r.metadescription = text;
            if (window)
                window->SetSEOMetaDescriptionText(text);
        }
        r.shortdescription = r.editshortdescription = text;
        r.anyfieldnotdefault = r.secondaryheaderisset = true;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetPriceToAllSelectedProducts(const wxString &priceText)
{
    WL_TRACE_ENTRY();
    const int64_t price = ParseMoneyText(priceText);
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        r.retailprice = r.editretailprice = price;
        r.anyfieldnotdefault = r.priceisset = true;
        // Must come after the new retail price. One typed price can give different selling prices,
        // since each record brings its own discount and percent mode.
        UpdateSellingPrice(r);
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetDiscountToAllSelectedProducts(const wxString &discountText)
{
    WL_TRACE_ENTRY();
    const int64_t discount = ParseMoneyText(discountText);
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        // The same discount goes to each record, but the result depends on that record's
        // applypercent and retail price.
        r.discount = discount;
        UpdateSellingPrice(r);
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetSKUToAllSelectedProducts(const wxString &sku)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Uses ChangeSelected directly because the edit needs the ids and may turn a product down.
    // With products 4 and 7 of one category selected and a free SKU, the first one visited takes
    // it; the other keeps its old SKU and stays out of the undo step.
    WL_RETURN(ChangeSelected([&](int categoryId, int productId, ProductRecord &r) {
                  // Only a free SKU is taken; the index follows at once, so the next product is
                  // refused it.
                  bool free = false;
                  // A check that fails is treated like a SKU already in use.
                  if (CheckSKU(sku, free) != WL_OK || !free)
                      return false;
                  // The old index entry has to go while r.sku still holds its key.
                  m_mapSKUs.erase(r.sku);
                  m_mapSKUs[sku] = {categoryId, productId};
                  r.sku = sku;
                  return true;
              }),
              "");
}

int CProductManager::SetApplyAsPercentToAllSelectedProducts(bool asPercent)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        r.applypercent = asPercent;
        UpdateSellingPrice(r);
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetTaxToAllSelectedProducts(const wxString &taxName)
{
    WL_TRACE_ENTRY();
    // No price update here: the selling price is computed from retail price, discount and percent
    // mode alone.
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.tax = taxName; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetShippingToAllSelectedProducts(const wxString &shippingText)
{
    WL_TRACE_ENTRY();
    const int64_t shipping = ParseMoneyText(shippingText);
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        r.shipping = shipping;
        // An amount of its own takes the product off the default. The flag is shared with
        // handling, so changing either amount clears it for both.
        r.defaultshipping = false;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetHandlingToAllSelectedProducts(const wxString &handlingText)
{
    WL_TRACE_ENTRY();
    const int64_t handling = ParseMoneyText(handlingText);
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        r.handling = handling;
        r.defaultshipping = false;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetDefaultShippingToAllSelected(const wxString &shippingText, const wxString &handlingText,
                                                     bool useDefault)
{
    WL_TRACE_ENTRY();
    const int64_t shipping = ParseMoneyText(shippingText), handling = ParseMoneyText(handlingText);
    // Amounts and flag change together in one step; the amounts are stored even when useDefault is
    // true.
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        r.shipping = shipping;
        r.handling = handling;
        r.defaultshipping = useDefault;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetStarToAllSelectedProducts(bool star)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        // Sets or clears one bit and leaves the other marks in flags as they are.
        r.flags = star ? (r.flags | ProductRecord::kStarred) : (r.flags & ~ProductRecord::kStarred);
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetUploadToAllSelectedProducts(bool upload)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) {
        r.flags = upload ? (r.flags | ProductRecord::kUploaded) : (r.flags & ~ProductRecord::kUploaded);
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetShowStocksToAllSelected(bool show)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.showstock = show; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetForceOptionsToAllSelected(bool force)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.forceoptions = force; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetWeightToAllSelectedProducts(FixedDecimal weight)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.weight = weight; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetWeightUnitsToAllSelectedProducts(int unit)
{
    WL_TRACE_ENTRY();
    // Stores the unit alone: a weight of 2 stays 2 under the new unit.
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.weightunits = unit; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetShowWeightToAllSelectedProducts(bool show)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.showweight = show; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetDefaultQuantityToSelectedProducts(float quantity)
{
    WL_TRACE_ENTRY();
    // The quantity is cut to a whole number, so 2.9 is stored as 2.
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.defaultquantity = TypedQuantity(quantity); });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetMinRangeQuantityToSelectedProducts(float quantity)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.minrangequantity = TypedQuantity(quantity); });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetMaxRangeQuantityToSelectedProducts(float quantity)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.maxrangequantity = TypedQuantity(quantity); });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetTypeQuantityToSelectedProducts(int mode)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.typequantity = mode; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetUnitStockToAllSelected(int units)
{
    WL_TRACE_ENTRY();
    // Replaces the count, it doesn't add to it: with units 10, products holding 3 and 8 both end
    // at 10.
    const TraceOutcome rc = ChangeAllSelected([&](ProductRecord &r) { r.stockunits = units; });
    WL_RETURN(rc.code, rc.message);
}
