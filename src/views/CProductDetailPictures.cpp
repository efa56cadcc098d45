// The detail panel's pictures: what the picture row and the bin report, written to the managers.
#include "views/CProductDetail.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/TraceReturn.h"
#include "views/CThumbManager.h"
#include "widgets/MainWindowLink.h"

#include <wx/statbmp.h>

namespace {
CProductDetail *Panel(void *data)
{
    return static_cast<CProductDetail *>(data);
}

// Logs a negative status and returns whether the call worked, so that calls can be chained and
// stop at the first failure.
bool Succeeded(int status, const char *message)
{
    if (status < 0)
        WL_TRACE_WRITE(TS_ERROR, message);
    return status >= 0;
}
}

// A category has a single picture, so position is ignored for it. For a product the fitted picture
// is stored first, and the full one with its path follows only if that worked.
void CProductDetail::OnLoadImage(void *data, const wxImage &full, const wxBitmap &shown, const wxString &path,
                                 int position)
{
    CProductDetail *panel = Panel(data);
    const int c = panel->m_iCategoryId, p = panel->m_iProductId;
    if (!panel->m_bProductMode) {
        Succeeded(CCategoriesManager::GetInstance()->SetImage(c, shown.ConvertToImage(), path),
                  "Calling to the method CCategoriesManager::SetImage");
        return;
    }
    CProductManager *products = CProductManager::GetInstance();
    if (Succeeded(products->SetImage(c, p, shown.ConvertToImage(), unsigned(position)),
                  "Calling to the method CProductManager::SetImage"))
        Succeeded(products->SetOriginalImage(c, p, path, full, unsigned(position), true),
                  "Calling to the method CProductManager::SetOriginalImage");
}

void CProductDetail::OnImagesRearranged(void *data, const std::vector<CImageProduct *> &)
{
    CProductDetail *panel = Panel(data);
    if (!panel->m_bProductMode)
        return;
    // The boxes are the row's, in their new order.
    std::vector<ImageRecord> images;
    panel->m_thumbs->GetAllImages(images);
    Succeeded(CProductManager::GetInstance()->ReArrangeImages(panel->m_iCategoryId, panel->m_iProductId, images),
              "Calling to the method CProductManager::ReArrangeImages");
}

// The text is the dropped box's window id in decimal; less kBaseId it is the box's position, so
// kBaseId + 2 means position 2. Text that is not wholly a number, or an id outside the row, is
// ignored.
void CProductDetail::OnRemoveImage(void *data, const wxString &text)
{
    CProductDetail *panel = Panel(data);
    long number = -1;
    if (!text.ToLong(&number, 10))
        return;
    const long position = number - CThumbManager::kBaseId;
    if (position < 0 || position >= CThumbManager::kBoxes)
        return;
    wxBitmap large, small;
    MainWindowLink::GetSkinBitmap("NoImageLarge.png", large);
    MainWindowLink::GetSkinBitmap("NoImageSmall.png", small);
    // A skin picture that could not be loaded leaves an invalid bitmap, which must not be
    // converted; an empty image takes its place.
    const wxImage largeImage = large.IsOk() ? large.ConvertToImage() : wxImage();
    const int c = panel->m_iCategoryId, p = panel->m_iProductId;
    if (panel->m_bProductMode) {
        CProductManager *products = CProductManager::GetInstance();
        const wxImage smallImage = small.IsOk() ? small.ConvertToImage() : wxImage();
        // The calls run in this order and the first failure ends the method, so the row below is
        // cleared only after the manager has accepted all three.
        if (!Succeeded(products->SetImage(c, p, smallImage, unsigned(position)),
                       "Calling to the method CProductManager::SetImage") ||
            !Succeeded(products->SetOriginalImage(c, p, wxString(), largeImage, unsigned(position), true),
                       "Calling to the method CProductManager::SetOriginalImage") ||
            !Succeeded(products->RemoveImage(c, p, unsigned(position)),
                       "Calling to the method CProductManager::SetImage"))
            return;
    } else if (!Succeeded(CCategoriesManager::GetInstance()->RemoveImage(c, largeImage),
                          "Calling to the method CCategoriesManager::SetImage")) {
        return;
    }
    // With the last argument false the row draws its own default picture for that box and does not
    // use largeImage.
    panel->m_thumbs->SetImage(int(position), wxString(), largeImage, false);
    // The drop ends over the bin, which still shows the picture set by OnBinEnter, so the normal
    // one is put back here.
    panel->m_bin->SetBitmap(panel->m_binPicture);
}

void CProductDetail::OnBinEnter(void *data)
{
    CProductDetail *panel = Panel(data);
    panel->m_bin->SetBitmap(panel->m_binOverPicture);
}

void CProductDetail::OnBinLeave(void *data)
{
    CProductDetail *panel = Panel(data);
    panel->m_bin->SetBitmap(panel->m_binPicture);
}
