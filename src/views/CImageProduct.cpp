/*
 * Shows one picture fitted into a small window and keeps beside it the path of the file it came
 * from. A picture arrives through the file chooser, a dropped file or a direct call, is decoded
 * and fitted through BoxPictureCache, and ends up in m_bitmap, which OnPaint draws. Loading from a
 * path also hands the full-size image to the owner's callback, while the Show and Set methods
 * change the display alone. The mouse handlers tell a click from a drag by how far the pointer has
 * moved. A drag carries the window id as text, and the box's own drop target is taken away until
 * the drag ends.
 */
#include "views/CImageProduct.h"

#include "foundation/StoredPicture.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "views/BoxPictureCache.h"
#include "views/CMultiDragNDrop.h"
#include "views/CThumbManager.h"
#include "views/PictureDragData.h"
#include "widgets/ChooserFolder.h"

#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/settings.h>

#include <cstdlib>

namespace {
// One runner is shared by all the boxes. It starts empty, and StartDrag then falls back to the
// toolkit's own DoDragDrop.
CImageProduct::DragRunner &Runner()
{
    static CImageProduct::DragRunner runner;
    return runner;
}

const char *DragResultName(wxDragResult result)
{
    switch (result) {
    case wxDragError:
        return "Error";
    case wxDragNone:
        return "Nothing";
    case wxDragCopy:
        return "Copied";
    case wxDragMove:
        return "Moved";
    case wxDragCancel:
        return "Canceled";
    default:
        return "Huh?";
    }
}
}

wxBEGIN_EVENT_TABLE(CImageProduct, wxWindow)
    EVT_PAINT(CImageProduct::OnPaint)
    EVT_LEFT_DOWN(CImageProduct::OnSimpleLeft)
    EVT_LEFT_UP(CImageProduct::OnLeftUp)
    EVT_MOTION(CImageProduct::OnMotion)
    EVT_LEFT_DCLICK(CImageProduct::OnDoubleClick)
wxEND_EVENT_TABLE()

CImageProduct::CImageProduct(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                             const wxBitmap &picture, void *loadedData, void *dropData)
{
    Create(parent, id, position, size, picture, loadedData, dropData);
}

CImageProduct::~CImageProduct() = default;

// Works once per object. Until it succeeds m_bInitialized stays false, and the getters and loaders
// answer false without touching the window.
bool CImageProduct::Create(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                           const wxBitmap &picture, void *loadedData, void *dropData)
{
    WL_TRACE_ENTRY();
    if (m_bInitialized)
        WL_RETURN(false, "CImageProduct::Create -> The Object is now initialized");
    if (!parent)
        WL_RETURN(false, "CImageProduct::Create -> The parent can't be NULL");
    if (!wxWindow::Create(parent, id, position, size, 0, "panel"))
        WL_RETURN(false, "CImageProduct::Create -> Calling to the method wxWindow::Create");
    m_bLoaded = false;
    m_bitmap = picture.IsOk() ? picture : wxBitmap();
    m_sPath.clear();
    m_loaded = &CThumbManager::OnImageLoaded;
    m_loadedData = loadedData;
    m_drop = &CThumbManager::OnDropImage;
    m_dropData = dropData;
    // Needs the window to exist and m_drop and m_dropData to be set, since the target copies the
    // callback, its data and the window id.
    InstallDropTarget();
    // wxAutoBufferedPaintDC in OnPaint requires this style; the system then no longer erases the
    // background, so OnPaint clears it itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pictureRect = wxRect(wxPoint(0, 0), m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(0, 0));
    m_bInitialized = true;
    WL_RETURN(true, "");
}

void CImageProduct::InstallDropTarget()
{
    // The window owns its drop target and deletes the former one when another is set, so a new
    // object is made at each call.
    SetDropTarget(new CMultiDragNDrop(m_drop, m_dropData, GetId(), this));
}

void CImageProduct::SetDragRunner(DragRunner runner)
{
    Runner() = std::move(runner);
}

// The return value tells whether the box is initialized; the answer itself is in the argument,
// which is left as it was on false.
bool CImageProduct::IsLoaded(bool &loaded) const
{
    if (!m_bInitialized)
        return false;
    loaded = m_bLoaded;
    return true;
}

