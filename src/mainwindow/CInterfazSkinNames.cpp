/*
 * Supplies the file names of the pictures that the window takes from a skin. The names stand in
 * one constant table, private to this code, and GetSkinImageNames copies them as wxString into a
 * vector that the caller owns. No picture is opened or looked for on the way, so a name with no
 * file behind it goes unnoticed here. The names that the skin methods pass to GetSkinBitmap and
 * GetSkinBitmapPtr have to match the table's spelling, upper and lower case included.
 */
#include "mainwindow/CInterfaz.h"

namespace {
// In the order the window asks for them; "StarEnabled.png" is asked for twice.
const char *const kSkinImageNames[] = {
    "About&SplashImage.png", "TipOfTheDayImage.png", "VT Wareloom App 16x16.png", "VT Wareloom App 24x24.png",
    "VT Wareloom App 32x32.png", "arrow_down.png", "arrow_up.png", "Minus.png", "More.png", "StarEnabled.png",
    "OpenShop.png", "SaveShop.png", "Undo.png", "Redo.png", "AddGroupTiny.png", "AddGroupTinyDisabled.png",
    "AddItemTiny.png", "AddItemTinyDisabled.png", "EraseTiny.png", "EraseTinyDisabled.png", "AddSubcategoryTiny.png",
    "AddSubcategoryTinyDisabled.png", "Boxes_stock.png", "Settings.png", "Styles.png", "Payment.png", "Shipping.png",
    "Taxes.png", "Server.png", "preview_dropbox.png", "preview_dropbox_over.png", "Publish.png",
    "SwapViewEnabled.png", "SwapViewDisabled.png", "SwapViewEnabledOver.png", "SwapViewDisabledOver.png",
    "ArrowFirst.png", "ArrowFirstClick.png", "ArrowFirstDisabled.png", "ArrowFirstHover.png", "ArrowLast.png",
    "ArrowLastClick.png", "ArrowLastDisabled.png", "ArrowLastHover.png", "ArrowNext.png", "ArrowNextClick.png",
    "ArrowNextDisabled.png", "ArrowNextHover.png", "ArrowPrev.png", "ArrowPrevClick.png", "ArrowPrevDisabled.png",
    "ArrowPrevHover.png", "ActiveProduct.png", "PopulatedProduct.png", "SemiPopulatedProduct.png", "EmptyProduct.png",
    "StarEnabled.png", "StarDisabled.png", "NoImageNormal.png", "NoImageLarge.png", "NoImageSmall.png",
    "MiniProduct.png", "MiniProductPlus.png", "MiniProductForbidden.png", "enabledHeader24L.png",
    "selectedHeader24L.png", "highLightedHeader24L.png", "enabledHeader24.png", "selectedHeader24.png",
    "highLightedHeader24.png", "enabledHeader24R.png", "selectedHeader24R.png", "highLightedHeader24R.png",
    "enabledHeader.png", "selectedHeader.png", "highLightedHeader.png", "enabledHeaderL.png", "selectedHeaderL.png",
    "highLightedHeaderL.png", "enabledHeaderR.png", "selectedHeaderR.png", "highLightedHeaderR.png",
    "enabledPulldown.png", "highlightedPulldown.png", "selectedPulldown.png", "enabledPullRight.png",
    "highlightedPullRight.png", "selectedPullRight.png", "AddSubCategory16.png", "AddSubCategory_disabled_16.png",
    "UploadItem.png", "UploadItemDisabled.png", "GroupEnabledUpEnabled.png", "GroupSelectedUpEnabled.png",
    "GroupHighLightedUpEnabled.png", "GroupEnabledUpDisabled.png", "GroupSelectedUpDisabled.png",
    "GroupHighLightedUpDisabled.png", "GroupEnabledDownEnabled.png", "GroupSelectedDownEnabled.png",
    "GroupHighLightedDownEnabled.png", "GroupEnabledDownDisabled.png", "GroupSelectedDownDisabled.png",
    "GroupHighLightedDownDisabled.png", "ArrowUndo.png", "ArrowRedo.png", "ArrowUndo_disabled.png",
    "ArrowRedo_disabled.png", "cut_red.png", "cut_red_disabled.png", "page_paste.png", "page_paste_disabled.png",
    "page_copy.png", "page_copy_disabled.png", "text_bold.png", "text_italic.png", "text_underline.png",
    "color_wheel.png", "link_add.png", "link_delete.png", "html.png", "Rubber.png", "Rubber_disabled.png",
    "TextSelect.png", "spellcheck.png", "Refresh.png", "Trash.png", "TrashOver.png", "info_32.png", "alert_32.png",
    "delete_32.png", "button_on_mousehover_32.png", "user_ok_32.png", "padlock_32.png", "smilie_32.png",
    "accept_32.png", "accept_32_bn.png", "clock_32.png", "arrow_circle_double_32.png",
};
}

// Adds to the vector without clearing it: names already there stay in front, and a second call on
// the same vector appends the whole list again. The result is true in every case, so it tells the
// caller nothing about the pictures themselves.
bool CInterfaz::GetSkinImageNames(std::vector<wxString> &names)
{
    // The range comes from the array itself, so the table can grow or shrink with no count to keep
    // in step. Table order is kept and repeats are not removed: "StarEnabled.png" arrives once
    // after "More.png" and again after "EmptyProduct.png", so a caller that needs distinct names
    // has to filter them. "RenameGroup.png" isn't among them; the skin methods get that one
    // through LoadMenuPicture.
    names.insert(names.end(), std::begin(kSkinImageNames), std::end(kSkinImageNames));
    return true;
}
