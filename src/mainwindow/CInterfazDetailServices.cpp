// The window services that forward to the product detail panel: a product or a category shown in
// it, and one field of the product it shows.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/Money.h"
#include "foundation/ResultCodes.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/StoredPicture.h"
#include "foundation/TraceLog.h"
#include "views/CProductDetail.h"

namespace {
// The checks before a detail field is updated: the panel exists and both ids are valid.
bool Refused(const CProductDetail *panel, const char *service, int categoryId, int productId)
{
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
    return picture.image;
}
}

bool CInterfaz::ShowDetails(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_pProductsDetail || categoryId < 0) {
        WL_TRACE_WRITE(TS_ERROR, m_pProductsDetail ? "CInterfaz::ShowDetails -> Bad Params"
                                                   : "CInterfaz::ShowDetails -> m_pProductsDetail is NULL");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    m_pProductsDetail->SetIds(categoryId, productId);
    if (productId < 0) {
        m_pProductsDetail->ConfigureDetail(false);
        CategoryRecord category;
        if (CCategoriesManager::GetInstance()->GetCategory(categoryId, category) != WL_OK) {
            WL_TRACE_RETURN(0, "CInterfaz::ShowDetails -> Calling to the method CCategoriesManager::GetCategory");
            return false;
        }
        m_pProductsDetail->SetImage(0, CategoryPicture(category.catimage), category.catimage.full);
        m_pProductsDetail->SetMainHeader(category.name);
        m_pProductsDetail->SetDescription(category.content);
    } else {
        m_pProductsDetail->ConfigureDetail(true);
        ProductRecord product;
        if (CProductManager::GetInstance()->GetProduct(categoryId, productId, product) != WL_OK) {
            WL_TRACE_RETURN(0, "CInterfaz::ShowDetails -> Calling to the method CProductManager::GetProduct");
            return false;
        }
        // The pictures, texts and both prices.
        m_pProductsDetail->ModifyProduct(product);
        ShopSettingsRecord shop;
        ProjectManager::GetInstance()->GetProject(shop);
        bool showPrices = shop.showprice;
        m_pProductsDetail->EnableEditLabels(showPrices);
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::GetDefaultDetailsInfoForCategory(CategoryRecord &record)
{
    return m_pProductsDetail && m_pProductsDetail->GetDefaultInfo(record);
}

bool CInterfaz::GetDefaultDetailsInfo(ProductRecord &record)
{
    return m_pProductsDetail && m_pProductsDetail->GetDefaultInfo(record);
}

bool CInterfaz::SetImageProduct(int categoryId, int productId, int slot, const wxString &path, const wxImage &image)
{
    if (Refused(m_pProductsDetail, "CInterfaz::SetImageProduct", categoryId, productId))
        return false;
    // Another product's picture has no place in the panel; it shows when that product does.
    if (!m_pProductsDetail->Shows(categoryId, productId))
        return true;
    return m_pProductsDetail->SetImage(slot, image, path);
}

bool CInterfaz::SetMainHeaderProductDetail(int categoryId, int productId, const wxString &title)
{
    if (Refused(m_pProductsDetail, "CInterfaz::SetMainHeaderProductDetail", categoryId, productId))
        return false;
    m_pProductsDetail->SetMainHeader(title);
    return true;
}

bool CInterfaz::SetSecondaryHeaderProductDetail(int categoryId, int productId, const wxString &text)
{
    if (Refused(m_pProductsDetail, "CInterfaz::SetSecondaryHeaderProductDetail", categoryId, productId))
        return false;
    m_pProductsDetail->SetSecondaryHeader(text);
    return true;
}

bool CInterfaz::SetPriceProductDetail(int categoryId, int productId, const wxString &price, bool entry)
{
    if (Refused(m_pProductsDetail, "CInterfaz::SetPriceProductDetail", categoryId, productId))
        return false;
    m_pProductsDetail->SetPrice(price, entry);
    return true;
}

bool CInterfaz::SetYourPriceProductDetail(int categoryId, int productId, const wxString &price, bool discounted)
{
    if (Refused(m_pProductsDetail, "CInterfaz::SetYourPriceProductDetail", categoryId, productId))
        return false;
    m_pProductsDetail->SetYourPrice(price, discounted);
    return true;
}
