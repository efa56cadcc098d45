#pragma once
// The two things the list window's items ask of the system that tests replace: whether a key is
// held down at a click (Shift widens a collapse), and the start of a product drag, which runs the
// toolkit's nested drag loop. Both default to the real thing.
#include <wx/string.h>
#include <wx/window.h>

#include <functional>

class ViewSeams
{
public:
    using KeyStateReader = std::function<bool(wxKeyCode key)>;
    // Runs a drag of the product text from the window; returns when the drag is over.
    using DragStarter = std::function<void(wxWindow *source, const wxString &text)>;

    static bool IsKeyDown(wxKeyCode key);
    static void StartDrag(wxWindow *source, const wxString &text);

    // Install a replacement (an empty one restores the default); each answers the one it replaces.
    static KeyStateReader SetKeyStateReader(KeyStateReader reader);
    static DragStarter SetDragStarter(DragStarter starter);
};
