#pragma once
// The demo's window of text fields, combo boxes and a grid with every kind of cell.
#include <wx/frame.h>

class DemoFields : public wxFrame
{
public:
    // Pictures of the combo's items (any valid picture).
    DemoFields(wxWindow *parent, const wxBitmap &picture);
};
