// The window services that forward to the product detail panel: a product or a category shown in
// it, and one field of the product it shows. Before the panel is made they are kept for it.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/Money.h"
#include "foundation/ResultCodes.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/StoredPicture.h"
#include "foundation/TraceLog.h"
#include "mainwindow/DeferredProductDetail.h"
#include "views/CProductDetail.h"

namespace {
// The checks before a detail field is updated: the panel exists or is yet to be made, and both ids
// are valid.
bool Refused(bool panel, const char *service, int categoryId, int productId)
{
    // The panel is tested first, so its message wins when the ids are bad as well. Zero is a valid
    // id; only negative ones are refused.
    const char *failure = !panel ? "m_pProductsDetail is NULL"
                          : categoryId < 0 || productId < 0 ? "Bad Params"
                                                            : nullptr;
    if (failure)
        WL_TRACE_WRITE(TS_ERROR, wxString(service) + " -> " + failure);
    return failure != nullptr;
}

// A category's picture: the file it was chosen from, else the picture the store keeps. The path
// comes from the project file, so only a regular picture file of bounded size is read; never a
// device or a pipe, which could block or feed the window without end.
wxImage CategoryPicture(const ImageRecord &picture)
{
    wxImage loaded;
    if (picture.isset && IsReadablePictureFile(picture.full) && LoadPictureFile(picture.full, loaded))
        return loaded;
    // Reached when no file was set, when the file is not an acceptable picture, or when loading it
    // fails, so a category whose file has been deleted still gets the stored picture.
    return picture.image;
}
}

// A negative productId asks for the category itself. The result tells whether the record was
// found, even when the panel does not exist yet and the display is only put off.
bool CInterfaz::ShowDetails(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_pProductsDetail && m_pDeferredDetail && categoryId >= 0) {
        m_pDeferredDetail->SetShown(categoryId, productId);
        // The ids are copied into the function, but the record is read only when it runs, so the
        // panel gets the data as it is by then. It also holds this, so the window must outlive it.
        m_pDeferredDetail->Add(DeferredProductDetail::Shown, [this, categoryId, productId](CProductDetail &panel) {
            ShowDetailsIn(panel, categoryId, productId);
        });
        CategoryRecord category;
        ProductRecord product;
        // The function kept above cannot report back to this caller, so the record is looked up
        // now just for the answer; its contents are not used.
        const bool found = productId < 0
                               ? CCategoriesManager::GetInstance()->GetCategory(categoryId, category) == WL_OK
                               : CProductManager::GetInstance()->GetProduct(categoryId, productId, product) == WL_OK;
        WL_TRACE_RETURN(found, "");
        return found;
    }
    if (!m_pProductsDetail || categoryId < 0) {
        WL_TRACE_WRITE(TS_ERROR, m_pProductsDetail ? "CInterfaz::ShowDetails -> Bad Params"
                                                   : "CInterfaz::ShowDetails -> m_pProductsDetail is NULL");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    const bool shown = ShowDetailsIn(*m_pProductsDetail, categoryId, productId);
    WL_TRACE_RETURN(shown, "");
    return shown;
}

// Serves both the direct call and the one kept for later. The ids and the layout, category or
// product, are set before the lookup, so they have already changed when a missing record makes it
// return false.
bool CInterfaz::ShowDetailsIn(CProductDetail &panel, int categoryId, int productId)
{
    panel.SetIds(categoryId, productId);
    if (productId < 0) {
        panel.ConfigureDetail(false);
        CategoryRecord category;
        if (CCategoriesManager::GetInstance()->GetCategory(categoryId, category) != WL_OK) {
            WL_TRACE_WRITE(TS_ERROR, "CInterfaz::ShowDetails -> Calling to the method CCategoriesManager::GetCategory");
            return false;
        }
        // A category uses picture slot 0 only. The path is passed on as recorded, even when the
        // picture came from the store's own copy.
        panel.SetImage(0, CategoryPicture(category.catimage), category.catimage.full);
        panel.SetMainHeader(category.name);
        panel.SetDescription(category.content);
    } else {
        panel.ConfigureDetail(true);
        ProductRecord product;
        if (CProductManager::GetInstance()->GetProduct(categoryId, productId, product) != WL_OK) {
            WL_TRACE_WRITE(TS_ERROR, "CInterfaz::ShowDetails -> Calling to the method CProductManager::GetProduct");
            return false;
        }
        // The pictures, texts and both prices.
        panel.ModifyProduct(product);
        // The setting is read each time a product is shown, so a change takes effect at the next
        // display. The category branch does not use it.
        ShopSettingsRecord shop;
        ProjectManager::GetInstance()->GetProject(shop);
        bool showPrices = shop.showprice;
        panel.EnableEditLabels(showPrices);
    }
    return true;
}

