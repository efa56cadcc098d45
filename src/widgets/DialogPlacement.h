#pragma once
// Keeps a message box laid out around its texts and centred on its parent while it comes onto the
// screen. The toolkit measures texts anew once a window is realised, and a window manager may place
// a new window as it pleases: a box shown before either had settled came up at the screen's corner
// with its text cut or missing. The box is fitted and centred when shown, and again while it is
// settling, until it has been drawn once with its texts whole and in its place.
class wxTopLevelWindow;

class DialogPlacement
{
public:
    // Once, after the box's controls exist; the box owns what is bound.
    static void Keep(wxTopLevelWindow &box);
};
