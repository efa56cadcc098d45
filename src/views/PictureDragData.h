#pragma once
// What a picture box drags: the box's window id as text, in a format of this program's own, so
// that text dragged from another application is never read as a picture position.
#include <wx/dataobj.h>

class PictureDragData : public wxCustomDataObject
{
public:
    explicit PictureDragData(const wxString &text = wxString());
    static wxDataFormat Format();

    wxString GetText() const;
    void SetText(const wxString &text);
};
