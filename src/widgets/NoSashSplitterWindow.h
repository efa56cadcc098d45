#pragma once
// A splitter whose sash the user cannot drag: the program alone places it.
#include <wx/splitter.h>

class NoSashSplitterWindow : public wxSplitterWindow
{
public:
    NoSashSplitterWindow(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size, long style,
                         const wxString &name)
        : wxSplitterWindow(parent, id, pos, size, style, name)
    {
    }

    // The sash stays where the program put it, and a double click on it removes no pane.
    bool OnSashPositionChange(int) override { return false; }
    void OnDoubleClickSash(int, int) override {}

protected:
    // No point of the window counts as the sash, so it neither changes the cursor nor drags.
    bool SashHitTest(int, int) override { return false; }
};
