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

bool CProductManager::CheckSelectedProducts()
{
    int count = 0;
    GetNumSelectedProducts(count);
    if (count < 1)
        return false;
    if (count == 1)
        return true;
    return UserPrompt::Get().Ask(_("Warning"), _("These changes will be applied to all the selected products\nDo you agree?"),
                                 UserPrompt::YesNo) == UserPrompt::Yes;
}

int CProductManager::ChangeSelected(const SelectedChange &change)
{
    if (!CheckSelectedProducts())
        return WL_OK;
    std::vector<CPMRecordsUndoRedoInfo::Change> changes;
    std::map<int, std::vector<int>> changed;
    for (auto &cat : m_categories)
        for (int productId : cat.second.selected.ToVector()) {
            ProductRecord &r = cat.second.products[productId];
            ProductRecord before = r;
            if (!change(cat.first, productId, r))
                continue;
            changed[cat.first].push_back(productId);
            changes.push_back({cat.first, productId, std::move(before), r});
        }
    if (changes.empty())
        return WL_OK;
    const int lastCategory = m_iLastSelectedCategoryId, lastProduct = m_iLastSelectedProductId;
    const wxString caption = _("Change the selected products");
    const int firstCategory = changes.front().categoryId, firstProduct = changes.front().productId;
    RecordRelative(std::make_unique<CPMRecordsUndoRedoInfo>(firstProduct, firstCategory, std::move(changes)), caption,
                   caption);
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        window->ModifyProducts(changed);
        if (const ProductRecord *last = FindProduct(lastCategory, lastProduct)) {
            window->SetYourPriceText(FormatMoney(last->yourprice));
            window->SetYourPriceDiscounted(last->discount != 0);
        }
    }
    return WL_OK;
}

#define WL_ALL_SELECTED(signature, ...)                                             \
    int CProductManager::signature                                                  \
    {                                                                               \
        WL_TRACE_ENTRY();                                                           \
        if (!m_bInitialized)                                                        \
            WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");                    \
        WL_RETURN(ChangeSelected([&](int categoryId, int productId, ProductRecord &r) { \
                      (void)categoryId;                                             \
                      (void)productId;                                              \
                      __VA_ARGS__;                                                  \
                      return true;                                                  \
                  }),                                                               \
                  "");                                                              \
    }

int CProductManager::SetMainHeaderToAllSelectedProducts(wxString &title)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (title.empty())
        title = _("Title");
    MainWindowServices *window = CatalogueHost::MainWindow();
    WL_RETURN(ChangeSelected([&](int, int, ProductRecord &r) {
                  if (r.metakeywords == r.title) {
                      r.metakeywords = title;
                      if (window)
                          window->SetSEOMetaKeywordText(title);
                  }
                  r.title = r.edittitle = title;
                  r.anyfieldnotdefault = r.mainheaderisset = true;
                  return true;
              }),
              "");
}

int CProductManager::SetDescriptionToAllSelectedProducts(wxString &text)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (text.empty())
        text = _("Short Description");
    MainWindowServices *window = CatalogueHost::MainWindow();
    WL_RETURN(ChangeSelected([&](int, int, ProductRecord &r) {
                  if (r.metadescription == r.shortdescription) {
                      r.metadescription = text;
                      if (window)
                          window->SetSEOMetaDescriptionText(text);
                  }
                  r.shortdescription = r.editshortdescription = text;
                  r.anyfieldnotdefault = r.secondaryheaderisset = true;
                  return true;
              }),
              "");
}

int CProductManager::SetPriceToAllSelectedProducts(const wxString &priceText)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const int64_t price = ParseMoneyText(priceText);
    WL_RETURN(ChangeSelected([&](int, int, ProductRecord &r) {
                  r.retailprice = r.editretailprice = price;
                  r.anyfieldnotdefault = r.priceisset = true;
                  UpdateSellingPrice(r);
                  return true;
              }),
              "");
}

int CProductManager::SetDiscountToAllSelectedProducts(const wxString &discountText)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const int64_t discount = ParseMoneyText(discountText);
    WL_RETURN(ChangeSelected([&](int, int, ProductRecord &r) {
                  r.discount = discount;
                  UpdateSellingPrice(r);
                  return true;
              }),
              "");
}

int CProductManager::SetSKUToAllSelectedProducts(const wxString &sku)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    WL_RETURN(ChangeSelected([&](int categoryId, int productId, ProductRecord &r) {
                  // Only a free SKU is taken; the index follows at once, so the next product is
                  // refused it.
                  bool free = false;
                  if (CheckSKU(sku, free) != WL_OK || !free)
                      return false;
                  m_mapSKUs.erase(r.sku);
                  m_mapSKUs[sku] = {categoryId, productId};
                  r.sku = sku;
                  return true;
              }),
              "");
}

WL_ALL_SELECTED(SetApplyAsPercentToAllSelectedProducts(bool asPercent), r.applypercent = asPercent, UpdateSellingPrice(r))
WL_ALL_SELECTED(SetTaxToAllSelectedProducts(const wxString &taxName), r.tax = taxName)
WL_ALL_SELECTED(SetShippingToAllSelectedProducts(const wxString &shippingText),
                r.shipping = ParseMoneyText(shippingText), r.defaultshipping = false)
WL_ALL_SELECTED(SetHandlingToAllSelectedProducts(const wxString &handlingText),
                r.handling = ParseMoneyText(handlingText), r.defaultshipping = false)
WL_ALL_SELECTED(SetDefaultShippingToAllSelected(const wxString &shippingText, const wxString &handlingText,
                                                bool useDefault),
                r.shipping = ParseMoneyText(shippingText), r.handling = ParseMoneyText(handlingText),
                r.defaultshipping = useDefault)
WL_ALL_SELECTED(SetStarToAllSelectedProducts(bool star),
                r.flags = star ? (r.flags | ProductRecord::kStarred) : (r.flags & ~ProductRecord::kStarred))
WL_ALL_SELECTED(SetUploadToAllSelectedProducts(bool upload),
                r.flags = upload ? (r.flags | ProductRecord::kUploaded) : (r.flags & ~ProductRecord::kUploaded))
WL_ALL_SELECTED(SetShowStocksToAllSelected(bool show), r.showstock = show)
WL_ALL_SELECTED(SetForceOptionsToAllSelected(bool force), r.forceoptions = force)
WL_ALL_SELECTED(SetWeightToAllSelectedProducts(FixedDecimal weight), r.weight = weight)
WL_ALL_SELECTED(SetWeightUnitsToAllSelectedProducts(int unit), r.weightunits = unit)
WL_ALL_SELECTED(SetShowWeightToAllSelectedProducts(bool show), r.showweight = show)
WL_ALL_SELECTED(SetDefaultQuantityToSelectedProducts(float quantity), SetDefaultQuantity(categoryId, productId, quantity))
WL_ALL_SELECTED(SetMinRangeQuantityToSelectedProducts(float quantity), SetMinRangeQuantity(categoryId, productId, quantity))
WL_ALL_SELECTED(SetMaxRangeQuantityToSelectedProducts(float quantity), SetMaxRangeQuantity(categoryId, productId, quantity))
WL_ALL_SELECTED(SetTypeQuantityToSelectedProducts(int mode), r.typequantity = mode)
WL_ALL_SELECTED(SetUnitStockToAllSelected(int units), r.stockunits = units)
