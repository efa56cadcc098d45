// The five picture slots of a product in CProductManager.
#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductUndoRedoInfo.h"
#include "catalogue/SkinPictures.h"
#include "foundation/ImageFit.h"
#include "foundation/TraceReturn.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {
const int kLargeWidth = 1024;
const int kLargeHeight = 768;

// The two corner points are required by the call but not used here; callers need just the scaled
// picture and whether the scaling worked.
bool ScaleLarge(const wxImage &image, wxImage &scaled)
{
    wxPoint topLeft, bottomRight;
    return ScaleImageToFit(image, kLargeWidth, kLargeHeight, topLeft, bottomRight, wxColour(255, 255, 255, 255), false,
                           wxIMAGE_QUALITY_HIGH, scaled);
}
}

// Replaces the picture held in memory and marks the product as edited; the slot's path and isset
// stay as they are, and no undo step is recorded. ChangeImageSlot refuses a slot number of kImages
// or more, though the project already counts as changed by then.
int CProductManager::SetImage(int categoryId, int productId, const wxImage &image, unsigned slot)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeImageSlot(categoryId, productId, slot, [&](ProductRecord &r, ImageRecord &box) {
        box.image = image;
        r.anyfieldnotdefault = true;
    });
    WL_RETURN(rc.code, rc.message);
}

// Goes through OnProduct rather than ChangeProduct, which would bump the project change counter.
int CProductManager::ChangeDefaultImages(int categoryId, int productId, const wxImage &image)
{
    WL_TRACE_ENTRY();
    // Only the pictures shown in place of missing ones: nothing the project saves.
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](ProductRecord &r) {
        for (ImageRecord &slot : r.images)
            slot.image = image;
    });
    WL_RETURN(rc.code, rc.message);
}

// Files the path chosen for a slot and records the step that SetOriginalImageUndo can replay. The
// scaled picture goes to the main window and is not stored in the record; a later replay loads the
// file again from its path.
int CProductManager::SetOriginalImage(int categoryId, int productId, const wxString &path, const wxImage &image,
                                      unsigned slot, bool toList)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r || slot >= unsigned(ProductRecord::kImages))
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::SetOriginalImage -> Bad Params");
    // Scaled first: a picture that cannot be shown changes nothing and leaves no undo step.
    wxImage scaled;
    if (!ScaleLarge(image, scaled))
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::SetOriginalImage -> Failed when esacling");

    // The step carries just the three values this method changes, before and after. The before
    // side must be read ahead of the assignments further down, or undo would restore the new path.
    auto record = std::make_unique<CPMModifImageUndoRedoInfo>(productId, categoryId, int(slot));
    record->after.images[slot].full = path;
    record->after.images[slot].isset = true;
    record->after.anyfieldnotdefault = true;
    record->before.images[slot].full = r->images[slot].full;
    record->before.images[slot].isset = r->images[slot].isset;
    record->before.anyfieldnotdefault = r->anyfieldnotdefault;
    // One text serves both directions. Slot 0 of "Mug" gives, untranslated: Change image 0 Of
    // product "Mug".
    const wxString caption = wxGetTranslation("Change image ") + wxString::Format("%u", slot) +
                             wxGetTranslation(" Of product \"") + r->title + wxGetTranslation("\"");
    RecordRelative(std::move(record), caption, caption);

    r->images[slot].full = path;
    r->images[slot].isset = true;
    r->anyfieldnotdefault = true;
    ProjectChangeCounter::Bump();
    // Only the main picture is passed on to the window from here; for slots 1 and up the record
    // changes and no view is told.
    if (slot == 0)
        if (MainWindowServices *window = CatalogueHost::MainWindow())
            window->SetMainImageProduct(categoryId, productId, path, scaled, toList);
    WL_RETURN(WL_OK, "");
}

// Stores the path without an undo step and without touching isset or the picture in memory, unlike
// SetOriginalImage.
int CProductManager::SetOriginalImagePath(int categoryId, int productId, const wxString &path, unsigned slot)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeImageSlot(categoryId, productId, slot, [&](ProductRecord &r, ImageRecord &box) {
        box.full = path;
        r.anyfieldnotdefault = true;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::RemoveImage(int categoryId, int productId, unsigned slot)
{
    WL_TRACE_ENTRY();
    // Clears the path and the isset mark only. The picture in memory and the product's
    // anyfieldnotdefault stay as they were, and no undo step is recorded.
    const TraceOutcome rc = ChangeImageSlot(categoryId, productId, slot, [&](ProductRecord &, ImageRecord &box) {
        box.full.clear();
        box.isset = false;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::ReArrangeImages(int categoryId, int productId, const std::vector<ImageRecord> &boxes)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ProductRecord *r = FindProduct(categoryId, productId);
    // Exactly kImages boxes are required, because the copy below fills the slot array from its
    // start: more would run past its end, fewer would leave old pictures behind.
    if (!r || boxes.size() != size_t(ProductRecord::kImages))
        WL_RETURN(WL_BAD_PARAMS, "CProductManager::ReArrangeImages -> Bad Params");
    // A copy of the whole record is taken first, since RecordChange needs the state before the new
    // order to build the undo step.
    const ProductRecord before = *r;
    std::copy(boxes.begin(), boxes.end(), r->images.begin());
    RecordChange(categoryId, productId, before, "Change the order of the images of product \"");
    ProjectChangeCounter::Bump();
    // Slot 0 may now hold another picture, so the main one is sent again from the rearranged
    // record, whether or not it moved.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetMainImageProduct(categoryId, productId, r->images[0].full, r->images[0].image, true);
    WL_RETURN(WL_OK, "");
}

// Replays one side of a SetOriginalImage step: the caller passes the recorded values for undo or
// for redo. No new step is recorded here.
int CProductManager::SetOriginalImageUndo(int categoryId, int productId, const wxString &path, int slot,
                                          bool anyFieldNotDefault, bool isSet)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) -> TraceOutcome {
        // The slot is signed here, so negative numbers need their own check before it indexes the
        // array.
        if (slot < 0 || slot >= ProductRecord::kImages)
            return {WL_BAD_PARAMS, "Bad Params"};
        r.images[slot].full = path;
        r.images[slot].isset = isSet;
        r.anyfieldnotdefault = anyFieldNotDefault;
        // The record is already restored when the picture is loaded. If the file has gone, the
        // replay answers WL_FAILED but the product keeps the replayed path and marks.
        return ShowReplayedImage(categoryId, productId, path, slot, isSet);
    });
    WL_RETURN(rc.code, rc.message);
}

TraceOutcome CProductManager::ShowReplayedImage(int categoryId, int productId, const wxString &path, int slot,
                                                bool isSet)
{
    wxImage shown;
    if (isSet && !path.empty()) {
        wxImage loaded;
        // Silences wxWidgets' own log messages until the end of this block, so a missing or
        // unreadable file is reported through the returned outcome alone.
        wxLogNull quiet;
        if (!loaded.LoadFile(path))
            return {WL_FAILED, "Calling to the method wxImage::LoadFile"};
        if (!ScaleLarge(loaded, shown))
            return {WL_BAD_PARAMS, "Failed when escaling"};
    } else {
        shown = SkinPictures::Picture("NoImageLarge.png");
    }
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        // The main picture appears in two views, told apart by the last argument, so it is sent
        // twice; the other slots need one call.
        if (slot == 0) {
            window->SetMainImageProduct(categoryId, productId, path, shown, false);
            window->SetMainImageProduct(categoryId, productId, path, shown, true);
        } else {
            window->SetImageProduct(categoryId, productId, slot, path, shown);
        }
    }
    return {WL_OK, ""};
}
