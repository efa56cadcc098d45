#pragma once
// One picture box of the detail panel: paints its picture with a thin frame, asks for a picture
// file on a double click, starts a drag of itself when moved with the left button held and takes
// drops through its CMultiDragNDrop. Its window id (16000 + position) is its name in the drag.
#include <wx/bitmap.h>
#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/window.h>

#include <functional>

class CImageProduct : public wxWindow
{
public:
    // (data, full-size image as read, picture path, box window id)
    using LoadedCallback = void (*)(void *data, const wxImage &full, const wxString &path, int boxId);
    // Runs a started drag and answers its result; the toolkit's drag loop unless a test sets one.
    using DragRunner = std::function<wxDragResult(wxDropSource &source, CImageProduct &box)>;

    CImageProduct(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                  const wxBitmap &picture, void *loadedData, void *dropData);
    ~CImageProduct() override;

    bool Create(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                const wxBitmap &picture, void *loadedData, void *dropData);

    bool IsLoaded(bool &loaded) const;
    bool GetImage(wxBitmap &bitmap) const;
    // The full-size picture read again from its file, or the shown bitmap for a box without one.
    bool GetOriginalImage(wxImage &image) const;
    bool GetPath(wxString &path) const;
    // Shows the bitmap as it is (a default picture).
    bool SetImage(const wxBitmap &bitmap);
    // Shows the image fitted into the box on white.
    bool SetImage(const wxImage &image);
    bool LoadImage();
    bool LoadImageFromPath(const wxString &path);

    // What the row keeps in the box beside the picture shown.
    void SetPicturePath(const wxString &path, bool loaded);
    // Shows the file's picture fitted into the box (kept fitted by file and box size); a file
    // that cannot be read shows a white box. False for such a file.
    bool ShowPictureFile(const wxString &path);

    static void SetDragRunner(DragRunner runner);

private:
    void OnPaint(wxPaintEvent &event);
    void OnSimpleLeft(wxMouseEvent &event);
    void OnLeftUp(wxMouseEvent &event);
    void OnMotion(wxMouseEvent &event);
    void StartDrag();
    void OnDoubleClick(wxMouseEvent &event);
    void ShowBitmap(const wxBitmap &bitmap);
    void InstallDropTarget();

    bool m_bInitialized = false;
    bool m_bLoaded = false;
    wxBitmap m_bitmap;
    wxString m_sPath;
    LoadedCallback m_loaded = nullptr;
    void *m_loadedData = nullptr;
    using DropCallback = void (*)(void *data, const wxString &text, int targetId);
    DropCallback m_drop = nullptr;
    void *m_dropData = nullptr;
    wxRect m_pictureRect;
    // Where the left button went down, while it is held without a drag.
    wxPoint m_pressedAt;
    bool m_bPressed = false;

    wxDECLARE_EVENT_TABLE();
};
