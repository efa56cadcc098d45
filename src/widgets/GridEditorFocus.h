#pragma once
// Sits on a grid cell editor's control, above the toolkit's own handler, and keeps a late focus
// loss from closing the wrong edit. The toolkit closes "whatever editor is open" a moment after
// the control loses the focus; when the grid has meanwhile ended that edit and opened the next
// one (Return or Tab typed quickly, a key delivered late by a busy machine), that next editor
// was closed with it and the keys typed into it went to the grid. Here the edit ends only if
// the control that lost the focus is still the open editor and the focus has not come back to it.
// Escape, which the toolkit also answers a moment later, ends the edit at once.
#include <wx/event.h>

class wxGrid;
class wxWindow;

class GridEditorFocus : public wxEvtHandler
{
public:
    GridEditorFocus(wxGrid *grid, wxWindow *control);

private:
    void OnKillFocus(wxFocusEvent &event);
    void OnKeyDown(wxKeyEvent &event);

    wxGrid *m_grid;
    wxWindow *m_control;
};
