// A change of skin: the areas of the window whose pictures follow the skin take the new ones. The
// menus, the plain tools, the action tools and the arrows keep the pictures they were built with.
#include "mainwindow/CInterfaz.h"

#include "editors/OptionsGrid.h"
#include "mainwindow/DeferredProductDetail.h"

#include "foundation/ImageFit.h"
#include "editors/CStaticPagesCollection.h"
#include "editors/GridSettingsDlg.h"
#include "foundation/TraceLog.h"
#include "shopsettings/CShopSettings.h"
#include "views/CCategoriesCollection.h"
#include "views/CProductDetail.h"
#include "views/ItemsGrid.h"
#include "widgets/CControlSwitch.h"

namespace {
wxBitmap GreyCopy(const wxBitmap &picture)
{
    return picture.IsOk() ? wxBitmap(MakeGreyImage(picture.ConvertToImage())) : wxBitmap();
}
}

void CInterfaz::OnSkinImagesChanged()
{
    // The new skin's pictures come when asked for; while initialising nothing is built to take
    // them. The views and the shop settings dialog follow once they exist.
    if (m_bInitializing)
        return;
    SetSkinPropertiesPannel();
    SetSkinSwitchView();
    SetSkinPreviewButton();
    if (m_pCategoriesCollection)
        m_pCategoriesCollection->ChangeSkin();
    if (m_pProductsDetail)
        m_pProductsDetail->ChangeSkin();
    // A panel not yet made takes the new skin's pictures for boxes without one, as a made one does.
    wxBitmap large, small;
    if (m_pDeferredDetail && GetSkinBitmap("NoImageLarge.png", large) && GetSkinBitmap("NoImageSmall.png", small))
        m_pDeferredDetail->SetDefaultPictures(large, small);
    if (m_pStaticPages)
        m_pStaticPages->ChangeSkin();
    if (m_pShopSettings)
        m_pShopSettings->ChangeSkin();
    if (m_pGridSettings)
        m_pGridSettings->InitBitmaps(this);
    SetSkinItemsGrid();
    Refresh(true);
}

bool CInterfaz::SetSkinPropertiesPannel()
{
    WL_TRACE_ENTRY();
    PropertiesPictures &p = m_propertiesPictures;
    const std::pair<const char *, wxBitmap *> first[] = {
        {"StarEnabled.png", &p.starOn}, {"More.png", &p.add},          {"Minus.png", &p.remove},
        {"arrow_up.png", &p.up},        {"arrow_down.png", &p.down},   {"UploadItem.png", &p.publishOn},
        {"page_copy.png", &p.gridCopy}, {"cut_red.png", &p.gridCut},   {"page_paste.png", &p.gridPaste},
    };
    for (const auto &[name, picture] : first)
        if (!GetSkinBitmap(name, *picture)) {
            WL_TRACE_RETURN(0, "");
            return false;
        }
    if (!LoadMenuPicture("RenameGroup.png", false, p.rename)) {
        WL_TRACE_WRITE(TS_ERROR, "Error cargando la imagen: RenameGroup.png");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    p.renameDisabled = GreyCopy(p.rename);
    if (!GetSkinBitmap("StarDisabled.png", p.starOff)) {
        WL_TRACE_RETURN(0, "");
        return false;
    }
    p.addDisabled = GreyCopy(p.add);
    p.removeDisabled = GreyCopy(p.remove);
    p.upDisabled = GreyCopy(p.up);
    p.downDisabled = GreyCopy(p.down);
    if (!GetSkinBitmap("UploadItemDisabled.png", p.publishOff)) {
        WL_TRACE_RETURN(0, "");
        return false;
    }
    if (m_pOptionsGrid)
        m_pOptionsGrid->SetSkin(p.gridCopy, p.gridCut, p.gridPaste, p.remove, p.rename, p.up, p.down);
    // While the window is being made the option buttons start enabled; later they keep their state.
    if (m_bInitializing)
        SetUpOptionButtons(true, true, true);
    else
        SetUpOptionButtons(m_optionButtons.enabled, m_optionButtons.add, m_optionButtons.deleteAndEdit);
    SetUpPageButtons();
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::SetSkinSwitchView()
{
    WL_TRACE_ENTRY();
    const wxBitmap *pictures[4] = {};
    const char *const names[] = {"SwapViewEnabled.png", "SwapViewDisabled.png", "SwapViewEnabledOver.png",
                                 "SwapViewDisabledOver.png"};
    for (int i = 0; i < 4; ++i)
        if (!GetSkinBitmapPtr(names[i], pictures[i])) {
            WL_TRACE_RETURN(0, "");
            return false;
        }
    if (m_pSwitchPagesProducts)
        m_pSwitchPagesProducts->SetImages(pictures[0], pictures[1], pictures[2], pictures[3]);
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::SetSkinPreviewButton()
{
    WL_TRACE_ENTRY();
    const wxBitmap *normal = nullptr, *over = nullptr;
    if (!GetSkinBitmapPtr("preview_dropbox.png", normal) || !GetSkinBitmapPtr("preview_dropbox_over.png", over)) {
        WL_TRACE_RETURN(0, "");
        return false;
    }
    // The button looks the same in both states.
    if (m_pPreviewButton)
        m_pPreviewButton->SetImages(normal, normal, over, over);
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::SetSkinItemsGrid()
{
    WL_TRACE_ENTRY();
    wxBitmap copy, cut, paste;
    if (!GetSkinBitmap("page_copy.png", copy) || !GetSkinBitmap("cut_red.png", cut) ||
        !GetSkinBitmap("page_paste.png", paste)) {
        WL_TRACE_RETURN(0, "");
        return false;
    }
    if (!LoadMenuPicture("RenameGroup.png", false, m_propertiesPictures.rename)) {
        WL_TRACE_WRITE(TS_ERROR, "Error cargando la imagen: RenameGroup.png");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    if (m_pItemsGrid)
        m_pItemsGrid->SetSkin(copy, cut, paste, m_propertiesPictures.remove, m_propertiesPictures.rename);
    WL_TRACE_RETURN(1, "");
    return true;
}
