#pragma once
// Where the main window opens, from the stored placement and the display's client area: the
// stored size when it has a width, grown to the minimum size, the stored position when it was
// stored with that size (a window closed at the left edge keeps x = 0), pulled back onto the
// display and cut to it; a size that reaches the display's width or height opens maximised.
#include <wx/gdicmn.h>

struct PlacedWindow
{
    bool maximised = false;
    wxRect rect;
};

PlacedWindow PlaceMainWindow(const wxRect &stored, const wxRect &display, const wxSize &minimum);
