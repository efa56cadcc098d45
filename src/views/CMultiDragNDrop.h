#pragma once
// The drop target of a picture box: a picture box of this program dragged onto it (its window id
// in the program's own format) or picture files dropped from the desktop.
#include <wx/dnd.h>

class CImageProduct;
class PictureDragData;

class CMultiDragNDrop : public wxDropTarget
{
public:
    // (data, dropped text, target window id)
    using DropCallback = void (*)(void *data, const wxString &text, int targetId);

    CMultiDragNDrop(DropCallback callback, void *data, int targetId, CImageProduct *owner);
    ~CMultiDragNDrop() override;

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    virtual bool OnDropText(wxCoord x, wxCoord y, const wxString &text);
    // Inserts the files at this box's position: the last (5 - position) of the list at most, in
    // list order; the pictures pushed beyond the last box are lost. Unreadable files are skipped.
    virtual bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString &files);

    // What OnData does with data already received into the data objects.
    wxDragResult Deliver(wxCoord x, wxCoord y, wxDragResult def);
    PictureDragData *GetPictureData() const { return m_text; }
    wxFileDataObject *GetFileData() const { return m_files; }

private:
    PictureDragData *m_text;
    wxFileDataObject *m_files;
    DropCallback m_callback;
    void *m_data;
    int m_targetId;
    CImageProduct *m_owner;
};
