#pragma once
// The drop target of the detail panel's picture bin: takes a picture box dragged onto it (in the
// program's own format only) and reports entering and leaving, so that the bin can light up.
#include <wx/dnd.h>

class PictureDragData;

class CImageBinDrop : public wxDropTarget
{
public:
    using DropCallback = void (*)(void *data, const wxString &text);
    using Callback = void (*)(void *data);

    CImageBinDrop(DropCallback drop, Callback enter, Callback leave, void *data);
    ~CImageBinDrop() override;

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    virtual bool OnDropText(wxCoord x, wxCoord y, const wxString &text);

    PictureDragData *GetPictureData() const { return m_text; }

private:
    PictureDragData *m_text;
    DropCallback m_drop;
    Callback m_enter;
    Callback m_leave;
    void *m_data;
};