// While the deferred object is held it answers first, and the result is then true. Otherwise the
// panel answers, and with neither the result is false.
bool CInterfaz::GetDefaultDetailsInfoForCategory(CategoryRecord &record)
{
    if (m_pDeferredDetail) {
        m_pDeferredDetail->GetDefaultInfo(record);
        return true;
    }
    return m_pProductsDetail && m_pProductsDetail->GetDefaultInfo(record);
}

// Follows the same order as the category version; the type of the record selects the
// GetDefaultInfo overload.
bool CInterfaz::GetDefaultDetailsInfo(ProductRecord &record)
{
    if (m_pDeferredDetail) {
        m_pDeferredDetail->GetDefaultInfo(record);
        return true;
    }
    return m_pProductsDetail && m_pProductsDetail->GetDefaultInfo(record);
}

// True also covers the case where nothing had to be drawn because another product is on show.
// False means a refused call or a picture the panel did not accept.
bool CInterfaz::SetImageProduct(int categoryId, int productId, int slot, const wxString &path, const wxImage &image)
{
    if (Refused(m_pProductsDetail || m_pDeferredDetail, "CInterfaz::SetImageProduct", categoryId, productId))
        return false;
    // Another product's picture has no place in the panel; it shows when that product does.
    if (!m_pProductsDetail) {
        // Refused has made sure that one of the two pointers is set, so without a panel the
        // deferred object can be used untested. The function copies slot, path and image, because
        // the caller's references may be gone when it runs.
        if (m_pDeferredDetail->Shows(categoryId, productId))
            m_pDeferredDetail->Add(DeferredProductDetail::Field, [=](CProductDetail &panel) {
                panel.SetImage(slot, image, path);
            });
        return true;
    }
    if (!m_pProductsDetail->Shows(categoryId, productId))
        return true;
    return m_pProductsDetail->SetImage(slot, image, path);
}

// The common way for the text and price fields below. The ids are only checked for being negative,
// not compared with the product on show as SetImageProduct does, so the caller must mean the
// displayed product.
bool CInterfaz::DetailField(const char *service, int categoryId, int productId,
                            const std::function<void(CProductDetail &panel)> &set)
{
    if (Refused(m_pProductsDetail || m_pDeferredDetail, service, categoryId, productId))
        return false;
    // An existing panel is changed at once; otherwise the change is kept, and true is returned in
    // both cases.
    if (m_pProductsDetail)
        set(*m_pProductsDetail);
    else
        m_pDeferredDetail->Add(DeferredProductDetail::Field, set);
    return true;
}

// Here and in the three methods below the values are captured by copy, since the function may run
// only after the caller's strings are gone. The service name serves for the log line of a refusal.
bool CInterfaz::SetMainHeaderProductDetail(int categoryId, int productId, const wxString &title)
{
    return DetailField("CInterfaz::SetMainHeaderProductDetail", categoryId, productId,
                       [title](CProductDetail &panel) { panel.SetMainHeader(title); });
}

bool CInterfaz::SetSecondaryHeaderProductDetail(int categoryId, int productId, const wxString &text)
{
    return DetailField("CInterfaz::SetSecondaryHeaderProductDetail", categoryId, productId,
                       [text](CProductDetail &panel) { panel.SetSecondaryHeader(text); });
}

bool CInterfaz::SetPriceProductDetail(int categoryId, int productId, const wxString &price, bool entry)
{
    return DetailField("CInterfaz::SetPriceProductDetail", categoryId, productId,
                       [price, entry](CProductDetail &panel) { panel.SetPrice(price, entry); });
}

bool CInterfaz::SetYourPriceProductDetail(int categoryId, int productId, const wxString &price, bool discounted)
{
    return DetailField("CInterfaz::SetYourPriceProductDetail", categoryId, productId,
                       [price, discounted](CProductDetail &panel) { panel.SetYourPrice(price, discounted); });
}

// For settings that belong to no product, such as the Undo and Redo entries: no ids are checked
// and nothing is logged. The kind must be a DeferredProductDetail value, as it is cast back
// unchecked. With neither a panel nor a deferred object the setting is dropped.
void CInterfaz::DetailSetting(int kind, const std::function<void(CProductDetail &panel)> &set)
{
    if (m_pProductsDetail)
        set(*m_pProductsDetail);
    else if (m_pDeferredDetail)
        m_pDeferredDetail->Add(DeferredProductDetail::Kind(kind), set);
}