bool CImageProduct::GetImage(wxBitmap &bitmap) const
{
    if (!m_bInitialized)
        return false;
    bitmap = m_bitmap;
    return true;
}

bool CImageProduct::GetOriginalImage(wxImage &image) const
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CImageProduct::GetOriginalImage -> The Object is not initialized");
    wxImage read;
    // The shown bitmap has already been shrunk to the box, so the file is preferred. If it can no
    // longer be decoded, the small bitmap serves instead, and with no bitmap either the image
    // comes back invalid though the result is still true.
    if (!m_sPath.empty() && BoxPictureCache::Get().Decode(m_sPath, read))
        image = PaintMaskWhite(read);
    else
        image = m_bitmap.IsOk() ? m_bitmap.ConvertToImage() : wxImage();
    WL_RETURN(true, "");
}

bool CImageProduct::GetPath(wxString &path) const
{
    if (!m_bInitialized)
        return false;
    path = m_sPath;
    return true;
}

// Only records the values: nothing is read or repainted, so the caller shows the picture
// separately, for instance with ShowPictureFile.
void CImageProduct::SetPicturePath(const wxString &path, bool loaded)
{
    m_sPath = path;
    m_bLoaded = loaded;
}

void CImageProduct::ShowBitmap(const wxBitmap &bitmap)
{
    m_bitmap = bitmap;
    // The frame in OnPaint follows this rectangle, so it has to change together with the bitmap;
    // without a bitmap it is empty and no frame is drawn.
    m_pictureRect = wxRect(wxPoint(0, 0), m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(0, 0));
    Refresh();
}

bool CImageProduct::SetImage(const wxBitmap &bitmap)
{
    if (!m_bInitialized)
        return false;
    ShowBitmap(bitmap);
    return true;
}

bool CImageProduct::SetImage(const wxImage &image)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CImageProduct::SetImage -> The Object is not initialized");
    wxImage fitted;
    if (!BoxPictureCache::Fit(image, GetClientSize(), fitted))
        WL_RETURN(false, "CImageProduct::SetImage -> Calling to the method ScaleProportional");
    ShowBitmap(wxBitmap(fitted));
    WL_RETURN(true, "");
}

// Changes the display but neither m_sPath nor m_bLoaded, and does not call the loaded callback;
// the path is recorded with SetPicturePath.
bool CImageProduct::ShowPictureFile(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CImageProduct::ShowPictureFile -> The Object is not initialized");
    wxImage fitted;
    if (BoxPictureCache::Get().Picture(path, GetClientSize(), fitted)) {
        ShowBitmap(wxBitmap(fitted));
        WL_RETURN(true, "");
    }
    // A new wxImage is black, hence the explicit white fill.
    wxImage white(GetClientSize());
    white.SetRGB(wxRect(GetClientSize()), 255, 255, 255);
    ShowBitmap(wxBitmap(white));
    WL_RETURN(false, "CImageProduct::ShowPictureFile -> Calling to the method wxImage::LoadFile");
}

bool CImageProduct::LoadImage()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CImageProduct::LoadImage -> The Object is not initialized");
    wxFileDialog chooser(this, _("Choose a File"), ChooserFolder::ForPictures(), wxString(),
                         _("All supported Types (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff)") +
                             "|*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff;*.tif|" + _("PNG Files (*.png)") + "|*.png|" +
                             _("JPG Files (*.jpg)") + "|*.jpg|" + _("JPG Files (*.jpeg)") + "|*.jpeg|" +
                             _("BMP Files (*.bmp)") + "|*.bmp|" + _("GIF Files (*.gif)") + "|*.gif|" +
                             _("TIFF Files (*.tiff)") + "|*.tiff;*.tif",
                         wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    // Cancelling also answers false, but with no message, unlike a picture that fails to load.
    if (chooser.ShowModal() != wxID_OK)
        WL_RETURN(false, "");
    ChooserFolder::PictureChosen(chooser.GetPath());
    WL_RETURN(LoadImageFromPath(chooser.GetPath()), "");
}

// Decodes and fits into local images first, so a failure at either step leaves the old picture,
// path and loaded flag in place.
bool CImageProduct::LoadImageFromPath(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CImageProduct::LoadImageFromPath -> The Object is not initialized");
    wxImage read;
    if (!BoxPictureCache::Get().Decode(path, read))
        WL_RETURN(false, "CImageProduct::LoadImageFromPath -> Calling to the method wxImage::LoadFile");
    const wxImage full = PaintMaskWhite(read);
    wxImage fitted;
    if (!BoxPictureCache::Fit(full, GetClientSize(), fitted))
        WL_RETURN(false, "CImageProduct::LoadImageFromPath -> Calling to the method ScaleProportional");
    // The fitted copy is stored under the path and box size, the same key ShowPictureFile looks
    // up, so showing this file again in a box of that size needs no second decoding.
    BoxPictureCache::Get().Keep(path, GetClientSize(), fitted);
    m_bitmap = wxBitmap(fitted);
    m_sPath = path;
    m_bLoaded = true;
    m_pictureRect = wxRect(wxPoint(0, 0), m_bitmap.GetSize());
    // Called after the members are updated, so an owner that queries the box from the callback
    // gets the new picture and path. It receives the full-size image, not the fitted one.
    if (m_loaded && m_loadedData)
        m_loaded(m_loadedData, full, path, GetId());
    Refresh();
    WL_RETURN(true, "");
}

void CImageProduct::OnPaint(wxPaintEvent &)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, false);
    const wxRect &r = m_pictureRect;
    if (r.width <= 0 || r.height <= 0)
        return;
    dc.SetPen(wxPen(wxColour(210, 210, 210), 1, wxPENSTYLE_SOLID));
    const int x = r.x, y = r.y, w = r.width, h = r.height;
    // The far edges are w - 1 and h - 1, which holds because m_pictureRect starts at (0, 0): a 100
    // by 80 picture has its frame at x = 99 and y = 79. The lines run head to tail because
    // DrawLine leaves out its end point, which the next line then paints as its start.
    dc.DrawLine(x, y, x, h - 1);
    dc.DrawLine(x, h - 1, w - 1, h - 1);
    dc.DrawLine(w - 1, h - 1, w - 1, y);
    dc.DrawLine(w - 1, y, x, y);
}

void CImageProduct::OnSimpleLeft(wxMouseEvent &event)
{
    // The drag starts once the pointer moves with the button held, so that a double click still
    // reaches the box.
    m_pressedAt = event.GetPosition();
    m_bPressed = true;
    // Skipping lets the default handling of the press go on, such as giving the window the focus.
    event.Skip();
}

void CImageProduct::OnLeftUp(wxMouseEvent &event)
{
    m_bPressed = false;
    event.Skip();
}

void CImageProduct::OnMotion(wxMouseEvent &event)
{
    const wxPoint moved = event.GetPosition() - m_pressedAt;
    // The button is checked again because it may have been released outside the window, where
    // OnLeftUp does not hear of it. The drag starts as soon as one axis reaches its threshold:
    // with both at 4, a move of (3, 3) is ignored and (4, 0) starts it.
    if (!m_bPressed || !event.LeftIsDown() || (std::abs(moved.x) < wxSystemSettings::GetMetric(wxSYS_DRAG_X, this) &&
                                               std::abs(moved.y) < wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this)))
        return;
    // Cleared before the drag because its loop takes the button release, so OnLeftUp may not run;
    // a stale flag could start a second drag.
    m_bPressed = false;
    StartDrag();
}

void CImageProduct::StartDrag()
{
    WL_TRACE_ENTRY();
    // The payload is the window id in decimal, so the box at position 2 travels as "16002".
    PictureDragData data(wxString::Format("%d", GetId()));
    wxDropSource source(data, this);
    // Without its own target for the drag's length, so that the box is never dropped on itself.
    SetDropTarget(nullptr);
    // DoDragDrop returns only when the drag is over, so a target in this program has handled the
    // drop by then.
    const wxDragResult result = Runner() ? Runner()(source, *this) : source.DoDragDrop(wxDrag_AllowMove);
    WL_TRACE_WRITE(TS_MESSAGE, wxString("Drag result of a product image:") + DragResultName(result));
    // Setting the target to null deleted the old one; without a new one the box would take no more
    // drops.
    InstallDropTarget();
    WL_TRACE_RETURN(WL_NO_RESULT, "");
}

void CImageProduct::OnDoubleClick(wxMouseEvent &)
{
    LoadImage();
}
